#include "component/SubtitleFilesBeside.h"

#include <algorithm>
#include <filesystem>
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
  std::error_code error;
  fs::directory_iterator listing(folder.empty() ? fs::path(".") : folder, error);
  // A folder that cannot be listed, or one that fails part way, gives what was read of it.
  for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
    const std::string name = listing->path().filename().string();
    std::string language;
    if (name == sourceName || !IsSubtitleNameOf(stem, name, language)) continue;
    std::error_code typeError;
    // A link to a file counts as the file; a folder of such a name does not.
    if (!listing->is_regular_file(typeError)) continue;
    found.push_back({(folder / name).string(), std::move(language)});
  }
  std::sort(found.begin(), found.end(),
            [](const TSubtitleFileName& a, const TSubtitleFileName& b) { return a.FileName < b.FileName; });
  return found;
}

}  // namespace mf
