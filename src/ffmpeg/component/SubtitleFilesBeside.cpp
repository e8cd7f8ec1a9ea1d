#include "component/SubtitleFilesBeside.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "binding/TextCase.h"
#include "component/LanguageCodes.h"

namespace fs = std::filesystem;

namespace mf {

namespace {

bool IsSubtitleExtension(std::string_view extension) {
  const std::string lower = AsciiLowerCase(extension);
  return lower == "srt" || lower == "ass" || lower == "ssa" || lower == "vtt";
}

// The names in one folder with a subtitle file's extension, from its last listing. Every
// source of a folder looks for them, and a library's folder of thousands of files would
// otherwise be listed once per file (its files times its files names read in all).
struct TFolderListing {
  std::string Folder;
  dev_t Device = 0;
  ino_t Inode = 0;
  timespec Modified{};
  std::vector<std::string> Names;
};

std::mutex ListingLock;
TFolderListing LastListing;  // under ListingLock

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The subtitle-like names of folder: the last listing's while the folder has not changed
// since, else a new listing. A folder changed less than two seconds before its listing is
// listed again next time: a change in the same tick of the file system's clock would not
// show in its time.
std::vector<std::string> SubtitleLikeNames(const fs::path& folder) {
  struct stat status {};
  const bool known = ::stat(folder.c_str(), &status) == 0;
  {
    std::lock_guard<std::mutex> lock(ListingLock);
    if (known && LastListing.Folder == folder.string() && LastListing.Device == status.st_dev &&
        LastListing.Inode == status.st_ino && SameTime(LastListing.Modified, status.st_mtim))
      return LastListing.Names;
  }
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator listing(folder, error);
  // A folder that cannot be listed, or one that fails part way, gives what was read of it.
  for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
    std::string name = listing->path().filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && IsSubtitleExtension(std::string_view(name).substr(dot + 1)))
      names.push_back(std::move(name));
  }
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::lock_guard<std::mutex> lock(ListingLock);
  if (known && !error && status.st_mtim.tv_sec + 2 <= now.tv_sec)
    LastListing = {folder.string(), status.st_dev, status.st_ino, status.st_mtim, names};
  else
    LastListing = {};
  return names;
}

}  // namespace

bool IsSubtitleNameOf(std::string_view stem, std::string_view name, std::string& language) {
  language.clear();
  if (stem.empty() || name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '.')
    return false;
  const std::string_view rest = name.substr(stem.size() + 1);
  const size_t lastDot = rest.rfind('.');
  if (!IsSubtitleExtension(lastDot == std::string_view::npos ? rest : rest.substr(lastDot + 1))) return false;
  if (lastDot == std::string_view::npos) return true;
  const std::string_view word = rest.substr(0, lastDot);
  if (word.find('.') == std::string_view::npos) language = KnownLanguage(word);
  return true;
}

std::vector<TSubtitleFileName> SubtitleFilesBeside(const std::string& sourceFileName) {
  const fs::path source(sourceFileName);
  const std::string stem = source.stem().string();
  const std::string sourceName = source.filename().string();
  const fs::path folder = source.parent_path();
  std::vector<TSubtitleFileName> found;
  for (const std::string& name : SubtitleLikeNames(folder.empty() ? fs::path(".") : folder)) {
    std::string language;
    if (name == sourceName || !IsSubtitleNameOf(stem, name, language)) continue;
    std::error_code typeError;
    // A link to a file counts as the file; a folder of such a name does not.
    if (!fs::is_regular_file(folder / name, typeError)) continue;
    found.push_back({(folder / name).string(), std::move(language)});
  }
  std::sort(found.begin(), found.end(),
            [](const TSubtitleFileName& a, const TSubtitleFileName& b) { return a.FileName < b.FileName; });
  return found;
}

}  // namespace mf
