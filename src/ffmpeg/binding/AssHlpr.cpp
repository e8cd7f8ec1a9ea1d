#include "binding/AssHlpr.h"

namespace mf {

TLibraryModule& AssHlpr() {
  // The major version is the library's soname (libass9 in Debian), not LIBASS_VERSION's.
  static TLibraryModule module([](bool versioned) -> std::string { return versioned ? "libass.so.9" : "libass.so"; },
                               {MF_ASS_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

bool LoadLibAss(std::string& errorText, bool versioned, const std::string& folder) {
  return AssHlpr().Load(errorText, versioned, folder);
}
void UnloadLibAss() { AssHlpr().Unload(); }
bool LibAssLoaded() { return AssHlpr().Loaded(); }
std::string LibAssLoadError() { return AssHlpr().Loaded() ? std::string() : AssHlpr().LoadError; }

}  // namespace mf
