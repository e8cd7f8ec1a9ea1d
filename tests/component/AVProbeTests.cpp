/*
 * Tests the probe against media generated at test time. Failed opens each leave a message naming
 * the file and the reason, and reset the probe even after an earlier success. A clip with one
 * video and one audio stream yields stream counts, first indices and video details. Queries made
 * with nothing loaded, or with no video stream, leave -1 defaults and log why. The library's log
 * lines are gathered into a shared list that is cleared before each test, so tests can assert
 * exactly what was logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "MediaFixtures.h"
#include "binding/CodecLibraries.h"
#include "component/AVProbe.h"
#include "engine/FFMpegException.h"

namespace {

// Every append from CaptureLog happens under this lock, so log calls from more than one thread
// cannot corrupt Lines.
std::mutex LinesLock;
std::vector<std::string> Lines;

void CaptureLog(void*, int level, const char* format, va_list args) {
  // Lower FFmpeg levels are more severe, so verbose and debug chatter is dropped and only info or
  // worse is kept.
  if (level > AV_LOG_INFO) return;
  std::string text(1024, '\0');
  const int length = std::vsnprintf(text.data(), text.size(), format, args);
  // vsnprintf returns the length it wanted to write: a 1500-character message keeps its first 1023
  // characters, and a negative result leaves the text empty.
  text.resize(static_cast<size_t>(std::clamp(length, 0, 1023)));
  std::lock_guard<std::mutex> lock(LinesLock);
  Lines.push_back(std::move(text));
}

class AVProbeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // If binding fails, the ASSERT returns before the callback is installed, and the suite's tests
    // fail on their own.
    ASSERT_TRUE(mf::BindCodecLibraries(MF_LIB_DIR, true)) << mf::CodecLibraryError();
    ff::av_log_set_callback(CaptureLog);
  }
  // Log lines from an earlier test must not leak into this test's expectations.
  void SetUp() override { Lines.clear(); }
  static std::string Clip() {
    return mftest::MakeMedia("probe-clip.mp4",
                             "-f lavfi -i testsrc=size=640x480:rate=25:duration=2 -f lavfi -i sine=duration=2 "
                             "-c:v mpeg4 -c:a aac -shortest");
  }
  static std::string AudioOnly() {
    return mftest::MakeMedia("probe-tone.mp3", "-f lavfi -i sine=duration=1 -c:a libmp3lame");
  }

  mf::TAVProbe Probe;
};

TEST_F(AVProbeTest, OpenFailuresSayWhy) {
  const std::string missing = mftest::DataDir() + "/no-such-file.mp4";
  const std::string text = mftest::MakeTextFile("probe-notes.txt", "plain words, not media\n");
  const std::string clip = Clip();
  const std::string truncated = mftest::DataDir() + "/probe-truncated.mp4";
  std::filesystem::copy_file(clip, truncated, std::filesystem::copy_options::overwrite_existing);
  // At 600 bytes the container header is cut short, which gives the "Error while parsing header"
  // case.
  std::filesystem::resize_file(truncated, 600);
  const std::string unreadable = mftest::MakeUnreadableVideo("probe-unreadable.avi");

  const struct {
    const char* Name;
    std::string File, Format, Expected;
  } cases[] = {
      {"missing", missing, "", missing + ": no such file or directory"},
      {"unknown format name", clip, "nosuchformat", "Unknown input format: nosuchformat"},
      {"not media", text, "", text + ": Unknown format"},
      {"broken header", truncated, "", truncated + ": Error while parsing header"},
      {"no stream readable", unreadable, "",
       unreadable + ": could not find codec parameters (Invalid data found when processing input)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Probe.Open(clip));
    EXPECT_FALSE(Probe.Open(c.File, c.Format));
    EXPECT_EQ(Probe.LastError, c.Expected);
    EXPECT_EQ(Probe.FormatContext(), nullptr) << "a failed open releases the file opened before";
    EXPECT_EQ(Probe.StreamCount, -1);
    EXPECT_EQ(Probe.FirstVideoStream, -1);
  }
}

TEST_F(AVProbeTest, CountsStreamsAndDescribesVideo) {
  ASSERT_TRUE(Probe.Open(Clip())) << Probe.LastError;
  EXPECT_EQ(Probe.StreamCount, 2);
  EXPECT_EQ(Probe.VideoStreamCount, 1);
  EXPECT_EQ(Probe.AudioStreamCount, 1);
  EXPECT_EQ(Probe.SubtitleStreamCount, 0);
  EXPECT_EQ(Probe.FirstVideoStream, 0);
  EXPECT_EQ(Probe.FirstAudioStream, 1);
  EXPECT_EQ(Probe.FirstSubtitleStream, -1);

  mf::TAVVideoInfo video;
  // An index of -1 asks for the first video stream.
  Probe.GetVideoInfo(-1, video);
  EXPECT_STREQ(video.CodecName.data(), "mpeg4");
  EXPECT_EQ(video.Width, 640);
  EXPECT_EQ(video.Height, 480);
  EXPECT_NEAR(video.DisplayAspectRatio, 4.0f / 3.0f, 1e-4);
  EXPECT_EQ(video.FrameRateNum, 25);
  EXPECT_EQ(video.FrameRateDen, 1);
  EXPECT_EQ(video.PixelFormat, AV_PIX_FMT_YUV420P);

  mf::TAVFileInfo file;
  Probe.GetFileInfo(file);
  // Duration is in microseconds: 2 s, within 0.1 s.
  EXPECT_NEAR(static_cast<double>(file.Duration), 2000000.0, 100000.0);
  EXPECT_GT(file.BitRate, 0);
  // A clean open and these queries log nothing at info level or above.
  EXPECT_TRUE(Lines.empty());
}

TEST_F(AVProbeTest, QuestionsWithoutAnswersLeaveDefaultsAndSayWhy) {
  mf::TAVVideoInfo video;
  mf::TAVFileInfo file;
  // With no file open, each query logs "file not loaded." and leaves its -1 defaults.
  Probe.GetFileInfo(file);
  Probe.GetVideoInfo(-1, video);
  EXPECT_EQ(file.Duration, -1);
  EXPECT_EQ(video.Width, -1);

  ASSERT_TRUE(Probe.Open(AudioOnly())) << Probe.LastError;
  EXPECT_EQ(Probe.VideoStreamCount, 0);
  EXPECT_EQ(Probe.FirstVideoStream, -1);
  Probe.GetVideoInfo(-1, video);
  // Stream 0 here is the audio stream, and 5 is past the single stream, so each call logs a
  // different reason.
  Probe.GetVideoInfo(0, video);
  Probe.GetVideoInfo(5, video);
  EXPECT_EQ(video.Width, -1);
  EXPECT_FLOAT_EQ(video.DisplayAspectRatio, -1.0f);
  EXPECT_EQ(Lines, (std::vector<std::string>{"file not loaded.\n", "file not loaded.\n", "no video stream.\n",
                                             "stream #0 is not video stream.\n", "stream index #5 is invalid.\n"}));
}

TEST_F(AVProbeTest, UnknownSampleAspectGivesZero) {
  const std::string clip = mftest::MakeMedia(
      "probe-nosar.mkv", "-f lavfi -i testsrc=size=320x240:rate=25:duration=1 -vf setsar=0 -c:v ffv1");
  ASSERT_TRUE(Probe.Open(clip)) << Probe.LastError;
  mf::TAVVideoInfo video;
  Probe.GetVideoInfo(-1, video);
  EXPECT_EQ(video.Width, 320);
  // setsar=0 leaves the sample aspect unknown, and the display ratio then comes out as 0 rather
  // than -1.
  EXPECT_FLOAT_EQ(video.DisplayAspectRatio, 0.0f);
}

// This test sits outside the fixture, so nothing in it binds the libraries, and Open must throw
// instead of returning false.
TEST(AVProbeWithoutLibraries, OpenRefuses) {
  mf::TAVProbe probe;
  try {
    probe.Open("anything.mp4");
    FAIL() << "no exception";
  } catch (const mf::FFMpegException& e) {
    EXPECT_STREQ(e.what(), "LibAVCodec not loaded.");
  }
}

}  // namespace
