/*
 * Reads track choices typed as text into request values. Each reader returns an empty string on
 * success, or a reason in words on failure, and leaves the target unchanged when it fails.
 * ReadAudioTracks falls back to ReadLanguageList when no keyword matches.
 */
#include "profiles/TrackChoiceText.h"

#include <algorithm>

#include "binding/TextCase.h"
#include "component/LanguageCodes.h"
#include "profiles/IntegerText.h"

namespace mf {

namespace {

constexpr char LanguageForm[] = "a language code such as eng or en";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string ReadLanguageList(std::string_view text, std::vector<std::string>& languages) {
  std::vector<std::string> read;
  // Using <= lets a trailing comma produce an empty last item. "eng," is therefore refused as
  // holding an empty item, and "" or "  " is refused as no language given.
  for (size_t start = 0; start <= text.size();) {
    // A missing comma (npos) is clamped so the last item runs to the end of the text.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trim(text.substr(start, comma - start));
    if (item.empty()) {
      if (Trim(text).empty()) return "no language given; " + std::string(LanguageForm) + " is needed";
      return "an empty item in " + Quoted(text) + "; languages are separated by single commas";
    }
    const std::string code = KnownLanguage(item);
    if (code.empty()) return Quoted(item) + " is not " + LanguageForm;
    read.push_back(code);
    start = comma + 1;
  }
  // Assigned only after every item has been read, so a failure partway leaves languages as it was.
  languages = std::move(read);
  return "";
}

std::string ReadAudioTracks(std::string_view text, TAudioTracks& tracks) {
  const std::string keyword = AsciiLowerCase(Trim(text));
  // Keywords are matched after trimming and lowering, so " ALL " means All.
  if (keyword == "all" || keyword == "default") {
    tracks = {keyword == "all" ? TAudioTracks::All : TAudioTracks::DefaultTrack, {}};
    return "";
  }
  std::vector<std::string> languages;
  if (std::string problem = ReadLanguageList(text, languages); !problem.empty())
    return "takes all, default or languages such as eng,fra: " + problem;
  tracks = {TAudioTracks::OfLanguages, std::move(languages)};
  return "";
}

std::string ReadSubtitleBurn(std::string_view text, TSubtitleBurn& burn) {
  const std::string_view value = Trim(text);
  int64_t number = 0;
  // A leading digit makes the text a number, so "2a" is refused rather than tried as a language.
  // "0" and "1000" fall outside 1 to 999 and are refused.
  if (!value.empty() && value.front() >= '0' && value.front() <= '9') {
    if (!ParseIntegerIn(value, 1, 999, number))
      return "takes a language or a track's number from 1 to 999, not " + Quoted(value);
    burn = {TSubtitleBurn::ByNumber, {}, static_cast<int>(number)};
    return "";
  }
  const std::string code = KnownLanguage(value);
  if (code.empty()) return "takes a language code such as eng or en, or a track's number from 1, not " + Quoted(value);
  // The code is stored in the form KnownLanguage returns, not as typed.
  burn = {TSubtitleBurn::ByLanguage, code, 0};
  return "";
}

}  // namespace mf
