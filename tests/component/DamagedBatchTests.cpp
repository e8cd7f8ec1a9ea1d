// A batch with a damaged file in it: that file fails with its reason while the file converted
// beside it at the same time is written whole; and the probe refuses what is not a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "MediaFixtures.h"
#include "Watchdog.h"
#include "binding/CodecLibraries.h"
#include "component/AVProbe.h"
#include "component/MediaConverter.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct TEnd {
  int Index;
  bool Finished, Exception;
  std::string Message;
};

class DamagedBatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mf::TMediaConverter loader;
    ASSERT_TRUE(loader.LoadCodecLibraries(MF_LIB_DIR, true)) << loader.LastError;
  }
  void SetUp() override {
    Converter.SetLogLevel(mf::llQuiet);
    Converter.OnTerminate = [this](int index, bool finished, bool exception, const std::string& message) {
      std::lock_guard<std::mutex> lock(EventsLock);
      Ends.push_back({index, finished, exception, message});
      EventsChanged.notify_all();
    };
    Converter.RunOnMainThreadLater = [](int, std::function<void()>) { ADD_FAILURE() << "tasks on threads only"; };
  }
  // Waits for count end reports; false when they do not come in time.
  bool WaitForEnds(size_t count, std::chrono::seconds limit = 120s) {
    std::unique_lock<std::mutex> lock(EventsLock);
    return EventsChanged.wait_for(lock, limit, [&] { return Ends.size() >= count; });
  }
  static std::string Output(const std::string& name) {
    const std::string path = mftest::DataDir() + "/" + name;
    fs::remove(path);
    return path;
  }
  const TEnd* EndOf(int index) {
    for (const TEnd& end : Ends)
      if (end.Index == index) return &end;
    return nullptr;
  }

  mf::TMediaConverter Converter;
  std::mutex EventsLock;
  std::condition_variable EventsChanged;
  std::vector<TEnd> Ends;
};

