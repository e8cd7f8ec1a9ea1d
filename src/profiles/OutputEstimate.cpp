/*
 * Estimates the pixel size and byte count of a conversion's output and formats a byte count as
 * short text. EstimateOutput takes the width and height from the job's frame size or the first
 * video stream, adds padding, and then sums bits per second over the streams it takes. Copied
 * streams contribute their source bit rates and encoded ones the figures from EncodedVideoBits and
 * EncodedAudioBits, and the sum is scaled by duration and a container share. A file-size rule with
 * video returns the target bytes directly.
 */
#include "profiles/OutputEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "profiles/CaptionTranslation.h"

namespace mf {

namespace {

// Bits a picture element takes at the "Good" quality step, for ordinary camera and screen
// footage; the other steps scale it. Rough, as every estimate of constant-quality encoding.
double BitsPerPixelAtGoodQuality(const std::string& encoder) {
  // Matching is by substring and the first match wins; any unmatched encoder name gets 0.08.
  if (encoder.find("265") != std::string::npos || encoder.find("hevc") != std::string::npos) return 0.05;
  if (encoder.find("vp9") != std::string::npos) return 0.055;
  if (encoder.find("av1") != std::string::npos) return 0.04;
  return 0.08;
}

double QualityStepFactor(TQualityStep step) {
  switch (step) {
    case TQualityStep::High: return 1.7;
    case TQualityStep::Good: return 1.0;
    case TQualityStep::SmallFile: return 0.5;
  }
  // Reached only for a step outside the three enumerators.
  return 1.0;
}

double PicturesPerSecond(const TConversionRequest& request, const TStreamFacts& video) {
  // The request's rate wins over the source. The source rate is used only when both its parts are
  // positive; otherwise 25 is assumed.
  if (request.FrameRate.Known()) return static_cast<double>(request.FrameRate.Num) / request.FrameRate.Den;
  if (video.FrameRate.Num > 0 && video.FrameRate.Den > 0)
    return static_cast<double>(video.FrameRate.Num) / video.FrameRate.Den;
  return 25.0;
}

double EncodedVideoBits(const TOutputOptions& job, const TConversionRequest& request, const TStreamFacts& video,
                        int width, int height) {
  // An explicit bit rate is returned as is. Otherwise the result is bits per pixel times the
  // quality factor times pixels times pictures per second; for example, 0.08 × 1.7 × 1920 × 1080 ×
  // 25 ≈ 7,050,240 bit/s.
  if (job.VideoBitrate > 0) return job.VideoBitrate;
  return BitsPerPixelAtGoodQuality(job.VideoCodec) * QualityStepFactor(request.VideoRate.Step) * width * height *
         PicturesPerSecond(request, video);
}

double EncodedAudioBits(const TOutputOptions& job, const TStreamFacts& audio) {
  const bool lossless = job.AudioCodec.starts_with("pcm_") || job.AudioCodec == "flac" || job.AudioCodec == "alac";
  // A lossless encoder takes no bit rate, whatever the job carries.
  if (job.AudioBitrate > 0 && !lossless) return job.AudioBitrate;
  // A missing sample rate falls back to the source's, but no lower than 44100, and missing
  // channels fall back to at least 1. For example, 48000 Hz stereo gives pcm 1,536,000 bit/s and
  // flac 921,600.
  const double sampleRate = job.AudioSampleRate > 0 ? job.AudioSampleRate : std::max(audio.SampleRate, 44100);
  const double channels = job.AudioChannels > 0 ? job.AudioChannels : std::max(audio.Channels, 1);
  const double pcm = sampleRate * channels * 16;
  if (job.AudioCodec.starts_with("pcm_")) return pcm;
  // Lossless packing keeps a little more than half of the samples' bits.
  if (job.AudioCodec == "flac" || job.AudioCodec == "alac") return pcm * 0.6;
  // Any other codec without a bit rate is taken as 128 kbit/s.
  return 128000;
}

}  // namespace

TOutputEstimate EstimateOutput(const TOutputOptions& job, const TConversionRequest& request, const TSourceFacts& facts,
                               int64_t durationUs) {
  TOutputEstimate estimate;
  const TStreamFacts* video = job.DisableVideo ? nullptr : facts.FirstVideo();
  if (video) {
    // A frame size that does not parse falls back to the source dimensions, and negative padding
    // counts as zero; for example, 1280x720 with 60 top and 60 bottom becomes 1280x840.
    if (!ParseFrameSize(job.FrameSize, estimate.Width, estimate.Height)) {
      estimate.Width = video->Width;
      estimate.Height = video->Height;
    }
    estimate.Width += std::max(job.PadLeft, 0) + std::max(job.PadRight, 0);
    estimate.Height += std::max(job.PadTop, 0) + std::max(job.PadBottom, 0);
  }
  // A negative duration returns only the dimensions, with Bytes left at its default.
  if (durationUs < 0) return estimate;
  // The target counts as the whole file, audio included.
  if (request.VideoRate.Rule == TVideoRate::FileSize && video) {
    estimate.Bytes = request.VideoRate.TargetBytes;
    return estimate;
  }

  double bitsPerSecond = 0;
  // When encoded, attached pictures and streams that are neither video nor audio add nothing.
  const auto add = [&](const TStreamFacts& stream, bool copied) {
    if (copied) {
      bitsPerSecond += static_cast<double>(stream.BitRate);
    } else if (stream.Kind == TStreamKind::Video && !stream.AttachedPicture) {
      bitsPerSecond += EncodedVideoBits(job, request, stream, estimate.Width, estimate.Height);
    } else if (stream.Kind == TStreamKind::Audio) {
      bitsPerSecond += EncodedAudioBits(job, stream);
    }
  };
  // Without explicit picks, the first video and first audio stream are counted. With picks, only
  // picks from input file 0 with an index inside facts.Streams are counted.
  if (job.Streams.empty()) {
    if (video) add(*video, job.VideoCodec == "copy");
    if (const TStreamFacts* audio = job.DisableAudio ? nullptr : facts.FirstAudio())
      add(*audio, job.AudioCodec == "copy");
  } else {
    for (const TStreamPick& pick : job.Streams)
      if (pick.File == 0 && pick.Stream >= 0 && pick.Stream < static_cast<int>(facts.Streams.size()))
        add(facts.Streams[pick.Stream], pick.Use == TPickUse::Copy);
  }
  // The container's own share: headers, index and packet framing.
  constexpr double ContainerShare = 1.02;
  // For example, 1,000,000 bit/s over 60 s gives 125000 × 60 × 1.02 = 7,650,000 bytes.
  estimate.Bytes = std::llround(bitsPerSecond / 8 * (static_cast<double>(durationUs) / 1e6) * ContainerShare);
  return estimate;
}

// Below 1 MB the count rounds up to whole kB, with at least 1, so 0 gives "~1 kB". Up to 10 MB it
// shows one decimal. Below 1 GB it rounds to the nearest MB, so 12,600,000 gives "~13 MB". Above
// that it shows GB with one decimal.
std::string EstimatedSizeText(int64_t bytes) {
  char text[32];
  if (bytes < 1000 * 1000)
    std::snprintf(text, sizeof text, "~%lld kB", static_cast<long long>(std::max<int64_t>((bytes + 999) / 1000, 1)));
  else if (bytes < 10LL * 1000 * 1000)
    std::snprintf(text, sizeof text, "~%.1f MB", static_cast<double>(bytes) / 1e6);
  else if (bytes < 1000LL * 1000 * 1000)
    std::snprintf(text, sizeof text, "~%lld MB", static_cast<long long>((bytes + 500 * 1000) / (1000 * 1000)));
  else
    std::snprintf(text, sizeof text, "~%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

}  // namespace mf
