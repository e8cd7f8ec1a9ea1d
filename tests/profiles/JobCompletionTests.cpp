// What a request adds to a job for one file, from the file's facts: the volume, the aspect, the
// frame rate, the even size and the letterbox; and the output names.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "RequestPrinting.h"
#include "profiles/Catalogue.h"
#include "profiles/JobCompletion.h"

namespace fs = std::filesystem;

namespace {

using namespace mf;

// A source with one picture stream of this size, pixel shape and rate; none for 0x0.
TSourceFacts PictureSource(int width, int height, TRatio rate = {25, 1}, TRatio pixel = {1, 1}) {
  TSourceFacts facts;
  facts.FileName = "source.mkv";
  if (width == 0 && height == 0) return facts;
  TStreamFacts video;
  video.Index = 0;
  video.Kind = TStreamKind::Video;
  video.Width = width;
  video.Height = height;
  video.SampleAspect = pixel;
  video.DisplayAspect = {width * pixel.Num, height * pixel.Den};
  video.FrameRate = rate;
  facts.Streams.push_back(video);
  return facts;
}

TOutputOptions Completed(const TConversionRequest& request, const TSourceFacts& facts, const char* frameSize = "",
                         const char* videoCodec = "mpeg4") {
  TOutputOptions job;
  job.Reset();
  job.FrameSize = frameSize;
  job.VideoCodec = videoCodec;
  CompleteJob(job, request, facts);
  return job;
}

// The slider's positions: their labels (the stored setting), percents and factors. 100% leaves
// the samples as they are on every profile.
TEST(JobCompletion, VolumeSlider) {
  const struct {
    int Position, Percent, Factor;
    const char* Label;
  } cases[] = {{0, 0, 1, "0%"},       {1, 20, 50, "20%"},     {4, 80, 200, "80%"}, {5, 100, 256, "100%"},
               {9, 180, 450, "180%"}, {10, 200, 600, "200%"}, {11, 100, 256, ""},  {-1, 100, 256, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Position);
    EXPECT_EQ(VolumeLabel(c.Position), c.Label);
    EXPECT_EQ(VolumePercent(c.Position), c.Percent);
    EXPECT_EQ(VolumeFactor(VolumePercent(c.Position)), c.Factor);
  }
  for (const int profileId : {ProfileIds::IPhone, ProfileIds::MP3, ProfileIds::FlacLossless}) {
    SCOPED_TRACE(profileId);
    EXPECT_EQ(Completed({.ProfileId = profileId}, PictureSource(320, 240)).AudioVolume, 256);
  }
}

// Percents between the slider's steps lie on the line between them; beyond 200% the last
// step's line goes on.
TEST(JobCompletion, VolumeFactorsBetweenTheSteps) {
  const struct { int Percent, Factor; } cases[] = {{-50, 1}, {10, 26}, {90, 228}, {110, 278}, {190, 525}, {250, 975}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Percent);
    EXPECT_EQ(VolumeFactor(c.Percent), c.Factor);
  }
}

// "Original" is the shape the source is shown at, its pixels' shape included; 4:3 when it has
// no picture.
TEST(JobCompletion, OriginalAspectFromTheSource) {
  const struct {
    const char* Name;
    TSourceFacts Source;
    const char* Aspect;
  } cases[] = {{"720x576", PictureSource(720, 576), "1.25"},
               {"640x480", PictureSource(640, 480), "1.3333"},
               {"1280x720", PictureSource(1280, 720), "1.7778"},
               {"352x288", PictureSource(352, 288), "1.2222"},
               {"no picture", PictureSource(0, 0), "1.3333"},
               {"PAL pixels shown at 4:3", PictureSource(720, 576, {25, 1}, {16, 15}), "1.3333"},
               {"PAL pixels shown at 16:9", PictureSource(720, 576, {25, 1}, {64, 45}), "1.7778"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Completed({}, c.Source).FrameAspectRatio, c.Aspect);
  }
  EXPECT_EQ(Completed({.Aspect = TAspect::SixteenNine}, PictureSource(720, 576)).FrameAspectRatio, "16:9");
  EXPECT_EQ(Completed({.Aspect = TAspect::FourThree}, PictureSource(0, 0)).FrameAspectRatio, "4:3");
}

