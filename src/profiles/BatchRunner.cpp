/*
 * Drives a batch of conversions on a thread of its own, one file per slot component. Start saves
 * each component's handlers and installs new ones. On task threads, those handlers record each
 * file's outcome, progress and library errors into the slot under Lock, and then notify Changed.
 * Run sleeps on Changed until WorkDue finds something to do. It then closes ended files, applies
 * stop and suspend requests, and fills free slots through StartFiles. Stop, Suspend and Resume
 * only set flags. When the loop ends, Run restores the saved handlers, reports the unstarted
 * files, raises Finished and sets Finished.
 */
#include "profiles/BatchRunner.h"

#include <algorithm>
#include <exception>

#include "binding/TextCase.h"
#include "component/FFmpegTask.h"
#include "profiles/LoudnessChoice.h"
#include "profiles/PartTimes.h"

namespace mf {

namespace {

// A library line without its "[component @ 0x...]" prefix.
std::string LibraryReason(const std::string& text) {
  // The text is trimmed only after the cut, which runs up to the first ']' and only when the line
  // opens with '['. So "[aac @ ...] Too many bits" gives "Too many bits", and a line with no
  // prefix is just trimmed.
  std::string reason = text;
  if (!reason.empty() && reason[0] == '[' && reason.find(']') != std::string::npos)
    reason.erase(0, reason.find(']') + 1);
  return std::string(Trim(reason));
}

}  // namespace

std::string DoneNotes(const TFileEnd& end) {
  // The copy phrase comes first. The cut note and the loudness note follow, each joined with "; "
  // only when something precedes it; if all three are empty, the result is empty.
  std::string notes = end.VideoCopied && end.AudioCopied ? "video and audio copied"
                      : end.VideoCopied                  ? "video copied"
                      : end.AudioCopied                  ? "audio copied"
                                                         : "";
  if (const std::string cut = KeyframeCutNote(end.AskedStartUs, end.CutStartUs); !cut.empty())
    notes += (notes.empty() ? "" : "; ") + cut;
  if (const std::string loudness = LoudnessNote(end.LoudnessMeasured, end.Loudness, end.LoudnessEvened,
                                                end.LoudnessGainDb, end.LoudnessPeakLimited);
      !loudness.empty())
    notes += (notes.empty() ? "" : "; ") + loudness;
  return notes;
}

// Each slot starts free, with no handlers of its own; ConnectSlot installs them only when Start is
// called.
TBatchRunner::TBatchRunner(std::vector<TCustomMediaConverter*> slots) {
  for (TCustomMediaConverter* converter : slots) {
    TSlot slot;
    slot.Converter = converter;
    Slots.push_back(std::move(slot));
  }
}

// Stop makes Run halt the running tasks and leave its loop. The join then waits until the saved
// handlers are back in place. A runner that was never started has no joinable thread.
TBatchRunner::~TBatchRunner() {
  Stop();
  if (Thread.joinable()) Thread.join();
}

void TBatchRunner::Start(std::vector<std::string> inputs, TRunFiles run, TPrepare prepare, TEvents events) {
  // A second Start is ignored, so a batch runs at most once per runner.
  if (Started) return;
  Started = true;
  Inputs = std::move(inputs);
  RunFiles = std::move(run);
  Prepare = std::move(prepare);
  Events = std::move(events);
  // The handlers go in before the thread exists, so a task started by Run never reports to the
  // front end's own handlers alone.
  for (TSlot& slot : Slots) ConnectSlot(slot);
  Thread = std::thread([this] { Run(); });
}

void TBatchRunner::Stop() {
  std::lock_guard<std::mutex> lock(Lock);
  // Only flags change here. The runner's thread halts the tasks once it wakes and WorkDue sees
  // Stopping while Halted is still false.
  Stopping = true;
  Changed.notify_all();
}

void TBatchRunner::Suspend() {
  std::lock_guard<std::mutex> lock(Lock);
  SuspendWanted = true;
  Changed.notify_all();
}

void TBatchRunner::Resume() {
  std::lock_guard<std::mutex> lock(Lock);
  SuspendWanted = false;
  Changed.notify_all();
}

void TBatchRunner::Wait() {
  if (!Started) return;
  std::unique_lock<std::mutex> lock(Lock);
  // Finished is set only as Run's very last step, after the Finished event has returned.
  Changed.wait(lock, [this] { return Finished; });
}

bool TBatchRunner::WaitFor(int timeoutMs) {
  if (!Started) return true;
  std::unique_lock<std::mutex> lock(Lock);
  // The predicate decides the result, so a batch that finishes just at the timeout still gives
  // true.
  return Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return Finished; });
}

