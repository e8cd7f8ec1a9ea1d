/*
 * Text helpers for command-line output: they join items in quotes, quote a name only when it needs
 * it, escape text C-style, and fold a message onto one line. QuotedField decides whether to quote
 * and hands the escaping to Quoted.
 */
#include "CliText.h"

#include <algorithm>
#include <cstdio>

namespace mf::cli {

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  // Items are not escaped. An empty list gives empty text, and {a, b} gives "a", "b".
  for (const std::string& item : items) text += (text.empty() ? "\"" : ", \"") + item + "\"";
  return text;
}

// An empty name stays empty and unquoted. Bytes of 0x80 and above do not force quoting.
std::string QuotedField(const std::string& name) {
  const bool plain = std::none_of(name.begin(), name.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }) &&
                     (name.empty() || name.front() != '"');
  return plain ? name : Quoted(name);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\t': quoted += "\\t"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default:
        // Other control bytes and DEL become \x plus two hex digits, for example \x01. Bytes from
        // 0x80 up pass through unchanged, so UTF-8 survives.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

// "a\n\n b " becomes "a   b ", then "a b " once runs of spaces collapse, then "a b" once trailing
// spaces go. A single leading space is kept.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  std::string line;
  for (const char c : text)
    if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace mf::cli
