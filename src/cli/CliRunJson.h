// The objects --json prints while files convert: "start", "progress", "result", "summary".
#pragma once

#include <cstddef>

#include "CliJson.h"
#include "CliRun.h"

namespace mf::cli {

// Progress objects of one file come at most this often: a pipe's reader wants news, not a flood.
inline constexpr int JsonProgressIntervalMs = 500;

// file: the file's number in the run, from 1.
TJsonObject StartJson(std::size_t file, const TFileState& state);
TJsonObject ProgressJson(std::size_t file, const TFileState& state, const TFileProgress& progress);
TJsonObject ResultJson(std::size_t file, const TFileState& state);
TJsonObject SummaryJson(const TRunTotals& totals, double secondsTaken);
// A run whose exit status is not its totals' (--watch: 0 with failures among them).
TJsonObject SummaryJson(const TRunTotals& totals, double secondsTaken, int exitStatus);

}  // namespace mf::cli
