// The modern group: what each profile offers and assembles, the quality steps per codec, the
// size limits, the frame-rate cap and the bit rate that fits a file into a size.
#include <gtest/gtest.h>

#include <string>

#include "BoxModel.h"
#include "ProfileJobModel.h"
#include "RequestPrinting.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/Catalogue.h"
#include "profiles/EncoderChoice.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/OptionSets.h"
#include "profiles/RequestFromCaptions.h"

namespace {

using namespace mf;
using mf::test::Assemble;
using mf::test::ModelFor;
using mf::test::TBoxModel;

bool HasLine(const TOutputOptions& job, const std::string& line) {
  return ("\n" + job.ExtOptions + "\n").find("\n" + line + "\n") != std::string::npos;
}

// A source of one picture stream of this size at 25 pictures a second (or none for 0x0),
// lasting durationMs (-1: it does not tell).
TSourceFacts Source(int width, int height, int64_t durationMs = 10000, TRatio rate = {25, 1}) {
  TSourceFacts facts;
  facts.FileName = "source.mp4";
  facts.DurationUs = durationMs < 0 ? -1 : durationMs * 1000;
  if (width > 0 && height > 0) {
    TStreamFacts video;
    video.Kind = TStreamKind::Video;
    video.Width = width;
    video.Height = height;
    video.DisplayAspect = {width, height};
    video.FrameRate = rate;
    facts.Streams.push_back(video);
  }
  return facts;
}

// Each profile with the selections its option set makes.
TEST(ModernProfiles, EveryProfileWithItsDefaults) {
  const struct {
    const char* Caption;
    const char* Extension;
    const char* VideoCodec;
    const char* AudioCodec;
    const char* Quality;  // the quality line, or "" for none
    int AudioBitrate, SampleRate, Channels;
    bool DisableVideo;
    const char* VideoTag;
  } cases[] = {
      // "libfaac": the engine's name for the best AAC encoder of the library, as for every profile.
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "MP4", "libx264", "libfaac", "crf=23", 160000, 48000, 2, false,
       ""},
      {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "MP4", "libx265", "libfaac", "crf=28", 160000, 48000, 2, false,
       "hvc1"},
      {"WebM - VP9 + Opus (*.webm)", "WEBM", "libvpx-vp9", "libopus", "crf=32", 128000, 48000, 2, false, ""},
      {"MKV - AV1 + Opus (*.mkv)", "MKV", "libsvtav1", "libopus", "crf=34", 128000, 48000, 2, false, ""},
      {"Opus Audio (*.opus)", "OPUS", "", "libopus", "", 128000, 48000, 2, true, ""},
      {"FLAC - Lossless Audio (*.flac)", "FLAC", "", "flac", "", -1, -1, -1, true, ""},
      {"MP4 - Fit to a File Size (*.mp4)", "MP4", "libx264", "libfaac", "", 128000, 48000, 2, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    const TBoxModel model = ModelFor(c.Caption);
    EXPECT_EQ(model.Extension, c.Extension);
    TAssemblyVariant variant{};
    ASSERT_TRUE(AssemblyVariantOf(FindProfileByCaption(c.Caption)->ProfileId, variant));
    EXPECT_EQ(variant, TAssemblyVariant::Modern);
    const TOutputOptions job = Assemble(model);
    EXPECT_EQ(job.VideoCodec, c.VideoCodec);
    EXPECT_EQ(job.AudioCodec, c.AudioCodec);
    EXPECT_EQ(job.AudioBitrate, c.AudioBitrate);
    EXPECT_EQ(job.AudioSampleRate, c.SampleRate);
    EXPECT_EQ(job.AudioChannels, c.Channels);
    EXPECT_EQ(job.DisableVideo, c.DisableVideo);
    EXPECT_EQ(job.VideoTag, c.VideoTag);
    // Quality mode clears the bit rate; no fixed rate is set until a file's duration is known.
    EXPECT_EQ(job.VideoBitrate, -1);
    EXPECT_EQ(job.FrameSize, "");
    if (*c.Quality) {
      EXPECT_TRUE(HasLine(job, c.Quality)) << job.ExtOptions;
    }
    EXPECT_EQ(job.ExtOptions.find("crf=") == std::string::npos, *c.Quality == 0) << job.ExtOptions;
    EXPECT_EQ(HasLine(job, "movflags=+faststart"), std::string(c.Extension) == "MP4") << job.ExtOptions;
    EXPECT_FALSE(HasLine(job, "twopass=1")) << "two passes are decided per file";
  }
}

// The boxes of the video profiles: quality steps first, "Good" and "1080p at most" selected.
TEST(ModernProfiles, VideoProfilesOfferQualityStepsAndSizeLimits) {
  for (const char* caption :
       {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)",
        "WebM - VP9 + Opus (*.webm)", "MKV - AV1 + Opus (*.mkv)"}) {
    SCOPED_TRACE(caption);
    TBoxModel model = ModelFor(caption);
    const auto& rates = model.Boxes[TOptionBox::VideoBitrate];
    ASSERT_GE(rates.Items.size(), 4u);
    EXPECT_EQ(rates.Items[0], "Quality: High");
    EXPECT_EQ(rates.Items[1], "Quality: Good");
    EXPECT_EQ(rates.Items[2], "Quality: Small file");
    EXPECT_EQ(rates.Text(), "Quality: Good");
    EXPECT_EQ(model.Boxes[TOptionBox::VideoSize].Items,
              (std::vector<std::string>{"Original", "2160p at most", "1080p at most", "720p at most", "480p at most"}));
    EXPECT_EQ(model.Boxes[TOptionBox::VideoSize].Text(), "1080p at most");
    EXPECT_EQ(model.Boxes[TOptionBox::VideoFramerate].Text(), "Auto");
  }
  TBoxModel fit = ModelFor("MP4 - Fit to a File Size (*.mp4)");
  EXPECT_EQ(fit.Boxes[TOptionBox::VideoBitrate].Items,
            (std::vector<std::string>{"5 MB file", "8 MB file", "10 MB file", "16 MB file", "25 MB file", "50 MB file",
                                      "100 MB file"}));
  EXPECT_EQ(fit.Boxes[TOptionBox::VideoBitrate].Text(), "25 MB file");
  TBoxModel opus = ModelFor("Opus Audio (*.opus)");
  EXPECT_EQ(opus.Boxes[TOptionBox::AudioBitrate].Items,
            (std::vector<std::string>{"96 Kbps", "128 Kbps", "160 Kbps", "192 Kbps"}));
  EXPECT_TRUE(opus.Boxes[TOptionBox::VideoCodec].Items.empty());
}

