/*
 * Binds libmyutil through one shared module. Its file name carries no version, so LoadMyUtil
 * always passes false.
 */
#include "binding/MyUtilHlpr.h"

#include <string>

namespace mf {

TLibraryModule& MyUtilHlpr() {
  static TLibraryModule module([](bool) -> std::string { return "libmyutil.so"; }, {MF_MYUTIL_ENTRIES(MF_ENTRY_ROW)});
  return module;
}

bool LoadMyUtil(std::string& errorText, const std::string& folder) {
  return MyUtilHlpr().Load(errorText, false, folder);
}

void UnloadMyUtil() { MyUtilHlpr().Unload(); }

bool MyUtilLoaded() { return MyUtilHlpr().Loaded(); }

}  // namespace mf