bool TBatchRunner::HasFinished() const {
  std::lock_guard<std::mutex> lock(Lock);
  return !Started || Finished;
}

void TBatchRunner::ConnectSlot(TSlot& slot) {
  TCustomMediaConverter& converter = *slot.Converter;
  // The copies let DisconnectSlots put these handlers back. The OnLog copy is also still called on
  // every log line.
  slot.SavedLog = converter.OnLog;
  slot.SavedProgress = converter.OnProgress;
  slot.SavedTerminate = converter.OnTerminate;
  // On a task's thread, under the component's Lock: a few assignments under this Lock.
  converter.OnLog = [this, &slot](int index, TLogLevel level, const std::string& text) {
    if (slot.SavedLog) slot.SavedLog(index, level, text);
    if (index < 0 || level != llError) return;
    const std::string reason = LibraryReason(text);
    if (reason.empty()) return;
    std::lock_guard<std::mutex> lock(Lock);
    slot.End.LibraryError = reason;
  };
  // Reports that arrive while the slot holds no file are dropped. The file number is copied under
  // Lock, and the event is raised after the lock is released.
  converter.OnProgress = [this, &slot](int, int frameNumber, int fps, int64_t currentDurationMs, float, float,
                                       int64_t currentSize, int64_t totalOutputDurationMs) {
    size_t file = 0;
    {
      std::lock_guard<std::mutex> lock(Lock);
      if (!slot.Busy) return;
      file = slot.File;
    }
    if (Events.Progress)
      Events.Progress(file, {frameNumber, fps, currentDurationMs,
                             totalOutputDurationMs > 0 ? totalOutputDurationMs : -1, currentSize});
  };
  // The task is looked up before this runner's Lock is taken, so the order stays the component's
  // Lock first and this Lock second.
  converter.OnTerminate = [this, &slot](int index, bool finished, bool exception, const std::string& message) {
    // The component's Lock is held: its task list stands still. A task reports on its own
    // thread, after its run: what the run did (copied, or kept when stopped) is read there,
    // never from another thread.
    const TFFmpeg* task = index >= 0 ? slot.Converter->Tasks.Items(index) : nullptr;
    std::lock_guard<std::mutex> lock(Lock);
    // A negative index is the all-ended notice. It only marks the slot, and Run later collects it
    // through WorkDue.
    if (index < 0) {
      slot.Ended = true;
      Changed.notify_all();
      return;
    }
    // An exception outranks finished. When neither is set, the file counts as stopped.
    slot.End.Outcome = exception ? TFileOutcome::Failed : finished ? TFileOutcome::Done : TFileOutcome::Stopped;
    slot.End.Message = message;
    slot.End.Details.clear();
    slot.End.Code = finished ? TFailureCode::None : exception ? TFailureCode::Internal : TFailureCode::Stopped;
    if (exception && task != nullptr) {
      slot.End.Code = KnownOr(task->ExceptionCode, TFailureCode::Internal);
      // The task's own words become the message, and the component's text moves to Details.
      if (!task->ExceptionWords.empty()) {
        slot.End.Message = task->ExceptionWords;
        slot.End.Details = message;
      }
    }
    // The copy and loudness facts are taken only from a finished task. Otherwise they stay at the
    // values StartFiles reset them to.
    const TFFmpeg* done = finished ? task : nullptr;
    slot.End.VideoCopied = done != nullptr && done->Summary.VideoCopied;
    slot.End.AudioCopied = done != nullptr && done->Summary.AudioCopied;
    slot.End.AskedStartUs = done != nullptr ? done->Summary.AskedStartUs : 0;
    slot.End.CutStartUs = done != nullptr ? done->Summary.CutStartUs : 0;
    if (done != nullptr && done->Summary.LoudnessMeasured) {
      slot.End.LoudnessMeasured = true;
      slot.End.Loudness = done->Summary.Loudness;
      slot.End.LoudnessEvened = done->Summary.LoudnessEvened;
      slot.End.LoudnessGainDb = done->Summary.LoudnessGainDb;
      slot.End.LoudnessPeakLimited = done->Summary.LoudnessPeakLimited;
    }
    // Only a task that neither finished nor raised reports a kept file and where it stopped; for
    // any other end these are cleared, with StoppedAtMs at -1.
    const TFFmpeg* stopped = finished || exception ? nullptr : task;
    slot.End.KeptFile = stopped != nullptr ? stopped->StopKeptFile : std::string();
    slot.End.StoppedAtMs = stopped != nullptr ? stopped->StoppedAtMs : -1;
  };
}

