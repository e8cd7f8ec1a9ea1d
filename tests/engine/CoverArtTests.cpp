// A source's cover picture kept as the output's cover, in each container that holds one, and
// refused in words where none fits; every output read back by ffprobe.
#include "TranscodeTestSupport.h"
#include "engine/ResultCheck.h"

namespace mftest {
namespace {

using TOptions = std::vector<std::pair<std::string, std::string>>;

std::string RedPng() { return MakeMedia("cover-red-64x64.png", "-f lavfi -i color=red:s=64x64 -frames:v 1"); }
std::string BlueJpeg() { return MakeMedia("cover-blue-48x32.jpg", "-f lavfi -i color=blue:s=48x32 -frames:v 1"); }
std::string GreenGif() { return MakeMedia("cover-green-32x32.gif", "-f lavfi -i color=green:s=32x32 -frames:v 1"); }

const std::string Tone = "-f lavfi -i 'sine=frequency=440:sample_rate=44100:duration=2' ";

// Two seconds of a tone with a cover picture; the tool writes the picture as the container's
// own cover (-disposition attached_pic, or a Matroska attachment).
std::string Mp3WithPng() {
  return MakeMedia("tone-cover-png.mp3",
                   Tone + "-i " + RedPng() + " -map 0 -map 1 -c:a libmp3lame -c:v copy -disposition:v attached_pic");
}
std::string M4aWithJpeg() {
  return MakeMedia("tone-cover-jpeg.m4a",
                   Tone + "-i " + BlueJpeg() + " -map 0 -map 1 -c:a aac -c:v copy -disposition:v attached_pic");
}
std::string FlacWithPng() {
  return MakeMedia("tone-cover-png.flac",
                   Tone + "-i " + RedPng() + " -map 0 -map 1 -c:a flac -c:v copy -disposition:v attached_pic");
}
std::string MkvWithJpeg() {
  return MakeMedia("tone-cover-jpeg.mkv", Tone + "-c:a flac -attach " + BlueJpeg() +
                                              " -metadata:s:t mimetype=image/jpeg -metadata:s:t filename=cover.jpg");
}
std::string Mp3WithGif() {
  return MakeMedia("tone-cover-gif.mp3",
                   Tone + "-i " + GreenGif() + " -map 0 -map 1 -c:a libmp3lame -c:v copy -disposition:v attached_pic");
}
// A film of one picture beside the sound: a picture, but not the file's cover.
std::string MkvWithStill() {
  return MakeMedia("tone-still.mkv", Tone + "-i " + RedPng() + " -map 0 -map 1 -c:a flac -c:v png");
}

struct TCoverSource {
  const char* Name;
  std::string (*Make)();
  const char* PictureCodec;
  int Width, Height;
};

struct TCoverTarget {
  const char* Name;
  const char* AudioCodec;
  TOptions Options;
  bool FrontCover;  // the container says the picture is the front cover, and ffprobe shows it
};

// The first stream of the probed file marked as an attached picture, or an empty map.
const std::map<std::string, std::string>& CoverOf(const TProbe& probe) {
  static const std::map<std::string, std::string> none;
  for (const auto& stream : probe.Streams)
    if (IntField(stream, "disposition_attached_pic") == 1) return stream;
  return none;
}

// The engine's streams of the source: its sound and its cover picture.
struct TSourceStreams {
  int Audio = -1, Cover = -1;
};

class CoverArtTest : public TranscodeTest {
 protected:
  TSourceStreams StreamsOf(const std::string& source) {
    const TProbe probe = Probe(source);
    TSourceStreams streams;
    for (size_t s = 0; s < probe.Streams.size(); ++s) {
      if (probe.Streams[s].at("codec_type") == "audio" && streams.Audio < 0) streams.Audio = static_cast<int>(s);
      if (IntField(probe.Streams[s], "disposition_attached_pic") == 1) streams.Cover = static_cast<int>(s);
    }
    return streams;
  }

