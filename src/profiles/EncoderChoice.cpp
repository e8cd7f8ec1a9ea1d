#include "profiles/EncoderChoice.h"

#include <algorithm>
#include <iterator>

namespace mf {

namespace {

using C = std::string_view;

// Each list clears the video bit rate ("vb=0"): in constant-quality mode a bit rate left set
// would cap the quality instead. A fixed rate or a file-size target sets it again afterwards.
// High profile: every player of the last decade decodes it, and it compresses better than
// Main. The level is left to the encoder, which signals the lowest one the picture size and
// rate need.
constexpr C X264Settings[] = {"vprofile=100", "vb=0"};
// x265 writes its own notices straight to the terminal; only its errors are news.
constexpr C X265Settings[] = {"vb=0", "x265-params=log-level=error"};
// Row threads keep both cores busy on small pictures too; "good" at speed 4 is several times
// faster than the default speed and gives up little.
constexpr C Vp9Settings[] = {"vb=0", "row-mt=1", "deadline=good", "cpu-used=4"};
// Preset 10 converts 720p faster than it plays on two cores; lower presets do not.
constexpr C Av1Settings[] = {"vb=0", "preset=10"};

// Quality values: x264's 23 is its own default and the reference; x265 needs about 5 more for
// the same look, VP9 and AV1 count on a 0..63 scale. The steps around Good span the same
// distance on each codec's scale.
constexpr TVideoEncoderChoice VideoEncoders[] = {
    {TVideoCodec::H264, "crf", {20, 23, 28}, X264Settings, ""},
    // Apple's players open HEVC in MP4 only with the "hvc1" tag.
    {TVideoCodec::Hevc, "crf", {25, 28, 33}, X265Settings, "hvc1"},
    {TVideoCodec::Vp9, "crf", {28, 32, 38}, Vp9Settings, ""},
    {TVideoCodec::Av1, "crf", {30, 34, 40}, Av1Settings, ""},
};

constexpr TAudioCodec ModernAudioCodecs[] = {TAudioCodec::Aac, TAudioCodec::Opus, TAudioCodec::Flac};

constexpr C CoreSpreadingEncoders[] = {"libx264", "libx265", "libvpx-vp9", "libsvtav1"};

}  // namespace

const TVideoEncoderChoice* ModernVideoEncoder(TVideoCodec codec) {
  const auto found = std::find_if(std::begin(VideoEncoders), std::end(VideoEncoders),
                                  [codec](const TVideoEncoderChoice& row) { return row.Codec == codec; });
  return found == std::end(VideoEncoders) ? nullptr : &*found;
}

bool IsModernAudioCodec(TAudioCodec codec) {
  return std::find(std::begin(ModernAudioCodecs), std::end(ModernAudioCodecs), codec) != std::end(ModernAudioCodecs);
}

bool EncoderSpreadsOverCores(std::string_view encoderName) {
  return std::find(std::begin(CoreSpreadingEncoders), std::end(CoreSpreadingEncoders), encoderName) !=
         std::end(CoreSpreadingEncoders);
}

}  // namespace mf
