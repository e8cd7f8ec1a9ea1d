#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "MediaFixtures.h"
#include "Watchdog.h"
#include "binding/CodecLibraries.h"
#include "component/FFmpegTask.h"
#include "component/LogRouting.h"
#include "component/MediaConverter.h"
#include "engine/EnginePointers.h"
#include "engine/TaskThreads.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct TEnd {
  int Index;
  bool Finished, Exception;
  std::string Message;
  unsigned Thread;
};

// A component with its events recorded, and a main-thread queue the test pumps.
class MediaConverterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mf::TMediaConverter loader;
    ASSERT_TRUE(loader.LoadCodecLibraries(MF_LIB_DIR, true)) << loader.LastError;
  }
  void SetUp() override {
    Converter.OnTerminate = [this](int index, bool finished, bool exception, const std::string& message) {
      std::lock_guard<std::mutex> lock(EventsLock);
      Ends.push_back({index, finished, exception, message, mf::CurrentThreadId()});
      EventsChanged.notify_all();
    };
    Converter.OnProgress = [this](int index, int, int, int64_t duration, float, float, int64_t, int64_t total) {
      std::lock_guard<std::mutex> lock(EventsLock);
      Progress.emplace_back(index, duration, total);
    };
    Converter.RunOnMainThreadLater = [this](int delayMs, std::function<void()> work) {
      std::lock_guard<std::mutex> lock(EventsLock);
      MainQueue.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(work)});
    };
  }
  static std::string Clip(double seconds = 1) {
    const std::string name = "component-clip-" + std::to_string(static_cast<int>(seconds * 10)) + ".mp4";
    return mftest::MakeMedia(name, "-f lavfi -i testsrc=size=160x120:rate=25:duration=" + std::to_string(seconds) +
                                       " -f lavfi -i sine=duration=" + std::to_string(seconds) +
                                       " -c:v mpeg4 -c:a aac -shortest");
  }
  std::string Output(const std::string& name) {
    const std::string path = mftest::DataDir() + "/" + name;
    fs::remove(path);
    return path;
  }
  int Register(const std::string& output, mf::TOutputOptions* options = nullptr) {
    const int index = Converter.RegisterTask(Clip(), nullptr);
    EXPECT_GE(index, 0) << Converter.LastError;
    EXPECT_TRUE(Converter.AssignTaskOutput(index, output, options)) << Converter.LastError;
    return index;
  }
  // Waits for count end reports, running what the component put on the main thread.
  bool WaitForEnds(size_t count, std::chrono::seconds limit = 60s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      std::function<void()> work;
      {
        std::unique_lock<std::mutex> lock(EventsLock);
        if (Ends.size() >= count) return true;
        if (!MainQueue.empty() && MainQueue.front().first <= std::chrono::steady_clock::now()) {
          work = std::move(MainQueue.front().second);
          MainQueue.pop_front();
        } else {
          EventsChanged.wait_for(lock, 5ms);
        }
      }
      if (work) work();
    }
    return false;
  }

  mf::TMediaConverter Converter;
  std::mutex EventsLock;
  std::condition_variable EventsChanged;
  std::vector<TEnd> Ends;
  std::vector<std::tuple<int, int64_t, int64_t>> Progress;
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> MainQueue;
};

