/*
 * Turns caption text from the option boxes into numbers, sizes, ratios and steps. Most parsers
 * first cut a number out of the caption: the text before the first blank, before a "(" or a
 * suffix, or the leading digits and dots. They then read it with ParseIntegerIn inside a fixed
 * range. DecimalInteger throws EConvertError for a text that will not parse, and
 * PictureSizeFromCaption throws EConversionRefused. The frame-rate parsers instead answer false or
 * a 0/0 ratio. Frame rates pass through ReducedRatio, which rejects any rate whose parts are not
 * above zero.
 */
#include "profiles/CaptionTranslation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "binding/TextCase.h"
#include "profiles/IntegerText.h"

namespace mf {

namespace {

constexpr std::string_view SizeLimitSuffix = "p at most";
// A caption's position here becomes its step, so "Quality: Good" gives step 1; reordering this
// list changes which step each caption names.
constexpr std::string_view QualityCaptions[] = {"Quality: High", "Quality: Good", "Quality: Small file"};

// num/den in lowest terms; 0/0 unless both fit a rate's fields and are above 0.
TRatio ReducedRatio(int64_t num, int64_t den) {
  if (num <= 0 || den <= 0) return {};
  // 50/2 reduces by 2 to 25/1. The range check comes after reducing, so a large fraction that
  // reduces into 32 bits is still accepted.
  const int64_t divisor = std::gcd(num, den);
  num /= divisor;
  den /= divisor;
  if (num > INT32_MAX || den > INT32_MAX) return {};
  return {static_cast<int>(num), static_cast<int>(den)};
}

}  // namespace

EConvertError::EConvertError(std::string_view text)
    : EConversionRefused("'" + std::string(text) + "' is not a valid integer value"), FailedText(text) {}

std::string_view NumberPrefix(std::string_view caption) {
  std::size_t blank = caption.find(' ');
  // Only the first blank counts: "1200 Kbps" gives "1200", and "Stereo" gives the empty text.
  return blank == std::string_view::npos ? std::string_view{} : caption.substr(0, blank);
}

int32_t DecimalInteger(std::string_view text) {
  int64_t value = 0;
  if (!ParseIntegerIn(text, INT32_MIN, INT32_MAX, value)) throw EConvertError(text);
  return static_cast<int32_t>(value);
}

std::string BitrateTextFromCaption(std::string_view caption, TBitrateRule rule) {
  std::string prefix(NumberPrefix(caption));
  // The "Kbps" test is case-sensitive, so under ByUnitText "1200 kbps" is read as plain 1200.
  bool kilo = rule == TBitrateRule::Kilo ||
              (rule == TBitrateRule::ByUnitText && caption.find("Kbps") != std::string_view::npos);
  // The thousandfold is done in text. "3000000 Kbps" becomes "3000000000", which is beyond the
  // 32-bit range, so DecimalInteger then raises EConvertError.
  return kilo ? prefix + "000" : prefix;
}

int32_t BitrateFromCaption(std::string_view caption, TBitrateRule rule) {
  return DecimalInteger(BitrateTextFromCaption(caption, rule));
}

int32_t SampleRateFromCaption(std::string_view caption) { return DecimalInteger(NumberPrefix(caption)); }

std::string FrameSizeFromCaption(std::string_view caption) {
  // Without "(", find gives npos and the whole caption is kept.
  std::string_view size = caption.substr(0, caption.find('('));
  std::string result;
  std::copy_if(size.begin(), size.end(), std::back_inserter(result), [](char c) { return c != ' '; });
  return result;
}

bool SizeCaptionKeepsSourceSize(std::string_view caption) {
  // "Auto" as a frame size would be refused by the engine, so a choice the boxes offer would
  // always fail; it keeps the source's size instead.
  return caption == "Original Video Size" || caption == "Original" || caption == "Auto";
}

int SizeLimitLines(std::string_view caption) {
  if (!caption.ends_with(SizeLimitSuffix)) return 0;
  int64_t lines = 0;
  // The number must lie in 1 to 100000. "0p at most" gives 0 here, then fails as a frame size and
  // raises EConversionRefused.
  return ParseIntegerIn(caption.substr(0, caption.size() - SizeLimitSuffix.size()), 1, 100000, lines)
             ? static_cast<int>(lines)
             : 0;
}

TPictureSize PictureSizeFromCaption(std::string_view caption) {
  // Source-size captions are tested first, then size limits, then explicit sizes, so "Auto" never
  // reaches the frame-size parser.
  if (caption.empty() || SizeCaptionKeepsSourceSize(caption)) return TPictureSize::Source();
  if (const int lines = SizeLimitLines(caption); lines > 0) return TPictureSize::LinesAtMost(lines);
  int width = 0, height = 0;
  if (!ParseFrameSize(FrameSizeFromCaption(caption), width, height))
    throw EConversionRefused("'" + std::string(caption) + "' is not a picture size");
  return TPictureSize::Of(width, height);
}

bool ParseFrameSize(std::string_view text, int& width, int& height) {
  // Split at the first 'x'. In "640 x 480" each side is trimmed before it is read.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int64_t w = 0, h = 0;
  if (!ParseIntegerIn(Trim(text.substr(0, x)), 1, INT32_MAX, w) ||
      !ParseIntegerIn(Trim(text.substr(x + 1)), 1, INT32_MAX, h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool FrameRateFromText(std::string_view text, TRatio& rate) {
  text = Trim(text);
  int64_t num = 0, den = 1;
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    if (!ParseIntegerIn(text.substr(0, slash), 1, INT32_MAX, num) ||
        !ParseIntegerIn(text.substr(slash + 1), 1, INT32_MAX, den))
      return false;
  } else {
    // Read as a whole number of thousandths (or finer), so that "29.97" is 2997/100 exactly.
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // Signs are refused outright, so "+25" and "-0.5" fail. More than six fraction digits also
    // fail, which keeps num within int64 range.
    if (whole.empty() || fraction.size() > 6 || whole.front() == '+' || whole.front() == '-' ||
        !ParseIntegerIn(whole, 0, 1000000, num))
      return false;
    for (const char c : fraction) {
      if (c < '0' || c > '9') return false;
      // For "29.97", the whole part 29 and the fraction "97" give num 2997 and den 100.
      num = num * 10 + (c - '0');
      den *= 10;
    }
    // The NTSC family: a decimal a thousandth off a whole number times 1000/1001.
    const double value = static_cast<double>(num) / static_cast<double>(den);
    const double ntsc = std::nearbyint(value * 1.001);
    // 2997/100 times 1.001 is about 29.99997, which rounds to 30 within 0.005, so the rate becomes
    // 30000/1001. "12.5" gives about 12.5125, which is too far from 13 and stays 25/2. "25.0" is
    // whole (250 % 10 == 0) and reduces to 25/1.
    if (num % den != 0 && ntsc > 0 && std::abs(value * 1.001 - ntsc) < 0.005) {
      num = static_cast<int64_t>(ntsc) * 1000;
      den = 1001;
    }
  }
  const TRatio reduced = ReducedRatio(num, den);
  // "0" and "0.0" reach this point with num 0, and ReducedRatio turns them down.
  if (!reduced.Known()) return false;
  rate = reduced;
  return true;
}

TRatio FrameRateFromCaption(std::string_view caption) {
  caption = Trim(caption);
  size_t end = 0;
  while (end < caption.size() && ((caption[end] >= '0' && caption[end] <= '9') || caption[end] == '.')) ++end;
  TRatio rate;
  return FrameRateFromText(caption.substr(0, end), rate) ? rate : TRatio{};
}

int32_t ChannelsFromCaption(std::string_view caption) { return caption == "Stereo" ? 2 : 1; }

bool QualityStepFromCaption(std::string_view caption, TQualityStep& step) {
  const auto found = std::find(std::begin(QualityCaptions), std::end(QualityCaptions), caption);
  if (found == std::end(QualityCaptions)) return false;
  // The distance from the list's start is the step.
  step = static_cast<TQualityStep>(found - std::begin(QualityCaptions));
  return true;
}

}  // namespace mf
