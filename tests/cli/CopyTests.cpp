// Streams copied through the command line: what already fits a profile goes into the output
// packet for packet and the result line says so; --no-copy encodes; the profiles that keep the
// streams change the container only. Every output is read back with ffprobe.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";
constexpr const char* Everywhere = "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)";

// Two seconds of H.264 High with B-frames and of AAC-LC in stereo at 48 kHz, as a phone or a
// camera writes them.
std::string H264Film(const std::string& name, const std::string& container = "") {
  return mftest::MakeMedia("cli-copy-" + name,
                           "-f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi -i "
                           "sine=duration=2:sample_rate=48000 -ac 2 -c:v libx264 -preset veryfast -pix_fmt yuv420p "
                           "-c:a aac " +
                               container);
}

// One field of each packet of a stream ("v:0", "a:1"), in file order.
std::vector<std::string> Packets(const std::string& file, const std::string& stream, const std::string& field) {
  std::string text;
  mftest::Run(
      "ffprobe -v error -select_streams " + stream + " -show_entries packet=" + field + " -of csv=p=0 '" + file + "'",
      &text);
  std::vector<std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) values.push_back(line);
  return values;
}

std::string Value(const std::map<std::string, std::string>& stream, const std::string& key) {
  const auto found = stream.find(key);
  return found == stream.end() ? "(none)" : found->second;
}

// The n-th stream of a kind.
std::map<std::string, std::string> StreamOf(const mftest::TProbe& probe, const std::string& kind, int n) {
  for (const auto& stream : probe.Streams)
    if (Value(stream, "codec_type") == kind && n-- == 0) return stream;
  return {};
}

std::string Kinds(const mftest::TProbe& probe) {
  std::string kinds;
  for (const auto& stream : probe.Streams) kinds += (kinds.empty() ? "" : ",") + Value(stream, "codec_type");
  return kinds;
}

class CliCopy : public testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/cli-copy-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }

  // The result line's first field (the status), and the output planned for source.
  std::string Convert(const std::string& profile, const std::string& source, const std::string& extension,
                      const std::string& options = "") {
    std::string line;
    const int status = mftest::Run(Cli + " --overwrite " + options + " --profile '" + profile + "' -o '" + Folder +
                                       "' '" + source + "' 2>/dev/null",
                                   &line);
    Output = Folder + "/" + fs::path(source).stem().string() + extension;
    EXPECT_EQ(status, 0) << line;
    return line.substr(0, line.find('\t'));
  }

  std::string Folder, Output;
};

// A film that already is what the profile makes is the same film in the output: the same
// codec parameters and the same packets, with the tag MP4's players need; --no-copy encodes it.
TEST_F(CliCopy, AFilmThatFitsIsCopiedPacketForPacketAndNoCopyEncodesIt) {
  const std::string film = H264Film("film.mkv");
  ASSERT_EQ(Convert(Everywhere, film, ".mp4"), "Done (video and audio copied)");
  const mftest::TProbe source = mftest::Probe(film), copied = mftest::Probe(Output);
  ASSERT_TRUE(copied.Ok);
  for (const char* key : {"codec_name", "profile", "level", "width", "height", "pix_fmt", "has_b_frames"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Value(copied.StreamOf("video"), key), Value(source.StreamOf("video"), key));
  }
  EXPECT_EQ(Value(copied.StreamOf("video"), "codec_tag_string"), "avc1");
  for (const char* key : {"codec_name", "profile", "sample_rate", "channels"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Value(copied.StreamOf("audio"), key), Value(source.StreamOf("audio"), key));
  }
  EXPECT_EQ(Packets(Output, "v:0", "size"), Packets(film, "v:0", "size"));
  EXPECT_EQ(Packets(Output, "a:0", "size"), Packets(film, "a:0", "size"));
  // Every picture decodes, in the order shown.
  EXPECT_EQ(mftest::CountFrames(Output, "video"), 50);
  EXPECT_NEAR(copied.Duration(), 2.0, 0.1);

  ASSERT_EQ(Convert(Everywhere, film, ".mp4", "--no-copy"), "Done");
  EXPECT_NE(Packets(Output, "v:0", "size"), Packets(film, "v:0", "size"));
  EXPECT_EQ(mftest::CountFrames(Output, "video"), 50);
}