// The names in a folder.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Two-pass statistics lie in a hidden folder named after the output and this process: beside
// a file, under the runtime folder for a device. A task removes its own when it ends; the
// folder of a process that ended without (killed, crashed) goes when a later output is made
// beside it.
TEST_F(MediaConverterTest, TwoPassStatisticsLieBesideTheOutputAndNeverStay) {
  const std::string folder = mftest::DataDir() + "/component-passes";
  const std::string runtime = mftest::DataDir() + "/component-passes-runtime";
  for (const std::string& f : {folder, runtime}) {
    fs::remove_all(f);
    fs::create_directories(f);
  }
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string stale = ".old.mp4." + std::to_string(ended) + ".passes";
  fs::create_directories(folder + "/" + stale);
  std::ofstream(folder + "/" + stale + "/pass-0.log") << "statistics";
  const char* previousRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string keptRuntime = previousRuntime ? previousRuntime : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

  const std::string pid = std::to_string(getpid());
  const struct {
    const char* Name;
    std::string Output;
    std::string Format;
    std::string PassFolder;
  } cases[] = {
      {"a file", folder + "/clip.mp4", "", folder + "/.clip.mp4." + pid + ".passes"},
      {"a device", "/dev/null", "avi", runtime + "/.null." + pid + ".passes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TOutputOptions options;
    options.Reset();
    options.FileFormat = c.Format;
    options.VideoCodec = "mpeg4";
    options.AudioCodec = "aac";
    options.ExtOptions = "twopass=1";
    // The first pass opens the source again by the name its record keeps.
    mf::TInputOptions input;
    input.Reset();
    const int index = Converter.RegisterTask(Clip(), &input);
    ASSERT_GE(index, 0) << Converter.LastError;
    ASSERT_TRUE(Converter.AssignTaskOutput(index, c.Output, &options)) << Converter.LastError;
    EXPECT_TRUE(fs::is_directory(c.PassFolder)) << c.PassFolder;
    Converter.RunTasks(1);
    ASSERT_TRUE(WaitForEnds(2));
    EXPECT_FALSE(Ends.front().Exception) << Ends.front().Message;
    EXPECT_FALSE(fs::exists(c.PassFolder));
    Converter.DropTask(index);
    Ends.clear();
  }
  EXPECT_EQ(Entries(folder), std::set<std::string>{"clip.mp4"}) << "the stale folder went, this run's too";
  EXPECT_TRUE(Entries(runtime).empty());
  if (previousRuntime)
    ::setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(MediaConverterTest, PropertiesAndEmptyRuns) {
  const struct { int Set, Stored; } intervals[] = {{50, 100}, {100, 100}, {101, 101}};
  for (const auto& c : intervals) {
    Converter.SetProgressInterval(c.Set);
    EXPECT_EQ(Converter.ProgressInterval(), c.Stored);
  }
  EXPECT_STREQ(mf::TMediaConverter::Version, "2.0b");
  Converter.RunTasks(1);
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(Ends.empty()) << "no task, no report";
  EXPECT_TRUE(Converter.LoadCodecLibraries("/no/such/folder", true)) << "a second load returns at once";
}

TEST_F(MediaConverterTest, ConvertsOneFileAndReportsItsEnd) {
  const std::string output = Output("component-one.mp4");
  mf::TInputOptions input;
  input.Reset();
  mf::TOutputOptions options;
  options.Reset();
  options.AudioCodec = "libfaac";
  options.FrameSize = "176x144";
  options.VideoCodec = "mpeg4";
  options.VideoBitrate = 300000;
  Converter.SetProgressInterval(100);
  const int index = Converter.RegisterTask(Clip(2), &input);
  ASSERT_EQ(index, 0) << Converter.LastError;
  EXPECT_EQ(input.FileName, Clip(2)) << "an empty file name is filled in";
  ASSERT_TRUE(Converter.AssignTaskOutput(index, output, &options)) << Converter.LastError;
  EXPECT_EQ(options.FileName, output);
  Converter.RunTasks(1);
  ASSERT_TRUE(WaitForEnds(2));
  ASSERT_EQ(Ends.size(), 2u);
  EXPECT_EQ(Ends[0].Index, 0);
  EXPECT_TRUE(Ends[0].Finished);
  EXPECT_FALSE(Ends[0].Exception) << Ends[0].Message;
  EXPECT_NE(Ends[0].Thread, mf::CurrentThreadId());
  EXPECT_EQ(Ends[1].Index, -1);
  EXPECT_TRUE(Ends[1].Finished);
  ASSERT_FALSE(Progress.empty());
  int64_t last = -1;
  for (const auto& [task, duration, total] : Progress) {
    EXPECT_EQ(task, 0);
    EXPECT_GE(duration, last) << "durations rise";
    EXPECT_NEAR(total, 2000, 100);
    last = duration;
  }
  const mftest::TProbe probe = mftest::Probe(output);
  ASSERT_TRUE(probe.Ok);
  EXPECT_EQ(probe.StreamOf("video").at("width"), "176");
  EXPECT_EQ(probe.StreamOf("audio").at("codec_name"), "aac");
  EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
}

// A source whose header declares more than 2^31 milliseconds (about 24.9 days): its reports
// carry that length whole, and the second it holds converts.
TEST_F(MediaConverterTest, ProgressOfASourceDeclaringMonthsKeepsItsLength) {
  const std::string output = Output("component-declares-35-days.wav");
  Converter.SetProgressInterval(100);
  const int index =
      Converter.RegisterTask(mftest::MakeDeclaredLengthMkv("component-declares-35-days.mkv", 3e9), nullptr);
  ASSERT_EQ(index, 0) << Converter.LastError;
  ASSERT_TRUE(Converter.AssignTaskOutput(index, output, nullptr)) << Converter.LastError;
  Converter.RunTasks(1);
  ASSERT_TRUE(WaitForEnds(2));
  std::lock_guard<std::mutex> lock(EventsLock);
  EXPECT_TRUE(Ends[0].Finished) << Ends[0].Message;
  ASSERT_FALSE(Progress.empty());
  for (const auto& [task, duration, total] : Progress) {
    EXPECT_EQ(total, 3000000000);
    EXPECT_GE(duration, 0);
    EXPECT_LE(duration, 1100);
  }
  EXPECT_NEAR(mftest::Probe(output).Duration(), 1.0, 0.05);
}

TEST_F(MediaConverterTest, OnTheMainThreadOneAfterAnother) {
  for (int i = 0; i < 3; ++i) Register(Output("component-main-" + std::to_string(i) + ".wav"));
  Converter.RunTasks(0);
  EXPECT_TRUE(Ends.empty()) << "the first start comes 100 ms later";
  ASSERT_TRUE(WaitForEnds(4));
  std::vector<int> order;
  for (const TEnd& end : Ends) {
    order.push_back(end.Index);
    EXPECT_EQ(end.Thread, mf::CurrentThreadId());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, -1}));
}

