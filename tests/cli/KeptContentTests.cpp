// What of a source survives a conversion through the command line: its sound tracks and their
// languages, its subtitles in the form the container takes, its tags and chapters, and the
// warning for what the container cannot hold. Every output is read back with ffprobe.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

// The built command line program; every conversion in this file goes through it, with the profile,
// folder and source each wrapped in single quotes inside one shell command.
const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

// ffprobe's flat listing of the streams, their tags and dispositions, the chapters and the
// file's tags: "streams.stream.1.tags.language" -> "eng".
std::map<std::string, std::string> ProbeFlat(const std::string& path) {
  // Filled by mftest::Run with the command's standard output, which in the flat form is one
  // "key=value" line per field, for example streams.stream.1.tags.language="eng".
  std::string text;
  mftest::Run(
      "ffprobe -v error -show_entries "
      "stream=codec_type,codec_name:stream_tags:stream_disposition=default,forced,attached_pic:"
      "format_tags:chapter=start_time,end_time:chapter_tags -of flat '" +
          path + "'",
      &text);
  std::map<std::string, std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A line without an equals sign carries no field and is passed over.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    // Only a value that begins with a double quote is unwrapped, by dropping its first and last
    // character: "\"eng\"" becomes eng. A value without the leading quote is kept as it stands.
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    // A key met twice keeps the later value.
    fields[line.substr(0, equals)] = value;
  }
  return fields;
}

// "video,audio,audio,subtitle": the kinds of the streams in order (the MP4 family's chapter
// track of text, a "data" stream, included).
std::string Kinds(const std::map<std::string, std::string>& fields) {
  // Walks the stream numbers from 0 and stops at the first number with no codec_type, so the list
  // is as long as the run of numbers without a gap, and a file with no streams gives "". The film
  // through the MP4 profile gives "video,audio,audio,subtitle,subtitle,data".
  std::string kinds;
  for (int s = 0;; ++s) {
    const auto kind = fields.find("streams.stream." + std::to_string(s) + ".codec_type");
    if (kind == fields.end()) return kinds;
    kinds += (kinds.empty() ? "" : ",") + kind->second;
  }
}

std::string Field(const std::map<std::string, std::string>& fields, const std::string& key) {
  // An absent key reads as "(none)", so a case can demand that a field is missing, as
  // ChaptersToWav does for the first chapter's title.
  const auto found = fields.find(key);
  return found == fields.end() ? "(none)" : found->second;
}

// The sources: a tagged song, a film of two languages with text and picture subtitles and
// chapters, a phone's video with its recording date.
std::string TaggedSong() {
  // The tags given here are the ones SongTags expects back, apart from the track, which each case
  // adds under the name its container uses.
  return mftest::MakeMedia("kept-song.flac",
                           "-f lavfi -i sine=f=300:duration=2 -c:a flac -metadata title=Song -metadata artist=Singer "
                           "-metadata album=Record -metadata album_artist=Band -metadata track=3/12 "
                           "-metadata date=2021 -metadata genre=Jazz -metadata composer=Writer");
}

std::string TaggedMp3() {
  // ID3v2.3 tags on an MP3, so that Id3ToOpusAndBack shows the same title, artist and track
  // arriving as Ogg comments on the stream.
  return mftest::MakeMedia("kept-id3.mp3",
                           "-f lavfi -i sine=f=500:duration=2 -c:a libmp3lame -id3v2_version 3 -metadata title=Tune "
                           "-metadata artist=Player -metadata album=Disc -metadata track=7");
}