// The same step gives each codec its own value, and a fixed rate gives no quality setting.
TEST(ModernProfiles, QualityStepsPerCodecAndFixedRates) {
  const struct {
    const char* Profile;
    const char* Rate;
    const char* QualityLine;  // "" when a fixed rate is expected
    int VideoBitrate;
  } cases[] = {
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "Quality: High", "crf=20", -1},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "Quality: Small file", "crf=28", -1},
      {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "Quality: High", "crf=25", -1},
      {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "Quality: Small file", "crf=33", -1},
      {"WebM - VP9 + Opus (*.webm)", "Quality: High", "crf=28", -1},
      {"WebM - VP9 + Opus (*.webm)", "Quality: Small file", "crf=38", -1},
      {"MKV - AV1 + Opus (*.mkv)", "Quality: High", "crf=30", -1},
      {"MKV - AV1 + Opus (*.mkv)", "Quality: Small file", "crf=40", -1},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "2500 Kbps", "", 2500000},
      {"WebM - VP9 + Opus (*.webm)", "12000 Kbps", "", 12000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Profile) + " / " + c.Rate);
    TBoxModel model = ModelFor(c.Profile);
    model.Choose(TOptionBox::VideoBitrate, c.Rate);
    const TOutputOptions job = Assemble(model);
    EXPECT_EQ(job.VideoBitrate, c.VideoBitrate);
    if (*c.QualityLine) {
      EXPECT_TRUE(HasLine(job, c.QualityLine)) << job.ExtOptions;
    } else {
      EXPECT_EQ(job.ExtOptions.find("crf="), std::string::npos) << job.ExtOptions;
    }
  }
}

// The encoder settings each codec needs to be fast enough and to play where it should.
TEST(ModernProfiles, EncoderSettings) {
  const TOutputOptions h264 = Assemble(ModelFor("MP4 - H.264 + AAC, Plays Everywhere (*.mp4)"));
  EXPECT_TRUE(HasLine(h264, "vprofile=100")) << "High profile";
  EXPECT_TRUE(HasLine(h264, "vb=0"));
  const TOutputOptions vp9 = Assemble(ModelFor("WebM - VP9 + Opus (*.webm)"));
  EXPECT_TRUE(HasLine(vp9, "row-mt=1"));
  EXPECT_TRUE(HasLine(vp9, "deadline=good"));
  const TOutputOptions av1 = Assemble(ModelFor("MKV - AV1 + Opus (*.mkv)"));
  EXPECT_TRUE(HasLine(av1, "preset=10"));
  TVideoCodec codec = TVideoCodec::None;
  EXPECT_FALSE(VideoCodecFromCaption("H265", codec));
  ASSERT_TRUE(VideoCodecFromCaption("HEVC", codec));
  ASSERT_NE(ModernVideoEncoder(codec), nullptr);
  EXPECT_EQ(EncoderName(codec), "libx265");
  EXPECT_EQ(ModernVideoEncoder(TVideoCodec::Mpeg4), nullptr);
}