// Runs on the runner's thread after its loop, when no slot is busy.
void TBatchRunner::DisconnectSlots() {
  for (TSlot& slot : Slots) {
    slot.Converter->OnLog = slot.SavedLog;
    slot.Converter->OnProgress = slot.SavedProgress;
    slot.Converter->OnTerminate = slot.SavedTerminate;
  }
}

// Work is due in five cases: a busy slot has ended; a stop is still to be applied; the suspend
// request differs from what was applied; files remain and a slot is free while running; or nothing
// is busy and nothing more will start. For example, with 2 slots both busy, 5 inputs, Next 2 and
// no end notice, nothing is due and the thread sleeps.
bool TBatchRunner::WorkDue() const {
  const bool anyBusy = std::any_of(Slots.begin(), Slots.end(), [](const TSlot& slot) { return slot.Busy; });
  const bool anyFree = std::any_of(Slots.begin(), Slots.end(), [](const TSlot& slot) { return !slot.Busy; });
  const bool anyEnded =
      std::any_of(Slots.begin(), Slots.end(), [](const TSlot& slot) { return slot.Busy && slot.Ended; });
  const bool filesLeft = Next < Inputs.size();
  return anyEnded || (Stopping && !Halted) || SuspendWanted != SuspendApplied ||
         (!Stopping && !SuspendWanted && filesLeft && anyFree) || (!anyBusy && (Stopping || !filesLeft));
}

void TBatchRunner::Run() {
  for (;;) {
    std::vector<TSlot*> ended;
    bool stop = false, suspend = false;
    {
      std::unique_lock<std::mutex> lock(Lock);
      // Under the lock the ended slots are only collected. EndFile then runs without the lock,
      // because dropping tasks joins threads whose reports take Lock.
      Changed.wait(lock, [this] { return WorkDue(); });
      for (TSlot& slot : Slots)
        if (slot.Busy && slot.Ended) ended.push_back(&slot);
      stop = Stopping;
      suspend = SuspendWanted;
    }
    for (TSlot* slot : ended) EndFile(*slot);
    if (stop && !Halted) {
      // Halted keeps the halt from being sent more than once, even though Stopping stays true.
      for (TSlot& slot : Slots) slot.Converter->HaltAllTasks();
      Halted = true;
    }
    if (suspend != SuspendApplied) {
      // Only a change is applied, so a repeated Suspend or Resume does nothing.
      for (TSlot& slot : Slots) suspend ? slot.Converter->SuspendAllTasks() : slot.Converter->ResumeAllTasks();
      SuspendApplied = suspend;
    }
    if (!stop && !suspend) StartFiles();
    std::lock_guard<std::mutex> lock(Lock);
    const bool anyBusy = std::any_of(Slots.begin(), Slots.end(), [](const TSlot& slot) { return slot.Busy; });
    // The loop ends once no slot is busy, and either a stop was asked or every input has been
    // taken.
    if (!anyBusy && (Stopping || Next >= Inputs.size())) break;
  }
  // Each input never taken is reported with a default TFileEnd, whose outcome is NotStarted, in
  // input order.
  for (; Next < Inputs.size(); ++Next)
    if (Events.Ended) Events.Ended(Next, TFileEnd{});
  // The handlers are put back before Finished is raised, so a front end reacting to Finished finds
  // its own handlers installed.
  DisconnectSlots();
  if (Events.Finished) Events.Finished();
  std::lock_guard<std::mutex> lock(Lock);
  Finished = true;
  Changed.notify_all();
}

