// Subtitle files that belong to a source by their names: "film.srt", "film.en.srt",
// "film.fr.ass" beside "film.mkv".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mf {

// One subtitle file named after the source, found in its folder.
struct TSubtitleFileName {
  std::string FileName;  // the source's folder, as the source's name spells it, and the file's name
  std::string Language;  // from the name, in one form ("en" and "fre" as "eng" and "fra"); empty when none
};

// Whether name (no folder) is stem.EXT or stem.WORD.EXT with EXT one of srt, ass, ssa, vtt in
// any letter case; the stem must match exactly, as the file system compares names. language is
// the WORD as KnownLanguage gives it ("en" as "eng"), empty for a word that is no language
// ("sdh", "forced") and for a name without one.
bool IsSubtitleNameOf(std::string_view stem, std::string_view name, std::string& language);

// The subtitle files beside the source, in name order, from one listing of its folder (shared
// by the sources of one folder while it does not change); none when the folder cannot be
// listed. The source itself is never among them.
std::vector<TSubtitleFileName> SubtitleFilesBeside(const std::string& sourceFileName);

}  // namespace mf