// The subtitle files fed into the sources are named apart from them: a file named after a source
// beside it would be the source's own subtitle file.
std::string Film() {
  // Two cues of text; the same lines are turned into ASS on the next line, so the film carries one
  // subtitle track of each text kind.
  const std::string srt = mftest::MakeTextFile(
      "kept-film-lines.srt", "1\n00:00:00,500 --> 00:00:01,500\nHello\n\n2\n00:00:02,000 --> 00:00:02,800\nWorld\n");
  const std::string ass = mftest::MakeMedia("kept-film-lines.ass", "-i '" + srt + "'");
  const std::string pgs = mftest::MakePictureSubtitles("kept-film.sup", 320, 240, 500, 2000);
  // With TIMEBASE=1/1000, START=1500 is 1.5 s, the start_time "1.500000" that FilmToMp4 reads back
  // for chapter 1. The title line becomes the file's title "A film".
  const std::string chapters = mftest::MakeTextFile("kept-film-chapters.txt",
                                                    ";FFMETADATA1\ntitle=A film\n"
                                                    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=One\n"
                                                    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Two\n");
  // Inputs 0 to 5 are mapped in order, so the streams run video, English sound, French commentary,
  // English SRT, Japanese ASS marked forced, French picture subtitles. Input 6 gives only the
  // file's tags and the chapters. Clearing the second sound track's disposition leaves the first
  // as the default, which FilmToMkv reads back as disposition.default 0 on stream 2 and which the
  // AVI case relies on to keep one track.
  return mftest::MakeMedia(
      "kept-film.mkv",
      "-f lavfi -i testsrc=size=320x240:rate=25:duration=3 -f lavfi -i sine=f=440:duration=3 "
      "-f lavfi -i sine=f=880:duration=3 -i '" +
          srt + "' -i '" + ass + "' -i '" + pgs + "' -i '" + chapters +
          "' -map 0 -map 1 -map 2 -map 3 -map 4 -map 5 -map_metadata 6 -map_chapters 6 -c:v libx264 -c:a aac "
          "-c:s copy -metadata:s:a:0 language=eng -metadata:s:a:1 language=fra -metadata:s:a:1 title=Commentary "
          "-metadata:s:s:0 language=eng -metadata:s:s:1 language=jpn -metadata:s:s:2 language=fra "
          "-disposition:a:1 0 -disposition:s:1 forced");
}

std::string CoveredMp3() {
  // A single 64x48 frame for the cover.
  const std::string cover = mftest::MakeMedia("kept-cover-picture.png", "-f lavfi -i color=red:s=64x48 -frames:v 1");
  // The picture is copied as a video stream marked attached_pic, so every case reading this file
  // must find it as a cover and never as a second video.
  return mftest::MakeMedia("kept-covered.mp3", "-f lavfi -i sine=duration=2 -i '" + cover +
                                                   "' -map 0 -map 1 -c:a libmp3lame -c:v copy "
                                                   "-disposition:v attached_pic -metadata title=Covered");
}

std::string ChapteredSound() {
  // Two chapters of 1 s each in milliseconds, so chapter 1 starts at 1.000000 s, the start_time
  // the chapter cases expect.
  const std::string chapters = mftest::MakeTextFile("kept-sound-chapters.txt",
                                                    ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                                                    "title=Intro\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\n"
                                                    "title=Song\n");
  return mftest::MakeMedia("kept-sound.mka",
                           "-f lavfi -i sine=duration=2 -i '" + chapters + "' -map 0 -map_chapters 1 -c:a flac");
}

std::string PhoneVideo() {
  // A German mov_text subtitle beside the pictures and sound; the PSP cases expect it to be
  // dropped with a warning, the MKV and MP4 cases to be kept.
  const std::string srt = mftest::MakeTextFile("kept-phone-lines.srt", "1\n00:00:00,200 --> 00:00:01,000\nHallo\n");
  // The creation_time tag is the recording date that the PhoneToMkv and PhoneToMp4 cases read back
  // unchanged.
  return mftest::MakeMedia(
      "kept-phone.mp4", "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 -i '" + srt +
                            "' -map 0 -map 1 -map 2 -c:v libx264 -c:a aac -c:s mov_text "
                            "-metadata creation_time=2019-06-01T10:20:30.000000Z -metadata:s:s:0 language=ger");
}

// A clip with the subtitle file named after it beside it, which the output takes with it.
std::string ClipWithSubtitlesBeside() {
  const std::string clip = mftest::MakeMedia(
      "kept-beside-clip.mp4",
      "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v libx264 -c:a aac");
  // The text file shares the clip's stem, which is what makes it the clip's own subtitle file; its
  // path is not needed, only its presence beside the clip.
  mftest::MakeTextFile("kept-beside-clip.srt", "1\n00:00:00,200 --> 00:00:01,000\nBeside\n");
  return clip;
}

// One conversion and what its output must show: Name names both the test and its output folder,
// Source is called once per test to make the input, and each entry of Fields is an exact ProbeFlat
// key and value, with "(none)" for a key that must be missing.
struct TKeptCase {
  const char* Name;
  std::string (*Source)();
  const char* Profile;
  const char* Extension;
  const char* Kinds;  // the output's streams in order
  std::vector<std::pair<std::string, std::string>> Fields;
  const char* Warning;  // part of the result line; "" for a "Done" without a warning
};

class KeptContent : public testing::TestWithParam<TKeptCase> {};

// Each case gets a fresh folder of its own, so an output or part file from an earlier run cannot
// be mistaken for this one.
TEST_P(KeptContent, TheOutputHoldsWhatTheContainerTakesAndTellsWhatItCannot) {
  const TKeptCase& c = GetParam();
  const std::string source = c.Source();
  const std::string folder = mftest::DataDir() + "/kept-" + c.Name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string line;
  // Standard error is dropped, so line holds only the result line from standard output.
  const int status =
      mftest::Run(Cli + " --profile '" + c.Profile + "' -o '" + folder + "' '" + source + "' 2>/dev/null", &line);
  // A warning still ends in exit status 0; only a refusal or failure gives another.
  ASSERT_EQ(status, 0) << line;
  // The output is looked for under the source's stem with the profile's extension: kept-film.mkv
  // through the MP4 profile is expected as kept-film.mp4 in the folder.
  const std::string output = folder + "/" + fs::path(source).stem().string() + c.Extension;
  // A stream the profile takes as it is may have been copied ("Done (audio copied)"): what it
  // holds must come along all the same.
  EXPECT_EQ(line.rfind("Done", 0), 0u) << line;
  // The warning is searched for only in the first tab-separated field, so a path holding the word
  // "warning" further along the line cannot pass or fail the check.
  const std::string result = line.substr(0, line.find('\t'));
  // A case's Warning must appear whole and in one piece after "warning: ". Where several things
  // are left out, as in FilmToAvi, their texts are expected joined by "; " in the order written in
  // the case.
  if (*c.Warning)
    EXPECT_NE(result.find(std::string("warning: ") + c.Warning), std::string::npos) << line;
  else
    EXPECT_EQ(result.find("warning"), std::string::npos) << line;

  const auto fields = ProbeFlat(output);
  EXPECT_EQ(Kinds(fields), c.Kinds);
  // Only the keys a case lists are compared; any other field in the output may differ freely.
  for (const auto& [key, value] : c.Fields) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Field(fields, key), value);
  }
}

