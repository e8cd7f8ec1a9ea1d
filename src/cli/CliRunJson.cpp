/*
 * Builds the JSON objects that --json prints: one when a file starts, progress objects while it
 * converts, a result when it ends, and one summary for the run. Each function reads only the
 * state, progress or totals passed to it and returns a TJsonObject for the caller to print. None
 * of them prints or keeps state. Many unknown values are written as null rather than left out,
 * though a few keys appear only when they apply.
 */
#include "CliRunJson.h"

#include <filesystem>
#include <system_error>

#include "profiles/FileJob.h"

namespace fs = std::filesystem;

namespace mf::cli {

namespace {

// Steady-clock time as fractional seconds; negative when to comes before from.
double SecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// NotStarted, and any value outside the four cases, falls out of the switch to "not-started".
const char* StatusName(TFileOutcome outcome) {
  switch (outcome) {
    case TFileOutcome::Done: return "done";
    case TFileOutcome::Failed: return "failed";
    case TFileOutcome::Stopped: return "stopped";
    case TFileOutcome::NotStarted: break;
  }
  return "not-started";
}

}  // namespace

TJsonObject StartJson(std::size_t file, const TFileState& state) {
  return TJsonObject("start").Add("file", file).AddName("input", state.Input).AddName("output", state.Output);
}

TJsonObject ProgressJson(std::size_t file, const TFileState& state, const TFileProgress& progress) {
  TJsonObject object("progress");
  object.Add("file", file).AddName("input", state.Input);
  // Measured from when the file started, so speed and seconds_left include any time spent before
  // the first progress.
  const double elapsed = SecondsBetween(state.Started, std::chrono::steady_clock::now());
  const double done = progress.DoneMs / 1000.0;
  // A TotalMs of zero or less means the length is unknown, so both percent and seconds_left are
  // null.
  if (progress.TotalMs > 0) {
    // Clamped so that a DoneMs past TotalMs reports 100, not more.
    const double fraction = std::min(1.0, static_cast<double>(progress.DoneMs) / progress.TotalMs);
    object.Add("percent", fraction * 100);
    // Linear extrapolation: 20 s elapsed at 0.25 gives 20 × 0.75 / 0.25 = 60 s. At 0 it would
    // divide by zero, and at 1 nothing is left, so both write null.
    if (fraction > 0 && fraction < 1)
      object.Add("seconds_left", elapsed * (1 - fraction) / fraction);
    else
      object.Null("seconds_left");
  } else {
    object.Null("percent").Null("seconds_left");
  }
  // DoneMs 90500 gives media_seconds 90.5.
  object.Add("media_seconds", done).Add("bytes", progress.SizeBytes);
  // Media seconds per wall second: 90.5 in 30 s gives about 3.02. A zero elapsed time gives null
  // instead of a division by zero.
  if (elapsed > 0)
    object.Add("speed", done / elapsed);
  else
    object.Null("speed");
  // A negative FrameNumber leaves the fps key out entirely.
  if (progress.FrameNumber >= 0) object.Add("fps", progress.Fps);
  return object;
}

TJsonObject ResultJson(std::size_t file, const TFileState& state) {
  const TFileEnd& end = state.End;
  TJsonObject object("result");
  // The message is the text of SkippedResult after its first ": ".
  if (state.Skipped) {
    // Its output is named too: a script resuming a run wants every output, kept or made.
    const std::string reason = SkippedResult;
    return object.Add("file", file)
        .Add("status", "skipped")
        .AddName("input", state.Input)
        .Raw("warnings", "[]")
        .Add("message", reason.substr(reason.find(": ") + 2))
        .AddName("output", state.Output)
        .Null("seconds_taken");
  }
  object.Add("file", file).Add("status", StatusName(end.Outcome)).AddName("input", state.Input);
  std::vector<std::string> warnings;
  // Warnings are each JSON-quoted before JsonArray joins them: the shortened-name note, then the
  // engine's message.
  if (end.Outcome == TFileOutcome::Done) {
    if (state.NameShortened) warnings.push_back(JsonString(NameShortenedNote));
    if (!end.Message.empty()) warnings.push_back(JsonString(end.Message));
    object.Raw("warnings", JsonArray(warnings)).AddName("output", state.Output);
    std::error_code error;
    // The error_code overload does not throw, so a missing or unreadable output gives a null
    // size_bytes.
    const std::uintmax_t size = fs::file_size(state.Output, error);
    if (error)
      object.Null("size_bytes");
    else
      object.Add("size_bytes", size);
    if (state.OutputMs >= 0)
      object.Add("duration_seconds", state.OutputMs / 1000.0);
    else
      object.Null("duration_seconds");
    std::vector<std::string> copied;
    if (end.VideoCopied) copied.push_back(JsonString("video"));
    if (end.AudioCopied) copied.push_back(JsonString("audio"));
    object.Raw("copied", JsonArray(copied));
    // Written only when the cut moved from the asked start; 2002000 µs gives 2.002.
    if (end.CutStartUs != end.AskedStartUs) object.Add("cut_start_seconds", end.CutStartUs / 1e6);
    if (end.LoudnessMeasured) {
      // As measured in the source (null for silence); the output is at integrated + gain.
      TJsonObject loudness;
      loudness.Add("integrated_lufs", end.Loudness.IntegratedLufs)
          .Add("range_lu", end.Loudness.RangeLu)
          .Add("true_peak_dbtp", end.Loudness.TruePeakDbtp)
          .Add("sample_peak", end.Loudness.SamplePeak)
          .Add("gain_db", end.LoudnessGainDb)
          .Add("evened", end.LoudnessEvened)
          .Add("peak_limited", end.LoudnessPeakLimited);
      object.Raw("loudness", loudness.Text());
    }
  } else if (end.Outcome == TFileOutcome::Failed) {
    // The code goes through KnownOr with Internal as its alternative. The message is state.Result
    // after its first ": ".
    object.Raw("warnings", "[]")
        .Add("code", FailureCodeName(KnownOr(end.Code, TFailureCode::Internal)))
        .Add("message", state.Result.substr(state.Result.find(": ") + 2));
    if (const std::string details = FailureDetails(end); !details.empty())
      object.Add("details", details);
    else
      object.Null("details");
  } else if (end.Outcome == TFileOutcome::Stopped) {
    // The code is always Stopped's name, and the message is end.Message unchanged.
    object.Raw("warnings", "[]").Add("code", FailureCodeName(TFailureCode::Stopped)).Add("message", end.Message);
    if (!end.KeptFile.empty()) object.AddName("kept", end.KeptFile);
    // A negative StoppedAtMs leaves the key out.
    if (end.StoppedAtMs >= 0) object.Add("stopped_at_seconds", end.StoppedAtMs / 1000.0);
  } else {
    // NotStarted: only an empty warnings list.
    object.Raw("warnings", "[]");
  }
  // Ended minus Started, and only for a file that started.
  if (state.HasStarted)
    object.Add("seconds_taken", SecondsBetween(state.Started, state.Ended));
  else
    object.Null("seconds_taken");
  return object;
}

TJsonObject SummaryJson(const TRunTotals& totals, double secondsTaken) {
  // The exit status comes from the totals themselves.
  return SummaryJson(totals, secondsTaken, totals.ExitStatus());
}

TJsonObject SummaryJson(const TRunTotals& totals, double secondsTaken, int exitStatus) {
  return TJsonObject("summary")
      .Add("total", totals.Total)
      .Add("done", totals.Done)
      .Add("failed", totals.Failed)
      .Add("stopped", totals.Stopped)
      .Add("skipped", totals.Skipped)
      .Add("seconds_taken", secondsTaken)
      .Add("exit_status", exitStatus);
}

}  // namespace mf::cli