TEST(JobCompletion, OutputNames) {
  const fs::path folder = fs::temp_directory_path() / ("mf-names-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string clip = (folder / "clip").string();
  EXPECT_EQ(UniqueOutputName(clip + ".avi", ".mp4"), clip + ".mp4");
  std::ofstream(clip + ".mp4") << "x";
  std::ofstream(clip + "-1.mp4") << "x";
  EXPECT_EQ(UniqueOutputName(clip + ".avi", ".mp4"), clip + "-2.mp4");
  EXPECT_EQ(ReplaceExtension((folder / "movie.avi").string(), ".mp4"), (folder / "movie.mp4").string());
  EXPECT_EQ(ReplaceExtension((folder / "movie").string(), ".mp4"), (folder / "movie.mp4").string());
  fs::remove_all(folder);
}

TEST(JobCompletion, LetterBoxKeepsTheShape) {
  const struct {
    const char* Name;
    const char* Frame;
    TSourceFacts Source;
    TAspect Aspect;
    const char* Inner;
    int Top, Bottom, Left, Right;
  } cases[] = {
      {"wide into 4:3", "320x240", PictureSource(1280, 720), TAspect::Original, "320x180", 30, 30, 0, 0},
      {"4:3 into 3:2", "480x320", PictureSource(640, 480), TAspect::Original, "426x320", 0, 0, 26, 28},
      {"same shape", "320x240", PictureSource(640, 480), TAspect::Original, "320x240", 0, 0, 0, 0},
      {"16:9 chosen", "320x240", PictureSource(720, 576), TAspect::SixteenNine, "320x180", 30, 30, 0, 0},
      {"wide pixels", "320x240", PictureSource(720, 576, {25, 1}, {64, 45}), TAspect::Original, "320x180", 30, 30, 0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOutputOptions job = Completed({.Aspect = c.Aspect, .LetterBox = true}, c.Source, c.Frame);
    EXPECT_EQ(job.FrameSize, c.Inner);
    EXPECT_EQ(job.PadTop, c.Top);
    EXPECT_EQ(job.PadBottom, c.Bottom);
    EXPECT_EQ(job.PadLeft, c.Left);
    EXPECT_EQ(job.PadRight, c.Right);
    EXPECT_EQ(job.FrameRate, "");
    EXPECT_EQ(job.AudioVolume, 256);
  }
  const TOutputOptions job =
      Completed({.FrameRate = {30000, 1001}, .VolumePercent = 200}, PictureSource(1280, 720), "320x240");
  EXPECT_EQ(job.FrameSize, "320x240");
  EXPECT_EQ(job.PadTop, -1);
  EXPECT_EQ(job.FrameAspectRatio, "1.7778");
  EXPECT_EQ(job.FrameRate, "30000/1001");
  EXPECT_EQ(job.AudioVolume, 600);
}

// "Auto" keeps the source's rate, except that a device shows 30 pictures a second at most:
// faster sources lose whole pictures evenly, and a rate keeps its exact fraction.
TEST(JobCompletion, AutoFrameRateOnADeviceStaysWithinWhatItShows) {
  const struct {
    const char* Name;
    int ProfileId;
    TRatio Chosen;
    TRatio Source;
    const char* Rate;  // the job's frame rate afterwards
  } cases[] = {
      {"50 fps on an iPod", ProfileIds::IPod, {}, {50, 1}, "25"},
      {"59.94 fps on an iPhone", ProfileIds::IPhone, {}, {60000, 1001}, "30000/1001"},
      {"60 fps on an Archos", ProfileIds::ArchosAV500, {}, {60, 1}, "30"},
      {"120 fps on a 3GP phone", ProfileIds::ThreeGP, {}, {120, 1}, "30"},
      {"100/3 fps keeps its fraction", ProfileIds::IPod, {}, {100, 3}, "50/3"},
      {"29.97 fps stays the source's", ProfileIds::IPod, {}, {30000, 1001}, ""},
      {"30.4 fps stays the source's", ProfileIds::IPod, {}, {152, 5}, ""},
      {"unknown rate", ProfileIds::IPod, {}, {}, ""},
      {"a generic container keeps 60 fps", ProfileIds::MP4, {}, {60, 1}, ""},
      {"a chosen rate holds", ProfileIds::IPod, {25, 1}, {60, 1}, "25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Completed({.ProfileId = c.ProfileId, .FrameRate = c.Chosen}, PictureSource(640, 480, c.Source)).FrameRate,
              c.Rate);
  }
  EXPECT_EQ(DeviceFrameRate({60000, 1001}), (TRatio{30000, 1001}));
  EXPECT_EQ(DeviceFrameRate({}), TRatio{});
  EXPECT_EQ(RateText({25, 1}), "25");
  EXPECT_EQ(RateText({24000, 1001}), "24000/1001");
}

// An odd source size that the job keeps becomes even (4:2:0 pictures have none); sizes the
// profile fixes, copied pictures and sound-only jobs are left alone.
TEST(JobCompletion, AKeptOddPictureSizeBecomesEven) {
  const struct {
    const char* Name;
    const char* FrameSize;  // the profile's
    TSourceFacts Source;
    const char* VideoCodec;
    bool LetterBox;
    const char* Expected;
  } cases[] = {
      {"odd both ways", "", PictureSource(321, 241), "libx264", false, "320x240"},
      {"odd width only, letterbox asked", "", PictureSource(321, 240), "mpeg4", true, "320x240"},
      {"even already", "", PictureSource(320, 240), "libx264", false, ""},
      {"a size the profile fixes", "480x320", PictureSource(321, 241), "libx264", false, "480x320"},
      {"copied pictures", "", PictureSource(321, 241), "copy", false, ""},
      {"no picture", "", PictureSource(0, 0), "libx264", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOutputOptions job = Completed({.LetterBox = c.LetterBox}, c.Source, c.FrameSize, c.VideoCodec);
    EXPECT_EQ(job.FrameSize, c.Expected);
    EXPECT_EQ(job.PadLeft + job.PadRight + job.PadTop + job.PadBottom, -4) << "no bars";
  }
}

TEST(JobCompletion, FrameRateCellTextHasTwoDecimalsAtMost) {
  EXPECT_EQ(FrameRateCellText(30000, 1001), "29.97");
  EXPECT_EQ(FrameRateCellText(25, 1), "25");
  EXPECT_EQ(FrameRateCellText(15, 2), "7.5");
  EXPECT_EQ(FrameRateCellText(0, 1), "");
  EXPECT_EQ(FrameRateCellText(25, 0), "");
}

}  // namespace
