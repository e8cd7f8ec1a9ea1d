#include "CliRun.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "CliRunJson.h"
#include "CliText.h"
#include "binding/ClockText.h"
#include "component/SourceFacts.h"
#include "profiles/BatchRunner.h"
#include "profiles/FileJob.h"

namespace fs = std::filesystem;

namespace mf::cli {

namespace {

std::atomic<bool> Interrupted{false};
void OnInterrupt(int) { Interrupted = true; }

// The file's job in converter: the request with the facts of the file's one probe, made now
// that its turn has come.
TPreparedFileJob PrepareFile(TCustomMediaConverter& converter, const std::string& input,
                             const TConversionRequest& request, const TFilePart& part, TRunFiles& runFiles) {
  TSourceFacts facts;
  TPreparedFileJob unreadable;
  if (!ProbeSource(input, facts, unreadable.Error)) return unreadable;
  return PrepareFileJob(converter, request, facts, runFiles, part);
}

// The file's result as its line says it.
std::string ResultText(const TFileEnd& end) {
  switch (end.Outcome) {
    case TFileOutcome::Failed: {
      // The engine names an encoder's refusal itself; other failures get the library's last word.
      const bool addReason = !end.LibraryError.empty() && end.Message.find(end.LibraryError) == std::string::npos;
      return "Fail: " + OneLine(end.Message + (addReason ? " (" + end.LibraryError + ")" : ""));
    }
    case TFileOutcome::Stopped: return end.Message.empty() ? "Abort" : "Abort: " + OneLine(end.Message);
    case TFileOutcome::Done: {
      std::string notes = DoneNotes(end);
      if (!end.Message.empty()) notes += (notes.empty() ? "warning: " : "; warning: ") + OneLine(end.Message);
      return notes.empty() ? "Done" : "Done (" + notes + ")";
    }
    case TFileOutcome::NotStarted: break;
  }
  return "";
}

void MarkStarted(TFileState& state) {
  if (state.HasStarted) return;
  state.Started = std::chrono::steady_clock::now();
  state.HasStarted = true;
}

// The progress line of a file on standard error.
std::string ProgressLine(TFileState& state, const TFileProgress& progress) {
  const auto now = std::chrono::steady_clock::now();
  MarkStarted(state);
  const int64_t elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.Started).count();
  std::string line = QuotedField(fs::path(state.Input).filename().string()) + ": ";
  if (progress.TotalMs > 0) {
    const int percent = static_cast<int>(std::min<int64_t>(100, progress.DoneMs * 100 / progress.TotalMs));
    line += std::to_string(percent) + "%";
    if (percent > 0 && percent < 100) line += "  left " + ClockText(elapsedMs * (100 - percent) / percent);
  } else {
    line += ClockText(progress.DoneMs);
  }
  if (progress.FrameNumber >= 0) line += "  " + std::to_string(progress.Fps) + " fps";
  line += "  " + std::to_string(progress.SizeBytes / 1024) + " kB";
  return line;
}

}  // namespace

bool WasInterrupted() { return Interrupted; }

void CatchInterrupts() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);
}

TRunTotals CountResults(const TRun& run) {
  TRunTotals totals;
  totals.Skipped = run.Skipped;
  for (const TFileState& state : run.Files) {
    switch (state.End.Outcome) {
      case TFileOutcome::Done: ++totals.Done; break;
      case TFileOutcome::Failed: ++totals.Failed; break;
      case TFileOutcome::Stopped:
      case TFileOutcome::NotStarted: ++totals.Stopped; break;
    }
  }
  totals.Total = static_cast<int>(run.Files.size()) + totals.Skipped;
  return totals;
}

void ReportFile(TFileState& state, bool json) {
  if (state.Reported) return;
  state.Reported = true;
  if (json) {
    PrintJsonLine(ResultJson(static_cast<size_t>(state.Number), state));
    return;
  }
  const std::string result = state.Result.empty() ? "Abort: not started" : state.Result;
  const bool done = result.rfind("Done", 0) == 0;
  std::cout << result << "\t" << QuotedField(state.Input) << (done ? "\t" + QuotedField(state.Output) : "")
            << std::endl;
}

void ConvertAll(const std::vector<TCustomMediaConverter*>& slots, TRun& run, const TConversionRequest& request,
                const TFilePart& part) {
  TRunFiles runFiles;
  std::vector<std::string> inputs;
  for (const TFileState& state : run.Files) {
    runFiles.AddInput(state.Input);
    inputs.push_back(state.Input);
  }
  TBatchRunner runner(slots);
  TBatchRunner::TEvents events;
  events.Started = [&run](size_t file, const std::string& output) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[file];
    state.Output = output;
    MarkStarted(state);
    if (run.Json) PrintJsonLine(StartJson(file + 1, state));
  };
  events.Progress = [&run](size_t file, const TFileProgress& progress) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[file];
    state.OutputMs = progress.TotalMs > 0 ? progress.TotalMs : progress.DoneMs;
    if (!run.Json) {
      std::cerr << ProgressLine(state, progress) << "\n";
      return;
    }
    MarkStarted(state);
    const auto now = std::chrono::steady_clock::now();
    if (now - state.LastProgressShown < std::chrono::milliseconds(JsonProgressIntervalMs)) return;
    state.LastProgressShown = now;
    PrintJsonLine(ProgressJson(file + 1, state, progress));
  };
  events.Ended = [&run](size_t file, const TFileEnd& end) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[file];
    state.End = end;
    state.Ended = std::chrono::steady_clock::now();
    state.Result = ResultText(end);
    ReportFile(state, run.Json);
  };
  runner.Start(
      std::move(inputs), std::move(runFiles),
      [&run, &request, &part](TCustomMediaConverter& converter, size_t file, TRunFiles& planned) {
        return PrepareFile(converter, run.Files[file].Input, request, part, planned);
      },
      std::move(events));
  // A signal handler may do nothing but set the flag: the stop itself is asked for here.
  while (!runner.WaitFor(100))
    if (Interrupted) runner.Stop();
}

}  // namespace mf::cli
