#include "engine/TaskThreads.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/FFmpeg.h"

namespace mf {

unsigned CurrentThreadId() { return static_cast<unsigned>(syscall(SYS_gettid)); }

void ApplyThreadPriority(TConvertPriority priority) {
  switch (priority) {
    case tpIdle: {
      sched_param param{};
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
      break;
    }
    case tpLowest: setpriority(PRIO_PROCESS, CurrentThreadId(), 19); break;
    case tpLower: setpriority(PRIO_PROCESS, CurrentThreadId(), 10); break;
    case tpNormal: break;
  }
}

TFFmpegThread::TFFmpegThread(TCustomFFmpeg* engine, TConvertPriority priority) : Priority(priority), Engine(engine) {
  std::promise<unsigned> id;
  auto idReady = id.get_future();
  Thread = std::thread([this, &id, state = State] {
    id.set_value(CurrentThreadId());
    {
      std::unique_lock<std::mutex> lock(state->Lock);
      state->Changed.wait(lock, [&state] { return state->Started || state->Cancelled; });
      if (state->Cancelled) return;
    }
    ApplyThreadPriority(Priority);
    TCustomFFmpeg* engine = Engine;
    // Nothing of this object is touched after Run: its end report may free the task. The
    // shared state is the body's own.
    engine->Run();
    {
      std::lock_guard<std::mutex> lock(state->Lock);
      state->Finished = true;
    }
    state->Changed.notify_all();
  });
  Id = idReady.get();
  Watcher = std::thread([this] { Watch(); });
}

TFFmpegThread::~TFFmpegThread() {
  {
    std::lock_guard<std::mutex> lock(State->Lock);
    if (!State->Started) State->Cancelled = true;
    State->Closing = true;
  }
  State->Changed.notify_all();
  JoinOrRelease();
  // The watch holds no lock its owner's end report takes, and returns once Closing is seen.
  if (Watcher.joinable()) {
    if (Watcher.get_id() == std::this_thread::get_id())
      Watcher.detach();
    else
      Watcher.join();
  }
}

void TFFmpegThread::Watch() {
  std::unique_lock<std::mutex> lock(State->Lock);
  for (;;) {
    // Often enough for the short limits of tests; a check is a few loads.
    State->Changed.wait_for(lock, std::chrono::milliseconds(100));
    if (State->Closing || State->Finished || State->Cancelled) return;
    if (!State->Started) continue;
    const bool stopping = Engine->StopRequested.load();
    if (!stopping && Engine->Paused()) continue;
    const int64_t limit = stopping ? StopGraceMs : Engine->StallLimitMs.load();
    if (limit <= 0 || Engine->MsSinceProgress() < limit) continue;
    // Outside the lock: giving up reports the end, and the report's handler may free this
    // object's owner's neighbours or start the next task.
    lock.unlock();
    const bool gaveUp = Engine->GiveUp();
    lock.lock();
    if (gaveUp) {
      State->Changed.notify_all();
      return;
    }
  }
}

bool TFFmpegThread::WaitForEndOrGiveUp() {
  if (Thread.get_id() == std::this_thread::get_id()) return false;
  std::unique_lock<std::mutex> lock(State->Lock);
  // The give-up is the engine's and comes without a notice of this lock when its report frees
  // the task: the wait looks again now and then.
  for (;;) {
    if (!State->Started || State->Cancelled || State->Finished) return false;
    if (Engine->GivenUp()) return true;
    State->Changed.wait_for(lock, std::chrono::milliseconds(100));
  }
}

void TFFmpegThread::Resume() {
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(State->Lock);
    if (!State->Started && !State->Cancelled) State->Started = first = true;
  }
  if (first)
    State->Changed.notify_all();
  else
    Engine->Resume();
}

// Waits for thread to end, or lets it go when called from that very thread (a handler on it
// may free its own task; its last steps touch nothing of the task).
static void JoinOrReleaseThread(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

void TFFmpegThread::JoinOrRelease() { JoinOrReleaseThread(Thread); }

TDoTerminateThread::TDoTerminateThread(TCustomFFmpeg* engine) {
  Thread = std::thread([engine] {
    ApplyThreadPriority(tpIdle);
    engine->DoTerminate();
  });
}

void TDoTerminateThread::JoinOrRelease() { JoinOrReleaseThread(Thread); }

}  // namespace mf
