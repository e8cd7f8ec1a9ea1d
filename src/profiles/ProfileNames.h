// A profile as people and scripts name it: its short name ("hevc"), its caption, or the start
// of either, letter case aside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles/Catalogue.h"

namespace mf {

struct TProfileLookup {
  const TProfileRow* Profile = nullptr;  // the one profile the text names; null when none or several
  // When several profiles begin with the text: all of them. When none does: the few whose names
  // are nearest to it. Both in the order of the list shown.
  std::vector<const TProfileRow*> Candidates;
  bool Ambiguous = false;  // Candidates are the profiles the text begins
};

// The profile text names: a short name or a caption, whole (which wins over a longer name it
// begins), else the start of exactly one profile's short name or caption.
TProfileLookup LookUpProfile(std::string_view text);

// Why text names no profile, for a message: "unknown profile \"hvec\"; nearest: \"hevc\", ..." or
// "profile \"mp\" could be any of \"mp3\", ..."; empty when it names one.
std::string ProfileLookupProblem(std::string_view text, const TProfileLookup& lookup);

// The catalogue's profiles in the order of the list shown (FormatListItems).
std::vector<const TProfileRow*> ProfilesInListOrder();

// The number of single-letter insertions, deletions, replacements and swaps of neighbours
// that turn one text into the other.
int EditDistance(std::string_view from, std::string_view to);

}  // namespace mf
