// Converting the files: the slots that convert at once, the state of each file, and the
// reports of the slots' task threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/MediaConverter.h"
#include "profiles/ConversionRequest.h"

namespace mf::cli {

struct TFileState {
  std::string Input, Output;
  std::chrono::steady_clock::time_point Started;
  bool HasStarted = false;
  // "Done", "Done (warning: ...)", "Fail: reason", "Abort: stopped at 0:00:05, kept as '...'";
  // empty: never started
  std::string Result;
  bool Reported = false;  // its line is on standard output
};

// One conversion at a time: a component with at most one task. A file is prepared (probed,
// registered, given its output) only when a slot takes it and dropped when it ends, so a run
// holds the files being converted and nothing of the others, however many there are.
struct TSlot {
  TMediaConverter Converter;
  int File = -1;             // the file being converted, -1 when idle; changed by the main thread only
  bool Ended = false;        // the task's all-ended notice came; under TRun::Lock
  std::string LibraryError;  // the task's last library error line; under TRun::Lock
};

// Everything the slots' task threads report into. They hold their component's Lock and then
// take this Lock; the main thread takes this Lock alone and never waits for a task under it.
struct TRun {
  std::vector<TFileState> Files;
  std::mutex Lock;
  std::condition_variable Changed;
};

// From now on SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped ssh session) stop the
// run: what is being written is finished and reported.
void CatchInterrupts();

// Writes the file's line to standard output at once (a file never started: "Abort: not
// started"), so that a reader of a pipe sees each file as it ends and a killed run has lost
// no line of a file it published. Only once per file.
void ReportFile(TFileState& state);

// Installs slot's handlers: library error lines kept for the file's summary, a progress line
// on standard error, the file's result at its end.
void ConnectEvents(TSlot& slot, TRun& run);

// Converts every file with the request, slots.size() at a time, until all are done or the
// user interrupts. Each file is probed when its turn comes; a file that cannot be read fails
// with the reason.
void ConvertAll(std::vector<std::unique_ptr<TSlot>>& slots, TRun& run, const TConversionRequest& request);

}  // namespace mf::cli