void TBatchRunner::StartFiles() {
  for (TSlot& slot : Slots) {
    // A slot takes files until one starts. A file whose preparation fails frees the slot again,
    // and the same slot moves on to the next file.
    while (Next < Inputs.size()) {
      {
        std::lock_guard<std::mutex> lock(Lock);
        if (Stopping || SuspendWanted) return;
        // A busy slot holds up none after it: each free one takes a file now.
        if (slot.Busy) break;
        // The slot is claimed under Lock so that progress reports see Busy and the right file. End
        // is reset so no field of the previous file carries over.
        slot.Busy = true;
        slot.File = Next++;
        slot.Ended = false;
        // A task that ends without saying how was stopped before it could.
        slot.End = TFileEnd{};
        slot.End.Outcome = TFileOutcome::Stopped;
      }
      const size_t file = slot.File;
      TPreparedFileJob prepared;
      try {
        prepared = Prepare(*slot.Converter, file, RunFiles);
      } catch (const std::exception& e) {
        prepared.Error = e.what();
        prepared.Raised = true;
      }
      if (prepared.Index < 0) {
        TFileEnd end;
        {
          std::lock_guard<std::mutex> lock(Lock);
          slot.Busy = false;
          // Starts from the reset End, then overwrites the failure fields; the slot is already
          // free before Ended is raised.
          end = slot.End;
        }
        end.Outcome = TFileOutcome::Failed;
        end.Message = prepared.Error;
        end.Details = prepared.Details;
        end.Code = KnownOr(prepared.Code, TFailureCode::Internal);
        end.LibraryError.clear();
        end.Output = prepared.Output;
        end.PreparationRaised = prepared.Raised;
        if (Events.Ended) Events.Ended(file, end);
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(Lock);
        slot.End.Output = prepared.Output;
        // What the library said while the file was opened is not why its conversion fails.
        slot.End.LibraryError.clear();
      }
      // Before the task runs, so that no progress of the file is seen before its start.
      if (Events.Started) Events.Started(file, prepared.Output);
      try {
        // Only a file whose task was registered reaches this call.
        slot.Converter->RunTasks(1);
      } catch (const std::exception&) {
        // The task could not be given a thread: it ends as a stopped one and reports so.
        slot.Converter->HaltAllTasks();
      }
      // One file per slot per pass; the next slot is tried after this.
      break;
    }
  }
}

void TBatchRunner::EndFile(TSlot& slot) {
  // Joins the task's thread: never under Lock, which its reports take.
  slot.Converter->DropAllTasks();
  TFileEnd end;
  size_t file = 0;
  {
    std::lock_guard<std::mutex> lock(Lock);
    end = slot.End;
    file = slot.File;
    slot.Busy = false;
    slot.Ended = false;
  }
  // Raised after the lock is released, like every other event.
  if (Events.Ended) Events.Ended(file, end);
}

}  // namespace mf