// Builds a flat key: Stream(2, "tags.language") gives "streams.stream.2.tags.language"; the number
// is the stream's place in the output, not in the source.
std::string Stream(int index, const std::string& field) {
  return "streams.stream." + std::to_string(index) + "." + field;
}
std::string Chapter(int index, const std::string& field) {
  return "chapters.chapter." + std::to_string(index) + "." + field;
}

// The file-level tags every container that keeps tags at file level must show. The encoder tag
// carries the program's name and the version from BuildInfo.h, so it must follow each version
// change.
const std::vector<std::pair<std::string, std::string>> SongTags = {
    {"format.tags.title", "Song"},      {"format.tags.artist", "Singer"},
    {"format.tags.album", "Record"},    {"format.tags.album_artist", "Band"},
    {"format.tags.composer", "Writer"}, {"format.tags.genre", "Jazz"},
    {"format.tags.date", "2021"},       {"format.tags.encoder", "Marrowfin " MF_VERSION}};

// Takes the first list by value and appends to that copy, so the shared SongTags itself is never
// changed.
std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> fields,
                                                      const std::vector<std::pair<std::string, std::string>>& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// Stream numbers in the cases count the output's streams, after anything left out: in FilmToMkv
// the forced ASS track is stream 4, while in FilmToPsp only video and one sound track remain.
const TKeptCase KeptCases[] = {
    // Tags, under each container's own names.
    TKeptCase{"SongToMp3", TaggedSong, "MP3 - Mpeg Layer3 Audio (*.mp3)", ".mp3", "audio",
              With(SongTags, {{"format.tags.track", "3/12"}}), ""},
    TKeptCase{"SongToM4a", TaggedSong, "M4A - Mpeg4 Audio File (*.m4a)", ".m4a", "audio",
              With(SongTags, {{"format.tags.track", "3/12"}}), ""},
    // Ogg keeps them in its stream's comment.
    TKeptCase{"SongToOpus",
              TaggedSong,
              "Opus Audio (*.opus)",
              ".opus",
              "audio",
              {{Stream(0, "tags.title"), "Song"},
               {Stream(0, "tags.artist"), "Singer"},
               {Stream(0, "tags.album"), "Record"},
               {Stream(0, "tags.track"), "3/12"}},
              ""},
    TKeptCase{"SongToFlac", TaggedSong, "FLAC - Lossless Audio (*.flac)", ".flac", "audio",
              With(SongTags, {{"format.tags.track", "3/12"}}), ""},
    TKeptCase{"Id3ToOpusAndBack",
              TaggedMp3,
              "Opus Audio (*.opus)",
              ".opus",
              "audio",
              {{Stream(0, "tags.title"), "Tune"}, {Stream(0, "tags.artist"), "Player"}, {Stream(0, "tags.track"), "7"}},
              ""},
    // The cover, as the container keeps it, never as the video; where it cannot go, a word.
    TKeptCase{"CoverToM4a",
              CoveredMp3,
              "M4A - Mpeg4 Audio File (*.m4a)",
              ".m4a",
              "audio,video",
              {{Stream(1, "disposition.attached_pic"), "1"},
               {Stream(1, "codec_name"), "png"},
               {"format.tags.title", "Covered"}},
              ""},
    TKeptCase{"CoverToVideoProfile",
              CoveredMp3,
              "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)",
              ".mp4",
              "audio,video",
              {{Stream(1, "disposition.attached_pic"), "1"}},
              ""},
    TKeptCase{"CoverToWav",
              CoveredMp3,
              "WAV - Waveform Audio (*.wav)",
              ".wav",
              "audio",
              {},
              "the cover picture cannot go into WAV and was left out"},
    // Chapters as the sound containers keep them: ID3 frames, Vorbis comments (which the
    // FLAC muxer is given by hand).
    TKeptCase{"ChaptersToMp3",
              ChapteredSound,
              "MP3 - Mpeg Layer3 Audio (*.mp3)",
              ".mp3",
              "audio",
              {{Chapter(1, "tags.title"), "Song"}, {Chapter(1, "start_time"), "1.000000"}},
              ""},
    TKeptCase{"ChaptersToOpus",
              ChapteredSound,
              "Opus Audio (*.opus)",
              ".opus",
              "audio",
              {{Chapter(1, "tags.title"), "Song"}, {Chapter(1, "start_time"), "1.000000"}},
              ""},
    TKeptCase{"ChaptersToFlac",
              ChapteredSound,
              "FLAC - Lossless Audio (*.flac)",
              ".flac",
              "audio",
              {{Chapter(1, "tags.title"), "Song"}, {Chapter(1, "start_time"), "1.000000"}},
              ""},
    TKeptCase{"ChaptersToWav",
              ChapteredSound,
              "WAV - Waveform Audio (*.wav)",
              ".wav",
              "audio",
              {{Chapter(0, "tags.title"), "(none)"}},
              "2 chapters cannot go into WAV and were left out"},
    // Every sound track in order with its language and title; text subtitles as the
    // container's text; picture subtitles where the container takes them, else a warning.
    TKeptCase{"FilmToMp4",
              Film,
              "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)",
              ".mp4",
              "video,audio,audio,subtitle,subtitle,data",
              {{Stream(1, "tags.language"), "eng"},
               {Stream(2, "tags.language"), "fra"},
               {Stream(2, "tags.handler_name"), "Commentary"},
               {Stream(3, "codec_name"), "mov_text"},
               {Stream(3, "tags.language"), "eng"},
               {Stream(4, "codec_name"), "mov_text"},
               {Stream(4, "tags.language"), "jpn"},
               {"format.tags.title", "A film"},
               {Chapter(1, "tags.title"), "Two"},
               {Chapter(1, "start_time"), "1.500000"}},
              "1 picture subtitle track cannot go into MP4 and was left out"},
    TKeptCase{"FilmToMkv",
              Film,
              "MKV - AV1 + Opus (*.mkv)",
              ".mkv",
              "video,audio,audio,subtitle,subtitle,subtitle",
              {{Stream(1, "tags.language"), "eng"},
               {Stream(2, "tags.language"), "fra"},
               {Stream(2, "tags.title"), "Commentary"},
               {Stream(3, "codec_name"), "subrip"},
               {Stream(4, "codec_name"), "ass"},
               {Stream(4, "tags.language"), "jpn"},
               {Stream(4, "disposition.forced"), "1"},
               {Stream(2, "disposition.default"), "0"},
               {Stream(5, "codec_name"), "hdmv_pgs_subtitle"},
               {Stream(5, "tags.language"), "fra"},
               {"format.tags.title", "A film"},
               {Chapter(0, "tags.title"), "One"},
               {Chapter(1, "end_time"), "3.000000"}},
              ""},
    TKeptCase{
        "FilmToWebm",
        Film,
        "WebM - VP9 + Opus (*.webm)",
        ".webm",
        "video,audio,audio,subtitle,subtitle",
        {{Stream(3, "codec_name"), "webvtt"}, {Stream(4, "codec_name"), "webvtt"}, {Chapter(0, "tags.title"), "One"}},
        "1 picture subtitle track cannot go into WebM and was left out"},
    // A player's profile keeps the one sound track the file marks as default.
    TKeptCase{"FilmToAvi",
              Film,
              "AVI - XviD Video (*.avi)",
              ".avi",
              "video,audio",
              {{"format.tags.title", "A film"}},
              "2 subtitle tracks cannot go into AVI and were left out; 1 picture subtitle track cannot go into "
              "AVI and was left out; 2 chapters cannot go into AVI and were left out"},
    TKeptCase{"FilmToIpod",
              Film,
              "iPod (*.mp4)",
              ".mp4",
              "video,audio,subtitle,subtitle,data",
              {{Stream(1, "tags.language"), "eng"}, {Stream(2, "codec_name"), "mov_text"}},
              "1 picture subtitle track cannot go into MP4 and was left out"},
    // The PSP's MP4 takes one stream of pictures and one of sound, nothing else.
    TKeptCase{"FilmToPsp",
              Film,
              "PSP Video (*.mp4)",
              ".mp4",
              "video,audio",
              {{Stream(1, "tags.language"), "eng"}},
              "2 subtitle tracks cannot go into PSP MP4 and were left out; 1 picture subtitle track cannot go into "
              "PSP MP4 and was left out; 2 chapters cannot go into PSP MP4 and were left out"},
    TKeptCase{"PhoneToPsp",
              PhoneVideo,
              "PSP Video (*.mp4)",
              ".mp4",
              "video,audio",
              {},
              "1 subtitle track cannot go into PSP MP4 and was left out"},
    TKeptCase{"SubtitlesBesideToPsp",
              ClipWithSubtitlesBeside,
              "PSP Video (*.mp4)",
              ".mp4",
              "video,audio",
              {},
              "1 subtitle track cannot go into PSP MP4 and was left out"},
    // The recording date, which galleries sort by.
    TKeptCase{"PhoneToMkv",
              PhoneVideo,
              "MKV - AV1 + Opus (*.mkv)",
              ".mkv",
              "video,audio,subtitle",
              {{"format.tags.creation_time", "2019-06-01T10:20:30.000000Z"},
               {Stream(2, "codec_name"), "subrip"},
               {Stream(2, "tags.language"), "ger"}},
              ""},
    TKeptCase{"PhoneToMp4",
              PhoneVideo,
              "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)",
              ".mp4",
              "video,audio,subtitle",
              {{"format.tags.creation_time", "2019-06-01T10:20:30.000000Z"}, {Stream(2, "codec_name"), "mov_text"}},
              ""},
};

