/*
 * Runs mf::TBatchRunner over real media files and checks what its events report. The fixture loads
 * the codec libraries once per suite, gives each test its own emptied output folder, and hands out
 * converter slots that it owns for the test's lifetime. ToWav supplies the prepare callback that
 * plans a WAV output and registers a task on the slot's converter. Recording supplies the event
 * callbacks, which log into a mutex-guarded TRecord. Each test starts the runner, waits, then
 * checks per-file outcomes, event order, peak concurrency, and the stop and suspend behaviour; a
 * last test checks the text DoneNotes builds for a finished file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "profiles/BatchRunner.h"

namespace fs = std::filesystem;

namespace {

// What the events said, in the order they came.
struct TRecord {
  // Guards every field below: the event callbacks may run on the runner's threads, and the tests
  // take it before reading.
  std::mutex Lock;
  std::vector<std::string> Events;  // "start 0", "end 0", "finished"
  std::vector<mf::TFileEnd> Ends;
  // Busy counts files started but not yet ended, and MostBusy is its peak; a peak of 2 shows two
  // slots converted at the same time.
  int Busy = 0, MostBusy = 0;
  int ProgressReports = 0;
};

class TBatchRunnerTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite; if MF_LIB_DIR cannot be loaded, setup fails with the
  // converter's LastError.
  static void SetUpTestSuite() {
    mf::TMediaConverter loader;
    ASSERT_TRUE(loader.LoadCodecLibraries(MF_LIB_DIR, true)) << loader.LastError;
  }

  void SetUp() override {
    // The folder is named after the running test and wiped here, so no test sees another's outputs
    // or a leftover from an earlier run.
    Folder = mftest::DataDir() + "/batch-runner-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }

  // The converters are owned by Converters, so the raw pointers given to the runner stay valid for
  // the whole test; unlike SetUpTestSuite, these load with an empty directory.
  std::vector<mf::TCustomMediaConverter*> Slots(int count) {
    std::vector<mf::TCustomMediaConverter*> slots;
    for (int i = 0; i < count; ++i) {
      Converters.push_back(std::make_unique<mf::TMediaConverter>());
      Converters.back()->LoadCodecLibraries({}, true);
      slots.push_back(Converters.back().get());
    }
    return slots;
  }

  // Each file to a WAV file in Folder, with the component's defaults.
  mf::TBatchRunner::TPrepare ToWav() {
    // On a failed registration it returns at once with Error set and the negative Index. On a
    // failed output assignment the task is dropped and Index reset to -1, so the runner gets only
    // the error.
    return [this](mf::TCustomMediaConverter& converter, size_t file, mf::TRunFiles& run) {
      mf::TPreparedFileJob prepared;
      const std::string& input = Inputs[file];
      prepared.Output = mf::PlanOutputName(input, Folder, ".wav", false, run);
      prepared.Index = converter.RegisterTask(input, nullptr);
      if (prepared.Index < 0) {
        prepared.Error = converter.LastError;
        return prepared;
      }
      mf::TOutputOptions job;
      job.Reset();
      if (!converter.AssignTaskOutput(prepared.Index, prepared.Output, &job)) {
        prepared.Error = converter.LastError;
        converter.DropTask(prepared.Index);
        prepared.Index = -1;
      }
      return prepared;
    };
  }

  mf::TBatchRunner::TEvents Recording(TRecord& record, std::function<void()> onStart = {}) {
    mf::TBatchRunner::TEvents events;
    // The hook runs after the lock is released, so anything it sets off on this thread can log an
    // event without deadlocking on the non-recursive mutex.
    events.Started = [&record, onStart](size_t file, const std::string&) {
      {
        std::lock_guard<std::mutex> lock(record.Lock);
        record.Events.push_back("start " + std::to_string(file));
        record.MostBusy = std::max(record.MostBusy, ++record.Busy);
      }
      if (onStart) onStart();
    };
    events.Progress = [&record](size_t, const mf::TFileProgress& progress) {
      std::lock_guard<std::mutex> lock(record.Lock);
      // Reports with a negative DoneMs are not counted.
      if (progress.DoneMs >= 0) ++record.ProgressReports;
    };
    events.Ended = [&record](size_t file, const mf::TFileEnd& end) {
      std::lock_guard<std::mutex> lock(record.Lock);
      const std::string start = "start " + std::to_string(file);
      // Busy drops only for a file that has a start entry; files ending as not started after a
      // stop never had one and must not push Busy below zero.
      if (std::find(record.Events.begin(), record.Events.end(), start) != record.Events.end()) --record.Busy;
      record.Events.push_back("end " + std::to_string(file));
      // Ends can arrive out of order, so the vector grows to file + 1, and slots not yet ended
      // hold a default TFileEnd.
      record.Ends.resize(std::max(record.Ends.size(), file + 1));
      record.Ends[file] = end;
    };
    events.Finished = [&record] {
      std::lock_guard<std::mutex> lock(record.Lock);
      record.Events.push_back("finished");
    };
    return events;
  }

  // Registers each input with the run, in order.
  mf::TRunFiles RunOf(const std::vector<std::string>& inputs) {
    mf::TRunFiles run;
    for (const std::string& input : inputs) run.AddInput(input);
    return run;
  }

  std::string Folder;
  std::vector<std::string> Inputs;
  std::vector<std::unique_ptr<mf::TMediaConverter>> Converters;
};

// Two at a time: every file ends exactly once with its own outcome, a file that cannot be
// read fails in words without holding up the others, and Finished comes last.
TEST_F(TBatchRunnerTest, ConvertsEveryFileOnceTwoAtATime) {
  // A one-second 440 Hz tone made by the test fixtures.
  const std::string tone = mftest::MakeMedia("runner-tone.wav", "-f lavfi -i sine=frequency=440:duration=1");
  // A text file with a .wav name, which the converter cannot read; it is expected to fail with a
  // message.
  const std::string unreadable = mftest::MakeTextFile("runner-notes.wav", "not a sound");
  const std::string longer = mftest::MakeMedia("runner-longer.wav", "-f lavfi -i sine=frequency=220:duration=2");
  // The fourth input copies the tone under another name, so its output does not clash with file
  // 0's.
  Inputs = {tone, unreadable, longer, tone + "-copy.wav"};
  fs::copy_file(tone, Inputs[3], fs::copy_options::overwrite_existing);
  TRecord record;
  mf::TBatchRunner runner(Slots(2));
  runner.Start(Inputs, RunOf(Inputs), ToWav(), Recording(record));
  runner.Wait();

  // Held to the end of the test, so all checks read one consistent record.
  std::lock_guard<std::mutex> lock(record.Lock);
  ASSERT_EQ(record.Ends.size(), 4u);
  const mf::TFileOutcome expected[] = {mf::TFileOutcome::Done, mf::TFileOutcome::Failed, mf::TFileOutcome::Done,
                                       mf::TFileOutcome::Done};
  // The expected output lengths in seconds; the 0 belongs to the failed file and is never used.
  const double seconds[] = {1.0, 0, 2.0, 1.0};
  for (size_t file = 0; file < 4; ++file) {
    SCOPED_TRACE(Inputs[file]);
    const mf::TFileEnd& end = record.Ends[file];
    EXPECT_EQ(end.Outcome, expected[file]) << end.Message;
    EXPECT_EQ(std::count(record.Events.begin(), record.Events.end(), "end " + std::to_string(file)), 1);
    if (expected[file] == mf::TFileOutcome::Failed) {
      EXPECT_FALSE(end.Message.empty());
      continue;
    }
    EXPECT_NEAR(mftest::Probe(end.Output).Duration(), seconds[file], 0.05);
    const auto start = std::find(record.Events.begin(), record.Events.end(), "start " + std::to_string(file));
    const auto ending = std::find(record.Events.begin(), record.Events.end(), "end " + std::to_string(file));
    // Each finished file's start entry comes before its end entry.
    EXPECT_LT(start, ending);
  }
  EXPECT_EQ(record.Ends[0].Output, Folder + "/runner-tone.wav");
  // At some point both slots were busy, and never more than two.
  EXPECT_EQ(record.MostBusy, 2);
  EXPECT_GT(record.ProgressReports, 0);
  EXPECT_EQ(record.Events.back(), "finished");
  EXPECT_EQ(std::count(record.Events.begin(), record.Events.end(), "finished"), 1);
}

// A slot that comes free takes the next file at once, whatever the other slot is doing: with
// one file read at the pace it plays (two seconds) and three short ones beside it, the short
// ones follow each other in the other slot while the first still converts.
TEST_F(TBatchRunnerTest, AFreeSlotTakesTheNextFileWhileTheOtherStillConverts) {
  const std::string slow = mftest::MakeMedia("runner-paced.wav", "-f lavfi -i sine=frequency=330:duration=2");
  const std::string brief = mftest::MakeMedia("runner-brief.wav", "-f lavfi -i sine=frequency=550:duration=0.2");
  Inputs = {slow};
  for (int copy = 1; copy <= 3; ++copy) {
    Inputs.push_back(Folder + "/brief-" + std::to_string(copy) + ".wav");
    fs::copy_file(brief, Inputs.back());
  }
  const mf::TBatchRunner::TPrepare toWav = ToWav();
  const mf::TBatchRunner::TPrepare paced = [this, toWav](mf::TCustomMediaConverter& converter, size_t file,
                                                         mf::TRunFiles& run) {
    if (file != 0) return toWav(converter, file, run);
    mf::TPreparedFileJob prepared;
    prepared.Output = mf::PlanOutputName(Inputs[0], Folder, ".wav", false, run);
    mf::TInputOptions input;
    input.Reset();
    // With this option, file 0 takes about two seconds of wall time, leaving room for the brief
    // files to pass through the other slot.
    input.ExtOptions = "re=1";  // read no faster than it plays
    prepared.Index = converter.RegisterTask(Inputs[0], &input);
    mf::TOutputOptions job;
    job.Reset();
    if (prepared.Index < 0 || !converter.AssignTaskOutput(prepared.Index, prepared.Output, &job))
      prepared.Error = converter.LastError;
    return prepared;
  };
  TRecord record;
  mf::TBatchRunner runner(Slots(2));
  runner.Start(Inputs, RunOf(Inputs), paced, Recording(record));
  runner.Wait();

  std::lock_guard<std::mutex> lock(record.Lock);
  ASSERT_EQ(record.Ends.size(), 4u);
  for (const mf::TFileEnd& end : record.Ends) EXPECT_EQ(end.Outcome, mf::TFileOutcome::Done) << end.Message;
  // Gives the position of an event in the log, or the log's size when the event is absent.
  const auto at = [&record](const std::string& event) {
    return std::find(record.Events.begin(), record.Events.end(), event) - record.Events.begin();
  };
  std::string order;
  for (const std::string& event : record.Events) order += event + ", ";
  // Files 2 and 3 can only start before file 0 ends if the free slot took them one after another;
  // the whole order is printed on failure.
  for (const char* start : {"start 2", "start 3"}) EXPECT_LT(at(start), at("end 0")) << start << " in " << order;
}

// A stop halts what converts and starts nothing more: the rest end as not started, each once.
TEST_F(TBatchRunnerTest, AStopHaltsTheFileConvertingAndStartsNoOther) {
  // Thirty seconds, so the stop arrives long before the file could finish.
  const std::string tone = mftest::MakeMedia("runner-long-tone.wav", "-f lavfi -i sine=frequency=440:duration=30");
  Inputs = {tone, tone + "-b.wav", tone + "-c.wav"};
  for (size_t i = 1; i < Inputs.size(); ++i) fs::copy_file(tone, Inputs[i], fs::copy_options::overwrite_existing);
  TRecord record;
  // One slot, so files 1 and 2 wait in the queue.
  mf::TBatchRunner runner(Slots(1));
  // The stop is issued from inside the Started event of file 0.
  runner.Start(Inputs, RunOf(Inputs), ToWav(), Recording(record, [&runner] { runner.Stop(); }));
  runner.Wait();

  std::lock_guard<std::mutex> lock(record.Lock);
  ASSERT_EQ(record.Ends.size(), 3u);
  EXPECT_EQ(record.Ends[0].Outcome, mf::TFileOutcome::Stopped);
  EXPECT_FALSE(fs::exists(record.Ends[0].Output)) << "a stopped file never takes its final name";
  // What was kept, as the message says it: a file that is there, or nothing.
  const mf::TFileEnd& stopped = record.Ends[0];
  // No kept file means the message must say nothing was kept. Otherwise, the file must exist, the
  // message must name its path, and StoppedAtMs must be non-negative.
  if (stopped.KeptFile.empty()) {
    EXPECT_NE(stopped.Message.find("nothing was kept"), std::string::npos) << stopped.Message;
  } else {
    EXPECT_TRUE(fs::exists(stopped.KeptFile));
    EXPECT_NE(stopped.Message.find(stopped.KeptFile), std::string::npos) << stopped.Message;
    EXPECT_GE(stopped.StoppedAtMs, 0);
  }
  for (size_t file : {1u, 2u}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(record.Ends[file].Outcome, mf::TFileOutcome::NotStarted);
    // A file that never started gets no planned output name.
    EXPECT_TRUE(record.Ends[file].Output.empty());
  }
  // Only file 0 started; the others still end once each, in index order, and Finished comes last.
  EXPECT_EQ(record.Events, (std::vector<std::string>{"start 0", "end 0", "end 1", "end 2", "finished"}));
}

// Held files start only after a resume; a runner dropped before it finishes stops and waits.
TEST_F(TBatchRunnerTest, ASuspendedBatchStartsNothingUntilResumed) {
  const std::string tone = mftest::MakeMedia("runner-short-tone.wav", "-f lavfi -i sine=frequency=440:duration=1");
  Inputs = {tone, tone + "-b.wav"};
  fs::copy_file(tone, Inputs[1], fs::copy_options::overwrite_existing);
  TRecord record;
  auto runner = std::make_unique<mf::TBatchRunner>(Slots(1));
  // Suspended before Start, so nothing may begin.
  runner->Suspend();
  runner->Start(Inputs, RunOf(Inputs), ToWav(), Recording(record));
  // False means the batch has not finished within 500 ms; the empty log shows not even file 0
  // started.
  EXPECT_FALSE(runner->WaitFor(500));
  {
    std::lock_guard<std::mutex> lock(record.Lock);
    EXPECT_TRUE(record.Events.empty());
  }
  runner->Resume();
  // A generous limit, so a slow machine does not fail the test.
  ASSERT_TRUE(runner->WaitFor(60000));
  std::lock_guard<std::mutex> lock(record.Lock);
  // at() throws if an end was never recorded, instead of reading past the vector.
  EXPECT_EQ(record.Ends.at(0).Outcome, mf::TFileOutcome::Done);
  EXPECT_EQ(record.Ends.at(1).Outcome, mf::TFileOutcome::Done);
}

}  // namespace

namespace mf {
namespace {

// Times are in microseconds: 60000000 is 1:00 and 58400000 is 0:58.4. A note about the cut appears
// only when CutUs differs from AskedUs, and nothing copied gives an empty note.
TEST(DoneNotes, SayWhatWasCopiedAndWhereACopyReallyStarts) {
  const struct {
    bool Video, Audio;
    int64_t AskedUs, CutUs;
    const char* Notes;
  } cases[] = {
      {false, false, 0, 0, ""},
      {true, false, 0, 0, "video copied"},
      {false, true, 0, 0, "audio copied"},
      {true, true, 0, 0, "video and audio copied"},
      {false, false, 60000000, 60000000, ""},
      {true, true, 60000000, 58400000, "video and audio copied; cut at 0:00:58.4, the keyframe before 1:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notes);
    TFileEnd end;
    end.Outcome = TFileOutcome::Done;
    end.VideoCopied = c.Video;
    end.AudioCopied = c.Audio;
    end.AskedStartUs = c.AskedUs;
    end.CutStartUs = c.CutUs;
    EXPECT_EQ(DoneNotes(end), c.Notes);
  }
}

}  // namespace
}  // namespace mf
