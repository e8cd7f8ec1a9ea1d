// The fields of a fuzz input: texts separated by NUL bytes. A starting input stays readable, and a
// mutation inside one field leaves the fields after it where they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "component/TaskOptions.h"

namespace mffuzz {

// Reads the fields in order; a field the input has run out of leaves its value as it was,
// and so does a number field whose text is not a number.
class TFieldReader {
 public:
  TFieldReader(const uint8_t* data, size_t size) : Data(reinterpret_cast<const char*>(data)), Size(size) {}

  std::optional<std::string> Next();
  bool AtEnd() const { return Position >= Size; }

  void operator()(std::string& value);
  void operator()(int32_t& value);  // decimal; wider values wrap, so every 32-bit value is reachable
  void operator()(int64_t& value);  // decimal
  void operator()(float& value);
  void operator()(double& value);  // strtod's texts: "1e300", "nan" and "inf" included
  void operator()(bool& value);    // "1" is true, any other text false
  template <std::size_t N>
  void operator()(mf::TTagText<N>& value) {
    if (const auto text = Next()) {
      value.fill('\0');
      text->copy(value.data(), N - 1);
    }
  }

 private:
  const char* Data;
  size_t Size;
  size_t Position = 0;
};

// Writes fields the reader reads back: the starting inputs.
class TFieldWriter {
 public:
  void operator()(const std::string& value);
  void operator()(int32_t value) { (*this)(std::to_string(value)); }
  void operator()(int64_t value) { (*this)(std::to_string(value)); }
  void operator()(float value) { (*this)(static_cast<double>(value)); }
  void operator()(double value);
  void operator()(bool value) { (*this)(std::string(value ? "1" : "0")); }
  template <std::size_t N>
  void operator()(const mf::TTagText<N>& value) {
    (*this)(std::string(value.data()));
  }

  const std::string& Text() const { return Fields; }

 private:
  std::string Fields;
};

}  // namespace mffuzz