// Each Name becomes a test name, so it must be unique and made only of letters, digits and
// underscores, as gtest requires for parameter names.
INSTANTIATE_TEST_SUITE_P(Sources, KeptContent, testing::ValuesIn(KeptCases),
                         [](const testing::TestParamInfo<TKeptCase>& info) { return std::string(info.param.Name); });

// A container that needs both pictures and sound refuses a file without one of them in words,
// before any file is made.
TEST(KeptContentRefusal, ThePspProfileNeedsPicturesAndSound) {
  // The sources are made while the array is built, before either case runs.
  const struct {
    const char* Name;
    std::string Source;
    const char* Reason;
  } cases[] = {
      {"sound only", mftest::MakeMedia("kept-psp-sound.m4a", "-f lavfi -i sine=duration=1 -c:a aac"),
       "The PSP Video profile needs a video stream: this file has only sound"},
      {"pictures only",
       mftest::MakeMedia("kept-psp-pictures.mp4", "-f lavfi -i testsrc=size=160x120:duration=1 -c:v mpeg4"),
       "The PSP Video profile needs a sound stream: this file has only pictures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both cases share one folder, which is emptied before each, so the emptiness check below sees
    // only what that run wrote.
    const std::string folder = mftest::DataDir() + "/kept-psp-refused";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string line;
    const int status =
        mftest::Run(Cli + " --profile 'PSP Video (*.mp4)' -o '" + folder + "' '" + c.Source + "' 2>/dev/null", &line);
    // A refusal ends in exit status 1, against the 0 of a conversion that is done, even one with
    // warnings.
    EXPECT_EQ(status, 1) << line;
    // The reason must follow "Fail: " at the very start of the line, word for word.
    EXPECT_EQ(line.rfind(std::string("Fail: ") + c.Reason, 0), 0u) << line;
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written for a refused file";
  }
}

}  // namespace
