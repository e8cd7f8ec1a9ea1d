// Optional run-time binding of libebur128, the loudness meter (EBU R128 / ITU-R BS.1770).
// Its absence only makes evening out loudness and ReplayGain tags refused in words.
#pragma once

extern "C" {
#include <ebur128.h>
}

#include <string>

#include "binding/Ebur128Entries.h"
#include "binding/LibraryModule.h"

namespace ff {
MF_EBUR128_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

TLibraryModule& Ebur128Hlpr();
bool LoadLibEbur128(std::string& errorText, bool versioned, const std::string& folder);
void UnloadLibEbur128();
bool LibEbur128Loaded();
// Why the library is not bound ("Load libraray libebur128.so.1 error: ..."), or empty.
std::string LibEbur128LoadError();

}  // namespace mf
