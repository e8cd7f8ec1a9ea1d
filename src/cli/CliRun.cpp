/*
 * Drives a batch of conversions through TBatchRunner and turns what happens to each file into
 * lines for the user. ConvertAll gives the runner a callback that prepares each file when its turn
 * comes, plus events for start, progress and end. Every event takes TRun::Lock before touching the
 * file's TFileState, and the end event sets the result text and reports the file at once. A signal
 * only sets a flag, which the waiting loop turns into a stop. CountResults then sums the file
 * states into the totals the exit status comes from.
 */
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

// Set only by OnInterrupt and read by the waiting loop and WasInterrupted; being atomic, the
// handler's write is seen on those threads.
std::atomic<bool> Interrupted{false};
void OnInterrupt(int) { Interrupted = true; }

// The file's job in converter: the request with the facts of the file's one probe, made now
// that its turn has come.
TPreparedFileJob PrepareFile(TCustomMediaConverter& converter, const std::string& input,
                             const std::string& outputFolder, const TConversionRequest& request, const TFilePart& part,
                             TRunFiles& runFiles) {
  TSourceFacts facts;
  TPreparedFileJob unreadable;
  // A folder is refused before probing, with its own reason and NotMedia.
  if (std::error_code ec; fs::is_directory(input, ec)) {
    unreadable.Error = "a folder with no files to convert";
    unreadable.Code = TFailureCode::NotMedia;
    return unreadable;
  }
  // The reason in words first, the library's own text as the details.
  if (!ProbeSource(input, facts, unreadable.Details, &unreadable.Error, &unreadable.Code)) return unreadable;
  TConversionRequest fileRequest = request;
  fileRequest.OutputFolder = outputFolder;
  // A sub-folder kept from the source's tree is made only once a file goes into it.
  if (std::error_code ec; !outputFolder.empty() && outputFolder != request.OutputFolder &&
                          !fs::create_directories(outputFolder, ec) && ec) {
    unreadable.Error = "the output folder \"" + outputFolder + "\" cannot be made: " + ec.message();
    unreadable.Code = FailureCodeOfSystemResult(-ec.value(), TFailureCode::OutputFailed);
    return unreadable;
  }
  return PrepareFileJob(converter, fileRequest, facts, runFiles, part);
}

// The file's result as its line says it.
std::string ResultText(const TFileEnd& end, bool nameShortened) {
  switch (end.Outcome) {
    case TFileOutcome::Failed:
      // A reason in plain words stands alone; the library's terms are in the details.
      if (!end.Details.empty()) return "Fail: " + OneLine(end.Message);
      // The library's error is added in parentheses only when it says something the message does
      // not.
      return "Fail: " + OneLine(end.Message + (LibraryErrorAdds(end) ? " (" + end.LibraryError + ")" : ""));
    case TFileOutcome::Stopped: return end.Message.empty() ? "Abort" : "Abort: " + OneLine(end.Message);
    case TFileOutcome::Done: {
      std::string notes = DoneNotes(end);
      std::string warning = nameShortened ? NameShortenedNote : "";
      if (!end.Message.empty()) warning += (warning.empty() ? "" : "; ") + OneLine(end.Message);
      // With notes "video copied" and a message "m", this gives "Done (video copied; warning: m)";
      // with neither, plain "Done".
      if (!warning.empty()) notes += (notes.empty() ? "warning: " : "; warning: ") + warning;
      return notes.empty() ? "Done" : "Done (" + notes + ")";
    }
    // A file that never started gets no result text; ReportFile prints it as "Abort: not started".
    case TFileOutcome::NotStarted: break;
  }
  return "";
}

void MarkStarted(TFileState& state) {
  // Only the first call sets the time, so whichever of the start and progress events comes first
  // decides it.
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
    // Capped at 100. The time left scales the elapsed time by what remains: 25% after 60000 ms
    // leaves 60000 × 75 / 25 = 180000 ms. At 0% no estimate is made, which also keeps the division
    // away from zero.
    const int percent = static_cast<int>(std::min<int64_t>(100, progress.DoneMs * 100 / progress.TotalMs));
    line += std::to_string(percent) + "%";
    if (percent > 0 && percent < 100) line += "  left " + ClockText(elapsedMs * (100 - percent) / percent);
  } else {
    // With no known length, the media time done so far is shown instead of a percent.
    line += ClockText(progress.DoneMs);
  }
  if (progress.FrameNumber >= 0) line += "  " + std::to_string(progress.Fps) + " fps";
  line += "  " + std::to_string(progress.SizeBytes / 1024) + " kB";
  return line;
}

}  // namespace

const char* const SkippedResult = "Skipped: the output exists";

bool LibraryErrorAdds(const TFileEnd& end) {
  // True only for a nonempty library error that appears in neither the message nor the details.
  return !end.LibraryError.empty() && end.Message.find(end.LibraryError) == std::string::npos &&
         end.Details.find(end.LibraryError) == std::string::npos;
}

std::string FailureDetails(const TFileEnd& end) {
  if (end.Details.empty()) return "";
  return OneLine(end.Details + (LibraryErrorAdds(end) ? " (" + end.LibraryError + ")" : ""));
}

