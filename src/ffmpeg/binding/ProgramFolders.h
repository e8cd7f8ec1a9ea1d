// Where the program's own files are, in the build tree and in an installed or unpacked tree
// alike. Both trees are found from the executable's real location, so a package unpacked
// under any folder runs as it is.
#pragma once

#include <string>
#include <string_view>

namespace mf {

// The folder of the running executable (symbolic links resolved), without a trailing
// separator; empty when the system does not say.
std::string ExecutableFolder();

// A file or folder of the program: `beside` in the executable's folder when it is there (the
// build tree, or private copies next to the program), otherwise `installed`, a path relative
// to the executable's folder, when that is there. When neither is, the first: what is
// reported missing is the place the program looked first.
std::string ProgramFilePath(const std::string& executableFolder, std::string_view beside, std::string_view installed);

// The folder the codec loader takes its support library (and any private codec library
// copies) from: "Common Files" beside the executable, else ../lib/marrowfin.
std::string SupportLibraryFolder(const std::string& executableFolder);

}  // namespace mf
