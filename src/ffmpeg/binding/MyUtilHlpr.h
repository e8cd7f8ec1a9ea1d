// Run-time binding of libmyutil.
#pragma once

extern "C" {
#include "myutil/myutil.h"
}

#include <string>

#include "binding/LibraryModule.h"
#include "binding/MyUtilEntries.h"

namespace ff {
MF_MYUTIL_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

TLibraryModule& MyUtilHlpr();
bool LoadMyUtil(std::string& errorText, const std::string& folder);
void UnloadMyUtil();
bool MyUtilLoaded();

}  // namespace mf
