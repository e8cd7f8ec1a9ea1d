// Run-time binding of libswresample.
#pragma once

extern "C" {
#include <libswresample/swresample.h>
}

#include <string>

#include "binding/LibraryModule.h"
#include "binding/SwResampleEntries.h"

namespace ff {
// Defines one null pointer in ff per listed entry point, typed from the header's declaration; each
// stays null until the module binds it.
MF_SWRESAMPLE_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

TLibraryModule& SwResampleHlpr();
bool LoadLibSwResample(std::string& errorText, bool versioned, const std::string& folder);
void UnloadLibSwResample();
bool LibSwResampleLoaded();

}  // namespace mf
