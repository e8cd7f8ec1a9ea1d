/*
 * Finds the program's files relative to the running executable's resolved location, preferring a
 * copy beside it over the installed path.
 */
#include "binding/ProgramFolders.h"

#include <filesystem>

namespace mf {

namespace fs = std::filesystem;

std::string ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A link that cannot be read gives an empty folder instead of throwing.
  return ec ? std::string() : exe.parent_path().string();
}

std::string ProgramFilePath(const std::string& executableFolder, std::string_view beside, std::string_view installed) {
  const fs::path folder(executableFolder);
  const fs::path near = folder / beside;
  std::error_code ec;
  // Errors from exists count as absent, so the search falls through to the next place.
  if (fs::exists(near, ec)) return near.string();
  // Normalised, so messages show /usr/lib/marrowfin rather than /usr/bin/../lib/marrowfin.
  const fs::path far = (folder / installed).lexically_normal();
  if (fs::exists(far, ec)) return far.string();
  // When neither place exists, the un-normalised beside path is returned.
  return near.string();
}

std::string SupportLibraryFolder(const std::string& executableFolder) {
  return ProgramFilePath(executableFolder, "Common Files", "../lib/marrowfin");
}

}  // namespace mf
