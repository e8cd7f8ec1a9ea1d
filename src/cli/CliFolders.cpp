/*
 * Gathers a conversion's input files from the names on the command line, reading named folders
 * with all their sub-folders. CollectInputs and AppendFolderFiles resolve the output folder's real
 * path once. They pass it, with a set of real paths already read, to ReadFolder. ReadFolder sorts
 * each folder's entries, takes the files TakesFoundFile accepts and recurses into sub-folders.
 * Each file keeps the sub-folder it was found in, which OutputFolderOf joins under the output
 * folder.
 */
#include "CliFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "binding/TextCase.h"
#include "profiles/Catalogue.h"

namespace fs = std::filesystem;

namespace mf::cli {

namespace {

// The folder's real path, its key among the folders read.
std::string RealFolder(const std::string& folder) {
  // Empty when the path cannot be resolved, as when it is missing or unreadable; callers treat
  // that as nothing to read.
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  return ec ? std::string() : real.string();
}

bool NameOrder(const fs::path& a, const fs::path& b) {
  const std::string left = a.filename().string(), right = b.filename().string();
  const std::string lowerLeft = AsciiLowerCase(left), lowerRight = AsciiLowerCase(right);
  // Letter case is set aside first, then bytes break the tie: "a.mkv" comes before "B.mkv", and
  // "A.mkv" before "a.mkv".
  return lowerLeft != lowerRight ? lowerLeft < lowerRight : left < right;
}

// Whether the real folder is excluded (the real output folder) or lies under it.
bool UnderOutputs(const std::string& real, const std::string& excluded) {
  if (excluded.empty()) return false;
  // A prefix counts only up to a path separator: with "/out" excluded, "/out/x" lies under it but
  // "/outer" does not.
  return real == excluded || (real.size() > excluded.size() && real.compare(0, excluded.size(), excluded) == 0 &&
                              (excluded.back() == '/' || real[excluded.size()] == '/'));
}

void ReadFolder(const std::string& top, const std::string& subFolder, const TFolderReading& reading,
                const std::string& excluded, std::set<std::string>& visited, std::vector<TInputFile>& files,
                std::vector<std::string>& problems) {
  const fs::path folder = subFolder.empty() ? fs::path(top) : fs::path(top) / subFolder;
  // Folders are keyed by real path, so one reached twice through other spellings or links is read
  // once; a folder that cannot be resolved is passed over without a problem.
  const std::string real = RealFolder(folder.string());
  // The output folder is passed over inside a folder named, not when it is that folder.
  if (real.empty() || (!subFolder.empty() && real == excluded) || !visited.insert(real).second) return;
  const bool outputsHere = reading.ExcludedFolder.empty() || UnderOutputs(real, excluded);
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    problems.push_back("the folder \"" + folder.string() + "\" cannot be read: " + ec.message());
    return;
  }
  // Sorting before the loop gives a depth-first walk in name order, with files and sub-folders
  // interleaved.
  std::sort(entries.begin(), entries.end(), NameOrder);
  for (const fs::path& entry : entries) {
    const fs::file_status link = fs::symlink_status(entry, ec);
    // status follows a link and symlink_status does not. So a link to a file is taken like the
    // file, a link to a folder is not entered, and an entry whose status cannot be read is
    // neither.
    const fs::file_status target = fs::status(entry, ec);
    const std::string name = entry.filename().string();
    if (fs::is_directory(target)) {
      if (!fs::is_symlink(link))
        ReadFolder(top, subFolder.empty() ? name : subFolder + "/" + name, reading, excluded, visited, files, problems);
    } else if (fs::is_regular_file(target) && TakesFoundFile(name, reading, outputsHere)) {
      files.push_back({entry.string(), subFolder});
    }
  }
}

// The folder of a file named by a relative path that stays below the working folder ("a/b" of
// "./a/b/x.mkv"), so that jobs handed single files of a tree (GNU parallel) keep its structure;
// empty for any other.
std::string NamedSubFolder(const std::string& name) {
  // "./a/b/x.mkv" gives "a/b"; "x.mkv", "/m/x.mkv" and "../x/y.mkv" all give empty.
  const fs::path folder = fs::path(name).lexically_normal().parent_path();
  if (folder.empty() || folder.is_absolute()) return "";
  for (const fs::path& part : folder)
    if (part == "..") return "";
  return folder.string();
}

}  // namespace

TFolderReading FolderReading(const TArguments& arguments, const TConversionRequest& request) {
  TFolderReading reading;
  reading.ExcludedFolder = arguments.OutputFolder;
  if (const TProfileRow* profile = FindProfileById(request.ProfileId))
    reading.LeftOutExtension = "." + std::string(profile->Extension);
  return reading;
}

bool IsOutputsFolder(const std::string& folder, const TFolderReading& reading) {
  if (reading.ExcludedFolder.empty()) return true;
  return UnderOutputs(RealFolder(folder), RealFolder(reading.ExcludedFolder));
}

bool TakesFoundFile(const std::string& name, const TFolderReading& reading, bool inOutputsFolder) {
  const std::string extension = AsciiLowerCase(fs::path(name).extension().string());
  // Below two characters there is no usable extension: "x" gives "" and "x." gives "."; both are
  // refused.
  if (extension.size() < 2) return false;
  if (inOutputsFolder && !reading.LeftOutExtension.empty() && extension == AsciiLowerCase(reading.LeftOutExtension))
    return false;
  // Built once on the first call. Its entries carry no dot, hence substr(1): ".MKV" is looked up
  // as "mkv".
  static const std::vector<std::string_view> taken = InputExtensions();
  return std::find(taken.begin(), taken.end(), std::string_view(extension).substr(1)) != taken.end();
}

void AppendFolderFiles(const std::string& top, const std::string& subFolder, const TFolderReading& reading,
                       std::vector<TInputFile>& files, std::vector<std::string>& problems) {
  std::set<std::string> visited;
  const std::string excluded = reading.ExcludedFolder.empty() ? "" : RealFolder(reading.ExcludedFolder);
  ReadFolder(top, subFolder, reading, excluded, visited, files, problems);
}

std::vector<TInputFile> CollectInputs(const std::vector<std::string>& names, const TFolderReading& reading,
                                      std::vector<std::string>& problems) {
  std::vector<TInputFile> files;
  std::set<std::string> visited;
  const std::string excluded = reading.ExcludedFolder.empty() ? "" : RealFolder(reading.ExcludedFolder);
  for (const std::string& name : names) {
    struct stat status {};
    // stat follows links, so a named link to a folder is read as the folder, unlike links met
    // inside one.
    if (::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      // A folder named again, or already read inside an earlier folder, adds nothing and is not
      // given itself either.
      const bool readBefore = visited.count(RealFolder(name)) > 0;
      const size_t before = files.size();
      ReadFolder(name, "", reading, excluded, visited, files, problems);
      // A folder that gives nothing still has its line: the user named it to be converted.
      if (!readBefore && files.size() == before) files.push_back({name, ""});
    } else
      files.push_back({name, NamedSubFolder(name)});
  }
  return files;
}

std::string OutputFolderOf(const TInputFile& file, const std::string& outputFolder, bool keepStructure) {
  // Example: outputFolder "out" and sub-folder "a/b" give "out/a/b".
  if (outputFolder.empty() || !keepStructure || file.SubFolder.empty()) return outputFolder;
  return (fs::path(outputFolder) / file.SubFolder).string();
}

}  // namespace mf::cli
