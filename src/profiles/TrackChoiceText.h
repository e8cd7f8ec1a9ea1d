// The choices of tracks as a user writes them: the command line's values and the window's
// box of languages read the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles/ConversionRequest.h"

namespace mf {

// "eng,fra" or "en, FR": language codes separated by commas, each written in one form as
// KnownLanguage gives it ("en" as "eng", "FR" and "fre" as "fra"), in the order given. The
// reason in words when an item is no language code or the list is empty; languages is then
// unchanged.
std::string ReadLanguageList(std::string_view text, std::vector<std::string>& languages);

// "all", "default" or a language list as ReadLanguageList reads it; the reason in words when
// the text is none of them (tracks unchanged).
std::string ReadAudioTracks(std::string_view text, TAudioTracks& tracks);

// A language code ("eng", "en") or a track's number from 1 ("2"); the reason in words when the
// text is neither (burn unchanged).
std::string ReadSubtitleBurn(std::string_view text, TSubtitleBurn& burn);

}  // namespace mf