TEST_F(MediaConverterTest, TwoAtATimeThirdOnTheThreadThatEndedFirst) {
  for (int i = 0; i < 3; ++i) Register(Output("component-two-" + std::to_string(i) + ".wav"));
  Converter.RunTasks(2);
  ASSERT_TRUE(WaitForEnds(4));
  ASSERT_EQ(Ends.size(), 4u);
  EXPECT_EQ(Ends.back().Index, -1);
  int ended = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Ends[static_cast<size_t>(i)].Finished);
    ended |= 1 << Ends[static_cast<size_t>(i)].Index;
  }
  EXPECT_EQ(ended, 7);
  for (int i = 0; i < 3; ++i) {
    const mftest::TProbe probe = mftest::Probe(mftest::DataDir() + "/component-two-" + std::to_string(i) + ".wav");
    EXPECT_NEAR(probe.Duration(), 1.0, 0.05);
  }
}

TEST_F(MediaConverterTest, FailuresLeaveTheListAsItWas) {
  const std::string missing = mftest::DataDir() + "/no-such-input.mp4";
  EXPECT_EQ(Converter.RegisterTask(missing, nullptr), -1);
  EXPECT_EQ(Converter.LastError, missing + ": no such file or directory");
  EXPECT_EQ(Converter.Tasks.Count(), 0);
  mf::TInputOptions badFormat;
  badFormat.Reset();
  badFormat.FileFormat = "nosuchformat";
  EXPECT_EQ(Converter.RegisterTask(Clip(), &badFormat), -1);
  EXPECT_EQ(Converter.LastError, "Unknown input format: nosuchformat");
  const int index = Converter.RegisterTask(Clip(), nullptr);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Converter.LastError, "Unknown input format: nosuchformat") << "a success does not clear it";
  EXPECT_FALSE(Converter.AssignTaskOutput(5, Output("component-x.mp4"), nullptr));
  EXPECT_FALSE(Converter.LastError.empty());
  EXPECT_FALSE(Converter.AssignTaskOutput(index, "/no/such/folder/out.mp4", nullptr));
  EXPECT_EQ(Converter.LastError, "No such file or directory: Could not open '/no/such/folder/out.mp4'");
  EXPECT_EQ(Converter.Tasks.Count(), 1) << "the task stays; the caller drops it";
  Converter.DropTask(7);
  EXPECT_EQ(Converter.Tasks.Count(), 1);
  Converter.DropAllTasks();
  EXPECT_EQ(Converter.Tasks.Count(), 0);
  EXPECT_EQ(Converter.LastError, "");
}

TEST_F(MediaConverterTest, DropTaskRenumbers) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Converter.RegisterTask(Clip(), nullptr), i);
  Converter.DropTask(0);
  ASSERT_EQ(Converter.Tasks.Count(), 2);
  EXPECT_EQ(Converter.Tasks.Items(0)->Index, 0);
  EXPECT_EQ(Converter.Tasks.Items(1)->Index, 1);
}

TEST_F(MediaConverterTest, HaltWithOneRunningAndTwoPending) {
  mf::TOutputOptions slow;
  slow.Reset();
  slow.VideoCodec = "libx264";
  Register(Output("component-halt-0.mp4"), &slow);
  Register(Output("component-halt-1.mp4"));
  Register(Output("component-halt-2.mp4"));
  Converter.RunTasks(1);
  Converter.HaltAllTasks();
  ASSERT_TRUE(WaitForEnds(4));
  ASSERT_EQ(Ends.size(), 4u);
  EXPECT_EQ(Ends.back().Index, -1) << "the all-ended notice comes last";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(Ends[i].Finished);
    EXPECT_FALSE(Ends[i].Exception) << Ends[i].Message;
  }
}