// A codec the boxes cannot mean, or one the modern profiles have no encoder for, is refused in
// words.
TEST(ModernProfiles, AnUnknownCodecFailsInWords) {
  TBoxModel model = ModelFor("WebM - VP9 + Opus (*.webm)");
  model.Boxes[TOptionBox::VideoCodec] = {{"VP8"}, 0};
  try {
    RequestFromControls(model);
    FAIL() << "no error";
  } catch (const EConversionRefused& e) {
    EXPECT_STREQ(e.what(), "No encoder is chosen for the video codec 'VP8'");
  }
  const struct {
    TVideoCodec Video;
    TAudioCodec Audio;
    const char* Refusal;
  } cases[] = {{TVideoCodec::Mpeg4, TAudioCodec::Opus, "No encoder is chosen for the video codec 'MPEG4'"},
               {TVideoCodec::Vp9, TAudioCodec::Mp3, "No encoder is chosen for the audio codec 'mp3'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Refusal);
    TConversionRequest request = DefaultRequest(*FindProfileByCaption("WebM - VP9 + Opus (*.webm)"));
    request.VideoCodec = c.Video;
    request.AudioCodec = c.Audio;
    TOutputOptions job;
    try {
      AssembleProfileJob(request, job);
      ADD_FAILURE() << "taken";
    } catch (const EConversionRefused& e) {
      EXPECT_STREQ(e.what(), c.Refusal);
    }
  }
}

TEST(ModernProfiles, SizeLimitsNeverUpscale) {
  const struct {
    const char* Limit;
    int Width, Height;
    double Aspect;  // 0: the pixels'
    bool Scaled;
    int ScaledWidth, ScaledHeight;
  } cases[] = {
      {"480p at most", 1280, 720, 0, true, 854, 480},
      {"720p at most", 1920, 1080, 0, true, 1280, 720},
      {"1080p at most", 3840, 2160, 0, true, 1920, 1080},
      {"1080p at most", 1280, 720, 0, false, 0, 0},
      {"720p at most", 1280, 720, 0, false, 0, 0},
      {"Original", 3840, 2160, 0, false, 0, 0},
      {"2160p at most", 7680, 4320, 0, true, 3840, 2160},
      // A portrait phone video is held to the frame turned, not to 1080 lines of height.
      {"1080p at most", 1080, 1920, 0, false, 0, 0},
      {"720p at most", 1080, 1920, 0, true, 720, 1280},
      // 4:3 at 1440x1080 under 720p: the height decides.
      {"720p at most", 1440, 1080, 0, true, 960, 720},
      // Anamorphic 720x576 shown at 16:9: scaled to its display shape.
      {"480p at most", 720, 576, 16.0 / 9.0, true, 854, 480},
      // Odd results are made even.
      {"480p at most", 1000, 750, 0, true, 640, 480},
      {"480p at most", 1921, 1081, 0, true, 852, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Limit) + " " + std::to_string(c.Width) + "x" + std::to_string(c.Height));
    int width = 0, height = 0;
    EXPECT_EQ(ScaleWithinLimit(SizeLimitLines(c.Limit), c.Width, c.Height, c.Aspect, width, height), c.Scaled);
    if (!c.Scaled) continue;
    EXPECT_EQ(width, c.ScaledWidth);
    EXPECT_EQ(height, c.ScaledHeight);
    EXPECT_EQ(width % 2, 0);
    EXPECT_EQ(height % 2, 0);
  }
}

