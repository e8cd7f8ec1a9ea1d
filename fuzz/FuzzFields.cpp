/*
 * Splits a fuzz input into NUL-separated text fields and turns each into the value it fills; the
 * writer produces the same text form for the starting inputs. Next moves Position past a field and
 * its NUL, so the typed readers take one field each in call order. A field past the end of the
 * input leaves its value untouched.
 */
#include "FuzzFields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace mffuzz {

std::optional<std::string> TFieldReader::Next() {
  if (AtEnd()) return std::nullopt;
  // A last field with no NUL runs to the end: for "ab\0c" (size 4) the fields are "ab", then "c",
  // and Position becomes 5, so AtEnd holds.
  const void* end = std::memchr(Data + Position, '\0', Size - Position);
  const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - (Data + Position)) : Size - Position;
  std::string field(Data + Position, length);
  Position += length + 1;
  return field;
}

void TFieldReader::operator()(std::string& value) {
  if (auto text = Next()) value = std::move(*text);
}

void TFieldReader::operator()(int32_t& value) {
  const auto text = Next();
  if (!text) return;
  int64_t wide = 0;
  // The whole text must be a decimal number ("12x" is rejected); the 64-bit result is then cut to
  // 32 bits, so "4294967295" gives -1.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), wide);
  if (error == std::errc() && end == text->data() + text->size()) value = static_cast<int32_t>(wide);
}

void TFieldReader::operator()(int64_t& value) {
  const auto text = Next();
  if (!text) return;
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (error == std::errc() && end == text->data() + text->size()) value = number;
}

void TFieldReader::operator()(float& value) {
  // Starting from the current value keeps it when the field is missing or is not a number.
  double wide = value;
  (*this)(wide);
  // A double beyond float's range has no float value to convert to: it becomes infinite.
  value = std::fabs(wide) > std::numeric_limits<float>::max()
              ? std::copysign(HUGE_VALF, static_cast<float>(wide > 0 ? 1 : -1))
              : static_cast<float>(wide);
}

void TFieldReader::operator()(double& value) {
  const auto text = Next();
  if (!text || text->empty()) return;
  char* end = nullptr;
  const double number = std::strtod(text->c_str(), &end);
  // Unlike the integer readers, a leading number is enough: "1.5x" gives 1.5.
  if (end != text->c_str()) value = number;
}

void TFieldReader::operator()(bool& value) {
  if (const auto text = Next()) value = *text == "1";
}

void TFieldWriter::operator()(const std::string& value) {
  Fields += value;
  Fields += '\0';
}

void TFieldWriter::operator()(double value) {
  char text[64];
  // Seventeen significant digits let any double read back as the same value.
  std::snprintf(text, sizeof text, "%.17g", value);
  (*this)(std::string(text));
}

}  // namespace mffuzz
