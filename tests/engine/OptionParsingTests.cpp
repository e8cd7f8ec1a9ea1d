/*
 * Checks the conversions that turn option text into numbers. Integers take optional leading blanks
 * and sign, and '$' hexadecimal that spells a bit pattern, in 32- or 64-bit width; floats take '.'
 * as separator whatever the locale; a division rounds halves to the even neighbour; and a strtol
 * wrapper from the codec libraries clamps to 32 bits. Every refused text must raise TConvertError
 * whose message quotes the text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>

#include "binding/CodecLibraries.h"
#include "engine/OptionParsing.h"

namespace {

// Hexadecimal is read as the bits of the width: "$ffffffff" is -1 in 32 bits while "$100000000" no
// longer fits; blanks are allowed before the number only, as "12 " shows.
TEST(OptionParsing, Integers) {
  const struct {
    const char* Text;
    bool Ok;
    int64_t Value;
    bool Wide;  // 64-bit conversion
  } cases[] = {
      {"12", true, 12, false},
      {"  -7", true, -7, false},
      {"+5", true, 5, false},
      {"$1F", true, 31, false},
      {"$ffffffff", true, -1, false},  // hexadecimal spells the bit pattern
      {"-$10", true, -16, false},
      {"2147483647", true, INT_MAX, false},
      {"-2147483648", true, INT_MIN, false},
      {"2147483648", false, 0, false},
      {"$100000000", false, 0, false},
      {"9223372036854775807", true, INT64_MAX, true},
      {"-9223372036854775808", true, INT64_MIN, true},
      {"9223372036854775808", false, 0, true},
      {"$FFFFFFFFFFFFFFFF", true, -1, true},
      {"", false, 0, false},
      {"-", false, 0, false},
      {"$", false, 0, false},
      {"12 ", false, 0, false},
      {"1.5", false, 0, false},
      {"0x10", false, 0, false},
      {"ten", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    if (!c.Ok) {
      try {
        // The result is dropped; the case passes only if the conversion throws.
        c.Wide ? mf::StrToInt64(c.Text) : mf::StrToInt(c.Text);
        ADD_FAILURE() << "accepted";
      } catch (const mf::TConvertError& e) {
        EXPECT_EQ(e.what(), "'" + std::string(c.Text) + "' is not a valid integer value");
      }
    } else {
      EXPECT_EQ(c.Wide ? mf::StrToInt64(c.Text) : mf::StrToInt(c.Text), c.Value);
    }
  }
}

// The separator is "." even where the user's locale writes ",".
TEST(OptionParsing, FloatsIgnoreTheLocale) {
  // The German locale writes "1,5"; the parser must still take "1.5" and refuse "1,5". The locale
  // is set back to "C" at the end for the tests that follow.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  const struct {
    const char* Text;
    bool Ok;
    double Value;
  } cases[] = {
      {"1.5", true, 1.5},     {" -2 ", true, -2}, {".5", true, 0.5},   {"5.", true, 5},    {"+1e3", true, 1000},
      {"2.5E-1", true, 0.25}, {"1,5", false, 0},  {"", false, 0},      {".", false, 0},    {"1e", false, 0},
      {"inf", false, 0},      {"nan", false, 0},  {"1e999", false, 0}, {"0x10", false, 0}, {"1.5x", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    if (!c.Ok) {
      try {
        mf::StrToFloat(c.Text);
        ADD_FAILURE() << "accepted";
      } catch (const mf::TConvertError& e) {
        EXPECT_EQ(e.what(), "'" + std::string(c.Text) + "' is not a valid floating point value");
      }
    } else {
      EXPECT_DOUBLE_EQ(mf::StrToFloat(c.Text), c.Value);
    }
  }
  std::setlocale(LC_ALL, "C");
}

// 2500000/1000000 is 2.5 and goes to 2, 1500000 also goes to 2, 2500001 goes to 3; INT64_MAX
// leaves a remainder of 775807, above half, so it rounds up by one.
TEST(OptionParsing, RoundingHalvesToEven) {
  const struct {
    int64_t Value, Divisor, Expected;
  } cases[] = {
      {1500000, 1000000, 2},   {2500000, 1000000, 2},   {2500001, 1000000, 3},
      {2499999, 1000000, 2},   {-1500000, 1000000, -2}, {-2500000, 1000000, -2},
      {-2600000, 1000000, -3}, {0, 1000000, 0},         {INT64_MAX, 1000000, INT64_MAX / 1000000 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(mf::DivideRoundHalfEven(c.Value, c.Divisor), c.Expected);
  }
}

TEST(OptionParsing, StrtolIsClampedTo32Bits) {
  // StrtolInt32 comes from the bound codec libraries, so binding must succeed first. Base 0 reads
  // "0x1f" as 31 and "010" as 8; out-of-range text clamps to INT_MAX or INT_MIN yet counts every
  // digit as consumed, and "x" consumes nothing.
  ASSERT_TRUE(mf::BindCodecLibraries(MF_LIB_DIR, true)) << mf::CodecLibraryError();
  const struct {
    const char* Text;
    int Value;
    int Consumed;
  } cases[] = {
      {"12:3", 12, 2}, {"0x1f", 31, 4}, {"010", 8, 3}, {"99999999999", INT_MAX, 11}, {"-99999999999", INT_MIN, 12},
      {"x", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    char* end = nullptr;
    EXPECT_EQ(mf::StrtolInt32(c.Text, &end), c.Value);
    EXPECT_EQ(end - c.Text, c.Consumed);
  }
}

}  // namespace
