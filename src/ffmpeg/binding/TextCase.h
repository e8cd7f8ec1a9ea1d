// The text helpers every layer needs: blanks trimmed and ASCII letters lower-cased. Byte-wise
// and independent of the C locale, which the window sets from the user's environment: option
// names, extensions and captions are ASCII, and a file name must not change under a locale.
#pragma once

#include <string>
#include <string_view>

namespace mf {

// text without the blanks and control characters (every byte up to ' ') around it; the view
// points into text.
std::string_view Trim(std::string_view text);
// text without the blanks and control characters before it.
std::string_view TrimLeft(std::string_view text);

// The text with A-Z turned into a-z; every other byte kept.
std::string AsciiLowerCase(std::string_view text);

}  // namespace mf
