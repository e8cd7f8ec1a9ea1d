// Whole numbers read from text: the one reading the profiles and the front ends above them use
// (captions, size limits, file-size targets, command-line values).
#pragma once

#include <cstdint>
#include <string_view>

namespace mf {

// An optional sign and one or more decimal digits, nothing else (no blanks), within the range
// of int64_t. False for anything else, the empty text included; value is then unchanged.
bool ParseInteger(std::string_view text, int64_t& value);

// ParseInteger within low..high.
bool ParseIntegerIn(std::string_view text, int64_t low, int64_t high, int64_t& value);

}  // namespace mf
