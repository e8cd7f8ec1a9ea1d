// The times of a file's part as people write and read them: seconds ("90", "90.5"), "m:ss"
// ("1:30") or "h:mm:ss[.fff]" ("0:01:30.250"); and the words for a part a file cannot give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "profiles/FilePart.h"

namespace mf {

// The time text stands for, in microseconds (to the millisecond); false with the reason in
// words in error for a text that is no time or a negative one.
bool ParsePartTime(std::string_view text, int64_t& us, std::string& error);

// The shortest form that reads back to the same millisecond: "1:00", "1:30.5", "1:02:03".
std::string PartTimeText(int64_t us);

// Why a file of durationUs (-1: unknown) cannot give part, in words; empty when it can. An end
// past the file's end is not an error: the part then runs to the end.
std::string PartRangeError(const TFilePart& part, int64_t durationUs);

// The length of the part of a file of durationUs (-1: unknown); -1 when unknown.
int64_t PartLengthUs(const TFilePart& part, int64_t durationUs);

// "cut at 0:00:58.4, the keyframe before 1:00" when copied pictures made the cut start at
// cutUs instead of askedUs; empty when it started where asked.
std::string KeyframeCutNote(int64_t askedUs, int64_t cutUs);

}  // namespace mf
