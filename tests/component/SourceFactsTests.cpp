// The one probe of a source and the subtitle files beside it: which names belong to the source,
// the language a name gives, and files that cannot be read left out without failing the source.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "binding/CodecLibraries.h"
#include "component/LanguageCodes.h"
#include "component/SourceFacts.h"
#include "component/SubtitleFilesBeside.h"

namespace fs = std::filesystem;

namespace {

class SourceFactsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(mf::BindCodecLibraries(MF_LIB_DIR, true)) << mf::CodecLibraryError(); }

  // A folder of this test's own: the shared data folder holds other tests' files of any name.
  static std::string EmptyFolder(const std::string& name) {
    const std::string folder = mftest::DataDir() + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }

  static std::string Subtitles() {
    return mftest::MakeTextFile("beside-lines.srt",
                                "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nWorld\n");
  }
};

TEST_F(SourceFactsTest, SubtitleFilesBesideTheSourceAreFoundByName) {
  const std::string folder = EmptyFolder("subtitles-beside");
  const std::string clip = mftest::MakeMedia("beside-clip.mkv",
                                             "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 "
                                             "-f lavfi -i sine=duration=1 -c:v mpeg4 -c:a mp2");
  const std::string srt = Subtitles();
  const std::string ass = mftest::MakeMedia("beside-lines.ass", "-i '" + srt + "'");
  const std::string vtt = mftest::MakeMedia("beside-lines.vtt", "-i '" + srt + "'");
  const std::string tone = mftest::MakeMedia("beside-tone.mp3", "-f lavfi -i sine=duration=1");
  const std::string words = mftest::MakeTextFile("beside-words.srt", "plain words, not subtitles\n");
  fs::copy_file(clip, folder + "/film.mkv");
  const struct {
    const char* Name;
    std::string Content;
  } files[] = {
      {"film.srt", srt},           {"film.en.srt", srt},  {"film.fr.ass", ass},   {"film.eng.vtt", vtt},
      {"film.DE.SSA", ass},        {"film.ger.srt", srt}, {"film.sdh.srt", srt},  {"film.forced.srt", srt},
      {"film.en.forced.srt", srt}, {"film.xx.srt", srt},  {"film2.srt", srt},     {"filmx.en.srt", srt},
      {"FILM.SRT", srt},           {"film.srt.txt", srt}, {"film.it.srt", words},  // damaged: skipped
      {"film.es.srt", tone},                                                       // no subtitles in it: skipped
  };
  for (const auto& file : files) fs::copy_file(file.Content, folder + "/" + file.Name);
  fs::create_directory(folder + "/film.ja.srt");  // a folder of such a name is no file
  fs::create_symlink(folder + "/film.srt", folder + "/film.pt.srt");

  mf::TSourceFacts facts;
  std::string error;
  ASSERT_TRUE(mf::ProbeSource(folder + "/film.mkv", facts, error)) << error;
  EXPECT_EQ(facts.Streams.size(), 2u) << "the source's own streams stay its own";

  const struct {
    const char* Name;
    const char* Language;
    const char* Codec;
  } expected[] = {
      {"film.DE.SSA", "deu", "ass"},     {"film.en.forced.srt", "", "subrip"}, {"film.en.srt", "eng", "subrip"},
      {"film.eng.vtt", "eng", "webvtt"}, {"film.forced.srt", "", "subrip"},    {"film.fr.ass", "fra", "ass"},
      {"film.ger.srt", "deu", "subrip"}, {"film.pt.srt", "por", "subrip"},     {"film.sdh.srt", "", "subrip"},
      {"film.srt", "", "subrip"},        {"film.xx.srt", "", "subrip"},
  };
  ASSERT_EQ(facts.SubtitleFiles.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].Name);
    const mf::TSubtitleFileFacts& found = facts.SubtitleFiles[i];
    EXPECT_EQ(found.FileName, folder + "/" + expected[i].Name);
    EXPECT_EQ(found.Language, expected[i].Language);
    EXPECT_EQ(found.Stream.Kind, mf::TStreamKind::Subtitle);
    EXPECT_EQ(found.Stream.Codec, expected[i].Codec);
    EXPECT_EQ(found.Stream.Index, 0);
  }
}

// A source alone in its folder, or one named like a subtitle file itself, finds nothing of its
// own: the source is never its own subtitle file.
TEST_F(SourceFactsTest, ASourceIsNeverItsOwnSubtitleFile) {
  const std::string folder = EmptyFolder("subtitles-self");
  fs::copy_file(Subtitles(), folder + "/talk.srt");
  fs::copy_file(mftest::MakeMedia("beside-lone.mp4", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1"),
                folder + "/lone.mp4");
  for (const char* source : {"talk.srt", "lone.mp4"}) {
    SCOPED_TRACE(source);
    mf::TSourceFacts facts;
    std::string error;
    ASSERT_TRUE(mf::ProbeSource(folder + "/" + source, facts, error)) << error;
    EXPECT_TRUE(facts.SubtitleFiles.empty());
  }
}

TEST(LanguageCodes, KnownLanguagesInOneFormAndOtherWordsNone) {
  const struct {
    const char* Code;
    const char* Expected;
  } cases[] = {
      {"en", "eng"},  {"fr", "fra"},  {"de", "deu"},  {"ES", "spa"},  {"zh", "zho"}, {"eng", "eng"},
      {"FRE", "fra"}, {"ger", "deu"}, {"und", "und"}, {"haw", "haw"}, {"xx", ""},    {"sdh", ""},
      {"mkv", ""},    {"e", ""},      {"engl", ""},   {"e1", ""},     {"", ""},      {"é", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(mf::KnownLanguage(c.Code), c.Expected);
  }
}

}  // namespace

// The sources of one folder share its listing while it does not change: a subtitle file added
// or removed later, or the folder replaced by another of the same name and time, is seen at
// the next source's probe.
TEST(SubtitleFilesBeside, AFolderChangedSinceItsListingIsListedAgain) {
  const std::string folder = mftest::DataDir() + "/subtitles-listing";
  const auto names = [&](const char* source) {
    std::vector<std::string> found;
    for (const mf::TSubtitleFileName& file : mf::SubtitleFilesBeside(folder + "/" + source))
      found.push_back(fs::path(file.FileName).filename().string());
    return found;
  };
  // Long unchanged, as a library's folders are: its listing may be kept.
  const auto age = [&] { fs::last_write_time(folder, fs::last_write_time(folder) - std::chrono::hours(24 * 365)); };
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"a.mkv", "b.mkv", "a.srt"}) std::ofstream(folder + "/" + name) << "x";
  age();
  EXPECT_EQ(names("a.mkv"), std::vector<std::string>{"a.srt"});
  EXPECT_TRUE(names("b.mkv").empty());

  std::ofstream(folder + "/b.en.srt") << "x";
  EXPECT_EQ(names("b.mkv"), std::vector<std::string>{"b.en.srt"});
  age();
  EXPECT_EQ(names("b.mkv"), std::vector<std::string>{"b.en.srt"});
  fs::remove(folder + "/a.srt");
  EXPECT_TRUE(names("a.mkv").empty());

  const fs::file_time_type time = fs::last_write_time(folder);
  fs::rename(folder, folder + "-old");
  fs::create_directories(folder);
  for (const char* name : {"a.mkv", "a.fr.srt"}) std::ofstream(folder + "/" + name) << "x";
  fs::last_write_time(folder, time);
  EXPECT_EQ(names("a.mkv"), std::vector<std::string>{"a.fr.srt"});
  fs::remove_all(folder + "-old");
}
