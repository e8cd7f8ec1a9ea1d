// One stream of an output chosen by its caller: which input stream feeds it and how. A plain
// record without library types, so the component's task records can hold it as it is.
#pragma once

#include <string>

namespace mf {

enum class TPickUse {
  Encode,  // decoded and encoded with the output's settings of the stream's kind
  Copy,    // its packets as they are
  Cover,   // a still picture the output keeps as its cover, not as its video
};

struct TStreamPick {
  int File = 0;    // index of the input: 0 the source, then the files opened after it
  int Stream = 0;  // index of the stream in that input
  TPickUse Use = TPickUse::Encode;
  // A subtitle stream's encoder ("mov_text", "webvtt", "ass", "subrip"); the other kinds
  // take their kind's codec from the option state and ignore it.
  std::string Codec{};
  std::string Language{};  // empty: the source stream's own

  bool operator==(const TStreamPick&) const = default;
};

// Which subtitle stream is drawn into the pictures; File -1: none.
struct TBurnSource {
  int File = -1;
  int Stream = -1;
  bool Active() const { return File >= 0 && Stream >= 0; }
  bool operator==(const TBurnSource&) const = default;
};

}  // namespace mf
