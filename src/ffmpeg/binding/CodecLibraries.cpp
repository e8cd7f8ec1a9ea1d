#include "binding/CodecLibraries.h"

#include <cfenv>

namespace mf {

std::atomic<int> LibraryLogLevel{1};

namespace {

bool AllBound = false;
std::string LastError;

// Floating-point exceptions stay masked while the libraries run (their arithmetic relies on
// quiet NaNs and infinities); the environment found at start-up is put back at the end.
struct TFloatingPointSetup {
  std::fenv_t Saved;
  TFloatingPointSetup() {
    std::fegetenv(&Saved);
    fedisableexcept(FE_ALL_EXCEPT);
  }
  ~TFloatingPointSetup() { std::fesetenv(&Saved); }
} FloatingPointSetup;

}  // namespace

bool BindCodecLibraries(const std::string& folder, bool versioned) {
  if (AllBound) return true;
  LastError.clear();
  bool ok = false;
  // Each library by its path in the folder: the process's current directory and PATH stay as
  // they are, so a conversion running meanwhile never sees them change.
  try {
    ok = LoadLibAVCodec(LastError, versioned, true, folder) && LoadLibAVFormat(LastError, versioned, true, folder) &&
         LoadLibAVUtil(LastError, versioned, folder) && LoadLibSwScale(LastError, versioned, folder) &&
         LoadLibSwResample(LastError, versioned, folder) && LoadMyUtil(LastError, folder);
    if (ok) {
      // The AMR-NB, subtitle renderer and loudness meter libraries are optional: their absence
      // is no failure (the encoder is unknown, drawing and evening out loudness refused, in words).
      std::string ignored;
      LoadLibAmrNb(ignored, true, folder);
      LoadLibAss(ignored, true, folder);
      LoadLibEbur128(ignored, true, folder);
    }
  } catch (...) {
    ok = false;
    if (LastError.empty()) LastError = "Load libraries error";
  }
  AllBound = ok;
  if (AllBound)
    LibraryLogLevel = LibraryLevelFromAv(ff::av_log_get_level());
  else
    UnloadCodecLibraries();
  return AllBound;
}

std::string CodecLibraryError() { return LastError; }
bool CodecLibrariesBound() { return AllBound; }

void UnloadCodecLibraries() {
  AllBound = false;
  UnloadLibAVCodec();
  UnloadLibAVFormat();
  UnloadLibAVUtil();
  UnloadLibSwScale();
  UnloadLibSwResample();
  UnloadMyUtil();
  UnloadLibAmrNb();
  UnloadLibAss();
  UnloadLibEbur128();
}

int LibraryLevelFromAv(int avLevel) {
  if (avLevel <= AV_LOG_QUIET) return -1;
  if (avLevel <= AV_LOG_ERROR) return 0;
  if (avLevel <= AV_LOG_VERBOSE) return 1;
  if (avLevel <= AV_LOG_DEBUG) return 2;
  return 3;
}

int AvLevelFromLibrary(int level) {
  if (level < 0) return AV_LOG_QUIET;
  switch (level) {
    case 0: return AV_LOG_ERROR;
    case 1: return AV_LOG_INFO;
    case 2: return AV_LOG_DEBUG;
    default: return AV_LOG_TRACE;
  }
}

}  // namespace mf
