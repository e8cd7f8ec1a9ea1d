/*
 * Binds libavutil at run time through a single function-local TLibraryModule, made on first use.
 * The free functions below forward to it.
 */
#include "binding/AVUtilHlpr.h"

#include <string>

namespace mf {

TLibraryModule& AVUtilHlpr() {
  static TLibraryModule module(
      [](bool versioned) -> std::string {
        // The versioned name takes the major version from the headers compiled against.
        return versioned ? "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR) : std::string("libavutil.so");
      },
      {MF_AVUTIL_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

bool LoadLibAVUtil(std::string& errorText, bool versioned, const std::string& folder) {
  return AVUtilHlpr().Load(errorText, versioned, folder);
}

void UnloadLibAVUtil() { AVUtilHlpr().Unload(); }

bool LibAVUtilLoaded() { return AVUtilHlpr().Loaded(); }

}  // namespace mf
