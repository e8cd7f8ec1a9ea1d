// Why a file cannot be converted, in a few words for whoever added it: the probe's message
// names the file and the step that failed, which the row of that file need not repeat.
#pragma once

#include <cstdint>
#include <string>

#include "binding/FailureCode.h"

namespace mf {

struct TProbeFailure {
  std::string FileName;
  std::string Message;                     // the probe's message, "NAME: Unknown format"
  std::string LibraryLines;                // the library's own error lines while it tried, joined
  int64_t FileSizeBytes = -1;              // -1 when the file cannot be looked at
  TFailureCode Code = TFailureCode::None;  // what kind of failure the probe saw
};

// "not a media file", "the file is empty", "the file is incomplete: its index is missing",
// "the file is no longer there", "the file is damaged: its header cannot be read", ..., else the
// library's reason (or the message without the file's name before it).
std::string ProbeFailureInWords(const TProbeFailure& failure);

// The kind of failure as the words above tell it: an MP4 without its index is incomplete, an
// empty file no media file, whatever the library made of them.
TFailureCode ProbeFailureCode(const TProbeFailure& failure);

}  // namespace mf
