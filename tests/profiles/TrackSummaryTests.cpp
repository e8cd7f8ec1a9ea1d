// The few words that say what a file holds, shared by the window's tooltip and the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/TrackSummary.h"

namespace mf {
namespace {

// Builds the facts of one stream; every field not passed keeps its default.
TStreamFacts Stream(TStreamKind kind, const char* codec, const char* language = "", bool cover = false) {
  TStreamFacts stream;
  stream.Kind = kind;
  stream.Codec = codec;
  stream.Language = language;
  stream.AttachedPicture = cover;
  return stream;
}

// A subtitle file beside the source carries two languages, the one read from its name and its
// stream's own tag. Either may be empty.
TSubtitleFileFacts FileBeside(const char* nameLanguage, const char* streamLanguage = "") {
  return {"film.srt", nameLanguage, Stream(TStreamKind::Subtitle, "subrip", streamLanguage)};
}

// Counts per kind lead the summary, with video codecs or audio and subtitle languages in brackets.
// Covers are counted apart from video, and data and attachment streams are not shown.
TEST(TrackSummary, SaysWhatAFileHolds) {
  const auto video = TStreamKind::Video;
  const auto audio = TStreamKind::Audio;
  const auto subtitle = TStreamKind::Subtitle;
  // Only the number of chapters reaches the summary.
  const std::vector<TChapterFacts> twoChapters = {{0, 1000000, "One"}, {1000000, 2000000, "Two"}};
  const struct {
    const char* Name;
    std::vector<TStreamFacts> Streams;
    std::vector<TSubtitleFileFacts> Beside;
    std::vector<TChapterFacts> Chapters;
    // Languages appear only when at least one track has one; a missing one then shows as "und".
    // Plurals follow the count ("subtitles", "chapters", "covers").
    const char* Expected;
  } cases[] = {
      {"everything",
       {Stream(video, "h264"), Stream(audio, "aac", "eng"), Stream(audio, "ac3", "fra"),
        Stream(subtitle, "subrip", "eng"), Stream(video, "mjpeg", "", true)},
       {},
       twoChapters,
       "1 video (h264), 2 audio (eng, fra), 1 subtitle (eng), 2 chapters, cover"},
      {"no languages at all", {Stream(video, "mpeg4"), Stream(audio, "mp3")}, {}, {}, "1 video (mpeg4), 1 audio"},
      {"one language missing among known ones",
       {Stream(audio, "aac"), Stream(audio, "aac", "deu")},
       {},
       {},
       "2 audio (und, deu)"},
      {"files beside counted with the file's own, the name's language first",
       {Stream(video, "h264"), Stream(subtitle, "ass", "jpn")},
       {FileBeside("eng"), FileBeside("", "fra"), FileBeside("")},
       {},
       "1 video (h264), 4 subtitles (jpn, eng, fra, und)"},
      {"only files beside, no language", {Stream(video, "vp9")}, {FileBeside("")}, {}, "1 video (vp9), 1 subtitle"},
      {"sound with a cover", {Stream(audio, "mp3"), Stream(video, "png", "", true)}, {}, {}, "1 audio, cover"},
      {"two covers, one chapter",
       {Stream(audio, "flac"), Stream(video, "png", "", true), Stream(video, "mjpeg", "", true)},
       {},
       {{0, 5000000, ""}},
       "1 audio, 1 chapter, 2 covers"},
      {"two videos", {Stream(video, "h264"), Stream(video, "hevc")}, {}, {}, "2 video (h264, hevc)"},
      {"data and attachments left out",
       {Stream(TStreamKind::Data, "bin_data"), Stream(TStreamKind::Attachment, "ttf")},
       {},
       {},
       ""},
      {"nothing", {}, {}, {}, ""},
  };
  // Each case gets fresh facts, so nothing carries over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSourceFacts facts;
    facts.Streams = c.Streams;
    facts.SubtitleFiles = c.Beside;
    facts.Chapters = c.Chapters;
    // Files beside the source come after its own tracks. Each uses its name's language, then its
    // stream's tag, then "und".
    EXPECT_EQ(TrackSummary(facts), c.Expected);
  }
}

}  // namespace
}  // namespace mf
