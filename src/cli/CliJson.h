// JSON Lines for scripts: a small writer of one object a line, and the objects --json prints.
// Every text goes out as valid UTF-8 JSON: control characters escaped, and each byte that is
// not part of a valid UTF-8 sequence replaced by U+FFFD. A file name with such bytes cannot be
// spelled back from its text, so beside "input" or "output" the object then also carries
// "input_hex" or "output_hex": the name's bytes exactly, in hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "component/SourceFacts.h"

namespace mf::cli {

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// Whether text is valid UTF-8 throughout (no overlong forms, surrogates or values past U+10FFFF).
bool ValidUtf8(std::string_view text);

// A JSON object written member by member; a member added later goes at the end, so a newer
// field never moves an older one.
class TJsonObject {
 public:
  TJsonObject() = default;
  // An object whose first member is "type": every object --json prints has one.
  explicit TJsonObject(std::string_view type) { Add("type", type); }

  TJsonObject& Add(std::string_view key, std::string_view text) { return Raw(key, JsonString(text)); }
  TJsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
  TJsonObject& Add(std::string_view key, const std::string& text) { return Add(key, std::string_view(text)); }
  TJsonObject& Add(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }
  template <typename TInteger>
  requires(std::is_integral_v<TInteger> && !std::is_same_v<TInteger, bool>) TJsonObject& Add(std::string_view key,
                                                                                             TInteger value) {
    return Raw(key, std::to_string(value));
  }
  // To three decimals at most; null when not a finite number.
  TJsonObject& Add(std::string_view key, double value);
  TJsonObject& Null(std::string_view key) { return Raw(key, "null"); }
  // A file's name: the text, and when it is not valid UTF-8 also key + "_hex" with its bytes.
  TJsonObject& AddName(std::string_view key, const std::string& name);
  // A value written already: a nested object's or array's Text().
  TJsonObject& Raw(std::string_view key, std::string_view json);

  std::string Text() const { return "{" + Members + "}"; }

 private:
  std::string Members;
};

// A JSON array of values written already (Text() of objects, JsonString of texts).
std::string JsonArray(const std::vector<std::string>& values);

// The line on standard output at once, so a reader of a pipe has it as it happens.
void PrintJsonLine(const TJsonObject& object);

// --list-profiles --json: one "profile" object per profile, in the order of the list shown.
void PrintProfilesJson();

// --info --json: the "info" object of a file's facts.
TJsonObject InfoJson(const TSourceFacts& facts);

}  // namespace mf::cli
