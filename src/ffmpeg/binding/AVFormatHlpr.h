// Run-time binding of libavformat.
#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <string>

#include "binding/AVFormatEntries.h"
#include "binding/LibraryModule.h"

namespace ff {
// Declared inside ff, apart from the header's global declarations of the same names.
MF_AVFORMAT_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

// Made on first call; Load, Unload and Loaded all act on it.
TLibraryModule& AVFormatHlpr();
bool LoadLibAVFormat(std::string& errorText, bool versioned, bool registerAll, const std::string& folder);
void UnloadLibAVFormat();
bool LibAVFormatLoaded();

}  // namespace mf
