// --info: what a file holds, in plain text, from its one probe.
#pragma once

#include <string>

#include "component/SourceFacts.h"

namespace mf::cli {

// The lines --info prints of a file: its name, then indented the container, duration, the
// summary of its tracks, one line per stream, chapter, tag and subtitle file beside it. Names
// and texts holding a line break or a tab are quoted with C escapes, so each item stays on its
// line.
std::string InfoText(const TSourceFacts& facts);

// "video", "audio", "subtitle", "data", "attachment" or "unknown".
const char* StreamKindName(TStreamKind kind);

}  // namespace mf::cli