// The library explains a refusal only in its log: the reason reaches the task's end report
// even when the log shows nothing, and the next task does not inherit it.
TEST_F(MediaConverterTest, ALibraryRefusalReportsTheLibrarysReason) {
  const struct {
    const char* Name;
    void (*Choose)(mf::TOutputOptions&);
    const char* Output;
    const char* Message;  // the first words
    const char* Reason;   // the library's, in part
  } cases[] = {
      {"an encoder's",
       [](mf::TOutputOptions& o) {
         o.DisableVideo = true;
         o.AudioCodec = "wmav2";
         o.AudioBitrate = 128;
       },
       "component-refused.wma",
       "Error while opening codec for output stream #0.0 - maybe incorrect parameters such as bit_rate, rate, width or "
       "height (",
       "bitrate too low"},
      {"a muxer's",
       [](mf::TOutputOptions& o) {
         o.DisableVideo = true;
         o.FileFormat = "psp";
       },
       "component-refused.mp4", "Could not write header for output file #0 (incorrect codec parameters ?) (",
       "one video and one audio stream"},
  };
  Converter.SetLogLevel(mf::llQuiet);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Ends.clear();
    mf::TOutputOptions refused;
    refused.Reset();
    c.Choose(refused);
    const std::string refusedOutput = Output(c.Output);
    const int refusedIndex = Register(refusedOutput, &refused);
    const int nextIndex = Register(Output("component-after-refusal.wav"));
    Converter.RunTasks(1);
    ASSERT_TRUE(WaitForEnds(3));
    ASSERT_EQ(Ends[0].Index, refusedIndex);
    EXPECT_TRUE(Ends[0].Exception);
    EXPECT_EQ(Ends[0].Message.rfind(c.Message, 0), 0u) << Ends[0].Message;
    EXPECT_NE(Ends[0].Message.find(c.Reason), std::string::npos) << Ends[0].Message;
    EXPECT_FALSE(fs::exists(refusedOutput));
    ASSERT_EQ(Ends[1].Index, nextIndex);
    EXPECT_FALSE(Ends[1].Exception) << Ends[1].Message;
    EXPECT_EQ(Ends[1].Message.find('('), std::string::npos) << Ends[1].Message;
    Converter.DropAllTasks();
  }
}

// The failed task's output stops in the middle: it is not left to pass for a result.
TEST_F(MediaConverterTest, AHandlerThatRaisesFailsItsTask) {
  const std::string output = Output("component-raise.wav");
  Register(output);
  Converter.OnProgress = [](int, int, int, int64_t, float, float, int64_t, int64_t) {
    throw std::runtime_error("handler broke");
  };
  Converter.SetProgressInterval(100);
  Converter.RunTasks(1);
  ASSERT_TRUE(WaitForEnds(2));
  EXPECT_TRUE(Ends[0].Exception);
  EXPECT_EQ(Ends[0].Message, "handler broke");
  EXPECT_FALSE(fs::exists(output));
}

// Tasks that fail at once end on their threads while the first starts are still being made:
// every task starts and ends exactly once, and the all-ended notice comes once, last.
TEST_F(MediaConverterTest, TasksFailingAtOnceWhileOthersStart) {
  Converter.SetLogLevel(mf::llQuiet);
  mf::TOutputOptions refused;
  refused.Reset();
  refused.DisableVideo = true;
  refused.AudioCodec = "wmav2";
  refused.AudioBitrate = 128;  // the encoder refuses this at once
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Ends.clear();
    constexpr int Count = 8;
    for (int i = 0; i < Count; ++i) {
      if (i % 2 == 0)
        Register(Output("component-race-" + std::to_string(i) + ".wma"), &refused);
      else
        Register(Output("component-race-" + std::to_string(i) + ".wav"));
    }
    Converter.RunTasks(3);
    ASSERT_TRUE(WaitForEnds(Count + 1));
    std::this_thread::sleep_for(20ms);
    std::unique_lock<std::mutex> lock(EventsLock);
    ASSERT_EQ(Ends.size(), static_cast<size_t>(Count + 1));
    EXPECT_EQ(Ends.back().Index, -1);
    std::vector<int> seen(Count, 0);
    for (size_t i = 0; i + 1 < Ends.size(); ++i) {
      ASSERT_GE(Ends[i].Index, 0);
      ++seen[static_cast<size_t>(Ends[i].Index)];
      EXPECT_EQ(Ends[i].Exception, Ends[i].Index % 2 == 0) << Ends[i].Index << ": " << Ends[i].Message;
    }
    EXPECT_EQ(seen, std::vector<int>(Count, 1));
    lock.unlock();
    Converter.DropAllTasks();
  }
}

TEST_F(MediaConverterTest, DroppingEveryTaskFromTheAllEndedNotice) {
  Register(Output("component-drop-0.wav"));
  Register(Output("component-drop-1.wav"));
  Converter.OnTerminate = [this](int index, bool finished, bool exception, const std::string& message) {
    if (index == -1) Converter.DropAllTasks();
    std::lock_guard<std::mutex> lock(EventsLock);
    Ends.push_back({index, finished, exception, message, mf::CurrentThreadId()});
  };
  Converter.RunTasks(2);
  ASSERT_TRUE(WaitForEnds(3));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(Converter.Tasks.Count(), 0);
}

