/*
 * Resolves a name typed by a person or script to one catalogue profile. LookUpProfile tries a
 * whole short name or caption first, then a prefix matched by exactly one profile, then a short
 * list of near names ranked by EditDistance. ProfileLookupProblem turns an unresolved lookup into
 * a message. The text and captions are lower-cased, but short names are compared as stored.
 */
#include "profiles/ProfileNames.h"

#include <algorithm>
#include <numeric>

#include "binding/TextCase.h"

namespace mf {

namespace {

// Suggestions further off than this are noise rather than help: a four-letter name two edits
// away from "opsu" is "psp", no likelier a meaning than any other.
int FarthestSuggestion(std::string_view text) { return std::max<int>(1, static_cast<int>(text.size()) / 3); }
// At most this many near names are offered.
constexpr std::size_t SuggestionCount = 3;

std::string QuotedNames(const std::vector<const TProfileRow*>& profiles) {
  std::string text;
  for (const TProfileRow* profile : profiles)
    text += (text.empty() ? "\"" : ", \"") + std::string(profile->ShortName) + "\"";
  return text;
}

}  // namespace

std::vector<const TProfileRow*> ProfilesInListOrder() {
  std::vector<const TProfileRow*> profiles;
  for (const TFormatListItem& item : FormatListItems)
    if (const TProfileRow* entry = FindProfileById(item.ProfileId); item.Kind == TFormatListItem::Profile && entry)
      profiles.push_back(entry);
  return profiles;
}

int EditDistance(std::string_view from, std::string_view to) {
  // Three rows of the table suffice: a swap looks two rows back.
  std::vector<int> before(to.size() + 1), previous(to.size() + 1), current(to.size() + 1);
  std::iota(previous.begin(), previous.end(), 0);
  for (std::size_t i = 1; i <= from.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const int replace = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After the swaps previous holds the row just computed, and current reuses the oldest row,
    // which the next pass overwrites. An empty from returns to.size().
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[to.size()];
}

TProfileLookup LookUpProfile(std::string_view text) {
  const std::string wanted = AsciiLowerCase(text);
  const std::vector<const TProfileRow*> profiles = ProfilesInListOrder();
  TProfileLookup lookup;
  // Empty text yields no profile and no candidates, so the message has no suggestions.
  if (wanted.empty()) return lookup;
  for (const TProfileRow* profile : profiles)
    if (profile->ShortName == wanted || AsciiLowerCase(profile->Caption) == wanted) {
      lookup.Profile = profile;
      return lookup;
    }
  for (const TProfileRow* profile : profiles)
    if (profile->ShortName.starts_with(wanted) || AsciiLowerCase(profile->Caption).starts_with(wanted))
      lookup.Candidates.push_back(profile);
  // A prefix matched by one profile only names that profile.
  if (lookup.Candidates.size() == 1) {
    lookup.Profile = lookup.Candidates.front();
    lookup.Candidates.clear();
    return lookup;
  }
  if (!lookup.Candidates.empty()) {
    lookup.Ambiguous = true;
    return lookup;
  }
  std::vector<std::pair<int, const TProfileRow*>> near;
  for (const TProfileRow* profile : profiles) {
    const int distance =
        std::min(EditDistance(wanted, profile->ShortName), EditDistance(wanted, AsciiLowerCase(profile->Caption)));
    // The allowed distance is the text's length divided by three, at least 1: "hvec" allows 1, a
    // nine-letter text allows 3.
    if (distance <= FarthestSuggestion(wanted)) near.emplace_back(distance, profile);
  }
  // The sort is stable, so equally near names keep the list order.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < near.size() && i < SuggestionCount; ++i) lookup.Candidates.push_back(near[i].second);
  return lookup;
}

std::string ProfileLookupProblem(std::string_view text, const TProfileLookup& lookup) {
  if (lookup.Profile != nullptr) return "";
  const std::string named = "\"" + std::string(text) + "\"";
  if (lookup.Ambiguous) return "profile " + named + " could be any of " + QuotedNames(lookup.Candidates);
  std::string problem = "unknown profile " + named;
  if (!lookup.Candidates.empty()) problem += "; nearest: " + QuotedNames(lookup.Candidates);
  return problem + " (see --list-profiles)";
}

}  // namespace mf
