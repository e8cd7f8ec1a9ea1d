// The JSON writer: every text comes out as valid JSON in UTF-8, whatever bytes it held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CliJson.h"

namespace mf::cli {
namespace {

TEST(CliJson, TextsAreEscapedAndInvalidBytesReplaced) {
  const struct {
    const char* Name;
    std::string Text;
    const char* Json;
    bool Valid;
  } cases[] = {
      {"plain", "clip one.mp4", "\"clip one.mp4\"", true},
      {"quote and backslash", "a \"b\" \\c", "\"a \\\"b\\\" \\\\c\"", true},
      {"line breaks and tab", "a\nb\r\tc", "\"a\\nb\\r\\tc\"", true},
      {"other controls", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\"", true},
      {"a NUL inside", std::string("a\0b", 3), "\"a\\u0000b\"", true},
      {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xac", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xac\"",
       true},
      {"a lone byte", "a\xff.mp4", "\"a\\ufffd.mp4\"", false},
      {"a continuation without a lead", "\x80x", "\"\\ufffdx\"", false},
      {"overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\"", false},
      {"overlong three bytes", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\"", false},
      {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\"", false},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\"", false},
      {"cut short at the end", "ab\xe2\x82", "\"ab\\ufffd\\ufffd\"", false},
      {"cut short before a quote", "\xe2\x82\"", "\"\\ufffd\\ufffd\\\"\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(JsonString(c.Text), c.Json);
    EXPECT_EQ(ValidUtf8(c.Text), c.Valid);
  }
}

// The constructor's argument becomes the "type" member, first, and later members keep the order of
// their calls. A double is cut to three decimals (1.23456 gives 1.235), a whole one loses its
// fraction (2.0 gives 2), and NaN becomes null. Here only the name that is not UTF-8 gets a _hex
// member of its raw bytes, and Raw puts ready-made JSON in unquoted.
TEST(CliJson, ObjectsKeepTheirMembersInOrder) {
  TJsonObject object("result");
  object.Add("file", size_t{2})
      .Add("ok", true)
      .Add("seconds", 1.23456)
      .Add("whole", 2.0)
      .Add("nothing", std::nan(""))
      .Add("negative", int64_t{-5})
      .AddName("input", "a\xff.mp4")
      .AddName("output", "b.mp4")
      .Raw("list", JsonArray({JsonString("video"), TJsonObject().Add("k", "v").Text()}));
  EXPECT_EQ(object.Text(),
            "{\"type\":\"result\",\"file\":2,\"ok\":true,\"seconds\":1.235,\"whole\":2,\"nothing\":null,"
            "\"negative\":-5,\"input\":\"a\\ufffd.mp4\",\"input_hex\":\"61ff2e6d7034\",\"output\":\"b.mp4\","
            "\"list\":[\"video\",{\"k\":\"v\"}]}");
}

}  // namespace
}  // namespace mf::cli