TEST_F(MediaConverterTest, LibraryLinesReachEveryComponentWhole) {
  mf::TMediaConverter second;
  std::vector<std::pair<int, std::string>> first, other;
  Converter.OnLog = [&](int index, mf::TLogLevel, const std::string& text) { first.emplace_back(index, text); };
  second.OnLog = [&](int index, mf::TLogLevel, const std::string& text) { other.emplace_back(index, text); };
  mf::LibraryLogLevel = 1;
  AVFormatContext* context = ff::avformat_alloc_context();
  ff::av_log(context, AV_LOG_INFO, "half a ");
  EXPECT_TRUE(first.empty()) << "nothing before the line feed";
  ff::av_log(context, AV_LOG_INFO, "line\nand the next\n");
  ff::av_log(nullptr, AV_LOG_DEBUG, "filtered out\n");
  ff::avformat_free_context(context);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].first, -1);
  EXPECT_EQ(first[0].second.rfind("[NULL @ ", 0), 0u) << first[0].second;
  EXPECT_NE(first[0].second.find("]half a line"), std::string::npos) << first[0].second;
  EXPECT_EQ(first[1].second, "and the next") << "the tag only starts a line";
  EXPECT_EQ(other, first);
}

// Holds a log handler until released: the stand-in for a host whose handler is slow.
class TLatch {
 public:
  // Called by the held handler: says it arrived, then waits for the release.
  void Arrive() {
    std::unique_lock<std::mutex> lock(Mutex);
    Arrived = true;
    Changed.notify_all();
    Changed.wait(lock, [this] { return Released; });
  }
  bool WaitForArrival(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(Mutex);
    return Changed.wait_for(lock, limit, [this] { return Arrived; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(Mutex);
    Released = true;
    Changed.notify_all();
  }

 private:
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Arrived = false, Released = false;
};

// One component's slow log handler holds up no other component's conversion: while the second
// component's handler is held inside its registration of a file, the first converts a file
// from start to end, its progress and its own log lines arriving as they come.
TEST_F(MediaConverterTest, AConversionNeverWaitsForAnotherComponentsHandler) {
  const std::string output = Output("component-beside-held.mp4");
  Converter.SetProgressInterval(100);
  std::vector<std::string> ownLines;
  Converter.OnLog = [&](int index, mf::TLogLevel, const std::string& text) {
    std::lock_guard<std::mutex> lock(EventsLock);
    if (index == 0) ownLines.push_back(text);
  };
  mf::TOutputOptions options;
  options.Reset();
  options.VideoCodec = "mpeg4";
  options.AudioCodec = "aac";
  // Paced at 4 ms a picture, so the run lasts long enough for reports on the way, however fast
  // the machine.
  options.CustomHook = true;
  Converter.OnCustomHook = [](int, mf::THookBitmap&, int, int64_t, bool& update, bool&) {
    update = false;
    std::this_thread::sleep_for(4ms);
  };
  const int index = Converter.RegisterTask(Clip(4), nullptr);
  ASSERT_EQ(index, 0) << Converter.LastError;
  ASSERT_TRUE(Converter.AssignTaskOutput(index, output, &options)) << Converter.LastError;

  mf::TMediaConverter held;
  TLatch latch;
  std::atomic<bool> holding{true};
  held.OnLog = [&](int, mf::TLogLevel, const std::string&) {
    if (holding) latch.Arrive();
  };
  // Its registration describes the file in the library's log, and its handler keeps it there.
  std::thread registration([&] { held.RegisterTask(Clip(), nullptr); });
  const mf::TScopeExit released([&] {
    holding = false;
    latch.Release();
    registration.join();
  });
  ASSERT_TRUE(latch.WaitForArrival(60s));

  Converter.RunTasks(1);
  ASSERT_TRUE(WaitForEnds(2)) << "the conversion waited for the other component's handler";
  std::lock_guard<std::mutex> lock(EventsLock);
  EXPECT_TRUE(Ends[0].Finished) << Ends[0].Message;
  ASSERT_GE(Progress.size(), 2u);
  EXPECT_NEAR(std::get<1>(Progress.back()), 4000, 200);
  EXPECT_TRUE(std::any_of(ownLines.begin(), ownLines.end(), [](const std::string& line) {
    return line.find("Output #0") != std::string::npos;
  })) << "the output's description reaches the converting component";
  EXPECT_NEAR(mftest::Probe(output).Duration(), 4.0, 0.1);
}

// A line logged by a thread of no task goes to every component without waiting for one that
// is busy in an event: that component gets it, in its order, once the event ends.
TEST_F(MediaConverterTest, ALineOfNoTaskNeverWaitsForABusyComponent) {
  mf::TMediaConverter busy;
  TLatch latch;
  std::vector<std::string> free, busyLines;
  Converter.OnLog = [&](int, mf::TLogLevel, const std::string& text) { free.push_back(text); };
  busy.OnLog = [&](int index, mf::TLogLevel, const std::string& text) {
    EXPECT_EQ(index, -1);
    busyLines.push_back(text);
    if (text == "first") latch.Arrive();
  };
  mf::LibraryLogLevel = 1;
  std::thread first([] { ff::av_log(nullptr, AV_LOG_INFO, "first\n"); });
  std::promise<void> secondLogged;
  std::thread second;
  {
    const mf::TScopeExit released([&] {
      latch.Release();
      first.join();
      if (second.joinable()) second.join();
    });
    ASSERT_TRUE(latch.WaitForArrival(60s));
    second = std::thread([&] {
      ff::av_log(nullptr, AV_LOG_INFO, "second\n");
      secondLogged.set_value();
    });
    ASSERT_EQ(secondLogged.get_future().wait_for(60s), std::future_status::ready) << "the line waited for the handler";
    EXPECT_EQ(free, (std::vector<std::string>{"first", "second"})) << "the free component's handler ran at once";
  }
  EXPECT_EQ(busyLines, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MediaConverterTest, TooLongALineIsCut) {
  std::vector<std::string> lines;
  Converter.OnLog = [&](int, mf::TLogLevel, const std::string& text) { lines.push_back(text); };
  mf::LibraryLogLevel = 1;
  const std::string big(5000, 'x');
  ff::av_log(nullptr, AV_LOG_INFO, "%s\n", big.c_str());
  ff::av_log(nullptr, AV_LOG_INFO, "after\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(2047, 'x'));
  EXPECT_EQ(lines[1], "after");
}

}  // namespace

namespace {

TEST(MediaConverterWithoutLibraries, RegisteringFailsAndTouchesNothing) {
  mf::TMediaConverter converter;
  EXPECT_EQ(converter.RegisterTask("anything.mp4", nullptr), -1);
  EXPECT_EQ(converter.LastError, "The codec libraries are not loaded");
  EXPECT_EQ(converter.Tasks.Count(), 0);
  EXPECT_FALSE(converter.AssignTaskOutput(0, "out.mp4", nullptr));
  EXPECT_FALSE(converter.LastError.empty());
}

// The files a stopped conversion to name kept: "NAME (stopped at ...)" beside it.
std::vector<fs::path> StoppedFilesOf(const std::string& name) {
  const std::string stem = fs::path(name).stem().string() + " (stopped at ";
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(mftest::DataDir()))
    if (entry.path().filename().string().rfind(stem, 0) == 0) found.push_back(entry.path());
  return found;
}

TEST_F(MediaConverterTest, DestroyingAComponentWaitsForItsRunningTasks) {
  std::atomic<int> ends{0};
  for (const fs::path& old : StoppedFilesOf("component-destroyed.mp4")) fs::remove(old);
  {
    mf::TMediaConverter converter;
    // Long enough to be still converting when the component goes, with every core at work.
    const int index = converter.RegisterTask(Clip(60), nullptr);
    ASSERT_GE(index, 0) << converter.LastError;
    ASSERT_TRUE(converter.AssignTaskOutput(index, Output("component-destroyed.mp4"), nullptr)) << converter.LastError;
    converter.OnTerminate = [&](int, bool, bool, const std::string&) { ++ends; };
    // Destroyed once it has written something: a run stopped before its first packet keeps
    // no file.
    std::atomic<bool> writing{false};
    converter.SetProgressInterval(100);
    converter.OnProgress = [&](int, int, int, int64_t, float, float, int64_t size, int64_t) {
      if (size > 0) writing = true;
    };
    converter.RunTasks(1);
    for (int i = 0; i < 2000 && !writing; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(writing);
  }
  // The task was stopped and its thread ended before the component (and its lock) went; the
  // events were detached first, so nothing reported into a component that was going.
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(fs::exists(mftest::DataDir() + "/component-destroyed.mp4")) << "a stopped output under the final name";
  const std::vector<fs::path> kept = StoppedFilesOf("component-destroyed.mp4");
  ASSERT_EQ(kept.size(), 1u);
  const mftest::TProbe probe = mftest::Probe(kept[0].string());
  EXPECT_TRUE(probe.Ok) << "the stopped output still has its trailer";
}

// Stands for a library call that never returns: the task's thread waits here for good. Never
// freed, so a thread still waiting at the program's end waits on something that exists.
struct TNeverOpens {
  std::mutex Lock;
  std::condition_variable Changed;
  std::atomic<int> Waiting{0};
  void Wait() {
    ++Waiting;
    std::unique_lock<std::mutex> lock(Lock);
    Changed.wait(lock, [] { return false; });
  }
};

// The part files left beside output: none may be.
std::vector<std::string> PartFilesBeside(const std::string& output) {
  std::vector<std::string> parts;
  const std::string stem = "." + fs::path(output).filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(fs::path(output).parent_path()))
    if (entry.path().filename().string().rfind(stem, 0) == 0) parts.push_back(entry.path().string());
  return parts;
}

// A task whose thread never comes back from a call is given up by its watch: it fails once, in
// words that name the step, its part file goes, the next task runs, and dropping the tasks and
// the component does not wait for that thread. Asked to stop, such a task ends as stopped
// within a few seconds even with no limit of its own.
TEST_F(MediaConverterTest, AStuckTaskIsGivenUpAndTheOthersGoOn) {
  const struct {
    const char* Name;
    int64_t StallLimitMs;
    bool Halt;
  } cases[] = {
      {"no progress for its limit", 300, false},
      {"stopped while stuck, with no limit", 0, true},
  };
  mftest::TWatchdog watchdog("stuck tasks", 120s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* stuck = new TNeverOpens;  // see TNeverOpens
    {
      std::lock_guard<std::mutex> lock(EventsLock);
      Ends.clear();
    }
    Converter.OnCustomHook = [stuck](int index, mf::THookBitmap&, int, int64_t, bool&, bool&) {
      if (index == 0) stuck->Wait();
    };
    mf::TOutputOptions hooked;
    hooked.Reset();
    hooked.VideoCodec = "mpeg4";
    hooked.AudioCodec = "libfaac";
    hooked.CustomHook = true;
    mf::TOutputOptions plain = hooked;
    plain.CustomHook = false;
    const std::string stuckOutput = Output("component-stuck.mp4");
    const std::string nextOutput = Output("component-after-stuck.mp4");
    ASSERT_EQ(Register(stuckOutput, &hooked), 0);
    ASSERT_EQ(Register(nextOutput, &plain), 1);
    Converter.Tasks.Items(0)->StallLimitMs = c.StallLimitMs;
    Converter.RunTasks(1);
    if (c.Halt) {
      while (stuck->Waiting.load() == 0) std::this_thread::sleep_for(5ms);
      Converter.HaltAllTasks();
    }
    ASSERT_TRUE(WaitForEnds(3, 60s)) << "both tasks and the all-ended notice";
    std::vector<TEnd> ends;
    {
      std::lock_guard<std::mutex> lock(EventsLock);
      ends = Ends;
    }
    const auto endOf = [&ends](int index) {
      return std::find_if(ends.begin(), ends.end(), [index](const TEnd& end) { return end.Index == index; });
    };
    EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](const TEnd& end) { return end.Index == 0; }), 1)
        << "one end report";
    ASSERT_NE(endOf(0), ends.end());
    ASSERT_NE(endOf(1), ends.end());
    EXPECT_FALSE(endOf(0)->Finished);
    if (c.Halt) {
      EXPECT_FALSE(endOf(0)->Exception) << "a stop, not a failure: " << endOf(0)->Message;
    } else {
      EXPECT_TRUE(endOf(0)->Exception);
      EXPECT_NE(endOf(0)->Message.find("The picture hook stopped responding"), std::string::npos) << endOf(0)->Message;
      EXPECT_TRUE(endOf(1)->Finished) << "the next task ran";
      EXPECT_FALSE(endOf(1)->Exception) << endOf(1)->Message;
      EXPECT_TRUE(fs::exists(nextOutput));
    }
    EXPECT_EQ(stuck->Waiting.load(), 1) << "its thread is still inside the call";
    EXPECT_FALSE(fs::exists(stuckOutput));
    EXPECT_TRUE(PartFilesBeside(stuckOutput).empty());
    Converter.DropAllTasks();
  }
}