  // The sound re-encoded and the cover kept, as the profiles ask for it.
  void AskForsoundAndCover(const TSourceStreams& streams, const TOptions& options) {
    SetOptions(options);
    Engine.StreamPicks = {{0, streams.Audio, mf::TPickUse::Encode}, {0, streams.Cover, mf::TPickUse::Cover}};
  }
};

TEST_F(CoverArtTest, EachSourcesCoverArrivesInEachContainerWithItsSizeAndCodecAndTheSoundIntact) {
  const TCoverSource sources[] = {
      {"mp3 with a png cover", Mp3WithPng, "png", 64, 64},
      {"m4a with a jpeg cover", M4aWithJpeg, "mjpeg", 48, 32},
      {"flac with a png cover", FlacWithPng, "png", 64, 64},
      {"mkv with a jpeg attachment", MkvWithJpeg, "mjpeg", 48, 32},
  };
  const TCoverTarget targets[] = {
      {"mp3", "mp3", {{"acodec", "libmp3lame"}, {"ab", "128000"}}, true},
      {"m4a", "aac", {{"acodec", "aac"}, {"ab", "128000"}}, false},
      {"flac", "flac", {{"acodec", "flac"}}, true},
      {"opus", "opus", {{"acodec", "libopus"}, {"ar", "48000"}, {"ab", "96000"}}, true},
      {"mkv", "vorbis", {{"acodec", "libvorbis"}}, false},
  };
  for (const TCoverSource& source : sources) {
    const std::string input = source.Make();
    const TSourceStreams streams = StreamsOf(input);
    ASSERT_GE(streams.Audio, 0) << source.Name;
    ASSERT_GE(streams.Cover, 0) << source.Name;
    for (const TCoverTarget& target : targets) {
      SCOPED_TRACE(std::string(source.Name) + " to " + target.Name);
      Engine.ResetOptions();
      const std::string output = OutputPath(std::string(source.Name).substr(0, 3) + "." + target.Name);
      ASSERT_TRUE(Engine.OpenInputFile(input)) << Engine.ErrorMessage;
      AskForsoundAndCover(streams, target.Options);
      ASSERT_TRUE(Engine.OpenOutputFile(output)) << Engine.ErrorMessage;
      ASSERT_EQ(RunTranscode(), "");
      EXPECT_TRUE(Engine.FinishedNormally);
      // A still picture has no length to hold against the sound's.
      EXPECT_EQ(Engine.WarningMessage, "");

      const TProbe out = Probe(output);
      ASSERT_TRUE(out.Ok);
      ASSERT_EQ(out.CountOf("audio"), 1);
      EXPECT_EQ(out.StreamOf("audio").at("codec_name"), target.AudioCodec);
      EXPECT_NEAR(out.Duration(), 2.0, 0.15);
      // The cover and nothing else of pictures: no film made of it.
      EXPECT_EQ(out.CountOf("video"), 1);
      const auto& cover = CoverOf(out);
      ASSERT_FALSE(cover.empty());
      EXPECT_EQ(cover.at("codec_name"), source.PictureCodec);
      EXPECT_EQ(IntField(cover, "width"), source.Width);
      EXPECT_EQ(IntField(cover, "height"), source.Height);
      if (target.FrontCover) {
        EXPECT_EQ(cover.count("tags_comment") ? cover.at("tags_comment") : "", "Cover (front)");
      }
    }
  }
}

TEST_F(CoverArtTest, APictureThatIsNoCoverOrFitsNoContainerIsRefusedInWordsAndNothingIsCreated) {
  const std::vector<mf::TStreamPick> soundAndCover = {{0, 0, mf::TPickUse::Encode}, {0, 1, mf::TPickUse::Cover}};
  const struct {
    const char* Name;
    std::string (*Source)();
    const char* Output;
    TOptions Options;
    std::vector<mf::TStreamPick> Picks;
    const char* Message;
  } cases[] = {
      {"a one-picture film",
       MkvWithStill,
       "still.mp3",
       {{"acodec", "libmp3lame"}},
       soundAndCover,
       "Stream #0.1 is not a cover picture of its file, so it cannot be kept as the cover"},
      {"a container without covers",
       Mp3WithPng,
       "cover.wav",
       {{"acodec", "pcm_s16le"}},
       soundAndCover,
       "An output of the wav format cannot hold a cover picture"},
      {"quicktime, whose muxer drops covers",
       Mp3WithPng,
       "cover.mov",
       {{"acodec", "aac"}},
       soundAndCover,
       "An output of the mov format cannot hold a cover picture"},
      {"webm, whose muxer drops attachments",
       Mp3WithPng,
       "cover.webm",
       {{"acodec", "libvorbis"}},
       soundAndCover,
       "An output of the webm format cannot hold a cover picture"},
      {"a picture format the container cannot hold as its cover",
       Mp3WithGif,
       "gif.flac",
       {{"acodec", "flac"}},
       soundAndCover,
       "The cover is a GIF picture, which the FLAC container cannot hold as its cover"},
      {"a cover alone",
       Mp3WithPng,
       "alone.mp3",
       {},
       {{0, 1, mf::TPickUse::Cover}},
       "A cover picture alone makes no output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string input = c.Source();
    ASSERT_TRUE(Engine.OpenInputFile(input)) << Engine.ErrorMessage;
    SetOptions(c.Options);
    Engine.StreamPicks = c.Picks;
    const std::string output = OutputPath(c.Output);
    EXPECT_FALSE(Engine.OpenOutputFile(output));
    EXPECT_EQ(Engine.ErrorMessage, std::string("The output's streams cannot be created: ") + c.Message);
    EXPECT_EQ(Engine.OutputFileCount, 0);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

TEST_F(CoverArtTest, PicturesMadeFromACoverAreAFilmNotACover) {
  // Without a cover pick the pictures of an MP4 come from the MP3's cover, as they always
  // did: encoded as the file's video. With the source's mark they would be taken for a cover,
  // and the MP4 muxer refuses MPEG-4 pictures as one.
  const std::string output = OutputPath("film.mp4");
  ASSERT_EQ(Convert(Mp3WithPng(), {{"vcodec", "mpeg4"}, {"s", "64x64"}, {"r", "25"}, {"acodec", "aac"}}, output), "");
  const TProbe out = Probe(output);
  ASSERT_EQ(out.CountOf("video"), 1);
  EXPECT_EQ(IntField(out.StreamOf("video"), "disposition_attached_pic"), 0);
  EXPECT_EQ(out.StreamOf("video").at("codec_name"), "mpeg4");
}

TEST(CoverResultCheck, AnOutputWithoutItsPlannedCoverIsNotComplete) {
  ASSERT_TRUE(mf::BindCodecLibraries(MF_LIB_DIR, true)) << mf::CodecLibraryError();
  const std::string plain = MakeMedia("tone-plain-2s.mp3", Tone + "-c:a libmp3lame");
  mf::TPlannedStream sound;
  sound.Type = AVMEDIA_TYPE_AUDIO;
  sound.EndSeconds = sound.WrittenSeconds = 2.0;
  sound.ToleranceSeconds = 0.2;
  mf::TPlannedStream cover;
  cover.Type = AVMEDIA_TYPE_VIDEO;
  cover.Cover = true;
  const AVInputFormat* reader = mf::ReaderOfMuxer("mp3");
  EXPECT_EQ(mf::CheckResultFile(plain, reader, {sound, cover}, true), "the output holds no cover picture");
  // The same file with its cover passes, the picture counted apart from the planned sound.
  EXPECT_EQ(mf::CheckResultFile(Mp3WithPng(), reader, {sound, cover}, true), "");
  EXPECT_EQ(mf::CheckResultFile(Mp3WithPng(), reader, {sound}, true), "");
}

}  // namespace
}  // namespace mftest
