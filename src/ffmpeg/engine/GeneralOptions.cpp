/*
 * Validates and stores task-wide settings that the open and run steps read later. Most setters
 * ignore empty or out-of-range values and keep the previous one, while a pass number other than 1
 * or 2 throws. The stream appenders need at least one output file and attach to the most recently
 * added one. Several setters require the codec libraries first, and verbosity reaches the
 * library's global log filter only once they are bound.
 */
#include <algorithm>
#include <ctime>

#include "binding/MessageFormat.h"
#include "binding/ProgramFolders.h"
#include "binding/TextCase.h"
#include "engine/FFmpeg.h"
#include "engine/OptionParsing.h"

namespace mf {

namespace {

// The running program's folder with its trailing separator.
std::string ExecutableFolderWithSeparator() {
  std::string folder = ExecutableFolder();
  // An empty folder stays empty, leaving a relative log name; "/opt/app" becomes "/opt/app/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void TCustomFFmpeg::SetPass(int n) {
  if (n != 1 && n != 2) throw FFMpegException("pass number can be only 1 or 2");
  Pass = n;
}

void TCustomFFmpeg::EnableVstats() {
  RequireCodecLibraries();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char clock[16];
  // Six digits, e.g. 14:05:09 gives "140509" and so "vstats_140509.log", well inside the 16-byte
  // buffer.
  std::strftime(clock, sizeof clock, "%H%M%S", &local);
  VstatsFileName = DupText(FormatMessage("%svstats_%s.log", {ExecutableFolderWithSeparator(), clock}));
}

void TCustomFFmpeg::SetVstatsFileName(const std::string& text) {
  RequireCodecLibraries();
  VstatsFileName = DupText(text);
}

// One level for the whole process: the library's filter follows the task's verbosity.
void TCustomFFmpeg::SetVerbosity(int n) {
  // Both stored levels take n even while the libraries are unbound; only the library's filter
  // waits for them.
  Verbosity = n;
  if (CodecLibrariesBound()) ff::av_log_set_level(AvLevelFromLibrary(n));
  LibraryLogLevel = n;
}

void TCustomFFmpeg::SetProgramId(int n) {
  // Negative values are ignored, so 0 is accepted.
  if (n >= 0) ProgramId = n;
}

void TCustomFFmpeg::SetAudioVolume(int n) {
  if (n >= 0) AudioVolume = n;
}

// Only a negative target is kept: -23 stays -23, while 0 or 5 become 0.
void TCustomFFmpeg::SetLoudnessTarget(double lufs) { LoudnessTargetLufs = lufs < 0 ? lufs : 0; }

void TCustomFFmpeg::SetReplayGainTags(bool on) { ReplayGainTags = on; }

void TCustomFFmpeg::SetAudioSyncMethod(int n) { AudioSyncMethod = n; }
void TCustomFFmpeg::SetVideoSyncMethod(int n) { VideoSyncMethod = n; }

void TCustomFFmpeg::SetMuxMaxDelay(double seconds) {
  // Zero or negative keeps the previous value; the double is narrowed to float.
  if (seconds > 0) MuxMaxDelay = static_cast<float>(seconds);
}

void TCustomFFmpeg::SetMuxPreload(double seconds) {
  if (seconds > 0) MuxPreload = static_cast<float>(seconds);
}

void TCustomFFmpeg::SetTitle(const std::string& text) {
  // Empty text keeps the previous value, so these setters cannot clear a tag.
  if (!text.empty()) Title = text;
}
void TCustomFFmpeg::SetAuthor(const std::string& text) {
  if (!text.empty()) Author = text;
}
void TCustomFFmpeg::SetCopyright(const std::string& text) {
  if (!text.empty()) Copyright = text;
}
void TCustomFFmpeg::SetComment(const std::string& text) {
  if (!text.empty()) Comment = text;
}
void TCustomFFmpeg::SetGenre(const std::string& text) {
  if (!text.empty()) Genre = text;
}
void TCustomFFmpeg::SetAlbum(const std::string& text) {
  if (!text.empty()) Album = text;
}

void TCustomFFmpeg::SetYear(int n) {
  // Zero and negative numbers are ignored.
  if (n > 0) Year = n;
}

void TCustomFFmpeg::SetTrack(int n) {
  if (n > 0) Track = n;
}

// The pre-processing walks the ranges forward with a cursor, so they are kept by end time.
void TCustomFFmpeg::SetHookTimeRanges(const std::vector<THookTimeRange>& ranges) {
  HookTimeRanges = ranges;
  // stable_sort keeps ranges with equal ends in the given order, and the cursor restarts at the
  // earliest end.
  std::stable_sort(HookTimeRanges.begin(), HookTimeRanges.end(),
                   [](const THookTimeRange& a, const THookTimeRange& b) { return a.End < b.End; });
  HookRangeCount = static_cast<int>(HookTimeRanges.size());
  HookRangeCursor = 0;
}

// "pal-dvd", "ntsc-vcd", "film-svcd" name the norm; a bare target lets the preset detect it.
void TCustomFFmpeg::SetTarget(const std::string& text) {
  // "pal-dvd" calls the preset with ("dvd", "pal", "ntsc"), and "dvd" with ("dvd", "auto",
  // "ntsc"); an unknown prefix such as "x-dvd" goes whole with "auto".
  const std::string target(Trim(text));
  for (const char* norm : {"pal", "ntsc", "film"}) {
    const std::string prefix = std::string(norm) + "-";
    if (target.rfind(prefix, 0) == 0) {
      ApplyTargetPreset(target.substr(prefix.size()), norm, "ntsc");
      return;
    }
  }
  ApplyTargetPreset(target, "auto", "ntsc");
}

void TCustomFFmpeg::AppendVideoStream() {
  // With no output file yet this throws rather than indexing before the first entry.
  if (OutputFileCount <= 0) throw FFMpegException("At least one output file must be specified");
  NewVideoStream(OutputFiles[OutputFileCount - 1].get());
}

void TCustomFFmpeg::AppendAudioStream() {
  if (OutputFileCount <= 0) throw FFMpegException("At least one output file must be specified");
  NewAudioStream(OutputFiles[OutputFileCount - 1].get());
}

void TCustomFFmpeg::AppendSubtitleStream() {
  if (OutputFileCount <= 0) throw FFMpegException("At least one output file must be specified");
  NewSubtitleStream(OutputFiles[OutputFileCount - 1].get());
}

}  // namespace mf