bool WasInterrupted() { return Interrupted; }

bool Succeeded(const TFileState& state) { return state.Result.rfind("Done", 0) == 0 || state.Result == SkippedResult; }

void CatchInterrupts() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);
}

TRunTotals CountResults(const TRun& run) {
  TRunTotals totals;
  totals.Skipped = run.Skipped;
  for (const TFileState& state : run.Files) {
    // A kept output ends as the runner's failure to register a task, which it is not.
    if (state.Skipped) {
      ++totals.Skipped;
      continue;
    }
    switch (state.End.Outcome) {
      case TFileOutcome::Done: ++totals.Done; break;
      case TFileOutcome::Failed: ++totals.Failed; break;
      case TFileOutcome::Stopped:
      case TFileOutcome::NotStarted: ++totals.Stopped; break;
    }
  }
  // Files counted in run.Skipped are in both Total and Skipped: three files, one of them kept,
  // plus two skipped beforehand give Total 5 and Skipped 3.
  totals.Total = static_cast<int>(run.Files.size()) + run.Skipped;
  return totals;
}

TRunTotals& TRunTotals::operator+=(const TRunTotals& more) {
  Total += more.Total;
  Done += more.Done;
  Failed += more.Failed;
  Stopped += more.Stopped;
  Skipped += more.Skipped;
  return *this;
}

void ReportFile(TFileState& state, bool json) {
  if (state.Reported) return;
  state.Reported = true;
  if (json) {
    PrintJsonLine(ResultJson(static_cast<size_t>(state.Number), state));
    return;
  }
  const std::string result = state.Result.empty() ? "Abort: not started" : state.Result;
  const bool done = Succeeded(state);
  // Standard output keeps one line per file for scripts; the libraries' own words go beside it.
  if (const std::string details = FailureDetails(state.End); !details.empty() && !state.Skipped)
    std::cerr << QuotedField(fs::path(state.Input).filename().string()) << ": details: " << details << "\n";
  // std::endl flushes, so the line leaves at once; the output path follows only for a file that is
  // done or skipped.
  std::cout << result << "\t" << QuotedField(state.Input) << (done ? "\t" + QuotedField(state.Output) : "")
            << std::endl;
}

void ConvertAll(const std::vector<TCustomMediaConverter*>& slots, TRun& run, const TConversionRequest& request,
                const TFilePart& part, const std::function<void()>& whileWaiting) {
  TRunFiles runFiles;
  std::vector<std::string> inputs;
  // runFiles learns every input before the runner starts, not only the ones already prepared.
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
    if (run.Json) PrintJsonLine(StartJson(static_cast<size_t>(state.Number), state));
  };
  events.Progress = [&run](size_t file, const TFileProgress& progress) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[file];
    // The output's length: the source's total when known, else how far the conversion has got.
    state.OutputMs = progress.TotalMs > 0 ? progress.TotalMs : progress.DoneMs;
    if (!run.Json) {
      std::cerr << ProgressLine(state, progress) << "\n";
      return;
    }
    MarkStarted(state);
    const auto now = std::chrono::steady_clock::now();
    // JSON progress objects go out at most once per JsonProgressIntervalMs for each file; text
    // progress lines are not thinned.
    if (now - state.LastProgressShown < std::chrono::milliseconds(JsonProgressIntervalMs)) return;
    state.LastProgressShown = now;
    PrintJsonLine(ProgressJson(static_cast<size_t>(state.Number), state, progress));
  };
  events.Ended = [&run](size_t file, const TFileEnd& end) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[file];
    state.End = end;
    state.Ended = std::chrono::steady_clock::now();
    // A kept output gets the skipped line, whatever the runner's outcome says.
    state.Result = state.Skipped ? SkippedResult : ResultText(end, state.NameShortened);
    ReportFile(state, run.Json);
  };
  runner.Start(
      std::move(inputs), std::move(runFiles),
      [&run, &request, &part](TCustomMediaConverter& converter, size_t file, TRunFiles& planned) {
        std::string input, folder;
        bool redo = false;
        {
          std::lock_guard<std::mutex> lock(run.Lock);
          input = run.Files[file].Input;
          folder = run.Files[file].OutputFolder;
          redo = run.Files[file].Redo;
        }
        // A source that changed replaces its own output, under the same name.
        TConversionRequest redone;
        if (redo) {
          redone = request;
          redone.SkipExisting = false;
          redone.Overwrite = true;
        }
        TPreparedFileJob prepared = PrepareFile(converter, input, folder, redo ? redone : request, part, planned);
        std::lock_guard<std::mutex> lock(run.Lock);
        run.Files[file].NameShortened = prepared.NameShortened;
        // Only a kept output changes Skipped and Output here; a converted file's output path comes
        // with the start event.
        if (prepared.Kept) {
          run.Files[file].Skipped = true;
          run.Files[file].Output = prepared.Output;
        }
        return prepared;
      },
      std::move(events));
  // A signal handler may do nothing but set the flag: the stop itself is asked for here.
  while (!runner.WaitFor(100)) {
    if (Interrupted) runner.Stop();
    if (whileWaiting) whileWaiting();
  }
}

}  // namespace mf::cli