// A Matroska file cut after 5 kB: its header survives but its video's picture format is
// unknown, which made the scaler abort the whole process, with every task in it.
std::string CutMatroska() {
  const std::string whole = mftest::MakeMedia(
      "batch-damaged-whole.mkv",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac");
  const std::string cut = mftest::DataDir() + "/batch-damaged-cut.mkv";
  fs::copy_file(whole, cut, fs::copy_options::overwrite_existing);
  fs::resize_file(cut, 5000);
  return cut;
}

TEST_F(DamagedBatchTest, TheDamagedFileFailsWithItsReasonAndTheOtherIsWrittenWhole) {
  const std::string sound =
      mftest::MakeMedia("batch-sound-3s.mp4",
                        "-f lavfi -i testsrc=size=320x240:rate=25:duration=3 -f lavfi -i sine=duration=3 "
                        "-c:v mpeg4 -c:a aac -shortest");
  mf::TOutputOptions options;
  options.Reset();
  options.VideoCodec = "mpeg4";
  options.AudioCodec = "libmp3lame";
  options.FrameSize = "176x144";
  options.AudioSampleRate = 44100;
  const std::string brokenOutput = Output("batch-broken.avi");
  const std::string soundOutput = Output("batch-sound.avi");
  const int broken = Converter.RegisterTask(CutMatroska(), nullptr);
  ASSERT_GE(broken, 0) << "the header survives, so the file is listed: " << Converter.LastError;
  mf::TOutputOptions brokenOptions = options;
  ASSERT_TRUE(Converter.AssignTaskOutput(broken, brokenOutput, &brokenOptions)) << Converter.LastError;
  const int whole = Converter.RegisterTask(sound, nullptr);
  ASSERT_GE(whole, 0) << Converter.LastError;
  mf::TOutputOptions soundOptions = options;
  ASSERT_TRUE(Converter.AssignTaskOutput(whole, soundOutput, &soundOptions)) << Converter.LastError;

  Converter.RunTasks(2);
  ASSERT_TRUE(WaitForEnds(3)) << "every task and the batch report their end";

  const TEnd* brokenEnd = EndOf(broken);
  ASSERT_NE(brokenEnd, nullptr);
  EXPECT_TRUE(brokenEnd->Exception);
  EXPECT_EQ(brokenEnd->Message, "Stream #0.0: the picture format of the source is unknown (the file may be damaged)");
  EXPECT_FALSE(fs::exists(brokenOutput)) << "nothing of the failed file is left";

  const TEnd* soundEnd = EndOf(whole);
  ASSERT_NE(soundEnd, nullptr);
  EXPECT_FALSE(soundEnd->Exception) << soundEnd->Message;
  const mftest::TProbe out = mftest::Probe(soundOutput);
  ASSERT_TRUE(out.Ok);
  EXPECT_EQ(out.StreamOf("video").at("codec_name"), "mpeg4");
  EXPECT_EQ(mftest::IntField(out.StreamOf("video"), "width"), 176);
  EXPECT_EQ(mftest::IntField(out.StreamOf("video"), "height"), 144);
  EXPECT_EQ(out.StreamOf("audio").at("codec_name"), "mp3");
  EXPECT_NEAR(out.Duration(), 3.0, 0.15);
  EXPECT_EQ(mftest::CountFrames(soundOutput, "video"), 75);
}

TEST_F(DamagedBatchTest, TheProbeRefusesWhatIsNotARegularFileWithoutWaiting) {
  const fs::path folder = fs::path(mftest::DataDir()) / "probe-not-files";
  fs::remove_all(folder);
  fs::create_directories(folder / "clips.mp4");
  const std::string pipe = (folder / "pipe.mp4").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string missing = (folder / "missing.mp4").string();
  const struct {
    std::string Name, Expected;
  } cases[] = {
      {pipe, pipe + ": is a named pipe, not a media file"},
      {(folder / "clips.mp4").string(), (folder / "clips.mp4").string() + ": is a folder, not a media file"},
      {"/dev/null", "/dev/null: is a character device, not a media file"},
      {missing, missing + ": no such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // On a thread of its own, so a probe that waits on a pipe fails the test rather than hangs
    // it; the pipe is then opened for writing to let the stuck thread go before it is joined.
    mf::TAVProbe probe;
    auto opened = std::async(std::launch::async, [&] { return probe.Open(c.Name); });
    if (opened.wait_for(10s) != std::future_status::ready) {
      ADD_FAILURE() << "the probe waited on " << c.Name;
      std::ofstream release(pipe);
    }
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(probe.LastError, c.Expected);
    EXPECT_EQ(probe.FormatContext(), nullptr);
  }
  // The engine's task is refused the same way when the file is listed.
  EXPECT_EQ(Converter.RegisterTask(pipe, nullptr), -1);
  EXPECT_EQ(Converter.LastError, pipe + ": is a named pipe, not a media file");
}

TEST_F(DamagedBatchTest, TheProbeAnswersForADamagedFile) {
  mf::TAVProbe probe;
  ASSERT_TRUE(probe.Open(CutMatroska())) << probe.LastError;
  mf::TAVVideoInfo video;
  probe.GetVideoInfo(-1, video);
  EXPECT_EQ(video.PixelFormat, -1) << "the picture format stays unknown";
  EXPECT_EQ(video.Width, 160);
  EXPECT_GT(video.FrameRateNum, 0);
  EXPECT_GT(video.FrameRateDen, 0);
}

// The AV1 encoder's library waits for good on an end of stream, or a close, that has no picture
// before it; each case leaves it without one: a source whose decoder fails to open (the
// encoder once opened first and hung in its close, holding a lock every other task needed), one
// whose pictures never reach it, and a start past the end of a whole source. Each ends in
// words, within the test's limit, and nothing is left holding a lock another task needs.
TEST_F(DamagedBatchTest, AnAv1EncoderThatTakesNoPictureNeverHangs) {
  const std::string whole = mftest::MakeMedia(
      "batch-av1-source.mp4",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 -c:v mpeg4 -c:a aac");
  const struct {
    const char* Name;
    std::string Input;
    int StartMs;
    bool Fails;
  } cases[] = {
      {"a decoder that fails to open", std::string(MF_DAMAGED_DIR) + "/vp8-flipped-bits.webm", -1, true},
      {"pictures that never reach the encoder", std::string(MF_DAMAGED_DIR) + "/vp8-bad-tag-value.webm", -1, true},
      {"a start past the end", whole, 5000, false},
  };
  mftest::TWatchdog watchdog("AV1 encoders given no picture", 300s);
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      std::lock_guard<std::mutex> lock(EventsLock);
      Ends.clear();
    }
    mf::TInputOptions input;
    input.Reset();
    input.StartTime = c.StartMs;
    mf::TOutputOptions options;
    options.Reset();
    options.VideoCodec = "libsvtav1";
    options.AudioCodec = "libopus";
    options.AudioSampleRate = 48000;
    const std::string output = Output("batch-av1-" + std::to_string(index) + ".mkv");
    const int task = Converter.RegisterTask(c.Input, &input);
    ASSERT_EQ(task, 0) << Converter.LastError;
    ASSERT_TRUE(Converter.AssignTaskOutput(task, output, &options)) << Converter.LastError;
    Converter.RunTasks(1);
    ASSERT_TRUE(WaitForEnds(2)) << "the task ends";
    const TEnd* end = EndOf(0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Message.find("stopped responding"), std::string::npos) << "not given up by the watch";
    if (c.Fails) {
      EXPECT_TRUE(end->Exception);
      EXPECT_FALSE(end->Message.empty()) << "a reason in words";
      EXPECT_FALSE(fs::exists(output));
    } else {
      EXPECT_FALSE(end->Exception && end->Message.empty()) << "a failure, if any, in words";
    }
    Converter.DropAllTasks();
    ++index;
  }
  // Probing another file is not held by any of them.
  mf::TAVProbe probe;
  EXPECT_TRUE(probe.Open(whole)) << probe.LastError;
}

// The two passes of an H.264 size target see the same pictures (the second would refuse in
// words before its encoder took one its statistics do not describe): a damaged transport
// stream, whose sound jumps, once crashed the encoder in the drain in two runs of three. It
// converts now, every time, as a whole source does.
TEST_F(DamagedBatchTest, TwoPassesAgreeOrFailInWords) {
  const std::string whole = mftest::MakeMedia(
      "batch-two-pass-source.mp4",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 -c:v mpeg4 -c:a aac");
  const struct {
    const char* Name;
    std::string Input;
    bool Whole;
  } cases[] = {
      {"a whole source", whole, true},
      {"a damaged transport stream", std::string(MF_DAMAGED_DIR) + "/mpeg2-mixed-damage.ts", false},
  };
  mftest::TWatchdog watchdog("two passes", 300s);
  for (const auto& c : cases)
    for (int run = 0; run < (c.Whole ? 1 : 5); ++run) {
      SCOPED_TRACE(std::string(c.Name) + ", run " + std::to_string(run));
      {
        std::lock_guard<std::mutex> lock(EventsLock);
        Ends.clear();
      }
      mf::TOutputOptions options;
      options.Reset();
      options.VideoCodec = "libx264";
      options.AudioCodec = "libfaac";
      options.VideoBitrate = 300000;
      options.ExtOptions = "twopass=1";
      const std::string output = Output("batch-two-pass.mp4");
      mf::TInputOptions input;  // the first pass opens the source by this record's name
      input.Reset();
      const int task = Converter.RegisterTask(c.Input, &input);
      ASSERT_EQ(task, 0) << Converter.LastError;
      ASSERT_TRUE(Converter.AssignTaskOutput(task, output, &options)) << Converter.LastError;
      Converter.RunTasks(1);
      ASSERT_TRUE(WaitForEnds(2));
      const TEnd* end = EndOf(0);
      ASSERT_NE(end, nullptr);
      ASSERT_FALSE(end->Exception) << end->Message;
      const mftest::TProbe probe = mftest::Probe(output);
      ASSERT_TRUE(probe.Ok);
      EXPECT_EQ(probe.StreamOf("video").at("codec_name"), "h264");
      EXPECT_GT(probe.CountOf("audio"), 0);
      Converter.DropAllTasks();
    }
}

}  // namespace
