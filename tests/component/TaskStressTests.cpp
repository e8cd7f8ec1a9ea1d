// Tasks started, paused, resumed, stopped and halted at random moments, several at once: every
// task reports its end once, nothing deadlocks, and no output is left half-written. Run under
// the thread sanitizer by the test command.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "MediaFixtures.h"
#include "Watchdog.h"
#include "component/FFmpegTask.h"
#include "component/MediaConverter.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The end reports of one component, by task index.
struct TEndLog {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::map<int, int> Counts;
  std::map<int, bool> Failed;

  void Record(int index, bool exception) {
    std::lock_guard<std::mutex> lock(Mutex);
    ++Counts[index];
    Failed[index] = exception;
    Changed.notify_all();
  }
  bool WaitForAll(int tasks, std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(Mutex);
    return Changed.wait_for(lock, limit, [&] { return static_cast<int>(Counts.size()) >= tasks; });
  }
};

enum TAction { Pause, Resume, StopOne, HaltOne, HaltAll, Wait };

class TaskStressTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mf::TMediaConverter loader;
    ASSERT_TRUE(loader.LoadCodecLibraries(MF_LIB_DIR, true)) << loader.LastError;
  }
  static std::string Clip() {
    return mftest::MakeMedia("stress-clip.mp4",
                             "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 "
                             "-c:v mpeg4 -c:a aac -shortest");
  }
};

TEST_F(TaskStressTest, RandomStartsPausesStopsAndHalts) {
  // A deadlock fails the run instead of holding CI until its own limit.
  const mftest::TWatchdog watchdog("the stress test", 120s);
  const std::string folder = mftest::DataDir() + "/stress";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A fixed start for the random draws; MF_STRESS_START tries another when hunting.
  const char* start = std::getenv("MF_STRESS_START");
  std::mt19937 random(start ? static_cast<unsigned>(std::strtoul(start, nullptr, 10)) : 20240611u);
  auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };

  int rounds = 0, tasksRun = 0, actions = 0;
  const auto until = std::chrono::steady_clock::now() + 4s;
  // Four seconds of rounds, and two at least on a machine too busy for two in that time.
  while (std::chrono::steady_clock::now() < until || rounds < 2) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    TEndLog ends;
    std::vector<std::string> outputs;
    {
      mf::TMediaConverter converter;
      converter.SetLogLevel(mf::llQuiet);
      converter.OnTerminate = [&](int index, bool, bool exception, const std::string&) {
        if (index >= 0) ends.Record(index, exception);
      };
      const int tasks = pick(2, 5);
      for (int i = 0; i < tasks; ++i) {
        mf::TOutputOptions options;
        options.Reset();
        options.VideoCodec = "mpeg4";
        options.AudioCodec = "libfaac";
        options.FrameSize = pick(0, 1) ? "160x120" : "96x72";
        const int index = converter.RegisterTask(Clip(), nullptr);
        ASSERT_EQ(index, i) << converter.LastError;
        outputs.push_back(folder + "/out-" + std::to_string(rounds) + "-" + std::to_string(i) + ".mp4");
        ASSERT_TRUE(converter.AssignTaskOutput(index, outputs.back(), &options)) << converter.LastError;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 20)));
      converter.RunTasks(pick(1, 3));
      bool paused = false;
      for (int step = pick(1, 10); step > 0; --step, ++actions) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 30)));
        const auto action = static_cast<TAction>(pick(Pause, Wait));
        mf::TFFmpeg* task = converter.Tasks.Items(pick(0, tasks - 1));
        switch (action) {
          case Pause:
            converter.SuspendAllTasks();
            paused = true;
            break;
          case Resume:
            converter.ResumeAllTasks();
            paused = false;
            break;
          case StopOne: task->Stop(); break;
          case HaltOne: task->Halt(); break;
          case HaltAll: converter.HaltAllTasks(); break;
          case Wait: break;
        }
      }
      // A round left paused is resumed; every other one is halted as a closing window does.
      if (paused) converter.ResumeAllTasks();
      if (pick(0, 1) == 0) converter.HaltAllTasks();
      if (!ends.WaitForAll(tasks, 90s)) FAIL() << "not every task ended";
      tasksRun += tasks;
    }
    for (const auto& [index, count] : ends.Counts) EXPECT_EQ(count, 1) << "task " << index;
    for (size_t i = 0; i < outputs.size(); ++i) {
      SCOPED_TRACE(outputs[i]);
      if (!fs::exists(outputs[i])) continue;
      EXPECT_FALSE(ends.Failed[static_cast<int>(i)]) << "a failed conversion left its output";
      // Converted, or stopped with what it wrote: a whole file either way.
      const mftest::TProbe probe = mftest::Probe(outputs[i]);
      EXPECT_TRUE(probe.Ok);
      EXPECT_EQ(probe.CountOf("video"), 1);
    }
    for (const auto& file : fs::directory_iterator(folder))
      EXPECT_NE(file.path().extension(), ".part") << "half-written: " << file.path();
    ++rounds;
  }
  std::printf("stress: %d rounds, %d tasks, %d random actions\n", rounds, tasksRun, actions);
  EXPECT_GT(rounds, 1);
}

}  // namespace
