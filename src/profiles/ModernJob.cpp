/*
 * Writes the jobs for the modern profiles and later fits them to each source. AssembleModernJob
 * picks the encoders and their settings from the request. AssembleKeptStreamsJob calls it with a
 * fixed request for the streams that must be encoded. FitJobToSource runs per file: it scales
 * under a size limit and turns a file-size target into a two-pass video bit rate, which needs the
 * audio bit rate already in the job.
 */
#include "profiles/ModernJob.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "profiles/EncoderChoice.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/JobCompletion.h"
#include "profiles/PlayerSettings.h"
#include "profiles/Refusal.h"

namespace mf {

namespace {

// Rounds to the nearest even number, at least 2; 405 gives 406.
int EvenRound(double value) { return std::max(2, static_cast<int>(std::lround(value / 2.0)) * 2); }

}  // namespace

bool ScaleWithinLimit(int limitLines, int width, int height, double displayAspect, int& scaledWidth,
                      int& scaledHeight) {
  if (limitLines <= 0 || width <= 0 || height <= 0) return false;
  // A missing, zero or NaN display aspect falls back to the stored width over height.
  if (!(displayAspect > 0)) displayAspect = static_cast<double>(width) / height;
  // The frame's long side: 854 for 480 lines, 1280 for 720, 1920 for 1080.
  const double limitLong = std::ceil(limitLines * 16.0 / 9.0);
  const double limitShort = limitLines;
  // Compared as shown: the display aspect decides which side is the long one.
  const double shownWidth = height * displayAspect;
  const double longSide = std::max(shownWidth, static_cast<double>(height));
  const double shortSide = std::min(shownWidth, static_cast<double>(height));
  // For 1920x1080 at 16:9 under 720 lines: min(1280/1920, 720/1080) = 0.667, giving 1280x720. A
  // 9:16 portrait of the same shown size gets 720x1280.
  const double factor = std::min(limitLong / longSide, limitShort / shortSide);
  // A factor of 1 or more means no scaling, so a source is never enlarged.
  if (factor >= 1.0) return false;
  scaledHeight = EvenRound(height * factor);
  // The width is scaled from the shown width, not the stored one, so the result's size follows the
  // display aspect.
  scaledWidth = EvenRound(shownWidth * factor);
  return true;
}

void AssembleModernJob(const TProfileRow& profile, const TConversionRequest& request, TOutputOptions& job) {
  // Video is off when the profile has no pictures or the request asks for none, and the video
  // steps below are then skipped.
  if (profile.AudioOnly() || request.VideoCodec == TVideoCodec::None) {
    job.DisableVideo = true;
  } else {
    const TVideoEncoderChoice* video = ModernVideoEncoder(request.VideoCodec);
    if (video == nullptr)
      throw EConversionRefused("No encoder is chosen for the video codec '" +
                               std::string(CodecCaption(request.VideoCodec)) + "'");
    job.VideoCodec = std::string(EncoderName(video->Codec));
    for (std::string_view line : video->Settings) AddExtOption(job, std::string(line));
    if (!video->Tag.empty()) job.VideoTag = std::string(video->Tag);
    // A quality step becomes the encoder's own option with that step's value. A file-size target
    // writes nothing here; FitJobToSource sets the rate later.
    if (request.VideoRate.Rule == TVideoRate::Quality)
      AddExtOption(job, std::string(video->QualityOption) + "=" +
                            std::to_string(video->QualityValues[static_cast<size_t>(request.VideoRate.Step)]));
    else if (request.VideoRate.Rule == TVideoRate::Fixed)
      job.VideoBitrate = request.VideoRate.BitsPerSecond;
  }
  // The audio codec is checked even when video is off, after any video fields have been written.
  if (!IsModernAudioCodec(request.AudioCodec))
    throw EConversionRefused("No encoder is chosen for the audio codec '" +
                             std::string(CodecCaption(request.AudioCodec)) + "'");
  job.AudioCodec = std::string(EncoderName(request.AudioCodec));
  // Lossless audio keeps the source's channels, rate and depth: nothing to set.
  if (request.AudioBitRate > 0) job.AudioBitrate = request.AudioBitRate;
  if (request.SampleRate > 0) job.AudioSampleRate = request.SampleRate;
  // FLAC leaves AudioChannels as the job already had it.
  if (request.AudioCodec != TAudioCodec::Flac) job.AudioChannels = request.Channels;
}

void AssembleKeptStreamsJob(const TProfileRow& profile, TOutputOptions& job) {
  TConversionRequest encoded;
  encoded.VideoCodec = TVideoCodec::H264;
  encoded.VideoRate = TVideoRate::Steps(TQualityStep::Good);
  encoded.AudioCodec = TAudioCodec::Aac;
  encoded.AudioBitRate = KeptStreamsAudioBitRate;
  // Reuses the modern writer with a fixed request; the channels it writes are replaced just after.
  AssembleModernJob(profile, encoded, job);
  // A film's 5.1 stays 5.1.
  job.AudioChannels = -1;
}

void FitJobToSource(const TConversionRequest& request, const TSourceFacts& facts, TOutputOptions& job) {
  // With video off there is no size or rate to fit.
  if (job.DisableVideo) return;
  const TStreamFacts* video = facts.FirstVideo();
  int scaledWidth = 0, scaledHeight = 0;
  // Only the AtMost rule scales, and only when the source is larger than the limit.
  if (request.Size.Rule == TPictureSize::AtMost && video != nullptr &&
      ScaleWithinLimit(request.Size.Lines, video->Width, video->Height, ShownAspect(request, facts), scaledWidth,
                       scaledHeight))
    job.FrameSize = std::to_string(scaledWidth) + "x" + std::to_string(scaledHeight);
  if (request.VideoRate.Rule != TVideoRate::FileSize) return;
  // An unknown, negative duration is passed on as −1.
  const int64_t durationMs = facts.DurationUs < 0 ? -1 : facts.DurationUs / 1000;
  // Reads job.AudioBitrate, so the audio bit rate must already be in the job.
  job.VideoBitrate = VideoBitRateForFileSize(request.VideoRate.TargetBytes, durationMs, job.AudioBitrate);
  // The first pass measures where the bits are needed; the second spends them there.
  AddExtOption(job, "twopass=1");
}

}  // namespace mf
