/*
 * Builds the one-line summary of a file's tracks. TrackSummary sorts the source's streams into
 * video codecs, audio languages, subtitle languages and covers. Subtitle files beside the source
 * count as subtitles too. Each non-empty kind then becomes one part, and the parts are joined with
 * commas.
 */
#include "profiles/TrackSummary.h"

#include <algorithm>
#include <vector>

namespace mf {

namespace {

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  // A separator goes only between items, so {"a","b"} gives "a, b".
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// "2 audio (eng, fra)"; the languages left out when none is known, "und" for an unknown one
// among known ones so that each track keeps its place.
std::string CountWithLanguages(const std::vector<std::string>& languages, const std::string& kind,
                               const std::string& kindPlural) {
  // Audio passes "audio" for both forms, so it reads "2 audio".
  std::string text = std::to_string(languages.size()) + " " + (languages.size() == 1 ? kind : kindPlural);
  // When no language is known, only the count is shown. {"eng",""} gives "2 audio (eng, und)", and
  // {"",""} gives "2 audio".
  if (std::all_of(languages.begin(), languages.end(), [](const std::string& language) { return language.empty(); }))
    return text;
  std::vector<std::string> shown;
  for (const std::string& language : languages) shown.push_back(language.empty() ? "und" : language);
  return text + " (" + Listed(shown) + ")";
}

// "1 chapter", "2 chapters".
std::string CountOf(size_t count, const std::string& word) {
  // Only the count 1 drops the "s": 0 gives "0 chapters".
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

std::string TrackSummary(const TSourceFacts& facts) {
  std::vector<std::string> videoCodecs, audioLanguages, subtitleLanguages;
  size_t covers = 0;
  for (const TStreamFacts& stream : facts.Streams) {
    // Attached pictures are checked first, so a cover is never counted as video.
    if (stream.Kind == TStreamKind::Video && stream.AttachedPicture)
      ++covers;
    else if (stream.Kind == TStreamKind::Video)
      videoCodecs.push_back(stream.Codec.empty() ? "unknown" : stream.Codec);
    else if (stream.Kind == TStreamKind::Audio)
      audioLanguages.push_back(stream.Language);
    else if (stream.Kind == TStreamKind::Subtitle)
      subtitleLanguages.push_back(stream.Language);
  }
  // Each file uses the language from its name before its stream's, as subtitle burning does.
  for (const TSubtitleFileFacts& file : facts.SubtitleFiles)
    subtitleLanguages.push_back(file.Language.empty() ? file.Stream.Language : file.Language);

  std::vector<std::string> parts;
  if (!videoCodecs.empty())
    parts.push_back(std::to_string(videoCodecs.size()) + " video (" + Listed(videoCodecs) + ")");
  if (!audioLanguages.empty()) parts.push_back(CountWithLanguages(audioLanguages, "audio", "audio"));
  if (!subtitleLanguages.empty()) parts.push_back(CountWithLanguages(subtitleLanguages, "subtitle", "subtitles"));
  if (!facts.Chapters.empty()) parts.push_back(CountOf(facts.Chapters.size(), "chapter"));
  // A file has one cover as a rule: its count only when it has more.
  if (covers > 0) parts.push_back(covers == 1 ? "cover" : CountOf(covers, "cover"));
  // Returns empty when no part was added.
  return Listed(parts);
}

}  // namespace mf
