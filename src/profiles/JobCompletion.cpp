/*
 * Computes the per-file parts of a conversion job and provides the output-name helpers. The parts
 * are the volume factor from the slider's table, the aspect text, a frame rate that "Auto" lowers
 * for device and modern profiles, an even kept size, and letterbox bars. CompleteJob writes volume
 * and loudness first, then the aspect, then the frame rate, and only then looks at the source's
 * picture size. Decimals gives locale-free number texts for the aspect and for the list's rate
 * cells.
 */
#include "profiles/JobCompletion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "profiles/CaptionTranslation.h"
#include "profiles/Catalogue.h"
#include "profiles/ModernJob.h"

namespace mf {

namespace {

// Shortest decimal text of value rounded to the given decimals, halves to even; "." whatever
// the locale (the window's locale is the user's).
std::string Decimals(double value, int decimals) {
  // Rounds at the requested place before printing, so 1.77777 with 4 decimals becomes 1.7778.
  // nearbyint follows the current rounding mode, which by default rounds to nearest with halves to
  // even.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::nearbyint(value * scale) / scale;
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
  // A failed conversion gives the empty text.
  if (error != std::errc()) return "";
  std::string result(text, end);
  // Zeros are trimmed only when there is a decimal point. So 25.00 becomes 25, but 100 printed
  // with 0 decimals stays 100.
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  return result;
}

std::string FourDecimals(double value) { return Decimals(value, 4); }

// The most pictures a second "Auto" keeps for a profile; 0 when it keeps any rate.
double HighestFrameRateOf(int profileId) {
  // A device profile gets the device limit without the modern test being reached.
  if (IsDeviceProfile(profileId)) return HighestDeviceFrameRate;
  if (const TProfileRow* profile = FindProfileById(profileId); profile != nullptr && profile->Modern())
    return HighestModernFrameRate;
  return 0;
}

bool IsVolumePosition(int position) { return position >= 0 && position < static_cast<int>(VolumeSteps.size()); }

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

std::string VolumeLabel(int position) {
  // Positions outside the table give an empty label instead of indexing past the array.
  return IsVolumePosition(position) ? VolumeSteps[static_cast<size_t>(position)].Label : "";
}

int VolumePercent(int position) {
  return IsVolumePosition(position) ? VolumeSteps[static_cast<size_t>(position)].Percent : 100;
}

int VolumeFactor(int percent) {
  // Every percent at or below the first step's 0 gets that step's factor, 1.
  if (percent <= VolumeSteps.front().Percent) return VolumeSteps.front().Factor;
  size_t upper = 1;
  while (upper + 1 < VolumeSteps.size() && VolumeSteps[upper].Percent < percent) ++upper;
  const TVolumeStep& low = VolumeSteps[upper - 1];
  const TVolumeStep& high = VolumeSteps[upper];
  const double factor = low.Factor + static_cast<double>(high.Factor - low.Factor) * (percent - low.Percent) /
                                         (high.Percent - low.Percent);
  // Clamped before rounding, so a huge percent cannot overflow the int.
  return static_cast<int>(std::lround(std::min(factor, static_cast<double>(INT32_MAX))));
}

double ShownAspect(const TConversionRequest& request, const TSourceFacts& facts) {
  switch (request.Aspect) {
    case TAspect::FourThree: return 4.0 / 3.0;
    case TAspect::SixteenNine: return 16.0 / 9.0;
    case TAspect::Original: break;
  }
  const TStreamFacts* video = facts.FirstVideo();
  // Without a video stream or a known display aspect, the shape falls back to 4:3.
  return video != nullptr && video->DisplayAspect.Known() ? video->DisplayAspect.Value() : 4.0 / 3.0;
}

std::string RateText(TRatio rate) {
  return rate.Den == 1 ? std::to_string(rate.Num) : std::to_string(rate.Num) + "/" + std::to_string(rate.Den);
}

TRatio DeviceFrameRate(TRatio sourceRate, double highestRate) {
  const double rate = sourceRate.Value();
  // The negated test also sends a NaN rate here. A rate within half a picture of the limit, such
  // as 30.4 against 30, is kept unchanged.
  if (!(rate > highestRate + 0.5)) return {};
  // A hair of tolerance, so that a rate a rounding error above a multiple of the highest
  // (60.0001) is still halved, not divided by three.
  const int64_t divisor = static_cast<int64_t>(std::ceil(rate / highestRate - 0.001));
  const int64_t den = int64_t{sourceRate.Den} * divisor;
  const int64_t common = std::gcd(int64_t{sourceRate.Num}, den);
  // A reduced denominator too large for an int gives 0/0 rather than a truncated rate.
  if (den / common > INT32_MAX) return {};
  return {static_cast<int>(sourceRate.Num / common), static_cast<int>(den / common)};
}

std::string ReplaceExtension(const std::string& name, const std::string& ext) {
  // An empty ext removes the extension, which is how UniqueOutputName gets its stem.
  std::filesystem::path path(name);
  path.replace_extension(ext);
  return path.string();
}

std::string UniqueOutputName(const std::string& name, const std::string& ext) {
  const std::string stem = ReplaceExtension(name, "");
  std::error_code ec;
  // exists with an error code returns false when the check fails, so a path that cannot be checked
  // counts as free. The loop has no upper bound and returns the first free numbered name.
  if (!std::filesystem::exists(stem + ext, ec)) return stem + ext;
  for (int n = 1;; ++n) {
    const std::string candidate = stem + "-" + std::to_string(n) + ext;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

std::string FrameRateCellText(int num, int den) {
  // A zero or negative part means the rate is unknown.
  if (num <= 0 || den <= 0) return "";
  return Decimals(static_cast<double>(num) / den, 2);
}

void CompleteJob(TOutputOptions& job, const TConversionRequest& request, const TSourceFacts& facts) {
  // A negative loudness target takes over: the volume stays at 256 (unchanged) and the target is
  // passed on. Otherwise the slider's percent sets the factor and the target is 0.
  job.AudioVolume = request.LoudnessTargetLufs < 0 ? 256 : VolumeFactor(request.VolumePercent);
  job.LoudnessTargetLufs = request.LoudnessTargetLufs < 0 ? request.LoudnessTargetLufs : 0;
  job.ReplayGainTags = request.ReplayGainTags;
  const double shownAspect = ShownAspect(request, facts);
  switch (request.Aspect) {
    case TAspect::FourThree: job.FrameAspectRatio = "4:3"; break;
    case TAspect::SixteenNine: job.FrameAspectRatio = "16:9"; break;
    // The chosen or source shape written with four decimals; 16:9 gives 1.7778.
    case TAspect::Original: job.FrameAspectRatio = FourDecimals(shownAspect); break;
  }
  const TStreamFacts* video = facts.FirstVideo();
  // An explicit rate always wins. "Auto" is lowered only when the profile has a limit, the source
  // has a video stream, and DeviceFrameRate returns a known rate.
  if (request.FrameRate.Known())
    job.FrameRate = RateText(request.FrameRate);
  else if (const double highest = HighestFrameRateOf(request.ProfileId); highest > 0 && video != nullptr)
    if (const TRatio rate = DeviceFrameRate(video->FrameRate, highest); rate.Known()) job.FrameRate = RateText(rate);

  const bool sourceSize = video != nullptr && video->Width > 0 && video->Height > 0;
  // Without a known source size, neither the even-size step nor the letterbox runs.
  if (!sourceSize) return;
  const int sourceWidth = video->Width, sourceHeight = video->Height;
  // A kept picture size is made even: 4:2:0 pictures have no odd sizes, and H.264 and Xvid
  // refuse them (a 321x241 camera file would fail). The line or column less is scaled away;
  // the display aspect stays the source's.
  if (job.FrameSize.empty() && (sourceWidth % 2 != 0 || sourceHeight % 2 != 0) && !job.DisableVideo &&
      job.VideoCodec != "copy") {
    job.FrameSize = SizeText(std::max(2, sourceWidth / 2 * 2), std::max(2, sourceHeight / 2 * 2));
    return;
  }
  int frameWidth = 0, frameHeight = 0;
  // The letterbox needs the option on and a frame size that parses.
  if (!request.LetterBox || !ParseFrameSize(job.FrameSize, frameWidth, frameHeight)) return;
  const double frameAspect = static_cast<double>(frameWidth) / frameHeight;
  int innerWidth = frameWidth, innerHeight = frameHeight;
  // The shown shape decides which side shrinks. For 16:9 in a 320x240 frame, 320 / 1.7778 / 2 =
  // 90, so the picture is 320x180.
  if (shownAspect > frameAspect)
    innerHeight = static_cast<int>(std::lround(frameWidth / shownAspect / 2.0)) * 2;
  else
    innerWidth = static_cast<int>(std::lround(frameHeight * shownAspect / 2.0)) * 2;
  // Clamped so the picture never exceeds the frame and is at least 2 pixels on each side.
  innerWidth = std::max(2, std::min(innerWidth, frameWidth));
  innerHeight = std::max(2, std::min(innerHeight, frameHeight));
  const int padX = frameWidth - innerWidth, padY = frameHeight - innerHeight;
  job.FrameSize = SizeText(innerWidth, innerHeight);
  // Bars split evenly, each an even number of pixels.
  job.PadLeft = padX / 4 * 2;
  job.PadRight = padX - job.PadLeft;
  job.PadTop = padY / 4 * 2;
  job.PadBottom = padY - job.PadTop;
  // The bars are now part of the picture, so the aspect becomes the frame's own; 320x240 gives
  // 1.3333.
  job.FrameAspectRatio = FourDecimals(frameAspect);
}

}  // namespace mf
