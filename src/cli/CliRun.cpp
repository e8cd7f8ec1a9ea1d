#include "CliRun.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "CliText.h"
#include "binding/ClockText.h"
#include "binding/TextCase.h"
#include "component/SourceFacts.h"
#include "profiles/FileJob.h"

namespace fs = std::filesystem;

namespace mf::cli {

namespace {

std::atomic<bool> Interrupted{false};
void OnInterrupt(int) { Interrupted = true; }

// Probes file and prepares it in slot; false (with the file's result set) when it cannot be
// converted.
bool StartFile(TSlot& slot, size_t file, TRun& run, const TConversionRequest& request, TRunFiles& runFiles) {
  TSourceFacts facts;
  std::string error;
  bool probed = false;
  try {
    probed = ProbeSource(run.Files[file].Input, facts, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const TPreparedFileJob prepared =
      probed ? PrepareFileJob(slot.Converter, request, facts, runFiles) : TPreparedFileJob{-1, "", error, false};
  std::lock_guard<std::mutex> lock(run.Lock);
  if (prepared.Index < 0) {
    run.Files[file].Result = "Fail: " + OneLine(prepared.Error);
    return false;
  }
  run.Files[file].Output = prepared.Output;
  slot.File = static_cast<int>(file);
  slot.Ended = false;
  slot.LibraryError.clear();
  return true;
}

}  // namespace

void CatchInterrupts() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);
}

void ReportFile(TFileState& state) {
  if (state.Reported) return;
  state.Reported = true;
  const std::string result = state.Result.empty() ? "Abort: not started" : state.Result;
  const bool done = result.rfind("Done", 0) == 0;
  std::cout << result << "\t" << QuotedField(state.Input) << (done ? "\t" + QuotedField(state.Output) : "")
            << std::endl;
}

void ConnectEvents(TSlot& slot, TRun& run) {
  slot.Converter.OnLog = [&slot, &run](int index, TLogLevel level, const std::string& text) {
    if (index < 0 || level != llError) return;
    std::string reason = text;
    if (!reason.empty() && reason[0] == '[' && reason.find(']') != std::string::npos)
      reason.erase(0, reason.find(']') + 1);
    reason = std::string(TrimLeft(reason));
    std::lock_guard<std::mutex> lock(run.Lock);
    if (!reason.empty()) slot.LibraryError = reason;
  };
  slot.Converter.OnProgress = [&slot, &run](int, int frame, int fps, int duration, float, float, int64_t size,
                                            int total) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[static_cast<size_t>(slot.File)];
    const auto now = std::chrono::steady_clock::now();
    if (!state.HasStarted) {
      state.Started = now;
      state.HasStarted = true;
    }
    const int64_t elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.Started).count();
    std::string line = QuotedField(fs::path(state.Input).filename().string()) + ": ";
    if (total > 0) {
      const int percent = std::min(100, static_cast<int>(static_cast<int64_t>(duration) * 100 / total));
      line += std::to_string(percent) + "%";
      if (percent > 0 && percent < 100) line += "  left " + ClockText(elapsedMs * (100 - percent) / percent);
    } else {
      line += ClockText(duration);
    }
    if (frame >= 0) line += "  " + std::to_string(fps) + " fps";
    line += "  " + std::to_string(size / 1024) + " kB";
    std::cerr << line << "\n";
  };
  slot.Converter.OnTerminate = [&slot, &run](int index, bool finished, bool exception, const std::string& message) {
    std::lock_guard<std::mutex> lock(run.Lock);
    if (index < 0) {
      slot.Ended = true;
      run.Changed.notify_all();
      return;
    }
    TFileState& state = run.Files[static_cast<size_t>(slot.File)];
    if (exception) {
      // The engine names an encoder's refusal itself; other failures get the library's last word.
      const bool addReason = !slot.LibraryError.empty() && message.find(slot.LibraryError) == std::string::npos;
      state.Result = "Fail: " + OneLine(message + (addReason ? " (" + slot.LibraryError + ")" : ""));
    } else if (!finished) {
      state.Result = message.empty() ? "Abort" : "Abort: " + OneLine(message);
    } else {
      state.Result = message.empty() ? "Done" : "Done (warning: " + OneLine(message) + ")";
    }
  };
}

void ConvertAll(std::vector<std::unique_ptr<TSlot>>& slots, TRun& run, const TConversionRequest& request) {
  TRunFiles runFiles;
  for (const TFileState& state : run.Files) runFiles.AddInput(state.Input);
  size_t next = 0;
  bool halted = false;
  for (;;) {
    std::vector<TSlot*> ended;
    {
      std::lock_guard<std::mutex> lock(run.Lock);
      for (auto& slot : slots)
        if (slot->File >= 0 && slot->Ended) ended.push_back(slot.get());
    }
    // Dropping joins the task's thread: never under the run's lock, which its reports take.
    for (TSlot* slot : ended) {
      slot->Converter.DropAllTasks();
      TFileState& state = run.Files[static_cast<size_t>(slot->File)];
      if (state.Result.empty()) state.Result = "Abort";
      ReportFile(state);
      slot->File = -1;
    }
    if (Interrupted && !halted) {
      for (auto& slot : slots) slot->Converter.HaltAllTasks();
      halted = true;
    }
    for (auto& slot : slots) {
      if (slot->File >= 0) continue;
      while (!Interrupted && next < run.Files.size()) {
        const size_t file = next++;
        if (StartFile(*slot, file, run, request, runFiles)) {
          slot->Converter.RunTasks(1);
          break;
        }
        ReportFile(run.Files[file]);
      }
    }
    const bool idle = std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->File < 0; });
    if (idle && (Interrupted || next >= run.Files.size())) return;
    std::unique_lock<std::mutex> lock(run.Lock);
    run.Changed.wait_for(lock, std::chrono::milliseconds(50));
  }
}

}  // namespace mf::cli
