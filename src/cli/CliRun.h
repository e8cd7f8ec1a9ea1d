// Converting the files: the slots that convert at once, the state of each file, and the
// reports of the slots' task threads.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "component/MediaConverter.h"
#include "profiles/BatchRunner.h"
#include "profiles/ConversionRequest.h"
#include "profiles/FilePart.h"

namespace mf::cli {

// Whether the library's last error line says more than the failure's message and details do
// (the engine names an encoder's refusal itself; other failures get the library's last word).
bool LibraryErrorAdds(const TFileEnd& end);

// What a failure's plain words leave out: the engine's and the library's own text, "" when
// the words are all there is.
std::string FailureDetails(const TFileEnd& end);

struct TFileState {
  std::string Input, Output;
  std::chrono::steady_clock::time_point Started;
  bool HasStarted = false;
  // "Done", "Done (warning: ...)", "Done (video copied)", "Done (audio copied; warning: ...)",
  // "Skipped: the output exists", "Fail: reason", "Abort: stopped at 0:00:05, kept as '...'";
  // empty: never started
  std::string Result;
  bool Reported = false;  // its line is on standard output
  // Where its output goes: the output folder, or with --keep-structure the file's sub-folder
  // under it (made when its turn comes); empty: beside the source.
  std::string OutputFolder;
  bool Skipped = false;  // its output was there already, whole (--skip-existing)
  // Its output's name is its source's cut to fit the folder: a warning of its result.
  bool NameShortened = false;
  // Convert again even when its output reads back whole: the watch saw the source change.
  bool Redo = false;
  // For --json's objects: how it ended, when, and the output's length as the conversion
  // measured it (-1: unknown); when its last progress object went out.
  TFileEnd End;
  std::chrono::steady_clock::time_point Ended, LastProgressShown;
  int64_t OutputMs = -1;
  int Number = 0;  // its place in the run, from 1
};

// Everything the batch's events report into: the runner's thread and the tasks' threads take
// Lock for a few assignments and a line of output.
struct TRun {
  std::vector<TFileState> Files;
  std::mutex Lock;
  bool Json = false;  // JSON Lines on standard output, no progress lines on standard error
  int Skipped = 0;    // files named again and left alone; those whose output was kept are in Files
  std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
};

// How the files of a run ended; every file named is in Total once.
struct TRunTotals {
  int Total = 0, Done = 0, Failed = 0, Stopped = 0, Skipped = 0;
  int ExitStatus() const { return Failed + Stopped == 0 ? 0 : 1; }
  TRunTotals& operator+=(const TRunTotals& more);
};
TRunTotals CountResults(const TRun& run);

// From now on SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped ssh session) stop the
// run: what is being written is finished and reported.
void CatchInterrupts();
// Whether one of them came.
bool WasInterrupted();

// The result line of a file whose output was kept.
extern const char* const SkippedResult;

// Whether the file's result leaves the exit status alone: done or skipped.
bool Succeeded(const TFileState& state);

// Writes the file's line (--json: its result object) to standard output at once (a file never
// started: "Abort: not started"), so that a reader of a pipe sees each file as it ends and a
// killed run has lost no line of a file it published. Only once per file.
void ReportFile(TFileState& state, bool json);

// Converts the part of every file with the request, one in each of slots at a time (components with their
// codec libraries loaded), until all are done or the user interrupts; each file's line goes
// out as it ends. Each file is probed when its turn comes; one that cannot be read fails with
// the reason. Each file's output goes into its OutputFolder. whileWaiting, when given, is called
// on this thread about ten times a second while files convert.
void ConvertAll(const std::vector<TCustomMediaConverter*>& slots, TRun& run, const TConversionRequest& request,
                const TFilePart& part, const std::function<void()>& whileWaiting = {});

}  // namespace mf::cli
