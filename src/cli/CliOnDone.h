// --on-done: a command of the user's run once when the batch ends, told how it went.
#pragma once

#include <string>

#include "CliRun.h"

namespace mf::cli {

// Runs command through /bin/sh -c and waits for it, with the totals in its environment:
// MARROWFIN_TOTAL, MARROWFIN_DONE, MARROWFIN_FAILED, MARROWFIN_SKIPPED, MARROWFIN_EXIT_STATUS,
// MARROWFIN_SECONDS, MARROWFIN_OUTPUT_FOLDER and MARROWFIN_SUMMARY (the summary object as
// --json prints it). With json its standard output goes to standard error, so that standard
// output holds JSON only. Its exit status is only mentioned on standard error when not 0.
void RunOnDone(const std::string& command, const TRunTotals& totals, double secondsTaken,
               const std::string& outputFolder, bool json);

}  // namespace mf::cli
