// Why a file cannot be converted, in a few words for whoever added it: the probe's message
// names the file and the step that failed, which the row of that file need not repeat.
#pragma once

#include <cstdint>
#include <string>

namespace mf {

struct TProbeFailure {
  std::string FileName;
  std::string Message;         // the probe's message, "NAME: Unknown format"
  std::string LibraryLines;    // the library's own error lines while it tried, joined
  int64_t FileSizeBytes = -1;  // -1 when the file cannot be looked at
};

// "not a media file", "the file is empty", "the file is incomplete: its index is missing",
// "the file is no longer there", else the library's reason (or the message without the file's
// name before it).
std::string ProbeFailureInWords(const TProbeFailure& failure);

}  // namespace mf
