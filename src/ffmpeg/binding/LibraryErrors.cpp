/*
 * Lets a scope collect library error text on its own thread. Each collector pushes itself onto a
 * per-thread chain when constructed and pops itself when destroyed, and NoteLibraryError appends
 * only to the innermost collector.
 */
#include "binding/LibraryErrors.h"

namespace mf {

namespace {
thread_local TLibraryErrorCollector* Current = nullptr;
}

TLibraryErrorCollector::TLibraryErrorCollector() : Outer(Current) { Current = this; }

TLibraryErrorCollector::~TLibraryErrorCollector() { Current = Outer; }

bool CollectingLibraryErrors() { return Current != nullptr; }

void NoteLibraryError(std::string_view text) {
  if (Current == nullptr) return;
  // A message may come in pieces and span lines: the pieces are joined with single blanks.
  std::string& collected = Current->Collected;
  for (const char c : text) {
    // Every byte up to the space counts as a blank, line ends included. A run of blanks becomes at
    // most one space, and blanks at the very start add nothing.
    const bool blank = static_cast<unsigned char>(c) <= ' ';
    if (blank) {
      if (!collected.empty() && collected.back() != ' ') collected += ' ';
    } else {
      collected += c;
    }
  }
}

std::string TLibraryErrorCollector::Text() const {
  // Drops the single trailing space that a closing run of blanks can leave.
  return !Collected.empty() && Collected.back() == ' ' ? Collected.substr(0, Collected.size() - 1) : Collected;
}

std::string TLibraryErrorCollector::Explained(const std::string& message) const {
  const std::string reason = Text();
  return reason.empty() ? message : message + " (" + reason + ")";
}

}  // namespace mf
