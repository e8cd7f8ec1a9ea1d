// The video bit rate that makes a file of a given duration fit a size: what the "Fit to a
// File Size" profile converts at, in two passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "profiles/Refusal.h"

namespace mf {

// A source that no bit rate can fit into the size chosen; the text says why, in numbers.
class EFileSizeTarget : public EConversionRefused {
 public:
  using EConversionRefused::EConversionRefused;
};

// Bytes a caption of the file-size list stands for ("25 MB file" -> 25,000,000; MB are
// decimal, as file managers and upload limits count them); 0 for any other caption.
int64_t FileSizeTargetBytes(std::string_view caption);

// Below this the picture of any size falls apart; a target that leaves less is refused.
inline constexpr int LowestVideoBitRateKbps = 100;

// What the container spends besides the media: the header and a sample table that grows with
// the duration.
int64_t ContainerOverheadBytes(int64_t durationMs);

// The video bit rate (bits a second) that brings durationMs of video and audio at
// audioBitRate into targetBytes, container included, with room for the rate control's
// error so that the file ends up at most the target. Raises EFileSizeTarget when the duration
// is unknown or the rate would fall below LowestVideoBitRateKbps.
int32_t VideoBitRateForFileSize(int64_t targetBytes, int64_t durationMs, int32_t audioBitRate);

// Whether durationMs of streams copied at copiedBitRate (bits a second, all of them) and sound
// encoded at encodedAudioBitRate fit into targetBytes, container included.
bool CopiedStreamsFit(int64_t targetBytes, int64_t durationMs, int64_t copiedBitRate, int64_t encodedAudioBitRate);

// "0:42:07" for a duration in milliseconds.
std::string DurationText(int64_t durationMs);

}  // namespace mf