// The limit and the source meet per file: the completed job scales down, never up.
TEST(ModernProfiles, FittingAJobToItsSource) {
  TBoxModel model = ModelFor("MP4 - H.264 + AAC, Plays Everywhere (*.mp4)");
  model.Choose(TOptionBox::VideoSize, "480p at most");
  const TConversionRequest request = RequestFromControls(model);
  const struct {
    const char* Name;
    TSourceFacts Source;
    const char* FrameSize;
  } cases[] = {{"1280x720", Source(1280, 720), "854x480"},
               {"640x360", Source(640, 360), ""},
               {"641x361", Source(641, 361), "640x360"},
               {"no picture", Source(0, 0), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOutputOptions job = Assemble(model);
    CompleteJob(job, request, c.Source);
    FitJobToSource(request, c.Source, job);
    EXPECT_EQ(job.FrameSize, c.FrameSize);
    EXPECT_EQ(job.VideoBitrate, -1);
  }
}

// "Auto" keeps the source's rate up to 60 on the modern profiles, 30 on the devices.
TEST(ModernProfiles, AutoFrameRateKeepsUpToSixty) {
  const struct {
    int ProfileId;
    TRatio Source;
    const char* Expected;
  } cases[] = {
      {ProfileIds::H264Everywhere, {60000, 1001}, ""},
      {ProfileIds::H264Everywhere, {60, 1}, ""},
      {ProfileIds::WebmVp9, {120, 1}, "60"},
      {ProfileIds::MkvAv1, {100, 1}, "50"},
      {ProfileIds::IPhone, {60000, 1001}, "30000/1001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ProfileId) + " at " + std::to_string(c.Source.Value()));
    TOutputOptions job;
    job.Reset();
    job.VideoCodec = "libx264";
    CompleteJob(job, {.ProfileId = c.ProfileId}, Source(640, 360, 10000, c.Source));
    EXPECT_EQ(job.FrameRate, c.Expected);
  }
}

TEST(FileSizeTarget, CaptionsInDecimalMegabytes) {
  EXPECT_EQ(FileSizeTargetBytes("5 MB file"), 5000000);
  EXPECT_EQ(FileSizeTargetBytes("100 MB file"), 100000000);
  EXPECT_EQ(FileSizeTargetBytes("Quality: Good"), 0);
  EXPECT_EQ(FileSizeTargetBytes(" MB file"), 0);
  EXPECT_EQ(FileSizeTargetBytes("x MB file"), 0);
  EXPECT_EQ(FileSizeTargetBytes("2500 Kbps"), 0);
}

// What the bit rate and the audio fill stays under the target and close to it.
TEST(FileSizeTarget, BitRateFillsTheTargetWithoutPassingIt) {
  const struct {
    int64_t Target, DurationMs;
    int32_t Audio;
  } cases[] = {{25000000, 20000, 128000}, {5000000, 20000, 128000},   {100000000, 600000, 128000},
               {8000000, 61000, 128000},  {50000000, 1200000, 96000}, {10000000, 1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Target) + " for " + std::to_string(c.DurationMs) + " ms");
    const int32_t video = VideoBitRateForFileSize(c.Target, c.DurationMs, c.Audio);
    const double bytes = (static_cast<double>(video) + c.Audio) * c.DurationMs / 8000.0 +
                         static_cast<double>(ContainerOverheadBytes(c.DurationMs));
    EXPECT_LT(bytes, static_cast<double>(c.Target));
    EXPECT_GT(bytes, 0.95 * static_cast<double>(c.Target));
  }
}

TEST(FileSizeTarget, TooLongOrUnknownFailsWithTheReason) {
  try {
    VideoBitRateForFileSize(5000000, 2 * 3600 * 1000, 128000);
    FAIL() << "no error";
  } catch (const EFileSizeTarget& e) {
    EXPECT_STREQ(e.what(),
                 "A 5 MB file cannot hold 2:00:00 at an acceptable picture quality (at least 100 Kbps of video): "
                 "choose 218 MB or more");
  }
  EXPECT_THROW(VideoBitRateForFileSize(25000000, -1, 128000), EFileSizeTarget);
  // The boundary: just enough for the lowest rate passes, a second more does not.
  EXPECT_NO_THROW(VideoBitRateForFileSize(5000000, 170000, 96000));
  EXPECT_THROW(VideoBitRateForFileSize(5000000, 200000, 96000), EFileSizeTarget);
  EXPECT_EQ(DurationText(3723000), "1:02:03");
}

// The file-size profile gets its rate and its two passes per file, from the duration.
TEST(FileSizeTarget, TheFitProfileTakesItsRateFromTheDuration) {
  TBoxModel model = ModelFor("MP4 - Fit to a File Size (*.mp4)");
  model.Choose(TOptionBox::VideoBitrate, "10 MB file");
  const TConversionRequest request = RequestFromControls(model);
  EXPECT_EQ(request.VideoRate, TVideoRate::FileOf(10000000));
  TOutputOptions job = Assemble(model);
  const TSourceFacts source = Source(1280, 720, 20000);
  CompleteJob(job, request, source);
  FitJobToSource(request, source, job);
  EXPECT_EQ(job.VideoBitrate, VideoBitRateForFileSize(10000000, 20000, 128000));
  EXPECT_TRUE(HasLine(job, "twopass=1")) << job.ExtOptions;
  EXPECT_EQ(job.FrameSize, "") << "720p is under the 1080p limit";
  TOutputOptions unknown = Assemble(model);
  EXPECT_THROW(FitJobToSource(request, Source(1280, 720, -1), unknown), EFileSizeTarget);
}

}  // namespace
