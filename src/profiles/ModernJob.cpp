#include "profiles/ModernJob.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "profiles/CaptionTranslation.h"
#include "profiles/Catalogue.h"
#include "profiles/EncoderChoice.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/PlayerSettings.h"

namespace mf {

namespace {

constexpr int ModernProfiles[] = {
    ProfileIds::H264Everywhere, ProfileIds::HevcHalfSize, ProfileIds::WebmVp9,        ProfileIds::MkvAv1,
    ProfileIds::OpusAudio,      ProfileIds::FlacLossless, ProfileIds::Mp4FitFileSize,
};

constexpr std::string_view SizeLimitSuffix = "p at most";
// The sample-rate caption that keeps the source's rate.
constexpr std::string_view KeepSampleRate = "Original";

int EvenRound(double value) { return std::max(2, static_cast<int>(std::lround(value / 2.0)) * 2); }

}  // namespace

bool IsModernProfile(int profileId) {
  return std::find(std::begin(ModernProfiles), std::end(ModernProfiles), profileId) != std::end(ModernProfiles);
}

int SizeLimitLines(std::string_view caption) {
  if (!caption.ends_with(SizeLimitSuffix)) return 0;
  const std::string_view number = caption.substr(0, caption.size() - SizeLimitSuffix.size());
  int lines = 0;
  for (char c : number) {
    if (c < '0' || c > '9' || lines > 100000) return 0;
    lines = lines * 10 + (c - '0');
  }
  return lines;
}

bool ScaleWithinLimit(int limitLines, int width, int height, double displayAspect, int& scaledWidth,
                      int& scaledHeight) {
  if (limitLines <= 0 || width <= 0 || height <= 0) return false;
  if (!(displayAspect > 0)) displayAspect = static_cast<double>(width) / height;
  // The frame's long side: 854 for 480 lines, 1280 for 720, 1920 for 1080.
  const double limitLong = std::ceil(limitLines * 16.0 / 9.0);
  const double limitShort = limitLines;
  // Compared as shown: the display aspect decides which side is the long one.
  const double shownWidth = height * displayAspect;
  const double longSide = std::max(shownWidth, static_cast<double>(height));
  const double shortSide = std::min(shownWidth, static_cast<double>(height));
  const double factor = std::min(limitLong / longSide, limitShort / shortSide);
  if (factor >= 1.0) return false;
  scaledHeight = EvenRound(height * factor);
  scaledWidth = EvenRound(shownWidth * factor);
  return true;
}

void AssembleModernJob(const TProfileControls& controls, TOutputOptions& job) {
  const std::string videoCaption = controls.BoxText(TOptionBox::VideoCodec);
  const std::string audioCaption = controls.BoxText(TOptionBox::AudioCodec);
  if (videoCaption.empty()) {
    job.DisableVideo = true;
  } else {
    const TVideoEncoderChoice* video = VideoEncoderForCaption(videoCaption);
    if (video == nullptr) throw std::runtime_error("No encoder is chosen for the video codec '" + videoCaption + "'");
    job.VideoCodec = std::string(video->EncoderName);
    for (std::string_view line : video->Settings) AddExtOption(job, std::string(line));
    if (!video->Tag.empty()) job.VideoTag = std::string(video->Tag);
    const std::string rate = controls.BoxText(TOptionBox::VideoBitrate);
    TQualityStep step{};
    if (QualityStepFromCaption(rate, step))
      AddExtOption(job, std::string(video->QualityOption) + "=" +
                            std::to_string(video->QualityValues[static_cast<size_t>(step)]));
    else if (FileSizeTargetBytes(rate) == 0)
      job.VideoBitrate = BitrateFromCaption(rate, TBitrateRule::Kilo);
  }
  const TAudioEncoderChoice* audio = AudioEncoderForCaption(audioCaption);
  if (audio == nullptr) throw std::runtime_error("No encoder is chosen for the audio codec '" + audioCaption + "'");
  job.AudioCodec = std::string(audio->EncoderName);
  // Lossless audio keeps the source's channels, rate and depth: nothing to set.
  if (const std::string rate = controls.BoxText(TOptionBox::AudioBitrate); !rate.empty())
    job.AudioBitrate = BitrateFromCaption(rate, TBitrateRule::Kilo);
  if (const std::string rate = controls.BoxText(TOptionBox::SamplingRate); rate != KeepSampleRate)
    job.AudioSampleRate = SampleRateFromCaption(rate);
  if (audio->EncoderName != "flac")
    job.AudioChannels = ChannelsFromCaption(controls.BoxText(TOptionBox::AudioChannels));
}

void FitModernJobToSource(const TProfileControls& controls, const TJobChoices& choices, int64_t sourceDurationMs,
                          TOutputOptions& job) {
  // The slider's 100% is 255 of 256, a hair quieter: here it leaves the samples as they are,
  // so that lossless sound is the source's to the bit.
  if (choices.VolumeLevel == VolumeLevel(5)) job.AudioVolume = 256;
  if (job.DisableVideo) return;
  int width = 0, height = 0, scaledWidth = 0, scaledHeight = 0;
  if (ParseFrameSize(choices.VideoSize, width, height)) {
    const double aspect = choices.AspectIndex == 1 ? 4.0 / 3.0 : choices.AspectIndex == 2 ? 16.0 / 9.0 : 0.0;
    if (ScaleWithinLimit(SizeLimitLines(controls.BoxText(TOptionBox::VideoSize)), width, height, aspect, scaledWidth,
                         scaledHeight))
      job.FrameSize = std::to_string(scaledWidth) + "x" + std::to_string(scaledHeight);
  }
  const int64_t targetBytes = FileSizeTargetBytes(controls.BoxText(TOptionBox::VideoBitrate));
  if (targetBytes <= 0) return;
  job.VideoBitrate = VideoBitRateForFileSize(targetBytes, sourceDurationMs, job.AudioBitrate);
  // The first pass measures where the bits are needed; the second spends them there.
  AddExtOption(job, "twopass=1");
}

}  // namespace mf
