#include "profiles/FileSizeTarget.h"

#include <algorithm>
#include <cstdio>

#include "profiles/IntegerText.h"

namespace mf {

namespace {

constexpr std::string_view FileSuffix = " MB file";
constexpr int64_t BytesPerMB = 1000000;

// Two-pass rate control lands within a percent or two of its rate over a whole file; aiming
// 3% low keeps the result under the target without giving much away.
constexpr double RateControlMargin = 0.97;
// The audio encoder's rate is an average too.
constexpr double AudioMargin = 1.02;

}  // namespace

int64_t FileSizeTargetBytes(std::string_view caption) {
  if (caption.size() <= FileSuffix.size() || !caption.ends_with(FileSuffix)) return 0;
  int64_t megabytes = 0;
  if (!ParseIntegerIn(caption.substr(0, caption.size() - FileSuffix.size()), 1, INT64_MAX / BytesPerMB, megabytes))
    return 0;
  return megabytes * BytesPerMB;
}

int64_t ContainerOverheadBytes(int64_t durationMs) {
  // The MP4 index holds about 12 bytes a picture and 8 a sound frame: under 1 KB a second at
  // 60 pictures; 16 KB covers the header, the boxes and the metadata.
  return 16 * 1024 + std::max<int64_t>(durationMs, 0);
}

int32_t VideoBitRateForFileSize(int64_t targetBytes, int64_t durationMs, int32_t audioBitRate) {
  const std::string target = std::to_string(targetBytes / BytesPerMB) + " MB";
  if (durationMs <= 0)
    throw EFileSizeTarget("The source does not tell its duration, so no bit rate can be worked out for a " + target +
                          " file");
  const double seconds = static_cast<double>(durationMs) / 1000.0;
  const double mediaBits = static_cast<double>(targetBytes - ContainerOverheadBytes(durationMs)) * 8.0;
  const double audioBits = std::max(audioBitRate, 0) * AudioMargin * seconds;
  const double videoRate = (mediaBits - audioBits) / seconds * RateControlMargin;
  if (videoRate < LowestVideoBitRateKbps * 1000.0) {
    const double neededBytes = (LowestVideoBitRateKbps * 1000.0 / RateControlMargin * seconds + audioBits) / 8.0 +
                               static_cast<double>(ContainerOverheadBytes(durationMs));
    const int64_t neededMB = static_cast<int64_t>(neededBytes / BytesPerMB) + 1;
    throw EFileSizeTarget("A " + target + " file cannot hold " + DurationText(durationMs) +
                          " at an acceptable picture quality (at least " + std::to_string(LowestVideoBitRateKbps) +
                          " Kbps of video): choose " + std::to_string(neededMB) + " MB or more");
  }
  return static_cast<int32_t>(std::min(videoRate, 2.0e9));
}

bool CopiedStreamsFit(int64_t targetBytes, int64_t durationMs, int64_t copiedBitRate, int64_t encodedAudioBitRate) {
  if (durationMs <= 0) return false;
  const double seconds = static_cast<double>(durationMs) / 1000.0;
  const double bits = (static_cast<double>(copiedBitRate) +
                       static_cast<double>(std::max<int64_t>(encodedAudioBitRate, 0)) * AudioMargin) *
                      seconds;
  return bits / 8.0 + static_cast<double>(ContainerOverheadBytes(durationMs)) <= static_cast<double>(targetBytes);
}

std::string DurationText(int64_t durationMs) {
  const int64_t seconds = std::max<int64_t>(durationMs, 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace mf
