// Which encoder a codec caption of the modern profiles stands for, with the settings that
// encoder needs and its constant-quality scale. Every choice of encoder for these profiles is
// made here, so that another encoder for a caption (a hardware one) is one more row.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace mf {

// The three quality steps the video bit-rate box offers, best first.
enum class TQualityStep { High = 0, Good = 1, SmallFile = 2 };

struct TVideoEncoderChoice {
  std::string_view Caption;      // as the video codec box shows it
  std::string_view EncoderName;  // what the engine opens
  // The encoder's constant-quality setting and its value for each step. The steps are chosen
  // per codec so that each looks about the same whichever codec made it.
  std::string_view QualityOption;
  std::array<int, 3> QualityValues;
  std::span<const std::string_view> Settings;  // engine option lines it always gets, "name=value"
  std::string_view Tag;                        // the video tag the players need; empty: the muxer's own
};

struct TAudioEncoderChoice {
  std::string_view Caption;
  std::string_view EncoderName;
};

// Null when the caption names no encoder of the modern profiles.
const TVideoEncoderChoice* VideoEncoderForCaption(std::string_view caption);
const TAudioEncoderChoice* AudioEncoderForCaption(std::string_view caption);

// The step a caption of the video bit-rate box names ("Quality: Good"); false for a bit rate.
bool QualityStepFromCaption(std::string_view caption, TQualityStep& step);

// True for the encoders that spread one file over every core themselves (frame or row
// threads), so that converting several files at once gains little.
bool EncoderSpreadsOverCores(std::string_view encoderName);

}  // namespace mf