// MPEG-TS keeps H.264 with its headers in the stream and AAC in ADTS frames; MP4 and Matroska
// keep both with a header of their own, which their muxers make from the first packets (the
// library's bitstream filters, run as the packets are written). The sound is whole.
TEST_F(CliCopy, AnMpegTsFilmAndAnAacFileAreCopiedIntoMp4) {
  const std::string ts = H264Film("film.ts", "-f mpegts");
  ASSERT_EQ(Convert(Everywhere, ts, ".mp4"), "Done (video and audio copied)");
  const mftest::TProbe fromTs = mftest::Probe(Output);
  ASSERT_TRUE(fromTs.Ok);
  EXPECT_EQ(Value(fromTs.StreamOf("video"), "codec_tag_string"), "avc1");
  EXPECT_EQ(Value(fromTs.StreamOf("audio"), "codec_tag_string"), "mp4a");
  EXPECT_EQ(mftest::CountFrames(Output, "video"), 50);
  EXPECT_NEAR(mftest::NumberField(fromTs.StreamOf("audio"), "duration"), 2.0, 0.05);
  std::string samples;
  mftest::Run("ffmpeg -nostdin -v error -i '" + Output + "' -map 0:a -f s16le -ac 1 - | wc -c", &samples);
  EXPECT_NEAR(std::stod(samples) / 2 / 48000, 2.0, 0.05);

  // Matroska too keeps the sound's header apart from its frames.
  ASSERT_EQ(Convert("MKV - Keep Streams, Change Container (*.mkv)", ts, ".mkv"), "Done (video and audio copied)");
  EXPECT_EQ(mftest::IntField(mftest::Probe(Output).StreamOf("audio"), "extradata_size"), 2);
  mftest::Run("ffmpeg -nostdin -v error -i '" + Output + "' -map 0:a -f s16le -ac 1 - | wc -c", &samples);
  EXPECT_NEAR(std::stod(samples) / 2 / 48000, 2.0, 0.05);

  const std::string aac = mftest::MakeMedia("cli-copy-sound.aac",
                                            "-f lavfi -i sine=duration=2:sample_rate=48000 "
                                            "-ac 2 -c:a aac");
  ASSERT_EQ(Convert(Everywhere, aac, ".mp4"), "Done (audio copied)");
  EXPECT_EQ(Packets(Output, "a:0", "size").size(), Packets(aac, "a:0", "size").size());
  EXPECT_NEAR(mftest::Probe(Output).Duration(), 2.0, 0.05);
}

// HEVC goes into MP4 under the tag Apple's players need, as the encoded HEVC does.
TEST_F(CliCopy, HevcIsCopiedUnderTheTagItsPlayersNeed) {
  const std::string film = mftest::MakeMedia(
      "cli-copy-hevc.mkv",
      "-f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2:sample_rate=48000 -ac 2 "
      "-c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=error -c:a aac");
  ASSERT_EQ(Convert("MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", film, ".mp4"), "Done (video and audio copied)");
  EXPECT_EQ(Value(mftest::Probe(Output).StreamOf("video"), "codec_tag_string"), "hvc1");
  EXPECT_EQ(Packets(Output, "v:0", "size"), Packets(film, "v:0", "size"));
  EXPECT_EQ(mftest::CountFrames(Output, "video"), 50);
}

