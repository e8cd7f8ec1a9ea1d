// Language codes as files and their names carry them: ISO 639-1 ("en") and ISO 639-2 ("eng",
// "ger" as well as "deu"), told apart from the other words a subtitle file's name may hold
// ("sdh", "forced").
#pragma once

#include <string>
#include <string_view>

namespace mf {

// The three-letter code of a language code in any letter case: a two-letter code as its ISO
// 639-2 terminology code ("en" "eng", "fr" "fra", "de" "deu"), a three-letter code of ISO
// 639-2 as it is ("eng", "fre", "und"), lower case. Empty for anything else.
std::string IsoLanguageCode(std::string_view code);

}  // namespace mf
