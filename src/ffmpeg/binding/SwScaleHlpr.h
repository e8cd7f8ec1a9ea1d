// Run-time binding of libswscale.
#pragma once

extern "C" {
#include <libswscale/swscale.h>
}

#include <string>

#include "binding/LibraryModule.h"
#include "binding/SwScaleEntries.h"

namespace ff {
// One null pointer in ff per listed entry point, typed from the header's declaration, set only
// when the module binds it.
MF_SWSCALE_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

TLibraryModule& SwScaleHlpr();
bool LoadLibSwScale(std::string& errorText, bool versioned, const std::string& folder);
void UnloadLibSwScale();
bool LibSwScaleLoaded();

}  // namespace mf
