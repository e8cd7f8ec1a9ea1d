/*
 * Maps each failure kind to its stable script-facing name, and sorts library error results into
 * the file-system kinds.
 */
#include "binding/FailureCode.h"

#include <cerrno>

#include "binding/AVUtilHlpr.h"

namespace mf {

const char* FailureCodeName(TFailureCode code) {
  switch (code) {
    case TFailureCode::None: return "";
    case TFailureCode::NotFound: return "not-found";
    case TFailureCode::NotMedia: return "not-media";
    case TFailureCode::SourceIncomplete: return "source-incomplete";
    case TFailureCode::SourceDamaged: return "source-damaged";
    case TFailureCode::UnsupportedInput: return "unsupported-input";
    case TFailureCode::RequestRefused: return "request-refused";
    case TFailureCode::EncoderRefused: return "encoder-refused";
    case TFailureCode::MissingLibrary: return "missing-library";
    case TFailureCode::DiskFull: return "disk-full";
    case TFailureCode::Permission: return "permission";
    case TFailureCode::OutputFailed: return "output-failed";
    case TFailureCode::Stalled: return "stalled";
    case TFailureCode::Stopped: return "stopped";
    // Internal leaves the switch to share the closing return, so a value outside the listed
    // enumerators also reads "internal".
    case TFailureCode::Internal: break;
  }
  return "internal";
}

// Compares the result with the library's AVERROR form of each errno value. Disk space is checked
// first, then permission, then missing paths; anything else, success included, returns otherwise.
TFailureCode FailureCodeOfSystemResult(int libraryResult, TFailureCode otherwise) {
  for (int reason : {ENOSPC, EDQUOT, EFBIG})
    if (libraryResult == AVERROR(reason)) return TFailureCode::DiskFull;
  for (int reason : {EACCES, EPERM, EROFS})
    if (libraryResult == AVERROR(reason)) return TFailureCode::Permission;
  for (int reason : {ENOENT, ENOTDIR})
    if (libraryResult == AVERROR(reason)) return TFailureCode::NotFound;
  return otherwise;
}

}  // namespace mf
