#include "component/ProbeFailureWords.h"

#include <string_view>

namespace mf {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The message's lines as one, without the file's name before it.
std::string WithoutFileName(const TProbeFailure& failure) {
  std::string_view text = failure.Message;
  const std::string prefix = failure.FileName + ": ";
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  std::string line;
  for (const char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  return line;
}

}  // namespace

std::string ProbeFailureInWords(const TProbeFailure& failure) {
  const std::string_view message = failure.Message;
  if (EndsWith(message, ": no such file or directory")) return "the file is no longer there";
  if (failure.FileSizeBytes == 0) return "the file is empty";
  // An MP4 or QuickTime file whose writer stopped before the end: its index ("moov") comes
  // last, and without it nothing of the file can be found.
  if (failure.LibraryLines.find("moov atom not found") != std::string::npos)
    return "the file is incomplete: its index is missing";
  if (EndsWith(message, ": Unknown format") || EndsWith(message, "not a media file")) return "not a media file";
  return failure.LibraryLines.empty() ? WithoutFileName(failure) : failure.LibraryLines;
}

}  // namespace mf
