// Optional run-time binding of libass, the renderer that draws text subtitles into pictures.
// Its absence only makes drawing text subtitles refused in words; nothing else needs it.
#pragma once

extern "C" {
#include <ass/ass.h>
}

#include <string>

#include "binding/AssEntries.h"
#include "binding/LibraryModule.h"

namespace ff {
MF_ASS_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

TLibraryModule& AssHlpr();
bool LoadLibAss(std::string& errorText, bool versioned, const std::string& folder);
void UnloadLibAss();
bool LibAssLoaded();
// Why the library is not bound ("Load libraray libass.so.9 error: ..."), or empty.
std::string LibAssLoadError();

}  // namespace mf
