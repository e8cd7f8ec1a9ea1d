/*
 * Binds the loudness meter library on demand through one shared TLibraryModule, whose entry-point
 * table is built from the MF_EBUR128_ENTRIES list; the free functions only forward to it.
 */
#include "binding/Ebur128Hlpr.h"

namespace mf {

TLibraryModule& Ebur128Hlpr() {
  // The soname's major version (Debian's libebur128-1), not the header's EBUR128_VERSION_MAJOR.
  static TLibraryModule module(
      [](bool versioned) -> std::string { return versioned ? "libebur128.so.1" : "libebur128.so"; },
      {MF_EBUR128_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

bool LoadLibEbur128(std::string& errorText, bool versioned, const std::string& folder) {
  return Ebur128Hlpr().Load(errorText, versioned, folder);
}
void UnloadLibEbur128() { Ebur128Hlpr().Unload(); }
bool LibEbur128Loaded() { return Ebur128Hlpr().Loaded(); }
// Empty while bound. Otherwise it holds the module's last recorded load error, which stays empty
// if no load was ever tried.
std::string LibEbur128LoadError() { return Ebur128Hlpr().Loaded() ? std::string() : Ebur128Hlpr().LoadError; }

}  // namespace mf
