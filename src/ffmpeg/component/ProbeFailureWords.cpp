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

// An MP4 or QuickTime file whose writer stopped before the end: its index ("moov") comes
// last, and without it nothing of the file can be found.
bool IndexMissing(const TProbeFailure& failure) {
  return failure.LibraryLines.find("moov atom not found") != std::string::npos;
}

}  // namespace

std::string ProbeFailureInWords(const TProbeFailure& failure) {
  const std::string_view message = failure.Message;
  if (EndsWith(message, ": no such file or directory")) return "the file is no longer there";
  if (failure.FileSizeBytes == 0) return "the file is empty";
  // Before the index: the MP4 reader looks for one in any file named .mp4, text included.
  if (EndsWith(message, ": Unknown format") || EndsWith(message, "not a media file")) return "not a media file";
  if (IndexMissing(failure)) return "the file is incomplete: its index is missing";
  switch (failure.Code) {
    case TFailureCode::Permission: return "the file may not be read (no permission)";
    case TFailureCode::SourceIncomplete: return "the file is incomplete or damaged: it cannot be read to its end";
    case TFailureCode::SourceDamaged:
      if (EndsWith(message, ": Error while parsing header")) return "the file is damaged: its header cannot be read";
      return "the file is damaged: " + (failure.LibraryLines.empty() ? WithoutFileName(failure) : failure.LibraryLines);
    default: break;
  }
  return failure.LibraryLines.empty() ? WithoutFileName(failure) : failure.LibraryLines;
}

TFailureCode ProbeFailureCode(const TProbeFailure& failure) {
  if (failure.Code == TFailureCode::NotFound) return failure.Code;
  if (failure.FileSizeBytes == 0 || failure.Code == TFailureCode::NotMedia) return TFailureCode::NotMedia;
  if (IndexMissing(failure)) return TFailureCode::SourceIncomplete;
  return KnownOr(failure.Code, TFailureCode::SourceDamaged);
}

}  // namespace mf
