// One batch of files converted a few at a time, for both front ends: each file prepared just
// before its turn in a free slot and dropped once it ended, the next started as soon as a slot
// is free, and what happens reported as events. Plain C++: the window and the command line
// drive it the same way and differ only in how they show the events.
//
// Ownership. The front end owns the slots' components and keeps them alive while the runner
// exists; the runner installs its own handlers on them (OnProgress, OnTerminate, OnLog) for
// the batch and owns nothing else of theirs.
//
// Threads and locks. The runner has a thread of its own: it prepares files, starts them,
// drops ended tasks (which joins their threads) and raises Started, Ended and Finished, never
// holding Lock while it calls a component or an event. Progress is raised on a task's thread
// while that task's component holds its Lock: the handler copies and returns. Task threads
// take their component's Lock, then this runner's Lock, for a few assignments only; the
// runner's thread takes this Lock alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "binding/FailureCode.h"
#include "component/MediaConverter.h"
#include "engine/LoudnessMeter.h"
#include "profiles/FileJob.h"

namespace mf {

enum class TFileOutcome { Done, Failed, Stopped, NotStarted };

// How one file of the batch ended.
struct TFileEnd {
  TFileOutcome Outcome = TFileOutcome::NotStarted;
  // Done: a warning about the result, or empty. Failed: the reason. Stopped: what was kept.
  std::string Message;
  std::string Output;        // the output's name, once planned
  std::string LibraryError;  // the codec library's last error line while it converted, if any
  // Failed and Stopped: what kind of end it is, for scripts (FailureCode.h). Failed: the
  // engine's or the libraries' own text when Message says it in plainer words, else empty.
  TFailureCode Code = TFailureCode::None;
  std::string Details;
  bool PreparationRaised = false;  // the profile's job could not be assembled at all
  // Stopped: the file kept of the part converted (empty when nothing was), and where it ends
  // in the output's time (-1 when the conversion never got to its output).
  std::string KeptFile;
  int64_t StoppedAtMs = -1;
  // Done: the source's pictures, or its sound, went into the output as they were, not encoded.
  bool VideoCopied = false;
  bool AudioCopied = false;
  // Done: where the part was asked to start and where the output really starts in the source
  // (the key frame before, when the pictures were copied).
  int64_t AskedStartUs = 0;
  int64_t CutStartUs = 0;
  // Done: the sound's loudness as measured before the conversion (when a loudness target or
  // tags were asked), and, with a target, the gain applied and whether the true-peak ceiling
  // held it below the target.
  bool LoudnessMeasured = false;
  TLoudness Loudness;
  bool LoudnessEvened = false;
  double LoudnessGainDb = 0;
  bool LoudnessPeakLimited = false;
};

// What a done file's result says besides a warning: what of the source it took as it was
// ("video copied", "audio copied", "video and audio copied") and where copied pictures made it
// start ("cut at 0:00:58.4, the keyframe before 1:00"), joined by "; "; empty when there is
// nothing to say.
std::string DoneNotes(const TFileEnd& end);

struct TFileProgress {
  int FrameNumber = -1;  // -1: no pictures are counted
  int Fps = 0;
  int64_t DoneMs = 0;    // media converted so far
  int64_t TotalMs = -1;  // the whole output's length; -1 when unknown
  int64_t SizeBytes = 0;
};

class TBatchRunner {
 public:
  // Registers file's task in converter and gives it its output: the front end's choices
  // turned into a job (PrepareFileJob). Runs on the runner's thread.
  using TPrepare = std::function<TPreparedFileJob(TCustomMediaConverter& converter, size_t file, TRunFiles& run)>;

  struct TEvents {
    std::function<void(size_t file, const std::string& output)> Started;       // the runner's thread
    std::function<void(size_t file, const TFileProgress& progress)> Progress;  // a task's thread
    std::function<void(size_t file, const TFileEnd& end)> Ended;               // the runner's thread, once per file
    std::function<void()> Finished;                                            // the runner's thread, once, last
  };

  // slots: one component per conversion at once, each with its codec libraries loaded.
  explicit TBatchRunner(std::vector<TCustomMediaConverter*> slots);
  // Stops the batch and waits for it.
  ~TBatchRunner();
  TBatchRunner(const TBatchRunner&) = delete;
  TBatchRunner& operator=(const TBatchRunner&) = delete;

  // Converts inputs in their order. run holds the batch's inputs and the outputs it planned
  // (the caller adds the inputs); it is used on the runner's thread from now on.
  void Start(std::vector<std::string> inputs, TRunFiles run, TPrepare prepare, TEvents events);
  // The files converting are halted, no other starts; each file not started ends NotStarted.
  void Stop();
  // Pauses the files converting and starts no other until Resume.
  void Suspend();
  void Resume();
  // Waits until Finished was raised (at once when the batch was never started).
  void Wait();
  // The same, for at most timeoutMs; true when the batch has finished.
  bool WaitFor(int timeoutMs);
  // Finished was raised, or the batch was never started.
  bool HasFinished() const;

 private:
  struct TSlot {
    TCustomMediaConverter* Converter = nullptr;
    // The handlers the front end had installed: OnLog is still called, all are put back at
    // the end.
    TLogEvent SavedLog;
    TProgressEvent SavedProgress;
    TTerminateEvent SavedTerminate;
    // Under Lock:
    bool Busy = false;   // a file is being prepared or converted in the slot
    size_t File = 0;     // that file
    bool Ended = false;  // its task's all-ended notice came
    TFileEnd End;
  };

  void Run();
  // Under Lock: whether the runner's thread has something to do.
  bool WorkDue() const;
  void ConnectSlot(TSlot& slot);
  void DisconnectSlots();
  // Fills the free slots with the next files.
  void StartFiles();
  void EndFile(TSlot& slot);

  std::vector<TSlot> Slots;
  std::vector<std::string> Inputs;
  TRunFiles RunFiles;
  TPrepare Prepare;
  TEvents Events;
  size_t Next = 0;
  std::thread Thread;

  mutable std::mutex Lock;
  std::condition_variable Changed;
  bool Stopping = false;        // under Lock
  bool SuspendWanted = false;   // under Lock
  bool Halted = false;          // the runner's thread only
  bool SuspendApplied = false;  // the runner's thread only
  bool Finished = false;        // under Lock
  bool Started = false;         // the front end's thread only
};

}  // namespace mf
