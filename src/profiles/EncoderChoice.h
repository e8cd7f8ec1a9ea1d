// The settings the modern profiles give each encoder: its constant-quality scale and the
// options it always needs. Every choice of encoder settings for these profiles is made here,
// so that another encoder for a codec (a hardware one) is one more row.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "profiles/Codecs.h"
#include "profiles/ConversionRequest.h"

namespace mf {

struct TVideoEncoderChoice {
  TVideoCodec Codec;
  // The encoder's constant-quality setting and its value for each step. The steps are chosen
  // per codec so that each looks about the same whichever codec made it.
  std::string_view QualityOption;
  std::array<int, 3> QualityValues;
  std::span<const std::string_view> Settings;  // engine option lines it always gets, "name=value"
  std::string_view Tag;                        // the video tag the players need; empty: the muxer's own
};

// Null when the modern profiles have no encoder for the codec.
const TVideoEncoderChoice* ModernVideoEncoder(TVideoCodec codec);

// True for the sound codecs the modern profiles encode.
bool IsModernAudioCodec(TAudioCodec codec);

// True for the encoders that spread one file over every core themselves (frame or row
// threads), so that converting several files at once gains little.
bool EncoderSpreadsOverCores(std::string_view encoderName);

}  // namespace mf
