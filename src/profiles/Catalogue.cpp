/*
 * Builds, at compile time, the mapping from the 50 stored row indexes of the output-format list to
 * catalogue entries, with null at each separator row. It then checks, by static_assert, that the
 * table, its rows and the list as shown agree with one another. The look-ups by row, caption and
 * profile id search the table or the rows from the start. FillComboOutputFormat adds the rows in
 * row order, so an index in the box is a row index. The add-files filter is built from
 * InputFileGroups on the first call to OpenDialogFilter and kept for the rest of the run.
 */
#include "profiles/Catalogue.h"

#include <algorithm>
#include <string>

namespace mf {

namespace {

// The rows: each catalogue entry in order, with the separators at their rows.
constexpr std::array<const TProfileRow*, OutputFormatRowCount> BuildRows() {
  std::array<const TProfileRow*, OutputFormatRowCount> rows{};
  std::size_t entry = 0;
  std::size_t separator = 0;
  for (int row = 0; row < OutputFormatRowCount; ++row) {
    // The separator indexes are listed in ascending order, so only the next one needs comparing;
    // with 3 first, rows 0 to 2 take entries 0 to 2, row 3 is null and row 4 takes entry 3.
    if (separator < OutputFormatSeparatorRows.size() && OutputFormatSeparatorRows[separator] == row) {
      rows[row] = nullptr;
      ++separator;
    } else {
      // The rows number the entries plus the separators, so exactly 43 rows reach this branch and
      // entry stops at the table's end.
      rows[row] = &OutputFormatTable[entry++];
    }
  }
  return rows;
}

// Every look-up by row reads this array, filled once at compile time.
constexpr std::array<const TProfileRow*, OutputFormatRowCount> OutputFormatRows = BuildRows();

constexpr bool CaptionsUnique() {
  for (std::size_t i = 0; i < OutputFormatTable.size(); ++i)
    for (std::size_t j = i + 1; j < OutputFormatTable.size(); ++j)
      if (OutputFormatTable[i].Caption == OutputFormatTable[j].Caption) return false;
  return true;
}

static_assert(OutputFormatRowCount == 50);
// The first 40 rows are a stored format: the original list ends with "PS3 Video" at row 39.
constexpr std::size_t LastOriginalEntry = 33;
// Six separators (3, 7, 11, 14, 19, 30) lie before row 39, so that row holds entry 33.
static_assert(BuildRows()[39] == &OutputFormatTable[LastOriginalEntry] && BuildRows()[40] == nullptr);
static_assert(SeparatorCaption.size() == 55);
static_assert(CaptionsUnique(), "captions are the look-up key");

// Scripts keep short names for years: each is unique, and a word a shell passes as it is.
constexpr bool ShortNamesUniqueAndPlain() {
  for (std::size_t i = 0; i < OutputFormatTable.size(); ++i) {
    const std::string_view name = OutputFormatTable[i].ShortName;
    // Rejecting a final hyphen also keeps name[c + 1] below inside the string whenever a hyphen is
    // checked.
    if (name.empty() || name.front() == '-' || name.back() == '-') return false;
    for (std::size_t c = 0; c < name.size(); ++c) {
      const char letter = name[c];
      const bool plain = (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9') || letter == '-';
      // Upper-case letters, blanks and other signs fail, and so does a doubled hyphen:
      // "apple-tv-h264" passes, "apple--tv" does not.
      if (!plain || (letter == '-' && name[c + 1] == '-')) return false;
    }
    for (std::size_t j = i + 1; j < OutputFormatTable.size(); ++j)
      if (name == OutputFormatTable[j].ShortName) return false;
  }
  return true;
}
static_assert(ShortNamesUniqueAndPlain());

// The modern group is the entries after the original list, and only those.
constexpr bool ModernAfterTheOriginalList() {
  for (std::size_t i = 0; i < OutputFormatTable.size(); ++i)
    if (OutputFormatTable[i].Modern() != (i > LastOriginalEntry)) return false;
  return true;
}
static_assert(ModernAfterTheOriginalList());

// The list as shown holds every profile once.
constexpr bool EveryProfileShownOnce() {
  for (const TProfileRow& entry : OutputFormatTable) {
    int shown = 0;
    for (const TFormatListItem& item : FormatListItems)
      if (item.Kind == TFormatListItem::Profile && item.ProfileId == entry.ProfileId) ++shown;
    // A count other than 1 catches both a profile left out of the list and one listed twice.
    if (shown != 1) return false;
  }
  int profiles = 0;
  for (const TFormatListItem& item : FormatListItems)
    if (item.Kind == TFormatListItem::Profile) ++profiles;
  // Each table profile is already shown once, so equal counts also rule out a list item naming an
  // id the table lacks.
  return profiles == static_cast<int>(OutputFormatTable.size());
}
static_assert(EveryProfileShownOnce(), "a profile missing from the list shown could never be chosen");

// The extensions of one group's text, "mpeg mpg".
std::vector<std::string_view> GroupExtensions(std::string_view text) {
  std::vector<std::string_view> extensions;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    // A blank at the start yields nothing, so doubled blanks add no empty extension. "mpeg mpg"
    // gives "mpeg"; the rest, "mpg", is then taken whole, because substr with npos runs to the
    // end.
    if (blank != 0) extensions.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return extensions;
}

std::string MakeOpenDialogFilter() {
  const auto patterns = [](const std::vector<std::string_view>& extensions, std::string_view between) {
    std::string text;
    for (std::string_view extension : extensions) {
      if (!text.empty()) text += between;
      text += "*.";
      text += extension;
    }
    return text;
  };
  // InputExtensions lists "mp4" once, though two groups hold it; each group's own pair below still
  // repeats its own extensions.
  std::string filter = "All Supported Files|" + patterns(InputExtensions(), ";") + "|";
  for (const TInputFileGroup& group : InputFileGroups) {
    const std::vector<std::string_view> extensions = GroupExtensions(group.Extensions);
    // The description joins the patterns with ", " and the pattern part with ";": "AIFF Files
    // (*.aiff, *.aif)|*.aiff;*.aif|".
    filter +=
        std::string(group.Description) + " (" + patterns(extensions, ", ") + ")|" + patterns(extensions, ";") + "|";
  }
  return filter;
}

}  // namespace

const TProfileRow* OutputFormatRowEntry(int row) {
  // Row 3 gives null as a separator, row 4 the iPod entry, and row 50 or -1 null.
  if (row < 0 || row >= OutputFormatRowCount) return nullptr;
  return OutputFormatRows[row];
}

std::string_view OutputFormatRowCaption(int row) {
  const TProfileRow* entry = OutputFormatRowEntry(row);
  // A row outside the list also shows SeparatorCaption.
  return entry ? entry->Caption : SeparatorCaption;
}

// The literal is the first 18 characters of SeparatorCaption, so every separator caption matches.
bool IsSeparatorText(std::string_view text) { return text.find("              ----") != std::string_view::npos; }

const TProfileRow* FindProfileByCaption(std::string_view caption) {
  auto found = std::find_if(OutputFormatTable.begin(), OutputFormatTable.end(),
                            [caption](const TProfileRow& entry) { return entry.Caption == caption; });
  // Captions are unique (CaptionsUnique), so the first match is the only one.
  return found == OutputFormatTable.end() ? nullptr : &*found;
}

const TProfileRow* FindProfileById(int profileId) {
  auto found = std::find_if(OutputFormatTable.begin(), OutputFormatTable.end(),
                            [profileId](const TProfileRow& entry) { return entry.ProfileId == profileId; });
  return found == OutputFormatTable.end() ? nullptr : &*found;
}

void FillComboOutputFormat(TProfileControls& controls) {
  controls.ClearBox(TOptionBox::OutputFormat);
  // Every row is added, separators included, so each index in the box stays equal to its row,
  // which stored settings rely on.
  for (int row = 0; row < OutputFormatRowCount; ++row)
    controls.AddCaption(TOptionBox::OutputFormat, OutputFormatRowCaption(row));
  controls.SetDropDownCount(TOptionBox::OutputFormat, OutputFormatRowCount);
  controls.SelectIndex(TOptionBox::OutputFormat, 0);
}

std::vector<std::string_view> InputExtensions() {
  std::vector<std::string_view> all;
  for (const TInputFileGroup& group : InputFileGroups)
    for (std::string_view extension : GroupExtensions(group.Extensions))
      if (std::find(all.begin(), all.end(), extension) == all.end()) all.push_back(extension);
  return all;
}

std::string_view OpenDialogFilter() {
  // Built on the first call; the returned view points into this static string, which lasts until
  // the program ends.
  static const std::string filter = MakeOpenDialogFilter();
  return filter;
}

int OutputFormatRowOfProfile(int profileId) {
  for (int row = 0; row < OutputFormatRowCount; ++row)
    if (const TProfileRow* entry = OutputFormatRows[row]; entry && entry->ProfileId == profileId) return row;
  return -1;
}

}  // namespace mf