// A line of a text file beside the source, drawn into the pictures of a two-pass H.264
// output: the file opens as input 1 with the source, the second pass draws it, and the first,
// which opens the source alone, measures the pictures without it.
TEST_F(MediaConverterTest, SubtitlesOfAFileBesideTheSourceAreDrawnInTwoPasses) {
  const std::string source = mftest::MakeMedia(
      "component-dark-4s.mkv", "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=4 -c:v mpeg4 -q:v 2");
  const std::string subtitles =
      mftest::MakeTextFile("component-line.srt", "1\n00:00:00,500 --> 00:00:02,000\nDRAWN IN TWO PASSES\n");
  const std::string output = Output("component-burnt.mp4");
  mf::TInputOptions input;
  input.Reset();
  input.SubtitleFiles = {subtitles};
  mf::TOutputOptions options;
  options.Reset();
  options.VideoCodec = "libx264";
  options.VideoBitrate = 200000;
  options.ExtOptions = "twopass=1";
  options.Streams = {{0, 0, mf::TPickUse::Encode, "", ""}};
  options.BurnSubtitles = {1, 0};
  const int index = Converter.RegisterTask(source, &input);
  ASSERT_GE(index, 0) << Converter.LastError;
  ASSERT_TRUE(Converter.AssignTaskOutput(index, output, &options)) << Converter.LastError;
  Converter.RunTasks(1);
  // The task's own end comes first, then the component's end of all its tasks: waiting for
  // both leaves the list alone while it is read.
  ASSERT_TRUE(WaitForEnds(2));
  ASSERT_EQ(Ends.front().Index, index);
  ASSERT_FALSE(Ends.front().Exception) << Ends.front().Message;
  const mftest::TBrightArea shown = mftest::BrightPixelsAt(output, 1.0, 320, 240);
  ASSERT_TRUE(shown.Decoded);
  EXPECT_GT(shown.Count, 100);
  EXPECT_GE(shown.Top, 120) << "in the lower half";
  EXPECT_EQ(mftest::BrightPixelsAt(output, 3.0, 320, 240).Count, 0);
  EXPECT_EQ(mftest::Probe(output).CountOf("subtitle"), 0);
}

