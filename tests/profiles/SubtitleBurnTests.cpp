// The subtitle track a request draws into the pictures, found among the source's own tracks
// and the files beside it, and what it does to the streams the profile's output keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/Catalogue.h"
#include "profiles/Refusal.h"
#include "profiles/StreamChoice.h"
#include "profiles/SubtitleBurn.h"

namespace {

using mf::TStreamKind;
using mf::TSubtitleBurn;
using mf::TSubtitleTrack;

mf::TStreamFacts Stream(int index, TStreamKind kind, const std::string& codec, const std::string& language = "") {
  mf::TStreamFacts stream;
  stream.Index = index;
  stream.Kind = kind;
  stream.Codec = codec;
  stream.Language = language;
  if (kind == TStreamKind::Video) {
    stream.Width = 640;
    stream.Height = 360;
  }
  return stream;
}

// A film with English text and French DVD subtitles of its own, and two files beside it: a
// German one and an English one (named so, their streams untagged).
mf::TSourceFacts Film() {
  mf::TSourceFacts facts;
  facts.FileName = "/films/film.mkv";
  facts.Streams = {Stream(0, TStreamKind::Video, "h264"), Stream(1, TStreamKind::Audio, "aac", "eng"),
                   Stream(2, TStreamKind::Subtitle, "subrip", "eng"),
                   Stream(3, TStreamKind::Subtitle, "dvd_subtitle", "fre")};
  facts.SubtitleFiles = {{"/films/film.de.srt", "deu", Stream(0, TStreamKind::Subtitle, "subrip")},
                         {"/films/film.en.srt", "eng", Stream(0, TStreamKind::Subtitle, "subrip")}};
  return facts;
}

TSubtitleBurn ByLanguage(const std::string& language) { return {TSubtitleBurn::ByLanguage, language, 0}; }
TSubtitleBurn ByNumber(int number) { return {TSubtitleBurn::ByNumber, "", number}; }

TEST(FindSubtitleTrack, ByLanguageAndByNumberTheSourcesOwnFirstOrRefusedInWords) {
  mf::TSourceFacts withoutTracks = Film();
  withoutTracks.Streams.resize(2);
  withoutTracks.SubtitleFiles.clear();
  mf::TSourceFacts oneTrack = withoutTracks;
  oneTrack.Streams.push_back(Stream(2, TStreamKind::Subtitle, "ass"));
  const struct {
    const char* Name;
    TSubtitleBurn Burn;
    mf::TSourceFacts Facts;
    TSubtitleTrack Expected;
    std::string Refusal;
  } cases[] = {
      {"none", {}, Film(), {-1, -1}, ""},
      {"two letters: the source's own before the file beside it", ByLanguage("en"), Film(), {-1, 2}, ""},
      {"three letters", ByLanguage("eng"), Film(), {-1, 2}, ""},
      {"the bibliographic code", ByLanguage("fre"), Film(), {-1, 3}, ""},
      {"a file beside the source, by its name", ByLanguage("ger"), Film(), {0, 0}, ""},
      {"a language no track has", ByLanguage("ita"), Film(), {}, "The source has no subtitle track in 'ita'"},
      {"not a language", ByLanguage("forced"), Film(), {}, "'forced' is not a language code for the subtitles to draw"},
      {"the first", ByNumber(1), Film(), {-1, 2}, ""},
      {"the source's own second", ByNumber(2), Film(), {-1, 3}, ""},
      {"then the files beside it", ByNumber(3), Film(), {0, 0}, ""},
      {"the last", ByNumber(4), Film(), {1, 0}, ""},
      {"one too many", ByNumber(5), Film(), {}, "The source has 4 subtitle tracks, not 5"},
      {"one track", ByNumber(2), oneTrack, {}, "The source has 1 subtitle track, not 2"},
      {"no track", ByNumber(1), withoutTracks, {}, "The source has no subtitle track, not 1"},
      {"counted from 1", ByNumber(0), Film(), {}, "There is no subtitle track 0: the tracks are counted from 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Refusal.empty()) {
      EXPECT_EQ(mf::FindSubtitleTrack(c.Burn, c.Facts), c.Expected);
    } else {
      try {
        mf::FindSubtitleTrack(c.Burn, c.Facts);
        ADD_FAILURE() << "not refused";
      } catch (const mf::EConversionRefused& e) {
        EXPECT_EQ(std::string(e.what()), c.Refusal);
      }
    }
  }
}

// The job as the profile's stream choice leaves it, then the track drawn: the input that holds
// it (a file beside the source is opened for it when the output keeps none of its own), and
// no track of it in the output.
TEST(ApplySubtitleBurn, NamesTheInputThatHoldsTheTrackAndKeepsItOutOfTheTracks) {
  mf::TSourceFacts soundOnly = Film();
  soundOnly.Streams.erase(soundOnly.Streams.begin());
  const struct {
    const char* Name;
    int ProfileId;
    TSubtitleBurn Burn;
    mf::TSourceFacts Facts;
    mf::TBurnSource Expected;
    std::vector<std::string> Files;  // opened after the source
    const char* Notes;               // what the output says it left out: never the drawn track
  } cases[] = {
      {"a file the output would keep: opened after the others",
       mf::ProfileIds::MkvAv1,
       ByLanguage("de"),
       Film(),
       {2, 0},
       {"/films/film.en.srt", "/films/film.de.srt"},
       ""},
      {"the source's own picture subtitles",
       mf::ProfileIds::MP4,
       ByNumber(2),
       Film(),
       {0, 3},
       {"/films/film.de.srt", "/films/film.en.srt"},
       ""},
      {"a file opened for it alone",
       mf::ProfileIds::AVI,
       ByNumber(4),
       Film(),
       {1, 0},
       {"/films/film.en.srt"},
       "2 subtitle tracks cannot go into AVI and were left out; 1 picture subtitle track cannot go into AVI and was "
       "left out"},
      {"a profile of sound alone", mf::ProfileIds::MP3, ByLanguage("ita"), Film(), {}, {}, ""},
      {"a source without pictures",
       mf::ProfileIds::MP4,
       ByLanguage("ita"),
       soundOnly,
       {},
       {},
       "1 picture subtitle track cannot go into MP4 and was left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const mf::TProfileRow* profile = mf::FindProfileById(c.ProfileId);
    ASSERT_NE(profile, nullptr);
    mf::TConversionRequest request;
    request.ProfileId = c.ProfileId;
    request.BurnSubtitles = c.Burn;
    mf::TOutputOptions job;
    job.Reset();
    job.DisableVideo = profile->AudioOnly();
    std::vector<std::string> files;
    mf::ChooseStreams(*profile, request, c.Facts, job, files);
    const std::vector<mf::TStreamPick> chosen = job.Streams;
    mf::ApplySubtitleBurn(*profile, request, c.Facts, job, files);
    EXPECT_EQ(job.BurnSubtitles, c.Expected);
    if (c.Expected.Active()) {
      EXPECT_EQ(files, c.Files);
    }
    // The drawn track was never among the output's streams, nor named as left out.
    EXPECT_EQ(job.Streams, chosen);
    std::string notes;
    for (const std::string& note : job.LeftOut) notes += (notes.empty() ? "" : "; ") + note;
    EXPECT_EQ(notes, c.Notes);
  }
}

}  // namespace