// A film of two sound tracks (AAC, and Vorbis, which MP4's players do not play), text and
// picture subtitles and chapters: Matroska keeps every stream as it is; MP4 copies what it
// takes, turns the rest into what it takes, and leaves the picture subtitles out in words.
TEST_F(CliCopy, TheProfilesThatKeepTheStreamsChangeTheContainerOnly) {
  const std::string srt = mftest::MakeTextFile("cli-copy-lines.srt", "1\n00:00:00,500 --> 00:00:01,500\nHello\n");
  const std::string pgs = mftest::MakePictureSubtitles("cli-copy-pictures.sup", 320, 240, 500, 1500);
  const std::string chapters =
      mftest::MakeTextFile("cli-copy-chapters.txt",
                           ";FFMETADATA1\ntitle=A film\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                           "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n");
  const std::string film = mftest::MakeMedia(
      "cli-copy-kept.mkv",
      "-f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2:sample_rate=48000 "
      "-f lavfi -i sine=f=880:duration=2 -i '" +
          srt + "' -i '" + pgs + "' -i '" + chapters +
          "' -map 0 -map 1 -map 2 -map 3 -map 4 -map_metadata 5 -map_chapters 5 -c:v libx264 -preset veryfast "
          "-pix_fmt yuv420p -c:a:0 aac -c:a:1 libvorbis -c:s copy -metadata:s:a:0 language=eng "
          "-metadata:s:a:1 language=fra -metadata:s:a:1 title=Commentary");

  ASSERT_EQ(Convert("MKV - Keep Streams, Change Container (*.mkv)", film, ".mkv"), "Done (video and audio copied)");
  const mftest::TProbe mkv = mftest::Probe(Output);
  EXPECT_EQ(Kinds(mkv), "video,audio,audio,subtitle,subtitle");
  EXPECT_EQ(Value(StreamOf(mkv, "audio", 1), "codec_name"), "vorbis");
  EXPECT_EQ(Value(StreamOf(mkv, "audio", 1), "tags_title"), "Commentary");
  EXPECT_EQ(Value(StreamOf(mkv, "subtitle", 0), "codec_name"), "subrip");
  EXPECT_EQ(Value(StreamOf(mkv, "subtitle", 1), "codec_name"), "hdmv_pgs_subtitle");
  EXPECT_EQ(mkv.FormatValue("tags_title"), "A film");
  for (const char* stream : {"v:0", "a:0", "a:1", "s:1"}) {
    SCOPED_TRACE(stream);
    EXPECT_EQ(Packets(Output, stream, "size"), Packets(film, stream, "size"));
  }
  std::string chapterCount;
  mftest::Run("ffprobe -v error -show_chapters -of csv=p=0 '" + Output + "' | wc -l", &chapterCount);
  EXPECT_EQ(std::stoi(chapterCount), 2);
  // They copy by nature: --no-copy is for the profiles that encode.
  EXPECT_EQ(Convert("MKV - Keep Streams, Change Container (*.mkv)", film, ".mkv", "--no-copy"),
            "Done (video and audio copied)");

  ASSERT_EQ(Convert("MP4 - Keep Streams, Change Container (*.mp4)", film, ".mp4"),
            "Done (video and audio copied; warning: 1 picture subtitle track cannot go into MP4 and was left out)");
  const mftest::TProbe mp4 = mftest::Probe(Output);
  EXPECT_EQ(Kinds(mp4), "video,audio,audio,subtitle,data");
  EXPECT_EQ(Packets(Output, "v:0", "size"), Packets(film, "v:0", "size"));
  EXPECT_EQ(Packets(Output, "a:0", "size"), Packets(film, "a:0", "size"));
  EXPECT_EQ(Value(StreamOf(mp4, "audio", 1), "codec_name"), "aac");
  EXPECT_EQ(Value(StreamOf(mp4, "audio", 1), "tags_language"), "fra");
  EXPECT_NEAR(mftest::NumberField(StreamOf(mp4, "audio", 1), "duration"), 2.0, 0.1);
  EXPECT_EQ(Value(StreamOf(mp4, "subtitle", 0), "codec_name"), "mov_text");
  EXPECT_EQ(mp4.FormatValue("tags_title"), "A film");
}

}  // namespace