// The start and the end of the task's records reach both passes of a two-pass output: they take
// the same pictures, from the first of the part on, and the progress counts the part's length,
// which the source's end cuts short here (from 7 s of a 10 s source, 5 s asked).
TEST_F(MediaConverterTest, BothPassesConvertThePartTheRecordsAsk) {
  const std::string output = Output("component-part.mp4");
  mf::TInputOptions input;
  input.Reset();
  input.StartTime = 7000;
  mf::TOutputOptions options;
  options.Reset();
  options.VideoCodec = "libx264";
  options.VideoBitrate = 200000;
  options.ExtOptions = "twopass=1";
  options.AudioCodec = "aac";
  options.RecordingTime = 5000;
  const int index = Converter.RegisterTask(mftest::NumberedPicturesMkv(), &input);
  ASSERT_GE(index, 0) << Converter.LastError;
  ASSERT_TRUE(Converter.AssignTaskOutput(index, output, &options)) << Converter.LastError;
  Converter.RunTasks(1);
  ASSERT_TRUE(WaitForEnds(2));
  ASSERT_EQ(Ends.front().Index, index);
  ASSERT_FALSE(Ends.front().Exception) << Ends.front().Message;
  const mf::TFFmpeg& task = *Converter.Tasks.Items(index);
  ASSERT_FALSE(task.PicturesEncoded.empty());
  EXPECT_EQ(task.PicturesEncoded[0], 75);
  EXPECT_EQ(task.FirstPassPictures, task.PicturesEncoded) << "the first pass measured the same pictures";
  // The pictures of the source from 7.0 s: the first is picture 175, 21 ms after it.
  EXPECT_EQ(mftest::FirstPictureNumber(output), 175);
  EXPECT_NEAR(mftest::Probe(output).Duration(), 3.0, 0.05);
  std::lock_guard<std::mutex> lock(EventsLock);
  ASSERT_FALSE(Progress.empty());
  for (const auto& [reporter, doneMs, totalMs] : Progress) EXPECT_EQ(totalMs, 3021);
}

