#include "component/MediaConverter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

#include "binding/CodecLibraries.h"
#include "component/FFmpegTask.h"
#include "component/LogRouting.h"
#include "component/TaskOptionApply.h"
#include "component/TaskPasses.h"

namespace mf {

namespace {

// A task's buffers are allocated on its own thread, in the allocator's arena of that thread,
// and stay resident there once freed; with a new thread for every task a long run kept more
// and more of them (10,000 small files: 40 MiB at the start, 150 at the end). Handing the free
// memory back costs a few milliseconds, so a run does it at most once a second.
void ReturnFreedMemory() {
  static std::atomic<int64_t> lastMs{0};
  const int64_t nowMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  int64_t last = lastMs.load();
  if (nowMs - last < 1000 || !lastMs.compare_exchange_strong(last, nowMs)) return;
  ::malloc_trim(0);
}

// Holds a component's Lock for the scope; on leaving, the log lines other threads queued
// while it was held go out. Not for an end report: after one the component may go as soon as
// Lock is let go.
class TEventScope {
 public:
  explicit TEventScope(TCustomMediaConverter& component) : Component(component), Guard(component.Lock) {}
  ~TEventScope() {
    Guard.unlock();
    // A log handler that raises has nobody to tell here, as in the library's log callback.
    try {
      Component.DeliverQueuedLogLines(false);
    } catch (...) {
    }
  }
  TEventScope(const TEventScope&) = delete;
  TEventScope& operator=(const TEventScope&) = delete;

 private:
  TCustomMediaConverter& Component;
  std::unique_lock<std::recursive_mutex> Guard;
};

}  // namespace

// Trimming hands back whole free pages only, and with an arena per thread the pages of a
// finished task's thread kept enough blocks in use to stay: 10,000 small files made a run
// grow from 43 MiB to 64 MiB (to 125 MiB after 30,000), with two arenas as with sixteen. With
// one arena it stays at 44 MiB; conversions with the codecs' own threads (H.264, HEVC, VP9 and
// AV1 at 720p) take the same time within 1.5%. A user's own MALLOC_ARENA_MAX wins.
void ShareOneAllocatorArena() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!std::getenv("MALLOC_ARENA_MAX")) ::mallopt(M_ARENA_MAX, 1);
  });
}

TCustomMediaConverter::TCustomMediaConverter() {
  ShareOneAllocatorArena();
  JoinLogRouting(this);
}

TCustomMediaConverter::~TCustomMediaConverter() {
  ShutDown();
  // Out of the routing: no log line reaches a component that is going.
  LeaveLogRouting(this);
}

void TCustomMediaConverter::ShutDown() {
  {
    std::lock_guard<std::recursive_mutex> lock(Lock);
    OnBeforeHook = nullptr;
    OnCustomHook = nullptr;
    OnLog = nullptr;
    OnProgress = nullptr;
    OnTerminate = nullptr;
    PendingStarts = 0;
    for (int i = 0; i < Tasks.Count(); ++i) Tasks.Items(i)->Halt();
  }
  // Every task's thread ends (and reports into this still whole component) before anything
  // goes; the wait happens outside the lock the reports need.
  Tasks.Clear();
}

bool TCustomMediaConverter::LoadCodecLibraries(const std::string& libraryFolder, bool useVersionedNames) {
  if (!BindCodecLibraries(libraryFolder, useVersionedNames)) {
    LastError = CodecLibraryError();
    return false;
  }
  ff::av_log_set_callback(LogCallback);
  SetLogLevel(FLogLevel);
  return true;
}

void TCustomMediaConverter::SetLogLevel(TLogLevel level) {
  FLogLevel = level;
  if (!CodecLibrariesBound()) return;
  ff::av_log_set_level(AvLevelFromLibrary(EngineLogLevel(level)));
  LibraryLogLevel = LibraryLevelFromAv(ff::av_log_get_level());
}

int TCustomMediaConverter::RegisterTask(const std::string& fileName, TInputOptions* options) {
  if (!CodecLibrariesBound()) {
    LastError = "The codec libraries are not loaded";
    LastFailure = TFailureCode::MissingLibrary;
    return -1;
  }
  try {
    auto task = std::make_unique<TFFmpeg>();
    task->ResetOptions();
    task->SetVerbosity(static_cast<int>(FLogLevel) - 1);
    if (options) {
      if (options->FileName.empty()) options->FileName = fileName;
      task->InputOptions = *options;
      ApplyInputOptions(*task, task->InputOptions);
    } else {
      task->InputOptions.Reset();
    }
    if (!task->OpenInputFile(fileName)) {
      LastError = task->ErrorMessage;
      LastFailure = KnownOr(task->ErrorCode, TFailureCode::Internal);
      return -1;
    }
    for (const std::string& subtitles : task->InputOptions.SubtitleFiles)
      if (!task->OpenInputFile(subtitles)) {
        LastError = "The subtitle file '" + subtitles + "' cannot be read: " + task->ErrorMessage;
        LastFailure = KnownOr(task->ErrorCode, TFailureCode::Internal);
        return -1;
      }
    task->LogHandler = [this](TCustomFFmpeg* sender, int level, const std::string& text) {
      DoLog(sender, level, text);
    };
    task->ProgressHandler = [this](TCustomFFmpeg* sender, int frameNumber, int fps, int64_t currentDurationMs,
                                   float quality, float bitRate, int64_t currentSize, int64_t totalOutputDurationMs) {
      DoProgress(sender, frameNumber, fps, currentDurationMs, quality, bitRate, currentSize, totalOutputDurationMs);
    };
    task->TerminateHandler = [this](TCustomFFmpeg* sender) { DoTerminate(sender); };
    return Tasks.Add(std::move(task));
  } catch (const std::exception& e) {
    LastError = e.what();
    LastFailure = FailureCodeOf(e);
    return -1;
  }
}

