/*
 * Exercises how a conversion task starts, pauses, stops and is destroyed, judged by the terminate
 * reports the host receives. The fixture's terminate handler copies each report's finished and
 * exception flags, its message and the calling thread into Reports under ReportsLock, because the
 * handler may run on a worker thread while the test reads. Tests open one generated 20 s clip as
 * input and a fresh output, then call Start, which returns a suspended thread or null, and then
 * Resume, Pause or Halt it. Counting reports afterwards checks that each task reports exactly once
 * and is never started a second time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "EngineTestSupport.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// One terminate report as the host sees it.
struct TReport {
  bool Finished = false;
  bool Exception = false;
  std::string Message;
  // The thread that ran the handler; comparing it with the test's own thread tells a worker run
  // from one done on the caller's thread.
  std::thread::id Thread;
};

class LifecycleTest : public mftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The handler may fire on the worker thread while the test thread reads Reports, so every push
    // here and every read in WaitForReports takes ReportsLock.
    Engine.TerminateHandler = [this](mf::TCustomFFmpeg* sender) {
      std::lock_guard<std::mutex> lock(ReportsLock);
      Reports.push_back(
          {sender->FinishedNormally, sender->ExceptionRaised, sender->ExceptionMessage, std::this_thread::get_id()});
    };
  }
  static std::string LongClip() {
    // Twenty seconds of 320x240 pictures at 25 fps with a sine tone, so a one-second limit, a
    // pause or a halt all fall well before the clip's end; -shortest ends the file with the
    // shorter stream.
    return mftest::MakeMedia("lifecycle-long.mp4",
                             "-f lavfi -i testsrc=size=320x240:rate=25:duration=20 -f lavfi -i sine=duration=20 "
                             "-c:v mpeg4 -q:v 5 -c:a aac -shortest");
  }
  std::string Output(const std::string& name) {
    // Any file from an earlier run is removed first, so the existence and probe checks only see
    // what this run wrote.
    const std::string path = mftest::DataDir() + "/" + name;
    fs::remove(path);
    return path;
  }
  void Open(const std::string& output) {
    ASSERT_TRUE(Engine.OpenInputFile(LongClip())) << Engine.ErrorMessage;
    ASSERT_TRUE(Engine.OpenOutputFile(output)) << Engine.ErrorMessage;
  }
  // Polls 600 times at 10 ms, about 6 s, and returns as soon as count reports exist; otherwise it
  // returns whatever arrived, so asking for one more than expected waits the full time for a
  // duplicate.
  std::vector<TReport> WaitForReports(size_t count) {
    for (int i = 0; i < 600; ++i) {
      {
        std::lock_guard<std::mutex> lock(ReportsLock);
        if (Reports.size() >= count) return Reports;
      }
      std::this_thread::sleep_for(10ms);
    }
    std::lock_guard<std::mutex> lock(ReportsLock);
    return Reports;
  }

  std::mutex ReportsLock;
  std::vector<TReport> Reports;
};

// With a file missing, Start fails on the caller's thread: it returns null, the report is already
// there when Start returns so no waiting is needed, and the same reason is logged at level -1.
TEST_F(LifecycleTest, NoFilesEndsAtOnceWithTheReason) {
  const struct {
    const char* Name;
    bool WithOutput;
    const char* Message;
  } cases[] = {{"no output file", false, "Must supply at least one output file"},
               {"no input file", true, "Must supply at least one input file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Options, reports and log are cleared per case, so the single report counted in the second
    // case is not left over from the first.
    Engine.ResetOptions();
    Reports.clear();
    CaptureLog();
    Log.clear();
    if (c.WithOutput) {
      ASSERT_TRUE(Engine.OpenOutputFile(Output("lifecycle-noinput.mp4"))) << Engine.ErrorMessage;
    }
    EXPECT_EQ(Engine.Start(true, mf::tpNormal), nullptr) << "no thread is created";
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_TRUE(Reports[0].Exception);
    EXPECT_FALSE(Reports[0].Finished);
    EXPECT_EQ(Reports[0].Message, c.Message);
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.back().Level, -1);
    EXPECT_EQ(Log.back().Text, c.Message);
    EXPECT_EQ(Engine.Start(true, mf::tpNormal), nullptr);
    EXPECT_EQ(Reports.size(), 1u) << "a terminated task is never started again";
  }
}

TEST_F(LifecycleTest, RunsOnItsThreadAndReportsOnce) {
  const std::string output = Output("lifecycle-run.mp4");
  Open(output);
  // RecordingTime counts microseconds, so 1000000 caps the output at one second of the 20 s clip,
  // which the probe at the end checks within 0.1 s.
  Engine.RecordingTime = 1000000;
  mf::TFFmpegThread* thread = Engine.Start(true, mf::tpLower);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(Engine.Start(true, mf::tpNormal), nullptr) << "a running task is not started twice";
  EXPECT_TRUE(Reports.empty()) << "the thread waits until it is resumed";
  thread->Resume();
  const auto reports = WaitForReports(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].Finished);
  EXPECT_FALSE(reports[0].Exception) << reports[0].Message;
  EXPECT_NE(reports[0].Thread, std::this_thread::get_id());
  // After the first report, WaitForReports(2) waits its full six seconds; still only one report
  // means the run did not report again.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(WaitForReports(2).size(), 1u);
  const mftest::TProbe probe = mftest::Probe(output);
  ASSERT_TRUE(probe.Ok);
  EXPECT_NEAR(probe.Duration(), 1.0, 0.1);
}

TEST_F(LifecycleTest, HaltOfANeverStartedTaskReportsFromAnotherThread) {
  // Halt before any Start still ends the task: the report comes from another thread, with neither
  // flag set and an empty message. Afterwards Start refuses and a second Halt adds no report.
  Open(Output("lifecycle-halt-unstarted.mp4"));
  Engine.Halt();
  const auto reports = WaitForReports(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].Finished);
  EXPECT_FALSE(reports[0].Exception);
  EXPECT_EQ(reports[0].Message, "");
  EXPECT_NE(reports[0].Thread, std::this_thread::get_id());
  EXPECT_EQ(Engine.Start(true, mf::tpNormal), nullptr);
  Engine.Halt();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(WaitForReports(2).size(), 1u);
}

TEST_F(LifecycleTest, PauseHoldsTheTaskAndStopWakesIt) {
  const std::string output = Output("lifecycle-paused.mp4");
  Open(output);
  std::atomic<int> progress{0};
  // With ReportInterval at 0 the counter moves as the run works, so it serves below as the measure
  // of progress.
  Engine.ReportInterval = 0;
  Engine.ProgressHandler = [&](mf::TCustomFFmpeg*, int, int, int64_t, float, float, int64_t, int64_t) { ++progress; };
  mf::TFFmpegThread* thread = Engine.Start(true, mf::tpNormal);
  ASSERT_NE(thread, nullptr);
  thread->Resume();
  while (progress < 3) std::this_thread::sleep_for(1ms);
  Engine.Pause();
  std::this_thread::sleep_for(100ms);
  const int held = progress;
  std::this_thread::sleep_for(200ms);
  // One extra report is allowed for a step that was already under way when Pause was called.
  EXPECT_LE(progress - held, 1) << "a paused task makes no progress";
  thread->Resume();
  std::this_thread::sleep_for(50ms);
  EXPECT_GT(progress, held) << "resumed where it paused";
  Engine.Pause();
  std::this_thread::sleep_for(50ms);
  Engine.Halt();  // a halted paused task wakes, sees the stop and finishes its file
  const auto reports = WaitForReports(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].Finished);
  EXPECT_FALSE(reports[0].Exception) << reports[0].Message;
  // The halted run's file is found through StopOutcome; it must probe, and its length lies between
  // zero and 19 s because the 20 s clip was cut short.
  const mftest::TProbe probe = mftest::Probe(mftest::KeptStoppedFile(Engine.StopOutcome));
  ASSERT_TRUE(probe.Ok) << "the stopped task's file has its trailer: " << Engine.StopOutcome;
  EXPECT_GT(probe.Duration(), 0.0);
  EXPECT_LT(probe.Duration(), 19.0);
}

TEST_F(LifecycleTest, ExceptionInsideTheRunIsReportedOnce) {
  const std::string output = Output("lifecycle-failing.mp4");
  CaptureLog();
  // A copied audio stream cannot change its volume: preparation fails inside the run.
  ASSERT_TRUE(Engine.OpenInputFile(LongClip())) << Engine.ErrorMessage;
  Engine.SetOption("acodec", "copy");
  Engine.SetOption("vol", "512");
  ASSERT_TRUE(Engine.OpenOutputFile(output)) << Engine.ErrorMessage;
  // Start with false creates no thread: the run happens inside Start, so the report exists on
  // return and carries the caller's thread id.
  EXPECT_EQ(Engine.Start(false, mf::tpNormal), nullptr);
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_TRUE(Reports[0].Exception);
  EXPECT_FALSE(Reports[0].Finished);
  EXPECT_EQ(Reports[0].Message, "-acodec copy and -vol are incompatible (frames are not decoded)");
  EXPECT_EQ(Reports[0].Thread, std::this_thread::get_id()) << "without a thread the caller's thread runs it";
  EXPECT_EQ(Log.back().Level, -1);
  EXPECT_FALSE(fs::exists(output)) << "the output stayed empty and is not left behind";
}

TEST_F(LifecycleTest, DestroyingARunningTaskWaitsForItsThread) {
  std::atomic<int> reports{0};
  {
    // A local engine outside the fixture, destroyed 100 ms into converting the 20 s clip; a count
    // of one after the scope shows its destructor waited for the thread, which reported before the
    // engine was gone.
    mf::TCustomFFmpeg engine;
    engine.ResetOptions();
    ASSERT_TRUE(engine.OpenInputFile(LongClip())) << engine.ErrorMessage;
    ASSERT_TRUE(engine.OpenOutputFile(Output("lifecycle-destroyed.mp4"))) << engine.ErrorMessage;
    engine.TerminateHandler = [&](mf::TCustomFFmpeg*) { ++reports; };
    mf::TFFmpegThread* thread = engine.Start(true, mf::tpNormal);
    ASSERT_NE(thread, nullptr);
    thread->Resume();
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(reports, 1) << "the thread ended and reported before the engine went";
}

}  // namespace
