// About how large an output will be, from its job and the source's facts, before converting.
#include <gtest/gtest.h>

#include <cmath>

#include "profiles/OutputEstimate.h"

namespace mf::test {
namespace {

constexpr int64_t TenSecondsUs = 10'000'000;

TSourceFacts Source() {
  TSourceFacts facts;
  facts.FileName = "/media/clip.mkv";
  facts.DurationUs = TenSecondsUs;
  TStreamFacts video;
  video.Index = 0;
  video.Kind = TStreamKind::Video;
  video.Width = 1920;
  video.Height = 1080;
  video.FrameRate = {25, 1};
  video.BitRate = 8'000'000;
  TStreamFacts audio;
  audio.Index = 1;
  audio.Kind = TStreamKind::Audio;
  audio.SampleRate = 48000;
  audio.Channels = 2;
  audio.BitRate = 192'000;
  facts.Streams = {video, audio};
  return facts;
}

TOutputOptions Job(const std::string& videoCodec, int32_t videoBitrate) {
  TOutputOptions job;
  job.Reset();
  job.VideoCodec = videoCodec;
  job.VideoBitrate = videoBitrate;
  job.AudioCodec = "aac";
  job.AudioBitrate = 128'000;
  return job;
}

int64_t BytesOf(double bitsPerSecond) { return std::llround(bitsPerSecond / 8 * 10 * 1.02); }

TEST(OutputEstimate, FixedRatesCopiesTargetsAndThePictureSize) {
  const TSourceFacts facts = Source();
  TConversionRequest request;

  TOutputOptions fixed = Job("mpeg4", 1'000'000);
  fixed.FrameSize = "640x352";
  fixed.PadTop = fixed.PadBottom = 64;
  TOutputEstimate estimate = EstimateOutput(fixed, request, facts, TenSecondsUs);
  EXPECT_EQ(estimate.Bytes, BytesOf(1'128'000));
  EXPECT_EQ(estimate.Width, 640);
  EXPECT_EQ(estimate.Height, 480) << "the letterbox's bars are the output's";

  // Copied streams come out at the source's rates, the picture at its size; a part is shorter.
  TOutputOptions copied = Job("copy", -1);
  copied.AudioCodec = "copy";
  estimate = EstimateOutput(copied, request, facts, TenSecondsUs / 2);
  EXPECT_EQ(estimate.Bytes, BytesOf(8'192'000) / 2);
  EXPECT_EQ(estimate.Width, 1920);

  request.VideoRate = TVideoRate::FileOf(50'000'000);
  EXPECT_EQ(EstimateOutput(Job("libx264", 4'000'000), request, facts, TenSecondsUs).Bytes, 50'000'000);

  TOutputOptions soundOnly = Job("", -1);
  soundOnly.DisableVideo = true;
  soundOnly.AudioCodec = "pcm_s16le";
  soundOnly.AudioBitrate = -1;
  estimate = EstimateOutput(soundOnly, TConversionRequest{}, facts, TenSecondsUs);
  EXPECT_EQ(estimate.Width, 0);
  EXPECT_EQ(estimate.Bytes, BytesOf(48000 * 2 * 16));

  TSourceFacts unknownLength = facts;
  EXPECT_EQ(EstimateOutput(fixed, TConversionRequest{}, unknownLength, -1).Bytes, -1);
}

// Constant quality has no rate of its own: the better step, the more bytes, and the newer
// encoders fewer than H.264 at the same step.
TEST(OutputEstimate, QualityStepsAndEncodersOrderTheEstimates) {
  const TSourceFacts facts = Source();
  const auto bytes = [&facts](const char* encoder, TQualityStep step) {
    TConversionRequest request;
    request.VideoRate = TVideoRate::Steps(step);
    return EstimateOutput(Job(encoder, -1), request, facts, TenSecondsUs).Bytes;
  };
  EXPECT_GT(bytes("libx264", TQualityStep::High), bytes("libx264", TQualityStep::Good));
  EXPECT_GT(bytes("libx264", TQualityStep::Good), bytes("libx264", TQualityStep::SmallFile));
  EXPECT_GT(bytes("libx264", TQualityStep::Good), bytes("libx265", TQualityStep::Good));
  EXPECT_GT(bytes("libx265", TQualityStep::Good), bytes("libsvtav1", TQualityStep::Good));
  // 1080p25 H.264 at the middle step: a few megabits a second, as such files are.
  const double megabits = static_cast<double>(bytes("libx264", TQualityStep::Good)) * 8 / 10 / 1e6;
  EXPECT_GT(megabits, 2.0);
  EXPECT_LT(megabits, 8.0);
}

}  // namespace
}  // namespace mf::test