bool TCustomMediaConverter::AssignTaskOutput(int index, const std::string& fileName, TOutputOptions* options) {
  TFFmpeg* task = Tasks.Items(index);
  if (!task) {
    LastError = "Invalid task index";
    LastFailure = TFailureCode::Internal;
    return false;
  }
  try {
    if (options) {
      if (options->FileName.empty()) options->FileName = fileName;
      task->OutputOptions = *options;
      ApplyOutputOptions(
          *task, task->OutputOptions,
          [this](TCustomFFmpeg* sender, THookBitmap& bitmap, int frameNumber, int64_t pts, bool& update, bool& stop) {
            DoCustomHook(sender, bitmap, frameNumber, pts, update, stop);
          },
          [this](TCustomFFmpeg* sender, int64_t pts, THookAction& action) { DoBeforeHook(sender, pts, action); });
    } else {
      task->OutputOptions.Reset();
    }
    // The first pass measures pictures; a source without any is converted in one pass, its
    // sound as the job asks.
    if (task->TwoPass) {
      bool hasVideo = false, hasAudio = false, hasSubtitle = false;
      task->CheckAudioVideoSubInputs(hasVideo, hasAudio, hasSubtitle);
      if (!hasVideo) task->TwoPass = 0;
    }
    LastFailure = TFailureCode::OutputFailed;
    if (task->TwoPass && !PrepareSecondPass(*task, fileName, LastError)) return false;
    if (!task->OpenOutputFile(fileName)) {
      LastError = task->ErrorMessage;
      LastFailure = KnownOr(task->ErrorCode, TFailureCode::Internal);
      return false;
    }
    // Subtitles that cannot be drawn into this output's pictures refuse the file now, not when
    // its turn to run comes.
    if (const std::string refusal = task->SubtitleBurnRefusal(); !refusal.empty()) {
      LastError = refusal;
      LastFailure = TFailureCode::RequestRefused;
      return false;
    }
    LastFailure = TFailureCode::OutputFailed;
    if (task->TwoPass && !AttachFirstPass(*task, LastError)) return false;
    LastFailure = TFailureCode::None;
    return true;
  } catch (const std::exception& e) {
    LastError = e.what();
    LastFailure = FailureCodeOf(e);
    return false;
  }
}

void TCustomMediaConverter::RunTasks(int n) {
  ClearPendingLines();
  int firstIndex = -1;
  {
    // The scheduling state changes only under Lock: a task that fails at once ends on its
    // own thread, and its end report (under Lock) starts the next one while this loop may
    // still be starting the first ones.
    TEventScope scope(*this);
    NextTaskIndex = 0;
    TerminatedCount = 0;
    ParallelCount = n;
    PendingStarts = Tasks.Count();
    if (n > 0 || RunOnMainThreadLater) {
      for (int left = n; PendingStarts > 0;) {
        StartNextTask();
        if (--left <= 0) break;
      }
      return;
    }
    firstIndex = TakeNextStart();
  }
  // No host loop to come back through: the tasks run one after another on this thread, each
  // started from the previous one's end report. The first runs outside Lock, which the log
  // routing of other components' tasks takes.
  if (firstIndex >= 0) StartTask(firstIndex);
}

int TCustomMediaConverter::TakeNextStart() {
  if (PendingStarts <= 0) return -1;
  --PendingStarts;
  return NextTaskIndex++;
}

void TCustomMediaConverter::StartNextTask() {
  const int index = TakeNextStart();
  if (index < 0) return;
  if (ParallelCount > 0) {
    StartTask(index);
  } else if (RunOnMainThreadLater) {
    RunOnMainThreadLater(100, [this, index] { StartTask(index); });
  } else {
    StartTask(index);
  }
}

