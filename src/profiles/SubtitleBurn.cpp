/*
 * Chooses which subtitle track a request draws into the picture and records it on the job. Two
 * helpers list every subtitle track and find each one's language. FindSubtitleTrack then picks a
 * track by language or by number, or refuses with a reason in words. ApplySubtitleBurn returns
 * early when there is no picture, then numbers the chosen track's input and drops its separate
 * stream pick.
 */
#include "profiles/SubtitleBurn.h"

#include <algorithm>

#include "component/LanguageCodes.h"
#include "profiles/Refusal.h"

namespace mf {

namespace {

// Every subtitle track of the file in the order ByNumber counts them.
std::vector<TSubtitleTrack> SubtitleTracks(const TSourceFacts& facts) {
  // The order sets the numbers ByNumber uses: the source's own subtitle streams come first, then
  // one track per file beside it. For example, own subtitle streams 2 and 3 plus one file give
  // {-1,2}, {-1,3}, {0,file's stream}, so number 3 is the file's track.
  std::vector<TSubtitleTrack> tracks;
  for (const TStreamFacts& stream : facts.Streams)
    if (stream.Kind == TStreamKind::Subtitle) tracks.push_back({-1, stream.Index});
  for (size_t file = 0; file < facts.SubtitleFiles.size(); ++file)
    tracks.push_back({static_cast<int>(file), facts.SubtitleFiles[file].Stream.Index});
  return tracks;
}

// A file beside the source tells its language by its name; its stream may tell it too.
std::string LanguageOf(const TSourceFacts& facts, const TSubtitleTrack& track) {
  // An own stream is looked up by its Index, not by its position. The result is empty when no
  // stream carries that index.
  if (track.SubtitleFile < 0) {
    for (const TStreamFacts& stream : facts.Streams)
      if (stream.Index == track.Stream) return stream.Language;
    return "";
  }
  const TSubtitleFileFacts& file = facts.SubtitleFiles[static_cast<size_t>(track.SubtitleFile)];
  // The language in the file's name comes before the one its stream reports.
  return file.Language.empty() ? file.Stream.Language : file.Language;
}

std::string CountedTracks(size_t count) {
  // This wording appears in the ByNumber refusal: 0 gives "no subtitle track", 1 gives "1 subtitle
  // track", 3 gives "3 subtitle tracks".
  if (count == 0) return "no subtitle track";
  return std::to_string(count) + (count == 1 ? " subtitle track" : " subtitle tracks");
}

}  // namespace

TSubtitleTrack FindSubtitleTrack(const TSubtitleBurn& burn, const TSourceFacts& facts) {
  const std::vector<TSubtitleTrack> tracks = SubtitleTracks(facts);
  switch (burn.Rule) {
    case TSubtitleBurn::None: return {};
    case TSubtitleBurn::ByLanguage: {
      // A code that does not normalize is refused as a bad code before any search, so it is not
      // reported as a missing track.
      if (NormalizedLanguage(burn.Language).empty())
        throw EConversionRefused("'" + burn.Language + "' is not a language code for the subtitles to draw");
      // The first match wins, so the source's own streams come before files beside it.
      const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const TSubtitleTrack& track) {
        return SameLanguage(LanguageOf(facts, track), burn.Language);
      });
      if (found == tracks.end())
        throw EConversionRefused("The source has no subtitle track in '" + burn.Language + "'");
      return *found;
    }
    case TSubtitleBurn::ByNumber: {
      if (burn.Number < 1)
        throw EConversionRefused("There is no subtitle track " + std::to_string(burn.Number) +
                                 ": the tracks are counted from 1");
      // With 3 tracks, number 4 is refused as "The source has 3 subtitle tracks, not 4", and
      // number 2 returns tracks[1].
      if (static_cast<size_t>(burn.Number) > tracks.size())
        throw EConversionRefused("The source has " + CountedTracks(tracks.size()) + ", not " +
                                 std::to_string(burn.Number));
      return tracks[static_cast<size_t>(burn.Number) - 1];
    }
  }
  // Reached only when Rule holds a value outside the listed cases.
  return {};
}

void ApplySubtitleBurn(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                       TOutputOptions& job, std::vector<std::string>& subtitleFiles) {
  // Cleared first, so a job that returns early carries no burn from before.
  job.BurnSubtitles = {};
  if (request.BurnSubtitles.Rule == TSubtitleBurn::None) return;
  // These checks come before FindSubtitleTrack, so an audio-only output never raises a refusal
  // over subtitles.
  if (profile.AudioOnly() || job.DisableVideo || facts.FirstVideo() == nullptr) return;
  const TSubtitleTrack track = FindSubtitleTrack(request.BurnSubtitles, facts);
  int file = 0;
  // Input 0 is the source itself, which holds its own streams.
  if (track.SubtitleFile >= 0) {
    // Inputs 1, 2, ... are the files beside the source that the task opens, in that order.
    const std::string& name = facts.SubtitleFiles[static_cast<size_t>(track.SubtitleFile)].FileName;
    auto opened = std::find(subtitleFiles.begin(), subtitleFiles.end(), name);
    // An existing entry is reused, so one file is never opened twice. With subtitleFiles {"a.srt"}
    // and the track in "b.srt", b.srt is appended and becomes input 2.
    if (opened == subtitleFiles.end()) opened = subtitleFiles.insert(subtitleFiles.end(), name);
    file = static_cast<int>(opened - subtitleFiles.begin()) + 1;
  }
  job.BurnSubtitles = {file, track.Stream};
  // Removes the pick that would also carry this same input and stream as a track of its own.
  std::erase_if(job.Streams, [&](const TStreamPick& pick) { return pick.File == file && pick.Stream == track.Stream; });
}

}  // namespace mf
