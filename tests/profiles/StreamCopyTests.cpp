// Which streams a file's job copies rather than encodes, decided from the facts of real files
// (made by the ffmpeg tool, read by the project's probe) the way both front ends prepare a
// file: the codec and its profile, level, depth, size and rate against the profile's targets,
// a change the request asks for, the part of the file, a file-size target, and what a
// container takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "component/FFmpegTask.h"
#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/RequestFromCaptions.h"
#include "profiles/StreamCopy.h"

namespace fs = std::filesystem;

namespace {

using mf::ProfileIds::FlacLossless;
using mf::ProfileIds::H264Everywhere;
using mf::ProfileIds::HevcHalfSize;
using mf::ProfileIds::MkvAv1;
using mf::ProfileIds::Mp4FitFileSize;
using mf::ProfileIds::OpusAudio;
using mf::ProfileIds::WebmVp9;

// One second of pictures in the codec and format given, with a second of AAC-LC in stereo at
// 48 kHz.
std::string Film(const std::string& name, const std::string& video, const std::string& size = "320x240",
                 int rate = 25) {
  return mftest::MakeMedia("copy-" + name, "-f lavfi -i testsrc2=size=" + size + ":rate=" + std::to_string(rate) +
                                               ":duration=1 -f lavfi -i sine=duration=1:sample_rate=48000 -ac 2 " +
                                               video + " -c:a aac");
}
std::string H264() { return Film("h264.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p"); }

std::string Sound(const std::string& name, const std::string& codec, int sampleRate = 48000, int channels = 2) {
  return mftest::MakeMedia("copy-" + name, "-f lavfi -i sine=duration=1:sample_rate=" + std::to_string(sampleRate) +
                                               " -ac " + std::to_string(channels) + " " + codec);
}

mf::TSourceFacts Probed(const std::string& file) {
  mf::TSourceFacts facts;
  std::string error;
  EXPECT_TRUE(mf::ProbeSource(file, facts, error)) << error;
  return facts;
}

class StreamCopy : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Converter.LoadCodecLibraries(MF_LIB_DIR, true)) << Converter.LastError;
    fs::create_directories(Folder);
  }
  void TearDown() override { Converter.DropAllTasks(); }

  // "video copy, audio encode": how the job prepared for the file takes the source's pictures
  // and sound, in the picks' order.
  std::string Uses(const mf::TConversionRequest& asked, const mf::TSourceFacts& facts, const mf::TFilePart& part = {}) {
    Converter.DropAllTasks();
    mf::TConversionRequest request = asked;
    request.OutputFolder = Folder;
    request.Overwrite = true;
    mf::TRunFiles run;
    const mf::TPreparedFileJob prepared = mf::PrepareFileJob(Converter, request, facts, run, part);
    if (prepared.Index < 0) return "refused: " + prepared.Error;
    Job = Converter.Tasks.Items(prepared.Index)->OutputOptions;
    std::string uses;
    for (const mf::TStreamPick& pick : Job.Streams) {
      if (pick.File != 0) continue;
      const mf::TStreamKind kind = facts.Streams[static_cast<size_t>(pick.Stream)].Kind;
      if (kind != mf::TStreamKind::Video && kind != mf::TStreamKind::Audio) continue;
      uses += std::string(uses.empty() ? "" : ", ") + (kind == mf::TStreamKind::Video ? "video " : "audio ") +
              (pick.Use == mf::TPickUse::Copy ? "copy" : "encode");
    }
    return uses;
  }

  static mf::TConversionRequest Default(int profileId) { return mf::DefaultRequest(*mf::FindProfileById(profileId)); }

  mf::TMediaConverter Converter;
  const std::string Folder = mftest::DataDir() + "/stream-copy";
  mf::TOutputOptions Job;
};

