// Language codes as files and users write them ("en", "eng", "fre", "fra"), brought to one
// form: the three-letter ISO 639-2 code containers store.
#pragma once

#include <string>
#include <string_view>

namespace mf {

// "en" gives "eng", "fre" gives "fra" (the bibliographic codes become the terminology ones),
// "ENG" gives "eng"; another three-letter code is kept as it is, lower case. Empty for anything
// else (a word such as "forced", a code of one or four letters).
std::string NormalizedLanguage(std::string_view code);

// Whether two codes name the same language ("fre" and "fr" and "fra" do); never for empty ones.
bool SameLanguage(std::string_view a, std::string_view b);

// NormalizedLanguage of a code that names a language of ISO 639-2 ("en", "ger", "und"); empty
// for the other words a file's name or a user may write where a language goes ("sdh", "mkv",
// "xx"). A name's word or a user's value is checked with it; a file's own tag is taken as the
// file says it.
std::string KnownLanguage(std::string_view code);

}  // namespace mf
