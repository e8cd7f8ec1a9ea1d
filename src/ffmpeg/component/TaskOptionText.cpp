#include "component/TaskOptionText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "binding/MessageFormat.h"
#include "binding/TextCase.h"

namespace mf {

namespace {

// A signed decimal 64-bit number with optional leading blanks, or -1 when the text is not
// exactly that.
int64_t NumberOrMinusOne(const std::string& text) {
  const std::string trimmed(Trim(text));
  if (trimmed.empty()) return -1;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(trimmed.c_str(), &end, 10);
  if (errno != 0 || end == trimmed.c_str() || *end != '\0') return -1;
  return value;
}

// Milliseconds as microseconds; a time beyond what microseconds can count stays at the far
// end (a range "5000-99999999999999999" runs to the end of anything).
int64_t MillisecondsToMicroseconds(int64_t ms) {
  constexpr int64_t Limit = std::numeric_limits<int64_t>::max() / 1000;
  if (ms > Limit) return std::numeric_limits<int64_t>::max();
  if (ms < -Limit) return std::numeric_limits<int64_t>::min();
  return ms * 1000;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseExtOptions(const std::string& text) {
  std::string normalised;
  const std::string trimmed(Trim(text));
  normalised.reserve(trimmed.size());
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (trimmed[i] == '\r') {
      normalised += '\n';
      if (i + 1 < trimmed.size() && trimmed[i + 1] == '\n') ++i;
    } else {
      normalised += trimmed[i];
    }
  }
  std::vector<std::pair<std::string, std::string>> options;
  size_t start = 0;
  while (start < normalised.size()) {
    size_t end = normalised.find('\n', start);
    if (end == std::string::npos) end = normalised.size();
    const std::string line = normalised.substr(start, end - start);
    start = end + 1;
    const size_t eq = line.find('=');
    std::string name = eq == std::string::npos ? line : line.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    if (!name.empty()) options.emplace_back(std::move(name), std::move(value));
  }
  return options;
}

std::vector<THookTimeRange> ParseHookTimeRanges(const std::string& text) {
  std::vector<THookTimeRange> ranges;
  const std::string trimmed(Trim(text));
  if (trimmed.empty()) return ranges;
  size_t start = 0;
  while (start <= trimmed.size()) {
    size_t end = trimmed.find(',', start);
    if (end == std::string::npos) end = trimmed.size();
    const std::string item(Trim(std::string_view(trimmed).substr(start, end - start)));
    start = end + 1;
    const size_t dash = item.find('-');
    const int64_t from = NumberOrMinusOne(dash == std::string::npos ? item : item.substr(0, dash));
    const int64_t to = dash == std::string::npos ? -1 : NumberOrMinusOne(item.substr(dash + 1));
    const THookTimeRange range{MillisecondsToMicroseconds(from), MillisecondsToMicroseconds(to)};
    if (range.Start <= range.End && range.End >= 0) ranges.push_back(range);
    if (end == trimmed.size()) break;
  }
  return ranges;
}

int64_t LocalDaysToUnixSeconds(double localDays) {
  // The record's date type counts from 0001-01-01 to the end of 9999-12-31; a value outside
  // (infinite ones included) names no date and has no seconds to convert to.
  constexpr double FirstDay = -693593.0, EndOfLastDay = 2958466.0;
  if (!(localDays >= FirstDay && localDays < EndOfLastDay))
    throw FFMpegException(FormatMessage("Timestamp %f is not a date between 0001-01-01 and 9999-12-31", {localDays}));
  // The local wall-clock time counted as if it were UTC, split into calendar fields, then
  // mapped back through the zone rules.
  const double localSeconds = std::round((localDays - 25569.0) * 86400.0);
  const auto wall = static_cast<time_t>(localSeconds);
  std::tm fields{};
  gmtime_r(&wall, &fields);
  fields.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&fields));
}

double NowLocalDays() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // The local wall-clock time, counted as if it were UTC, in days since the 1899 epoch.
  const double localSeconds = static_cast<double>(now.tv_sec) + local.tm_gmtoff + now.tv_nsec / 1e9;
  return localSeconds / 86400.0 + 25569.0;
}

}  // namespace mf
