/*
 * Checks Trim and TrimLeft, which take bytes up to the blank from both ends or from the front
 * only, and AsciiLowerCase, which lowers only A to Z.
 */
#include <gtest/gtest.h>

#include <string>

#include "binding/TextCase.h"

namespace {

// Every copy this replaced trimmed each byte up to the blank, control characters included, and
// nothing above it: a UTF-8 name's bytes and DEL stay.
TEST(TextCase, TrimTakesBlanksAndControlCharactersOnly) {
  // The "other controls" text is built with length 6 to keep its final NUL byte. Trim drops that
  // byte, while TrimLeft keeps it.
  const struct {
    const char* Name;
    std::string Text, Trimmed, TrimmedLeft;
  } cases[] = {
      {"empty", "", "", ""},
      {"blanks only", " \t\r\n", "", ""},
      {"blank and tab", " \t640x480\t ", "640x480", "640x480\t "},
      {"line ends", "\r\nname=value\r\n", "name=value", "name=value\r\n"},
      {"other controls",
       std::string("\x01\x1f"
                   "a b\x00",
                   6),
       "a b", std::string("a b\x00", 4)},
      {"inner blanks kept", "  a  b  ", "a  b", "a  b  "},
      {"DEL and UTF-8 kept", "\x7f\xc3\xa9 ", "\x7f\xc3\xa9", "\x7f\xc3\xa9 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(mf::Trim(c.Text), c.Trimmed);
    EXPECT_EQ(mf::TrimLeft(c.Text), c.TrimmedLeft);
  }
}

// The cases put '@' and '[' right around 'A'..'Z' and '`' and '{' around 'a'..'z', and all stay
// unchanged. Bytes from 0x80 up, such as 0xC9, also stay, while the T between them is lowered.
TEST(TextCase, LowerCaseChangesAsciiLettersOnly) {
  const struct {
    const char* Name;
    const char* Text;
    const char* Lower;
  } cases[] = {
      {"extension", ".RMVB", ".rmvb"},
      {"caption", "H264 MPEG4AAC amr_NB", "h264 mpeg4aac amr_nb"},
      {"around the letters", "@[`{", "@[`{"},
      {"UTF-8 bytes kept",
       "/M\xc3\x89"
       "DIA",
       "/m\xc3\x89"
       "dia"},
      {"Latin-1 capital kept", "\xc9T\xc9", "\xc9t\xc9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(mf::AsciiLowerCase(c.Text), c.Lower);
  }
}

}  // namespace