// What cannot be drawn refuses the output when it is assigned, in the engine's words.
TEST_F(MediaConverterTest, SubtitlesThatCannotBeDrawnRefuseTheOutputWhenItIsAssigned) {
  const struct {
    const char* Name;
    std::string VideoCodec;
    mf::TBurnSource Burn;
    std::string Expected;
  } cases[] = {
      {"a video stream", "mpeg4", {0, 0}, "Stream #0.0 is not a subtitle stream (it holds video)"},
      {"copied video", "copy", {1, 0}, "Subtitles cannot be drawn into output stream #0.0: its video is copied"},
  };
  const std::string subtitles =
      mftest::MakeTextFile("component-line.srt", "1\n00:00:00,500 --> 00:00:02,000\nDRAWN IN TWO PASSES\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TInputOptions input;
    input.Reset();
    input.SubtitleFiles = {subtitles};
    mf::TOutputOptions options;
    options.Reset();
    options.VideoCodec = c.VideoCodec;
    options.DisableAudio = true;
    options.BurnSubtitles = c.Burn;
    const int index = Converter.RegisterTask(Clip(), &input);
    ASSERT_GE(index, 0) << Converter.LastError;
    EXPECT_FALSE(Converter.AssignTaskOutput(index, Output("component-refused.mkv"), &options));
    EXPECT_EQ(Converter.LastError.rfind(c.Expected, 0), 0u) << Converter.LastError;
    Converter.DropTask(index);
  }
}

}  // namespace
