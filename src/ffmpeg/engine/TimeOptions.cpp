/*
 * Turns option text into microseconds with av_parse_time and stores the recording length and start
 * time, recomputing TotalOutputDurationMs from both after either changes.
 */
#include <algorithm>
#include <cstdint>

#include "binding/MessageFormat.h"
#include "engine/EngineMessages.h"
#include "engine/FFmpeg.h"

namespace mf {

int64_t TCustomFFmpeg::ParseTimeOption(const std::string& optionName, const std::string& text, bool isDuration) {
  RequireCodecLibraries();
  int64_t us = 0;
  // isDuration picks duration syntax over date syntax; any parse failure throws, naming the option
  // and its text.
  if (ff::av_parse_time(&us, text.c_str(), isDuration ? 1 : 0) < 0)
    throw FFMpegException(FormatMessage(InvalidTimeMessage, {isDuration ? "duration" : "date", optionName, text}));
  return us;
}

void TCustomFFmpeg::SetRecordingTime(const std::string& text) {
  // Microseconds are truncated to whole milliseconds: "1.5" gives 1500000 µs, then 1500 ms, while
  // anything under 1 ms becomes 0 and is ignored.
  SetRecordingTimeMs(ParseTimeOption("t", text, true) / 1000);
}

void TCustomFFmpeg::SetRecordingTimeMs(int64_t ms) {
  // Zero or negative keeps the previous length.
  if (ms <= 0) return;
  // In microseconds as far as they reach, some 290,000 years.
  RecordingTime = std::min<int64_t>(ms, INT64_MAX / 1000) * 1000;
  TotalOutputDurationMs = PartDurationMs(StartTime, RecordingTime);
}

void TCustomFFmpeg::SetStartTimeUs(int64_t us) {
  if (us <= 0) return;
  StartTime = us;
  TotalOutputDurationMs = PartDurationMs(StartTime, RecordingTime);
}

}  // namespace mf
