/*
 * Parses decimal text with an optional sign into int64_t without overflow; ParseIntegerIn adds an
 * inclusive range check, and on failure value is left untouched.
 */
#include "profiles/IntegerText.h"

#include <limits>

namespace mf {

bool ParseInteger(std::string_view text, int64_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // Gathered as a negative number, whose range holds the most negative value too.
  int64_t gathered = 0;
  constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    // Refuses a digit that would take gathered below the int64_t minimum, so no step overflows.
    if (gathered < (lowest + digit) / 10) return false;
    gathered = gathered * 10 - digit;
  }
  // The minimum's magnitude has no positive int64_t, so only text with a minus sign may reach it.
  if (!negative && gathered == lowest) return false;
  value = negative ? gathered : -gathered;
  return true;
}

bool ParseIntegerIn(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  int64_t parsed = 0;
  if (!ParseInteger(text, parsed) || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

}  // namespace mf
