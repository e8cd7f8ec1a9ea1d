// Run-time binding of libavcodec.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
}

#include <string>

#include "binding/AVCodecEntries.h"
#include "binding/LibraryModule.h"

namespace ff {
// One declaration per row, inside ff so that it does not clash with the headers' own global
// declarations of the same names.
MF_AVCODEC_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

// A single module object, made on first call; the three functions below act on it.
TLibraryModule& AVCodecHlpr();
bool LoadLibAVCodec(std::string& errorText, bool versioned, bool registerAll, const std::string& folder);
void UnloadLibAVCodec();
bool LibAVCodecLoaded();

}  // namespace mf
