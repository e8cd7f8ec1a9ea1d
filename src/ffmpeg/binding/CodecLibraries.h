// The combined loader of the codec libraries and the process-wide state that goes with them.
#pragma once

#include <atomic>
#include <string>

#include "binding/AVCodecHlpr.h"
#include "binding/AVFormatHlpr.h"
#include "binding/AVUtilHlpr.h"
#include "binding/AmrNbHlpr.h"
#include "binding/AssHlpr.h"
#include "binding/Ebur128Hlpr.h"
#include "binding/MyUtilHlpr.h"
#include "binding/SwResampleHlpr.h"
#include "binding/SwScaleHlpr.h"

namespace mf {

// Loads every library by its path in folder when the folder holds a copy of it, otherwise (and
// with an empty folder) through the system's search; the current directory and PATH are never
// changed or read for it. True once all are bound; a second call after a success returns true
// at once. A failure unloads what did load. Never throws.
bool BindCodecLibraries(const std::string& folder, bool versioned);
std::string CodecLibraryError();
bool CodecLibrariesBound();
void UnloadCodecLibraries();

// The level the library log callback filters against, in the system's numbering:
// -1 quiet, 0 error, 1 information, 2 debug, 3 all. One value for the whole process.
extern std::atomic<int> LibraryLogLevel;

// The library's log levels are spaced differently; these translate at the boundary.
int LibraryLevelFromAv(int avLevel);
int AvLevelFromLibrary(int level);

}  // namespace mf
