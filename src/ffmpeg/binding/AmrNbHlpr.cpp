/*
 * Binds the AMR narrow-band encoder library at run time through a single lazily made
 * TLibraryModule. Its versioned name is fixed at major 0, not taken from a header.
 */
#include "binding/AmrNbHlpr.h"

namespace mf {

TLibraryModule& AmrNbHlpr() {
  static TLibraryModule module(
      [](bool versioned) -> std::string { return versioned ? "libopencore-amrnb.so.0" : "libopencore-amrnb.so"; },
      {MF_AMRNB_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

// Forwards to the shared module; errorText carries the reason on failure.
bool LoadLibAmrNb(std::string& errorText, bool versioned, const std::string& folder) {
  return AmrNbHlpr().Load(errorText, versioned, folder);
}
void UnloadLibAmrNb() { AmrNbHlpr().Unload(); }
bool LibAmrNbLoaded() { return AmrNbHlpr().Loaded(); }

}  // namespace mf
