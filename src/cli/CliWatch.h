// --watch: a folder's files converted as they appear, until the user interrupts.
#pragma once

#include <string>
#include <vector>

#include "CliArguments.h"
#include "component/MediaConverter.h"
#include "profiles/ConversionRequest.h"

namespace mf::cli {

// How long a file must keep its size and time before it is taken: a copy that pauses longer
// between pieces would be taken half written, and fails or is converted again once it changes.
constexpr int WatchSettleSeconds = 3;

// Why folder cannot be watched, in words; empty when it can.
std::string WatchedFolderProblem(const std::string& folder);

// Converts the files under arguments.WatchFolder, sub-folders included, that TakesFoundFile
// takes, with the request (SkipExisting: what is there already counts as a rerun, an output
// older than its source as missing), in slots: first those there now, then each that
// appears, once it has not changed for WatchSettleSeconds and can be opened. A file is taken
// again only when it changes (its size, time or inode), and is then converted again into the
// same output name, whatever the output holds. Each file's
// line (arguments.Json: its objects) goes out as it ends, and with Json the watch's summary at
// its end. Returns the exit status once SIGINT, SIGTERM or SIGHUP came and the files
// converting ended as a stop ends them: 0, or 1 when the folder can no longer be watched.
int WatchFolder(const TArguments& arguments, const TConversionRequest& request,
                const std::vector<TCustomMediaConverter*>& slots);

}  // namespace mf::cli
