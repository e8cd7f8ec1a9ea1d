/*
 * Converts the times of a file's part between text and microseconds, and checks a part against a
 * file's length. ParsePartTime trims spaces and splits off a fraction of one to three digits after
 * the first dot. It then reads up to three colon-separated fields as hours, minutes and seconds.
 * PartTimeText writes the reverse form, which PartRangeError and KeyframeCutNote use in their
 * messages. PartLengthUs clips a part's end to a known duration.
 */
#include "profiles/PartTimes.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "binding/ClockText.h"

namespace mf {

namespace {

constexpr int64_t UsPerSecond = 1000000;

std::string NotATime(std::string_view text) {
  return "'" + std::string(text) + "' is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)";
}

// Digits only, at most nine of them (a field of days' worth of seconds is still far below).
bool WholeNumber(std::string_view digits, int64_t& value) {
  // With at most nine digits, the largest time is about 3.6e12 seconds (nine-digit hours), which
  // is 3.6e18 microseconds and still below the int64 limit; the end check rejects trailing text
  // such as "12a".
  if (digits.empty() || digits.size() > 9) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

bool ParsePartTime(std::string_view text, int64_t& us, std::string& error) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A leading minus gets its own message; any other sign falls to WholeNumber's digit check.
  if (!text.empty() && text.front() == '-') {
    error = "A time cannot be negative: '" + std::string(text) + "'";
    return false;
  }
  std::string_view whole = text, fraction;
  // Only the first dot splits, so "1.2.3" leaves "2.3" as the fraction, which fails the digit
  // check.
  if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
    whole = text.substr(0, dot);
    fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 3 ||
        !std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      error = NotATime(text);
      return false;
    }
  }
  std::vector<std::string_view> fields;
  // Each colon ends a field, so "1::30" yields an empty middle field and ".5" an empty whole
  // field, both rejected by WholeNumber.
  for (size_t from = 0;;) {
    const size_t colon = whole.find(':', from);
    fields.push_back(whole.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (fields.size() > 3) {
    error = NotATime(text);
    return false;
  }
  int64_t seconds = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    int64_t value = 0;
    // Past the first field, minutes and seconds are two digits below 60, as a clock shows them.
    const bool first = i == 0;
    if (!WholeNumber(fields[i], value) || (!first && (fields[i].size() != 2 || value >= 60))) {
      error = NotATime(text);
      return false;
    }
    // The fields combine as ((h*60)+m)*60+s: "1:02:03" gives 3723 seconds. The first field has no
    // upper bound, so "90:00" is 5400.
    seconds = seconds * 60 + value;
  }
  int64_t milliseconds = 0;
  if (!fraction.empty()) {
    // The digits were checked above, so this read cannot fail. Short fractions are padded to
    // milliseconds: ".5" gives 500, ".25" gives 250.
    WholeNumber(fraction, milliseconds);
    for (size_t digits = fraction.size(); digits < 3; ++digits) milliseconds *= 10;
  }
  us = seconds * UsPerSecond + milliseconds * 1000;
  return true;
}

std::string PartTimeText(int64_t us) {
  // Negative times print as "0:00", and anything below a millisecond is dropped: 3723500000 us
  // gives 3723500 ms, which is "1:02:03.5".
  const int64_t totalMs = std::max<int64_t>(us, 0) / 1000;
  const int64_t ms = totalMs % 1000, totalSeconds = totalMs / 1000;
  const int64_t hours = totalSeconds / 3600, minutes = totalSeconds / 60 % 60, seconds = totalSeconds % 60;
  const auto two = [](int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  std::string text = hours > 0 ? std::to_string(hours) + ":" + two(minutes) : std::to_string(minutes);
  text += ":" + two(seconds);
  if (ms > 0) {
    // Adding 1000 keeps the leading zeros: 50 ms becomes "1050", then "050", then "05". Because ms
    // is above zero, the zero-stripping loop stops at a nonzero digit.
    std::string digits = std::to_string(ms + 1000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string PartRangeError(const TFilePart& part, int64_t durationUs) {
  // A start of 0 passes even when the duration is 0. A negative EndUs skips the end check,
  // matching PartLengthUs, which runs such a part to the file's end.
  if (part.StartUs < 0) return "The start (" + PartTimeText(part.StartUs) + ") is before the file's beginning";
  if (durationUs >= 0 && part.StartUs > 0 && part.StartUs >= durationUs)
    return "The start (" + PartTimeText(part.StartUs) + ") is past the end of the file (" + PartTimeText(durationUs) +
           ")";
  if (part.EndUs >= 0 && part.EndUs <= part.StartUs)
    return "The end (" + PartTimeText(part.EndUs) + ") is not after the start (" + PartTimeText(part.StartUs) + ")";
  return {};
}

int64_t PartLengthUs(const TFilePart& part, int64_t durationUs) {
  int64_t end = part.EndUs;
  // For a 60 s file, a part from 50 s to 90 s is clipped to 10 s. With no end and an unknown
  // duration the length is -1, and a start past the end gives 0.
  if (durationUs >= 0 && (end < 0 || end > durationUs)) end = durationUs;
  return end < 0 ? -1 : std::max<int64_t>(end - part.StartUs, 0);
}

std::string KeyframeCutNote(int64_t askedUs, int64_t cutUs) {
  // The division hands ClockTenthsText milliseconds.
  if (cutUs >= askedUs) return {};
  return "cut at " + ClockTenthsText(cutUs / 1000) + ", the keyframe before " + PartTimeText(askedUs);
}

}  // namespace mf
