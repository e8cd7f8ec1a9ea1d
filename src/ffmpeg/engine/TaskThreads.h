// The threads a task runs on: its worker and the watch beside it, and the short-lived thread
// that reports the end of a task that never ran.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace mf {

enum TConvertPriority { tpIdle, tpLowest, tpLower, tpNormal };

// The calling thread's identifier as the system numbers it (what log routing compares).
unsigned CurrentThreadId();

// Gives the calling thread a priority: idle scheduling, or a nice value of 19, 10 or none.
void ApplyThreadPriority(TConvertPriority priority);

class TCustomFFmpeg;

// How many tasks of the process were given up by their watch. Their threads may still be
// inside a library call: a program that gave one up ends without unloading what they are in
// (std::_Exit after its last words, rather than a return from main).
int GivenUpTasks();

// Created suspended: the thread exists (so its identifier is known) but runs its body only
// after Resume. The body runs the engine's Run. Joined by its owner, the engine.
//
// A watch thread beside it gives the engine up (TCustomFFmpeg::GiveUp) when the engine shows
// no progress for its StallLimitMs, or for StopGraceMs once it was asked to stop: a thread
// inside a library call that never returns cannot be cancelled, so its task is reported ended
// and left to it, and nobody waits for that thread again.
class TFFmpegThread {
 public:
  TFFmpegThread(TCustomFFmpeg* engine, TConvertPriority priority);
  ~TFFmpegThread();
  TFFmpegThread(const TFFmpegThread&) = delete;
  TFFmpegThread& operator=(const TFFmpegThread&) = delete;

  // Starts the body on first call; later calls resume a paused engine.
  void Resume();
  unsigned ThreadId() const { return Id; }
  TConvertPriority Priority;

  // Waits for the thread to end, or lets it go when called from that very thread (a
  // handler on it may drop its own task; its last steps touch nothing of the task).
  void JoinOrRelease();
  // Waits until the body has run to its end (or never will run) or the watch gave the engine
  // up; true when given up. From the thread itself: false at once.
  bool WaitForEndOrGiveUp();

  // How long a stopped task may go without progress before it is given up.
  static constexpr int64_t StopGraceMs = 5000;

 private:
  // What the body shares with the watch and the owner; the body keeps it beyond this object,
  // which its own end report may free.
  struct TState {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Started = false;
    bool Cancelled = false;
    bool Finished = false;  // the body has returned from Run
    bool Closing = false;   // this object goes: the watch ends
  };
  void Watch();

  TCustomFFmpeg* Engine;
  std::shared_ptr<TState> State = std::make_shared<TState>();
  std::thread Thread;
  std::thread Watcher;
  unsigned Id = 0;
};

// Reports the termination of an engine from a thread of its own at idle priority.
class TDoTerminateThread {
 public:
  explicit TDoTerminateThread(TCustomFFmpeg* engine);
  ~TDoTerminateThread() { JoinOrRelease(); }
  void JoinOrRelease();

 private:
  std::thread Thread;
};

}  // namespace mf