void TCustomMediaConverter::StartTask(int index) {
  TFFmpeg* task = Tasks.Items(index);
  if (!task) return;
  task->ReportInterval = static_cast<int64_t>(FProgressInterval) * 1000;
  task->SetVerbosity(static_cast<int>(FLogLevel) - 1);
  bool onThread;
  {
    TEventScope scope(*this);
    onThread = ParallelCount > 0;
  }
  if (!onThread) {
    task->ThreadId = CurrentThreadId();
    task->Start(false, ThreadPriority);
    return;
  }
  TFFmpegThread* thread = task->Start(true, ThreadPriority);
  if (thread) {
    task->ThreadId = thread->ThreadId();
    thread->Resume();
  } else {
    task->ThreadId = 0;
  }
}

// Every engine that reports to the component is one of its tasks.
TFFmpeg* TCustomMediaConverter::TaskOf(TCustomFFmpeg* sender) const { return static_cast<TFFmpeg*>(sender); }

void TCustomMediaConverter::DoBeforeHook(TCustomFFmpeg* sender, int64_t pts, THookAction& action) {
  if (OnBeforeHook) OnBeforeHook(TaskOf(sender)->Index, pts, action);
}

void TCustomMediaConverter::DoCustomHook(TCustomFFmpeg* sender, THookBitmap& bitmap, int frameNumber, int64_t pts,
                                         bool& update, bool& stopHook) {
  if (OnCustomHook) OnCustomHook(TaskOf(sender)->Index, bitmap, frameNumber, pts, update, stopHook);
}

void TCustomMediaConverter::DoLog(TCustomFFmpeg* sender, int level, const std::string& text) {
  DoLogAt(sender ? TaskOf(sender)->Index : -1, level, text);
}

void TCustomMediaConverter::DoLogAt(int index, int level, const std::string& text) {
  QueueLogLine({index, level, text});
  DeliverQueuedLogLines(true);
}

void TCustomMediaConverter::DeliverQueuedLogLines(bool waitForLock) {
  for (bool wait = waitForLock;; wait = false) {
    {
      std::unique_lock<std::recursive_mutex> lock(Lock, std::defer_lock);
      if (wait)
        lock.lock();
      else if (!lock.try_lock())
        return;
      DeliverHeldLogLines();
    }
    // A line queued after the last look, while Lock was still held here, found it busy and was
    // left to this thread.
    if (LogInbox.Empty()) return;
  }
}

void TCustomMediaConverter::DoProgress(TCustomFFmpeg* sender, int frameNumber, int fps, int64_t currentDurationMs,
                                       float quality, float bitRate, int64_t currentSize,
                                       int64_t totalOutputDurationMs) {
  TEventScope scope(*this);
  if (OnProgress)
    OnProgress(TaskOf(sender)->Index, frameNumber, fps, currentDurationMs, quality, bitRate, currentSize,
               totalOutputDurationMs);
}

void TCustomMediaConverter::DeliverHeldLogLines() {
  for (TQueuedLogLine line; LogInbox.Take(line);)
    if (OnLog) OnLog(line.Index, ComponentLogLevel(line.Level), line.Text);
}

void TCustomMediaConverter::DoTerminate(TCustomFFmpeg* sender) {
  std::lock_guard<std::recursive_mutex> lock(Lock);
  // The message is the failure's reason, after a success the warning (empty when none), after
  // a stop what was kept.
  const std::string& message = sender->ExceptionRaised    ? sender->ExceptionMessage
                               : sender->FinishedNormally ? sender->WarningMessage
                                                          : sender->StopOutcome;
  if (OnTerminate) OnTerminate(TaskOf(sender)->Index, sender->FinishedNormally, sender->ExceptionRaised, message);
  ++TerminatedCount;
  if (PendingStarts > 0) {
    StartNextTask();
  } else if (Tasks.Count() <= TerminatedCount) {
    // The all-ended notice; its handler may drop every task, this one included.
    if (OnTerminate) OnTerminate(-1, true, false, "");
    ClearPendingLines();
  }
  // Other threads' lines go out before Lock is let go, never after: once this report is over
  // the host may drop the task and free this component.
  DeliverHeldLogLines();
}

void TCustomMediaConverter::DropTask(int index) {
  if (!Tasks.Items(index)) return;
  Tasks.Delete(index);
  ReturnFreedMemory();
}

void TCustomMediaConverter::DropAllTasks() {
  // Not under Lock: freeing a task waits for its thread, whose end report needs Lock.
  Tasks.Clear();
  ReturnFreedMemory();
  LastError.clear();
  LastFailure = TFailureCode::None;
  TEventScope scope(*this);
  ParallelCount = 0;
  PendingStarts = 0;
}

void TCustomMediaConverter::HaltAllTasks() {
  TEventScope scope(*this);
  PendingStarts = 0;
  for (int i = 0; i < Tasks.Count(); ++i) Tasks.Items(i)->Halt();
}

void TCustomMediaConverter::SuspendAllTasks() {
  TEventScope scope(*this);
  for (int i = 0; i < Tasks.Count(); ++i) Tasks.Items(i)->Pause();
}

void TCustomMediaConverter::ResumeAllTasks() {
  TEventScope scope(*this);
  for (int i = 0; i < Tasks.Count(); ++i) Tasks.Items(i)->Resume();
}

}  // namespace mf
