/*
 * Tests the times that bound a part of a file. ParsePartTime reads plain seconds, m:ss or h:mm:ss
 * with at most three decimals into microseconds, or fills words of refusal. PartTimeText writes
 * microseconds back in a form ParsePartTime reads to the same millisecond. PartRangeError and
 * PartLengthUs check a start and end against the file's duration, where -1 stands for an open end
 * or an unknown duration. KeyframeCutNote words where a copy really starts.
 */
#include "profiles/PartTimes.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

// One second in microseconds, so 90 * S is 90000000.
constexpr int64_t S = 1000000;

TEST(PartTimes, TimesAreReadInEachFormOrRefusedInWords) {
  const struct {
    const char* Text;
    int64_t Us;           // when taken
    // When a refusal is given, the error must start with it; any words the parser adds after it
    // are free, except in the "abc" case, which spells them out.
    const char* Refusal;  // empty: taken
  } cases[] = {
      {"90", 90 * S, ""},
      {"0", 0, ""},
      {" 7.25 ", 7250000, ""},
      {"1:00", 60 * S, ""},
      {"1:30.5", 90500000, ""},
      {"0:01:30.250", 90250000, ""},
      {"2:03:04", (2 * 3600 + 3 * 60 + 4) * S, ""},
      {"75:00", 75 * 60 * S, ""},  // the first field is not bounded
      {"1:5", 0, "'1:5' is not a time"},
      {"1:60", 0, "'1:60' is not a time"},
      {"1:00:00:00", 0, "'1:00:00:00' is not a time"},
      {"1.", 0, "'1.' is not a time"},
      {"1.2345", 0, "'1.2345' is not a time"},
      {"", 0, "'' is not a time"},
      {"abc", 0, "'abc' is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)"},
      {"1e3", 0, "'1e3' is not a time"},
      {"-5", 0, "A time cannot be negative: '-5'"},
      {"9999999999", 0, "'9999999999' is not a time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // us starts at -1, so a success that never wrote it fails the comparison with c.Us.
    int64_t us = -1;
    std::string error;
    const bool taken = ParsePartTime(c.Text, us, error);
    EXPECT_EQ(taken, *c.Refusal == '\0') << error;
    if (taken) {
      EXPECT_EQ(us, c.Us);
    } else {
      // rfind(prefix, 0) == 0 tests that error begins with the refusal, for example "'1:5' is not
      // a time" followed by anything.
      EXPECT_EQ(error.rfind(c.Refusal, 0), 0u) << error;
    }
  }
}

TEST(PartTimes, TextsReadBackToTheSameMillisecond) {
  // 3723004000 is 1:02:03.004 and 59999000 is 0:59.999, the last millisecond before a minute,
  // which must not round up to "1:00".
  for (const int64_t us : {int64_t{0}, 60 * S, int64_t{90500000}, int64_t{3723004000}, int64_t{59999000}}) {
    SCOPED_TRACE(us);
    int64_t back = -1;
    std::string error;
    ASSERT_TRUE(ParsePartTime(PartTimeText(us), back, error)) << PartTimeText(us) << ": " << error;
    EXPECT_EQ(back, us);
  }
  // Whole seconds are written without a fraction, a fraction keeps no trailing zeros (90.5 s gives
  // "1:30.5"), and hours appear only when there are any.
  EXPECT_EQ(PartTimeText(60 * S), "1:00");
  EXPECT_EQ(PartTimeText(90500000), "1:30.5");
  EXPECT_EQ(PartTimeText(3723004000), "1:02:03.004");
}

TEST(PartTimes, ARangeTheFileCannotGiveIsNamed) {
  const struct {
    TFilePart Part;
    int64_t DurationUs;
    const char* Error;  // empty: the file gives it
    // The length PartLengthUs must give; an end past the file is cut to the end, so 2 s to 50 s of
    // a 10 s file gives 8 s.
    int64_t LengthUs;
  } cases[] = {
      {{}, 10 * S, "", 10 * S},
      {{}, -1, "", -1},
      {{2 * S, 5 * S}, 10 * S, "", 3 * S},
      {{2 * S, 50 * S}, 10 * S, "", 8 * S},  // past the end: to the end
      {{2 * S, -1}, 10 * S, "", 8 * S},
      {{2 * S, 5 * S}, -1, "", 3 * S},
      {{30 * S, -1}, 10 * S, "The start (0:30) is past the end of the file (0:10)", 0},
      {{10 * S, -1}, 10 * S, "The start (0:10) is past the end of the file (0:10)", 0},
      {{5 * S, 3 * S}, 10 * S, "The end (0:03) is not after the start (0:05)", 0},
      {{5 * S, 5 * S}, 10 * S, "The end (0:05) is not after the start (0:05)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PartTimeText(c.Part.StartUs) + " to " + PartTimeText(c.Part.EndUs));
    EXPECT_EQ(PartRangeError(c.Part, c.DurationUs), c.Error);
    // Lengths are checked only for ranges the file gives.
    if (*c.Error == '\0') {
      EXPECT_EQ(PartLengthUs(c.Part, c.DurationUs), c.LengthUs);
    }
  }
}

TEST(PartTimes, TheKeyframeNoteSaysWhereTheCopyReallyStarts) {
  // 60 s is asked and the key frame before it is at 58.4 s, so the note names both; when the two
  // agree, even at zero, there is no note.
  EXPECT_EQ(KeyframeCutNote(60 * S, 58400000), "cut at 0:00:58.4, the keyframe before 1:00");
  EXPECT_EQ(KeyframeCutNote(60 * S, 60 * S), "");
  EXPECT_EQ(KeyframeCutNote(0, 0), "");
}

}  // namespace
}  // namespace mf
