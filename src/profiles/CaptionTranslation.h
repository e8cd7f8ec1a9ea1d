// Conversions of the option boxes' captions into typed values: codecs (Codecs.h), bits per
// second, hertz, picture sizes, frame rates, channel counts, quality steps. Pure functions of
// one caption; no codec library is consulted. RequestFromCaptions.h puts them together.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "component/SourceFacts.h"
#include "profiles/ConversionRequest.h"
#include "profiles/Refusal.h"

namespace mf {

// A number that is not a decimal integer, where a caption must hold one.
class EConvertError : public EConversionRefused {
 public:
  explicit EConvertError(std::string_view text);
  // The text that failed to convert.
  const std::string& Text() const { return FailedText; }

 private:
  std::string FailedText;
};

// The text before the first blank; empty when the caption has no blank.
std::string_view NumberPrefix(std::string_view caption);

// A decimal integer (optional sign, digits, 32-bit range); anything else, the empty text
// included, raises EConvertError.
int32_t DecimalInteger(std::string_view text);

enum class TBitrateRule {
  Kilo,        // the number prefix followed by "000" ("1200 Kbps" -> 1200000; "" -> 0)
  ByUnitText,  // Kilo when the caption contains "Kbps" (exact case), else Plain
  Plain,       // the number prefix itself ("12200 bps" -> 12200)
};

// The decimal text a bit-rate caption stands for under a rule (no failure at this step).
std::string BitrateTextFromCaption(std::string_view caption, TBitrateRule rule);
// Bits per second: DecimalInteger of BitrateTextFromCaption.
int32_t BitrateFromCaption(std::string_view caption, TBitrateRule rule);

// Hertz: the number prefix ("44100 Hz" -> 44100, "8000  bps" -> 8000); the unit is never read.
int32_t SampleRateFromCaption(std::string_view caption);

// The text before the first "(" (when there is one) without any blank:
// "320 x 240 (VGA)" -> "320x240", "Auto" -> "Auto".
std::string FrameSizeFromCaption(std::string_view caption);

// True for the size captions that keep the source's size: "Original Video Size" and
// "Original", and "Auto" (offered by the Archos, Creative Zen and iRiver sets).
bool SizeCaptionKeepsSourceSize(std::string_view caption);

// Lines of a size-limit caption ("720p at most" -> 720); 0 for any other caption.
int SizeLimitLines(std::string_view caption);

// The size a caption of the size box chooses: the source's (the empty caption too), a limit
// in lines, or a size ("320 x 240 (VGA)"). Raises EConversionRefused for a caption that is
// none of these.
TPictureSize PictureSizeFromCaption(std::string_view caption);

// "640x480" -> 640, 480; false unless both are whole numbers above 0 (blanks around each are
// allowed).
bool ParseFrameSize(std::string_view text, int& width, int& height);

// A frame rate written as a fraction ("30000/1001"), a whole number ("25") or a decimal
// ("29.97", "12.5"; "." whatever the locale). Decimals of the NTSC family (29.97, 23.976 and
// 23.975, 14.985, 59.94) stand for their exact ratio (30000/1001 ...). False for anything
// else, and for rates that are not above 0.
bool FrameRateFromText(std::string_view text, TRatio& rate);

// A frame-rate caption's rate: the number it starts with ("29.97 fps" -> 30000/1001,
// "25.0 fps" -> 25); 0/0 (Auto) for "Auto" and for a caption that names no rate.
TRatio FrameRateFromCaption(std::string_view caption);

// 2 for "Stereo", 1 for anything else.
int32_t ChannelsFromCaption(std::string_view caption);

// The step a caption of the video bit-rate box names ("Quality: Good"); false for a bit rate.
bool QualityStepFromCaption(std::string_view caption, TQualityStep& step);

}  // namespace mf
