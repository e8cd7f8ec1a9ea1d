// Which streams a profile's output keeps, decided from a file's facts alone: the rules for the
// sound tracks, the subtitles and the files beside the source, the cover, and the words for
// what a container cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "profiles/Refusal.h"
#include "profiles/StreamChoice.h"

namespace {

using mf::TAudioTracks;
using mf::TPickUse;
using mf::TStreamKind;

// Facts of one stream with its index, kind and codec, and optionally its language and default
// flag; every other field keeps TStreamFacts' own starting value.
mf::TStreamFacts StreamOf(int index, TStreamKind kind, std::string codec, std::string language = {},
                          bool isDefault = false) {
  mf::TStreamFacts stream;
  stream.Index = index;
  stream.Kind = kind;
  stream.Codec = std::move(codec);
  stream.Language = std::move(language);
  stream.Default = isDefault;
  return stream;
}

// A film: pictures, sound in English, French (flagged default) and German, an English SRT, a
// picture subtitle, a cover, and a French ASS file beside it.
mf::TSourceFacts Film() {
  mf::TSourceFacts facts;
  facts.FileName = "/films/film.mkv";
  facts.Streams = {StreamOf(0, TStreamKind::Video, "h264"),
                   StreamOf(1, TStreamKind::Audio, "aac", "eng"),
                   StreamOf(2, TStreamKind::Audio, "aac", "fre", true),
                   StreamOf(3, TStreamKind::Audio, "ac3", "ger"),
                   StreamOf(4, TStreamKind::Subtitle, "subrip", "eng"),
                   StreamOf(5, TStreamKind::Subtitle, "hdmv_pgs_subtitle"),
                   StreamOf(6, TStreamKind::Video, "mjpeg")};
  // Marked as an attached picture, stream 6 counts as the cover, never as a second film.
  facts.Streams[6].AttachedPicture = true;
  // A single chapter, which is why the notes below say "1 chapter".
  facts.Chapters = {{0, 1000000, "One"}};
  // The subtitle file beside the source. Its own stream is index 0 with no language, so a pick of
  // it reads "1:0", and its language comes from the "fra" given here.
  facts.SubtitleFiles = {{"/films/film.fr.ass", "fra", StreamOf(0, TStreamKind::Subtitle, "ass")}};
  return facts;
}

struct TChoice {
  mf::TOutputOptions Job;
  std::vector<std::string> SubtitleFiles;
};

// Builds the job as a conversion would before choosing: reset, with pictures off for sound-only
// profiles, and the request's audio rule set. Film() is rebuilt for each call, so the callers'
// changes to facts never carry over.
TChoice Choose(int profileId, const TAudioTracks& tracks, const mf::TSourceFacts& facts = Film()) {
  const mf::TProfileRow* profile = mf::FindProfileById(profileId);
  EXPECT_NE(profile, nullptr);
  TChoice choice;
  choice.Job.Reset();
  choice.Job.DisableVideo = profile->AudioOnly();
  mf::TConversionRequest request;
  request.ProfileId = profileId;
  request.AudioTracks = tracks;
  // The picks and the notes of what was left out go into the job; the paths of the files beside
  // the source that are opened go into SubtitleFiles.
  mf::ChooseStreams(*profile, request, facts, choice.Job, choice.SubtitleFiles);
  return choice;
}

// "0:1 1:0" and so on: file and stream of each pick of a kind.
std::string PicksOf(const mf::TOutputOptions& job, const mf::TSourceFacts& facts, TStreamKind kind) {
  std::string text;
  for (const mf::TStreamPick& pick : job.Streams) {
    // A pick of file 0 takes the kind of the source stream it indexes. A pick of any other file
    // counts as a subtitle, the only kind of file Film() puts beside the source.
    const TStreamKind pickKind =
        pick.File == 0 ? facts.Streams[static_cast<size_t>(pick.Stream)].Kind : TStreamKind::Subtitle;
    // Cover picks are skipped, so a video list names films only: Film() gives "0:0", not "0:0
    // 0:6".
    if (pickKind != kind || pick.Use == TPickUse::Cover) continue;
    text += (text.empty() ? "" : " ") + std::to_string(pick.File) + ":" + std::to_string(pick.Stream);
  }
  return text;
}

std::string Notes(const mf::TOutputOptions& job) {
  std::string text;
  // The notes are joined with "; " in the job's order, which is the order the expected strings
  // below are written in.
  for (const std::string& note : job.LeftOut) text += (text.empty() ? "" : "; ") + note;
  return text;
}

TEST(StreamChoice, TheAudioRuleChoosesTracksAndSaysWhatIsMissing) {
  const struct {
    const char* Name;
    int ProfileId;
    // An empty rule takes the profile's own: every track in order on H264Everywhere, only the
    // default-flagged French one on AVIXviD.
    TAudioTracks Tracks;
    // The languages asked are matched in any of their codes and kept in the order asked: "de"
    // finds the "ger" track 3 before "fra" finds the "fre" track 2.
    const char* Audio;
    // A fragment the notes must hold. A language that is missing is named while the ones found are
    // kept; only when none is found is the default track kept.
    const char* Note;
  } cases[] = {
      {"modern keeps every track in order", mf::ProfileIds::H264Everywhere, {}, "0:1 0:2 0:3", ""},
      {"a player's profile keeps the default one", mf::ProfileIds::AVIXviD, {}, "0:2", ""},
      {"all, asked on a player's profile", mf::ProfileIds::AVIXviD, {TAudioTracks::All, {}}, "0:1 0:2 0:3", ""},
      {"the default one on a modern profile",
       mf::ProfileIds::H264Everywhere,
       {TAudioTracks::DefaultTrack, {}},
       "0:2",
       ""},
      {"languages in the order asked, two letters or the old codes",
       mf::ProfileIds::H264Everywhere,
       {TAudioTracks::OfLanguages, {"de", "fra"}},
       "0:3 0:2",
       ""},
      {"a missing language is named",
       mf::ProfileIds::H264Everywhere,
       {TAudioTracks::OfLanguages, {"eng", "ita"}},
       "0:1",
       "the source has no audio track in 'ita'"},
      {"no language found falls back to the default",
       mf::ProfileIds::H264Everywhere,
       {TAudioTracks::OfLanguages, {"jpn"}},
       "0:2",
       "the source has no audio track in the languages asked for; its default track was kept"},
      {"a file of one track takes the first chosen", mf::ProfileIds::OpusAudio, {TAudioTracks::All, {}}, "0:1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChoice choice = Choose(c.ProfileId, c.Tracks);
    EXPECT_EQ(PicksOf(choice.Job, Film(), TStreamKind::Audio), c.Audio);
    // With no note expected, no note may mention an audio track at all.
    if (*c.Note)
      EXPECT_NE(Notes(choice.Job).find(c.Note), std::string::npos) << Notes(choice.Job);
    else
      EXPECT_EQ(Notes(choice.Job).find("audio track"), std::string::npos) << Notes(choice.Job);
  }
}

TEST(StreamChoice, SubtitlesCoverAndChaptersGoWhereTheContainerTakesThem) {
  const struct {
    const char* Name;
    int ProfileId;
    const char* Subtitles;
    // OpusAudio's case above also shows that a container of one track keeps only the first of the
    // tracks chosen.
    const char* Codecs;  // the encoder of each subtitle pick, "copy" when copied
    bool Cover;
    bool Chapters;
    // The whole joined string of notes, matched exactly; picture subtitles, the cover and the
    // chapters are each named for the container that refuses them.
    const char* Notes;
  } cases[] = {
      {"MP4: text as its own text, the picture one left out", mf::ProfileIds::H264Everywhere, "0:4 1:0",
       "mov_text mov_text", true, true, "1 picture subtitle track cannot go into MP4 and was left out"},
      {"Matroska: everything as it is", mf::ProfileIds::MkvAv1, "0:4 0:5 1:0", "copy copy copy", true, true, ""},
      {"WebM: WebVTT, no cover", mf::ProfileIds::WebmVp9, "0:4 1:0", "webvtt webvtt", false, true,
       "1 picture subtitle track cannot go into WebM and was left out; the cover picture cannot go into WebM and was "
       "left out"},
      {"AVI: none of them", mf::ProfileIds::AVIXviD, "", "", false, false,
       "2 subtitle tracks cannot go into AVI and were left out; 1 picture subtitle track cannot go into AVI and was "
       "left out; the cover picture cannot go into AVI and was left out; 1 chapter cannot go into AVI and was left "
       "out"},
      {"sound only: subtitles are not missed", mf::ProfileIds::MP3, "", "", true, true, ""},
      {"WAV: no cover, no chapters", mf::ProfileIds::WAV, "", "", false, false,
       "the cover picture cannot go into WAV and was left out; 1 chapter cannot go into WAV and was left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChoice choice = Choose(c.ProfileId, {});
    EXPECT_EQ(PicksOf(choice.Job, Film(), TStreamKind::Subtitle), c.Subtitles);
    std::string codecs;
    bool cover = false;
    for (const mf::TStreamPick& pick : choice.Job.Streams) {
      // Only a pick marked Cover that takes stream 6 counts, so a cover taken as a film would not
      // pass.
      cover = cover || (pick.Use == TPickUse::Cover && pick.Stream == 6);
      const bool subtitle =
          pick.File > 0 || Film().Streams[static_cast<size_t>(pick.Stream)].Kind == TStreamKind::Subtitle;
      // Copied picks read "copy" and the others their encoder: MP4 turns both the SRT track and
      // the ASS file into mov_text.
      if (subtitle) codecs += (codecs.empty() ? "" : " ") + (pick.Use == TPickUse::Copy ? "copy" : pick.Codec);
    }
    EXPECT_EQ(codecs, c.Codecs);
    EXPECT_EQ(cover, c.Cover);
    // Chapters follow the container, while tags are expected kept for every profile here.
    EXPECT_EQ(choice.Job.KeepChapters, c.Chapters);
    EXPECT_TRUE(choice.Job.KeepTags);
    EXPECT_EQ(Notes(choice.Job), c.Notes);
    // The file beside the source is opened only when a pick takes it; its language is its name's.
    const bool besideTaken = std::string(c.Subtitles).find("1:0") != std::string::npos;
    EXPECT_EQ(choice.SubtitleFiles,
              besideTaken ? std::vector<std::string>{"/films/film.fr.ass"} : std::vector<std::string>{});
    for (const mf::TStreamPick& pick : choice.Job.Streams) {
      if (pick.File == 1) {
        // The file's language comes from its name, "fra", even though its stream carries none.
        EXPECT_EQ(pick.Language, "fra");
      }
    }
  }
}

// A profile that keeps the streams keeps every film of the file; the others the first.
TEST(StreamChoice, TheProfilesThatKeepTheStreamsKeepEveryFilm) {
  // A second film is added after the cover, so index 7 is the only other real film.
  mf::TSourceFacts twoFilms = Film();
  twoFilms.Streams.push_back(StreamOf(7, TStreamKind::Video, "mpeg4"));
  EXPECT_EQ(PicksOf(Choose(mf::ProfileIds::MkvKeepStreams, {}, twoFilms).Job, twoFilms, TStreamKind::Video), "0:0 0:7");
  EXPECT_EQ(PicksOf(Choose(mf::ProfileIds::MkvAv1, {}, twoFilms).Job, twoFilms, TStreamKind::Video), "0:0");
}

TEST(StreamChoice, ACoverIsNeverTheVideoAndASourceWithoutStreamsIsLeftToTheEngine) {
  mf::TSourceFacts song;
  song.Streams = {StreamOf(0, TStreamKind::Audio, "mp3"), StreamOf(1, TStreamKind::Video, "mjpeg")};
  song.Streams[1].AttachedPicture = true;
  // The song's only picture is its cover, so the sound is pick 0 and the picture comes second,
  // marked Cover rather than made the video.
  const TChoice toVideo = Choose(mf::ProfileIds::H264Everywhere, {}, song);
  ASSERT_EQ(toVideo.Job.Streams.size(), 2u);
  EXPECT_EQ(toVideo.Job.Streams[0].Stream, 0);
  EXPECT_EQ(toVideo.Job.Streams[1].Use, TPickUse::Cover);

  // A cover the container cannot keep, by its kind or by its picture's, is left out in words.
  for (const auto& [profileId, codec, container] :
       {std::tuple{mf::ProfileIds::MOV, "mjpeg", "MOV"}, std::tuple{mf::ProfileIds::M4A, "gif", "M4A"}}) {
    SCOPED_TRACE(container);
    song.Streams[1].Codec = codec;
    const TChoice choice = Choose(profileId, {}, song);
    ASSERT_EQ(choice.Job.Streams.size(), 1u);
    EXPECT_EQ(Notes(choice.Job), std::string("the cover picture cannot go into ") + container + " and was left out");
  }

  mf::TSourceFacts picturesOnly;
  picturesOnly.Streams = {StreamOf(0, TStreamKind::Video, "h264")};
  // MP3 takes no pictures and this file has no sound, yet no refusal is thrown here: the picks
  // simply stay empty.
  EXPECT_TRUE(Choose(mf::ProfileIds::MP3, {}, picturesOnly).Job.Streams.empty());
}

// A sound or subtitle track whose decoder refused the file's set-up (a damaged header) is left
// out with the library's words; the rule chooses among the others, and a file of nothing else
// is refused.
TEST(StreamChoice, TracksThatCannotBeDecodedAreLeftOutInWords) {
  // The library's words, given to each stream marked undecodable and expected back inside the
  // notes.
  const std::string vorbis = "Setup header corrupt.";
  const struct {
    const char* Name;
    int ProfileId;
    // -1 stands for the subtitle file beside the source, not a stream of the file.
    std::vector<int> Undecodable;  // stream indexes of Film()
    const char* Audio;
    const char* Subtitles;
    // With the default track 2 undecodable, AVIXviD falls back to track 1; when every sound track
    // fails, the note for track 2 still follows the refusal.
    const char* Notes;  // part of the notes, or of the refusal when nothing is picked
  } cases[] = {
      {"modern: the others are kept",
       mf::ProfileIds::H264Everywhere,
       {1, 4},
       "0:2 0:3",
       "1:0",
       "the sound track 1 cannot be decoded and was left out (the library says: Setup header corrupt.); the subtitle "
       "track 1 cannot be decoded and was left out (the library says: Setup header corrupt.)"},
      {"a player's profile takes another track than its default",
       mf::ProfileIds::AVIXviD,
       {2},
       "0:1",
       "",
       "the sound track 2 cannot be decoded and was left out"},
      {"a track the rule would not take is not missed", mf::ProfileIds::AVIXviD, {3}, "0:2", "", ""},
      {"a file beside the source",
       mf::ProfileIds::MkvAv1,
       {-1},
       "0:1 0:2 0:3",
       "0:4 0:5",
       "the subtitle file film.fr.ass cannot be decoded and was left out"},
      {"the PSP's file needs sound that can be decoded",
       mf::ProfileIds::PSP,
       {1, 2, 3},
       "",
       "",
       "The PSP Video profile needs a sound stream: this file has none that can be decoded; the sound track 2 cannot "
       "be decoded and was left out"},
      {"nothing left",
       mf::ProfileIds::MP3,
       {1, 2, 3},
       "",
       "",
       "Nothing in the file can be converted; the sound track 2 cannot be decoded and was left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TSourceFacts facts = Film();
    for (int index : c.Undecodable)
      (index < 0 ? facts.SubtitleFiles[0].Stream : facts.Streams[static_cast<size_t>(index)]).DecoderRefusal = vorbis;
    const mf::TProfileRow* profile = mf::FindProfileById(c.ProfileId);
    mf::TOutputOptions job;
    job.Reset();
    job.DisableVideo = profile->AudioOnly();
    // Unlike Choose, the PSP case also sets the job's format to "psp" before choosing.
    if (c.ProfileId == mf::ProfileIds::PSP) job.FileFormat = "psp";
    mf::TConversionRequest request;
    request.ProfileId = c.ProfileId;
    std::vector<std::string> files;
    std::string notes;
    // When nothing usable is left, ChooseStreams throws EConversionRefused; its text then stands
    // for the notes, and such a case may expect no audio pick.
    try {
      mf::ChooseStreams(*profile, request, facts, job, files);
      notes = Notes(job);
      EXPECT_EQ(PicksOf(job, facts, TStreamKind::Audio), c.Audio);
      EXPECT_EQ(PicksOf(job, facts, TStreamKind::Subtitle), c.Subtitles);
    } catch (const mf::EConversionRefused& refused) {
      notes = refused.what();
      EXPECT_EQ(std::string(c.Audio), "") << "refused: " << notes;
    }
    // With no note expected, nothing may mention "decoded": track 3 on AVIXviD is one the rule
    // would not take, so it goes unreported.
    if (*c.Notes)
      EXPECT_NE(notes.find(c.Notes), std::string::npos) << notes;
    else
      EXPECT_EQ(notes.find("decoded"), std::string::npos) << notes;
  }
}

}  // namespace
