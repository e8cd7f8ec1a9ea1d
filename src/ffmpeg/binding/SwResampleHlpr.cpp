/*
 * Binds libswresample through one shared module. The versioned file name takes its number from
 * LIBSWRESAMPLE_VERSION_MAJOR in the header this program was built with.
 */
#include "binding/SwResampleHlpr.h"

#include <string>

namespace mf {

TLibraryModule& SwResampleHlpr() {
  static TLibraryModule module(
      [](bool versioned) -> std::string {
        return versioned ? "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR)
                         : std::string("libswresample.so");
      },
      {MF_SWRESAMPLE_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

bool LoadLibSwResample(std::string& errorText, bool versioned, const std::string& folder) {
  return SwResampleHlpr().Load(errorText, versioned, folder);
}

void UnloadLibSwResample() { SwResampleHlpr().Unload(); }

bool LibSwResampleLoaded() { return SwResampleHlpr().Loaded(); }

}  // namespace mf
