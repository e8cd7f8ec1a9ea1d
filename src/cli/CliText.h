// How the command line writes names and messages: one field or one line each, whatever they hold.
#pragma once

#include <string>
#include <vector>

namespace mf::cli {

// "\"a\", \"b\"": the items quoted, for a message that lists what is accepted.
std::string Join(const std::vector<std::string>& items);

// A name as one field of a tab-separated line: a name holding a tab, a line break or another
// control character (or starting with a quote) is quoted, with C escapes inside.
std::string QuotedField(const std::string& name);

// The text in quotes, with C escapes inside: a title or a tag that must read as one item.
std::string Quoted(const std::string& text);

// A message on one line: the engine's texts may hold line breaks.
std::string OneLine(std::string text);

}  // namespace mf::cli