TEST_F(StreamCopy, PicturesAreCopiedWhenTheyAreWhatTheProfileMakes) {
  auto with = [](int profileId, auto change) {
    mf::TConversionRequest request = Default(profileId);
    change(request);
    return request;
  };
  const struct {
    const char* Name;
    std::string Source;
    mf::TConversionRequest Request;
    const char* Uses;
  } cases[] = {
      {"H.264 High of 320x240 with AAC-LC", H264(), Default(H264Everywhere), "video copy, audio copy"},
      {"10 bits", Film("h264-10bit.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p10le"),
       Default(H264Everywhere), "video encode, audio copy"},
      {"4:2:2", Film("h264-422.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv422p"), Default(H264Everywhere),
       "video encode, audio copy"},
      {"level 5.1", Film("h264-level51.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -level 51"),
       Default(H264Everywhere), "video encode, audio copy"},
      {"720p within 1080p", Film("h264-720p.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", "1280x720"),
       Default(H264Everywhere), "video copy, audio copy"},
      {"720p over 480p", Film("h264-720p.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", "1280x720"),
       with(H264Everywhere, [](auto& r) { r.Size = mf::TPictureSize::LinesAtMost(480); }), "video encode, audio copy"},
      {"50 fps, Auto", Film("h264-50fps.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", "320x240", 50),
       Default(H264Everywhere), "video copy, audio copy"},
      {"50 fps, 25 asked", Film("h264-50fps.mkv", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", "320x240", 50),
       with(H264Everywhere,
            [](auto& r) {
              r.FrameRate = {25, 1};
            }),
       "video encode, audio copy"},
      {"HEVC Main", Film("hevc.mkv", "-c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=error"),
       Default(HevcHalfSize), "video copy, audio copy"},
      {"HEVC where H.264 is made",
       Film("hevc.mkv", "-c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=error"),
       Default(H264Everywhere), "video encode, audio copy"},
      {"VP9 profile 0, with AAC, into WebM",
       Film("vp9.mkv", "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -pix_fmt yuv420p"), Default(WebmVp9),
       "video copy, audio encode"},
      {"AV1 Main", Film("av1.mkv", "-c:v libsvtav1 -preset 12 -pix_fmt yuv420p"), Default(MkvAv1),
       "video copy, audio encode"},
      // A change asked of a stream needs it decoded.
      {"another aspect", H264(), with(H264Everywhere, [](auto& r) { r.Aspect = mf::TAspect::SixteenNine; }),
       "video encode, audio copy"},
      {"a letterbox without a frame changes nothing", H264(), with(H264Everywhere, [](auto& r) { r.LetterBox = true; }),
       "video copy, audio copy"},
      {"another volume", H264(), with(H264Everywhere, [](auto& r) { r.VolumePercent = 120; }),
       "video copy, audio encode"},
      {"copying turned off", H264(), with(H264Everywhere, [](auto& r) { r.CopyWhenFits = false; }),
       "video encode, audio encode"},
      // The players' profiles encode as designed.
      {"a player's profile", H264(), with(mf::ProfileIds::MP4, [](auto& r) { r.VideoCodec = mf::TVideoCodec::H264; }),
       "video encode, audio encode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Uses(c.Request, Probed(c.Source)), c.Uses);
  }
}

// A copy starts at a key frame: a part cut exactly at a later picture has its pictures
// encoded; so have subtitles drawn into them.
TEST_F(StreamCopy, APartCutExactlyOrSubtitlesDrawnInEncodeThePictures) {
  const mf::TSourceFacts film = Probed(H264());
  const mf::TConversionRequest request = Default(H264Everywhere);
  EXPECT_EQ(Uses(request, film, {500000, -1, true}), "video encode, audio copy");
  EXPECT_EQ(Uses(request, film, {0, 800000, true}), "video copy, audio copy");
  EXPECT_EQ(Uses(request, film, {500000, -1, false}), "video copy, audio copy");

  const std::string lines = mftest::MakeTextFile("copy-h264.en.srt", "1\n00:00:00,100 --> 00:00:00,900\nDRAWN\n");
  mf::TSourceFacts withLines = film;
  withLines.SubtitleFiles = {{lines, "eng", Probed(lines).Streams.at(0)}};
  mf::TConversionRequest burn = request;
  burn.BurnSubtitles = {mf::TSubtitleBurn::ByLanguage, "eng", 0};
  EXPECT_EQ(Uses(burn, withLines), "video encode, audio copy");
}

TEST_F(StreamCopy, SoundIsCopiedWhenItIsWhatTheProfileMakes) {
  const std::string aac = Sound("aac.m4a", "-c:a aac -b:a 96k");
  const std::string mp3 = Sound("mp3-192k.mp3", "-c:a libmp3lame -b:a 192k");
  const std::string flac = Sound("flac-96k-6ch.flac", "-c:a flac -sample_fmt s32", 96000, 6);
  const struct {
    const char* Name;
    std::string Source;
    int ProfileId;
    int32_t SampleRate;  // -1: the profile's default
    const char* Use;
  } cases[] = {
      {"AAC-LC, stereo, 48 kHz", aac, H264Everywhere, -1, "audio copy"},
      // The box's own rate is no choice: any rate players take is kept.
      {"at 44.1 kHz where the box shows 48 kHz", Sound("aac-44k.m4a", "-c:a aac", 44100), H264Everywhere, -1,
       "audio copy"},
      {"at 44.1 kHz where 44.1 kHz is chosen", Sound("aac-44k.m4a", "-c:a aac", 44100), H264Everywhere, 44100,
       "audio copy"},
      {"at 48 kHz where 44.1 kHz is chosen", aac, H264Everywhere, 44100, "audio encode"},
      {"mono where stereo is asked", Sound("aac-mono.m4a", "-c:a aac", 48000, 1), H264Everywhere, -1, "audio encode"},
      {"AAC Main", Sound("aac-main.m4a", "-c:a aac -profile:a aac_main"), H264Everywhere, -1, "audio encode"},
      {"Opus into WebM", Sound("opus.opus", "-c:a libopus"), WebmVp9, -1, "audio copy"},
      {"Opus into Opus", Sound("opus.opus", "-c:a libopus"), OpusAudio, -1, "audio copy"},
      {"Opus where AAC is made", Sound("opus.opus", "-c:a libopus"), H264Everywhere, -1, "audio encode"},
      {"AAC where Opus is made", aac, OpusAudio, -1, "audio encode"},
      {"FLAC of 24 bits, 96 kHz, six channels", flac, FlacLossless, -1, "audio copy"},
      {"MP3 at the rate asked", mp3, mf::ProfileIds::MP3, -1, "audio copy"},
      {"MP3 at another bit rate", Sound("mp3-128k.mp3", "-c:a libmp3lame -b:a 128k"), mf::ProfileIds::MP3, -1,
       "audio encode"},
      {"MP3 at another sample rate", Sound("mp3-44k.mp3", "-c:a libmp3lame -b:a 192k", 44100), mf::ProfileIds::MP3, -1,
       "audio encode"},
      // A file-size target planned the sound's share at its own rate.
      {"AAC within the size target's rate", aac, Mp4FitFileSize, -1, "audio copy"},
      {"AAC above the size target's rate", Sound("aac-192k.m4a", "-c:a aac -b:a 192k"), Mp4FitFileSize, -1,
       "audio encode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TConversionRequest request = Default(c.ProfileId);
    if (c.SampleRate >= 0) request.SampleRate = c.SampleRate;
    EXPECT_EQ(Uses(request, Probed(c.Source)), c.Use);
  }
}

// A part of a FLAC source is encoded again, losslessly: a copy would keep the source's header,
// which counts the whole file's samples.
TEST_F(StreamCopy, APartOfFlacIsEncodedAgain) {
  const mf::TSourceFacts flac = Probed(Sound("flac-48k.flac", "-c:a flac"));
  const mf::TConversionRequest request = Default(FlacLossless);
  EXPECT_EQ(Uses(request, flac), "audio copy");
  EXPECT_EQ(Uses(request, flac, {0, 500000}), "audio encode");
  EXPECT_EQ(Uses(request, flac, {200000, -1}), "audio encode");
}

// "Fit to a File Size" copies the pictures only when the whole file still fits: the copied
// stream at its rate (the file's when the stream does not tell its own) over the part's length,
// and the sound at the rate asked. Copied pictures need no first pass.
TEST_F(StreamCopy, ASizeTargetCopiesThePicturesOnlyWhenTheWholeFileFits) {
  const mf::TSourceFacts probed =
      Probed(Film("h264.mp4", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -movflags +faststart"));
  mf::TConversionRequest request = Default(Mp4FitFileSize);
  request.VideoRate = mf::TVideoRate::FileOf(5000000);
  const struct {
    const char* Name;
    int64_t VideoBitRate, FileBitRate, DurationUs;
    mf::TFilePart Part;
    const char* Uses;
  } cases[] = {
      {"1 Mbps for 20 s", 1000000, 1200000, 20000000, {}, "video copy"},
      {"3 Mbps for 20 s", 3000000, 3200000, 20000000, {}, "video encode"},
      {"3 Mbps for 10 s of 20", 3000000, 3200000, 20000000, {5000000, 15000000, false}, "video copy"},
      {"the file's 1.2 Mbps", 0, 1200000, 20000000, {}, "video copy"},
      {"no rate told", 0, 0, 20000000, {}, "video encode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TSourceFacts facts = probed;
    for (mf::TStreamFacts& stream : facts.Streams)
      if (stream.Kind == mf::TStreamKind::Video) stream.BitRate = c.VideoBitRate;
    facts.BitRate = c.FileBitRate;
    facts.DurationUs = c.DurationUs;
    const std::string uses = Uses(request, facts, c.Part);
    EXPECT_EQ(uses.substr(0, uses.find(',')), c.Uses);
    const bool copied = uses.starts_with("video copy");
    EXPECT_EQ(Job.ExtOptions.find("twopass") == std::string::npos, copied) << Job.ExtOptions;
  }
}

// What the profiles that keep the streams take as they are: what the container stores and its
// players play; the rest is encoded.
TEST_F(StreamCopy, TheProfilesThatKeepTheStreamsTakeWhatTheirContainerStores) {
  const mf::TProfileRow& mkv = *mf::FindProfileById(mf::ProfileIds::MkvKeepStreams);
  const mf::TProfileRow& mp4 = *mf::FindProfileById(mf::ProfileIds::Mp4KeepStreams);
  const struct {
    const char* Codec;
    bool Mkv, Mp4;
  } cases[] = {
      {"h264", true, true},    {"hevc", true, true},       {"av1", true, true},
      {"vp8", true, false},    {"mpeg2video", true, true}, {"wmv2", false, false},
      {"aac", true, true},     {"mp3", true, true},        {"ac3", true, true},
      {"opus", true, true},    {"alac", true, true},       {"flac", true, false},
      {"dts", true, false},    {"vorbis", true, false},    {"pcm_s16le", true, false},
      {"truehd", true, false}, {"wmav2", false, false},    {"no such codec", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Codec);
    EXPECT_EQ(mf::KeptStreamTaken(mkv, c.Codec), c.Mkv);
    EXPECT_EQ(mf::KeptStreamTaken(mp4, c.Codec), c.Mp4);
  }
}

}  // namespace
