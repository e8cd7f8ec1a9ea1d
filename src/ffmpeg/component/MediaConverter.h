// The object through which the application drives conversions: the task list, the threads
// the tasks run on, the five events, the process-wide log routing, and the media probe.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "component/AVProbe.h"
#include "component/LogRouting.h"
#include "component/TaskList.h"
#include "component/TaskOptions.h"
#include "engine/EngineEvents.h"
#include "engine/TaskThreads.h"

namespace mf {

using TBeforeHookEvent = std::function<void(int index, int64_t pts, THookAction& action)>;
using TCustomHookEvent =
    std::function<void(int index, THookBitmap& bitmap, int frameNumber, int64_t pts, bool& update, bool& stopHook)>;
// Must not raise: a line may reach it from inside the library's log callback, or after
// another event of the component.
using TLogEvent = std::function<void(int index, TLogLevel level, const std::string& message)>;
using TProgressEvent = std::function<void(int index, int frameNumber, int fps, int64_t currentDurationMs, float quality,
                                          float bitRate, int64_t currentSize, int64_t totalOutputDurationMs)>;
// message: the failure's reason when exception is true; after a finished run a warning about the
// result, or empty; after a stop what was kept ("stopped at 0:00:05, kept as '...'", "...,
// nothing was kept"), empty for a task halted before it ran.
using TTerminateEvent = std::function<void(int index, bool finished, bool exception, const std::string& message)>;

// One allocator arena for the whole process, so that long runs of tasks, each on a thread of
// its own, do not keep more and more memory. Every component asks for it; a program that
// starts threads of its own before its first component calls it first thing.
void ShareOneAllocatorArena();

class TCustomMediaConverter {
 public:
  TCustomMediaConverter();
  // Halts every task and waits for their threads before anything goes.
  virtual ~TCustomMediaConverter();
  // Detaches the events, halts every task and waits for their threads. A class derived from
  // this one calls it first in its own destructor: the tasks' threads call the virtual
  // dispatch operations, which must not meet a half-destroyed object.
  void ShutDown();
  TCustomMediaConverter(const TCustomMediaConverter&) = delete;
  TCustomMediaConverter& operator=(const TCustomMediaConverter&) = delete;

  bool LoadCodecLibraries(const std::string& libraryFolder, bool useVersionedNames);
  // The task's index, or -1 with LastError set. options may be null.
  int RegisterTask(const std::string& fileName, TInputOptions* options);
  bool AssignTaskOutput(int index, const std::string& fileName, TOutputOptions* options);
  // n > 0: n tasks at a time on worker threads; n <= 0: one after another on the main thread,
  // each started 100 ms after the previous one ended, through RunOnMainThreadLater.
  void RunTasks(int n);
  void DropTask(int index);
  void DropAllTasks();
  void HaltAllTasks();
  void SuspendAllTasks();
  void ResumeAllTasks();

  TLogLevel LogLevel() const { return FLogLevel; }
  void SetLogLevel(TLogLevel level);
  int ProgressInterval() const { return FProgressInterval; }
  void SetProgressInterval(int ms) { FProgressInterval = ms <= 100 ? 100 : ms; }
  TConvertPriority ThreadPriority = tpNormal;
  static constexpr const char* Version = "2.0b";
  std::string About;

  TBeforeHookEvent OnBeforeHook;
  TCustomHookEvent OnCustomHook;
  TLogEvent OnLog;
  TProgressEvent OnProgress;
  TTerminateEvent OnTerminate;

  // How the host runs work on its main thread after a delay (Qt: QTimer::singleShot).
  std::function<void(int delayMs, std::function<void()> work)> RunOnMainThreadLater;

  std::string LastError;
  TFailureCode LastFailure = TFailureCode::None;  // what kind of failure LastError is
  TFFmpegList Tasks;
  TAVProbe Probe;
  // Held while OnLog, OnProgress and OnTerminate run and during halt, suspend and resume. A
  // library log line of another thread that finds it held is delivered when the event holding
  // it ends; one that comes while the host holds it, at the component's next event.
  std::recursive_mutex Lock;

  // Dispatch of the engines' callbacks (level a TEngineLogLevel).
  virtual void DoBeforeHook(TCustomFFmpeg* sender, int64_t pts, THookAction& action);
  virtual void DoCustomHook(TCustomFFmpeg* sender, THookBitmap& bitmap, int frameNumber, int64_t pts, bool& update,
                            bool& stopHook);
  virtual void DoLog(TCustomFFmpeg* sender, int level, const std::string& text);
  // The same for a task known by its index (-1: none); waits for Lock.
  void DoLogAt(int index, int level, const std::string& text);
  // The log routing's way in: a line joins the queue of this component's lines, and the queue
  // goes to OnLog under Lock, in order. waitForLock: wait for Lock (a line of one of this
  // component's tasks); otherwise deliver only when Lock is free at once, and leave the lines
  // to the holder, which delivers them when its event ends.
  void QueueLogLine(TQueuedLogLine line) { LogInbox.Put(std::move(line)); }
  void DeliverQueuedLogLines(bool waitForLock);
  virtual void DoProgress(TCustomFFmpeg* sender, int frameNumber, int fps, int64_t currentDurationMs, float quality,
                          float bitRate, int64_t currentSize, int64_t totalOutputDurationMs);
  virtual void DoTerminate(TCustomFFmpeg* sender);

  // The scheduling state of RunTasks; read and written only under Lock.
  int ParallelCount = 0;
  int NextTaskIndex = -1;
  int PendingStarts = 0;
  int TerminatedCount = 0;

 private:
  // Under Lock: the index of the next task to start, or -1 when none is pending.
  int TakeNextStart();
  void StartNextTask();
  void StartTask(int index);
  TFFmpeg* TaskOf(TCustomFFmpeg* sender) const;
  // Under Lock: the queued log lines to OnLog, oldest first.
  void DeliverHeldLogLines();

  TLogInbox LogInbox;
  TLogLevel FLogLevel = llInfo;
  int FProgressInterval = 500;
};

class TMediaConverter : public TCustomMediaConverter {
 public:
  ~TMediaConverter() override { ShutDown(); }
};

}  // namespace mf
