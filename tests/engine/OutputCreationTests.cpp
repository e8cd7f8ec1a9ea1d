// Creating outputs: the container, the streams with their encoder settings, the metadata, the
// file, and what a failure leaves (nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "InputOutputTestSupport.h"

namespace {

namespace fs = std::filesystem;
using mftest::EngineTest;

class OutputCreationTest : public EngineTest {
 protected:
  // Both helpers index the engine's tables by output file first, then stream; the stream index of
  // Encoder must be below that output's setup count.
  AVFormatContext* Output(int file) { return Engine.OutputFiles[file].get(); }
  AVCodecContext* Encoder(int file, int stream) { return Engine.OutputStreamSetups[file][stream].Encoder.get(); }

  // The media types of an output's streams, in order, as its setups record them.
  std::vector<AVMediaType> StreamTypes(int file) {
    std::vector<AVMediaType> types;
    // A setup count that differs from the container's stream count is reported as a failure, but
    // the types are still collected and returned.
    EXPECT_EQ(Engine.OutputStreamSetups[file].size(), Output(file)->nb_streams);
    for (const auto& setup : Engine.OutputStreamSetups[file]) types.push_back(setup.Encoder->codec_type);
    return types;
  }

  // One video stream made from the option state, into a fresh output of the given name.
  AVCodecContext* CreateVideoOutput(const std::string& name) {
    // OpenOutputFile reads the option state as it stands, so callers set every option before
    // calling this.
    const std::string path = mftest::FreshOutput(name);
    if (!Engine.OpenOutputFile(path)) {
      ADD_FAILURE() << Engine.ErrorMessage;
      return nullptr;
    }
    // After a successful open the newest output is the last counted one.
    const int file = Engine.OutputFileCount - 1;
    // The stream count is checked first so that Encoder(file, 0) is never read on an output with
    // no stream; the null return makes each caller's ASSERT_NE stop the case.
    if (Output(file)->nb_streams < 1 || Encoder(file, 0)->codec_type != AVMEDIA_TYPE_VIDEO) {
      ADD_FAILURE() << "no video stream first";
      return nullptr;
    }
    return Encoder(file, 0);
  }
};

// The tail of the exact message for an image name without a number pattern; it follows the file
// name directly and keeps its CRLF line breaks, so a change to either breaks the comparison.
const std::string ImageNameText =
    ": Incorrect image filename syntax.\r\nUse '%d' to specify the image number:\r\n  for img1.jpg, img2.jpg, ..., "
    "use 'img%d.jpg';\r\n  for img001.jpg, img002.jpg, ..., use 'img%03d.jpg'.";

TEST_F(OutputCreationTest, FailuresLeaveTheOutputsAndTheDiskAsTheyWere) {
  // An input is opened so that the valid output made below gets a video and an audio stream.
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  const std::string unknown = mftest::FreshOutput("out.qqq");
  const std::string missingFolder = mftest::DataDir() + "/io-no-such-folder/out.mp4";
  const std::string imageName = mftest::FreshOutput("frame.jpg");
  const std::string mp4 = mftest::FreshOutput("failed.mp4");

  // Options, when not null, is applied just before the open; Expected is the whole ErrorMessage,
  // compared exactly.
  const struct {
    const char* Name;
    std::string File;
    std::function<void(mf::TCustomFFmpeg&)> Options;
    std::string Expected;
  } cases[] = {
      {"unknown extension", unknown, nullptr, "Unable to find a suitable output format for '" + unknown + "'"},
      {"feed of a streaming server", "http://localhost:8090/feed1.ffm", nullptr,
       "Unable to find a suitable output format for 'http://localhost:8090/feed1.ffm'"},
      {"missing folder", missingFolder, nullptr, "No such file or directory: Could not open '" + missingFolder + "'"},
      {"image sequence without a number", imageName, nullptr, imageName + ImageNameText},
      {"unknown video encoder", mp4, [](mf::TCustomFFmpeg& e) { e.SetVideoCodec("nosuchcodec"); },
       "The output's video stream cannot be created: Unknown encoder 'nosuchcodec'"},
      {"video encoder named as audio", mp4, [](mf::TCustomFFmpeg& e) { e.SetAudioCodec("mpeg4"); },
       "The output's audio stream cannot be created: Invalid encoder type 'mpeg4'"},
      {"rate-control override without its end frame", mp4,
       [](mf::TCustomFFmpeg& e) { e.SetOption("rc_override", "0,100"); },
       "The output's video stream cannot be created: error parsing rc_override"},
  };

  // One output exists before the failures, so each one must leave the count at 1, slot 1 empty and
  // output 0 alone.
  const std::string first = mftest::FreshOutput("first.mp4");
  ASSERT_TRUE(Engine.OpenOutputFile(first)) << Engine.ErrorMessage;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Options) c.Options(Engine);

    // Each failure must undo everything the attempt touched: the table slot, the stream setups,
    // the format pointers and the codec names consumed from the option state, and no file may be
    // left behind.
    EXPECT_FALSE(Engine.OpenOutputFile(c.File));
    EXPECT_EQ(Engine.ErrorMessage, c.Expected);
    EXPECT_EQ(Engine.OutputFileCount, 1);
    EXPECT_EQ(Engine.OutputFiles[1], nullptr);
    EXPECT_TRUE(Engine.OutputStreamSetups[1].empty());
    EXPECT_EQ(Engine.OutputFormat, nullptr);
    EXPECT_EQ(Engine.InputFormat, nullptr);
    EXPECT_EQ(Engine.VideoCodecName, nullptr);
    EXPECT_EQ(Engine.AudioCodecName, nullptr);
    EXPECT_FALSE(fs::exists(c.File));
  }
  // The open must not create the missing folder on its way to failing.
  EXPECT_FALSE(fs::exists(fs::path(missingFolder).parent_path()));
  // Two streams, video and audio, taken from the square clip opened above.
  EXPECT_EQ(Output(0)->nb_streams, 2u) << "the output made before is untouched";

  // With its number pattern the same sequence is accepted (the override text of the last
  // case is task-wide and would refuse it again).
  Engine.VideoRcOverride.reset();
  // The same name with %03d passes the pattern check, and the output becomes the second one
  // counted.
  EXPECT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("frame%03d.jpg"))) << Engine.ErrorMessage;
  EXPECT_EQ(Engine.OutputFileCount, 2);
}

TEST_F(OutputCreationTest, StreamKindsFollowTheFormatTheInputsAndTheDisableFlags) {
  using V = std::vector<AVMediaType>;
  const AVMediaType video = AVMEDIA_TYPE_VIDEO, audio = AVMEDIA_TYPE_AUDIO;
  const struct {
    const char* Name;
    // The order of V is the expected order of the output's streams.
    std::string Input;  // empty: none opened
    std::function<void(mf::TCustomFFmpeg&)> Options;
    V Expected;
    // Compared with the StreamCopy flag of the first setup only.
    bool VideoCopied;
  } cases[] = {
      {"audio-only input", mftest::MonoTone(), nullptr, V{audio}, false},
      {"video and audio", mftest::SquareClip(), nullptr, V{video, audio}, false},
      {"video disabled", mftest::SquareClip(), [](mf::TCustomFFmpeg& e) { e.SetOption("vn", ""); }, V{audio}, false},
      {"audio disabled", mftest::SquareClip(), [](mf::TCustomFFmpeg& e) { e.SetOption("an", ""); }, V{video}, false},
      {"video copied", mftest::SquareClip(), [](mf::TCustomFFmpeg& e) { e.SetOption("vcodec", "copy"); },
       V{video, audio}, true},
      {"no input: the format's own codecs", "", nullptr, V{video, audio}, false},
  };
  // Every case reads its output as file 0, so each one counts on ResetOptions dropping the earlier
  // case's input and output.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    if (!c.Input.empty()) {
      ASSERT_TRUE(Engine.OpenInputFile(c.Input)) << Engine.ErrorMessage;
    }
    if (c.Options) c.Options(Engine);
    ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("kinds.mp4"))) << Engine.ErrorMessage;
    EXPECT_EQ(StreamTypes(0), c.Expected);
    // Every case expects at least one stream, so setup [0][0] always exists here.
    EXPECT_EQ(Engine.OutputStreamSetups[0][0].StreamCopy, c.VideoCopied);
    // Stream ids run 0, 1, ... in creation order.
    for (unsigned s = 0; s < Output(0)->nb_streams; ++s) EXPECT_EQ(Output(0)->streams[s]->id, static_cast<int>(s));
    // What the video stream consumed is back at its default for the next one.
    EXPECT_EQ(Engine.VideoStreamCopy, 0);
  }
}

// An output that would take only a kind of stream the source lacks is refused when it is
// created, saying which kind is missing, not later as an output "without any stream".
TEST_F(OutputCreationTest, AnOutputOfAKindTheSourceLacksIsRefusedSayingWhich) {
  // A clip with a video stream and no audio, made once for the cases that need a silent source.
  const std::string pictures =
      mftest::MakeMedia("io-pictures-only.mp4", "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -c:v mpeg4");
  const struct {
    const char* Name;
    std::string Input;
    const char* Output;
    std::vector<std::pair<std::string, std::string>> Options;
    std::string Expected;  // empty: created
  } cases[] = {
      // MP3 takes a picture as its cover: the audio profiles turn pictures off.
      {"pictures to sound",
       pictures,
       "sound.mp3",
       {{"vn", ""}},
       "The source has no sound, and this output holds sound only"},
      {"pictures to sound, as WAV",
       pictures,
       "sound.wav",
       {},
       "The source has no sound, and this output holds sound only"},
      {"sound to pictures",
       mftest::MonoTone(),
       "pictures.h264",
       {},
       "The source has no pictures, and this output holds pictures only"},
      {"sound to pictures and no sound",
       mftest::MonoTone(),
       "nosound.mp4",
       {{"an", ""}},
       "The source has no pictures, and this output holds pictures only"},
      {"sound into a container of both", mftest::MonoTone(), "both.mp4", {}, ""},
      {"pictures into a container of both", pictures, "both.avi", {}, ""},
  };
  // A refused case must leave no output counted; an accepted one is only checked for success.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    ASSERT_TRUE(Engine.OpenInputFile(c.Input)) << Engine.ErrorMessage;
    // Options are applied in listed order after the input is opened.
    for (const auto& [name, value] : c.Options) Engine.SetOption(name, value);
    const bool created = Engine.OpenOutputFile(mftest::FreshOutput(c.Output));
    EXPECT_EQ(created, c.Expected.empty()) << Engine.ErrorMessage;
    if (!created) {
      EXPECT_EQ(Engine.ErrorMessage, c.Expected);
      EXPECT_EQ(Engine.OutputFileCount, 0);
    }
  }
}

// The encoder's time base is the inverse of the chosen rate, so the checks below swap numerator
// and denominator.
TEST_F(OutputCreationTest, FrameRateBecomesTheEncodersNearestSupportedRate) {
  // The encoder lists 24000/1001, 24, 25, 30000/1001, 30, 50, 60000/1001, 60, ...
  const struct {
    const char* Requested;
    AVRational Expected;
  } cases[] = {
      {"24", {24, 1}}, {"49/2", {24, 1}},  // as near to 24 as to 25: the earlier entry wins
      {"27", {25, 1}}, {"30000/1001", {30000, 1001}},
      {"31", {30, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Requested);
    Engine.ResetOptions();
    // mpeg1video gets a fixed picture size so that only the rate varies between cases.
    Engine.SetOption("s", "352x288");
    Engine.SetOption("r", c.Requested);
    Engine.SetOption("vcodec", "mpeg1video");
    AVCodecContext* enc = CreateVideoOutput("rate.mpg");
    ASSERT_NE(enc, nullptr);
    // For example, a request of "24" leaves a time base of 1/24: num 1, den 24.
    EXPECT_EQ(enc->time_base.num, c.Expected.den);
    EXPECT_EQ(enc->time_base.den, c.Expected.num);
  }

  // An encoder without a list keeps the rate; no rate at all gives 25.
  for (const char* rate : {"7", ""}) {
    SCOPED_TRACE(rate);
    Engine.ResetOptions();
    Engine.SetOption("s", "352x288");
    Engine.SetOption("r", rate);
    Engine.SetOption("vcodec", "mpeg4");
    AVCodecContext* enc = CreateVideoOutput("rate.mp4");
    ASSERT_NE(enc, nullptr);
    EXPECT_EQ(enc->time_base.num, 1);
    // An empty rate is passed as the option value, and the check expects 25 from it.
    EXPECT_EQ(enc->time_base.den, *rate ? 7 : 25);
  }
}

// The sample aspect ratio is the display aspect divided by the picture's width over height.
TEST_F(OutputCreationTest, PictureShapeAndFormatFromTheOptionState) {
  const struct {
    const char* Name;
    const char* Codec;
    const char* Size;
    const char* Aspect;
    const char* PixelFormat;
    AVRational ExpectedAspect;
    AVPixelFormat ExpectedFormat;
  } cases[] = {
      {"16:9 PAL picture", "mpeg2video", "720x576", "16:9", "yuv420p", {64, 45}, AV_PIX_FMT_YUV420P},
      {"square 4:3", "mpeg2video", "640x480", "4:3", "yuv422p", {1, 1}, AV_PIX_FMT_YUV422P},
      {"format the encoder lacks", "mpeg1video", "352x288", "4:3", "yuv444p", {12, 11}, AV_PIX_FMT_YUV420P},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    Engine.SetOption("s", c.Size);
    Engine.SetOption("aspect", c.Aspect);
    Engine.SetOption("pix_fmt", c.PixelFormat);
    Engine.SetOption("r", "25");
    Engine.SetOption("vcodec", c.Codec);
    AVCodecContext* enc = CreateVideoOutput("shape.mpg");
    ASSERT_NE(enc, nullptr);
    EXPECT_EQ(enc->sample_aspect_ratio.num, c.ExpectedAspect.num);
    EXPECT_EQ(enc->sample_aspect_ratio.den, c.ExpectedAspect.den);
    // The container stream must carry the same aspect as the encoder.
    EXPECT_EQ(Output(0)->streams[0]->sample_aspect_ratio.num, c.ExpectedAspect.num);
    EXPECT_EQ(enc->pix_fmt, c.ExpectedFormat);
  }

  // Padding adds to the picture the encoder receives.
  Engine.ResetOptions();
  Engine.SetOption("s", "320x240");
  Engine.SetOption("padtop", "16");
  Engine.SetOption("padbottom", "16");
  Engine.SetOption("padleft", "8");
  Engine.SetOption("padright", "8");
  AVCodecContext* enc = CreateVideoOutput("padded.mp4");
  ASSERT_NE(enc, nullptr);
  // The width is 320 + 8 + 8 and the height is 240 + 16 + 16.
  EXPECT_EQ(enc->width, 336);
  EXPECT_EQ(enc->height, 272);
}

TEST_F(OutputCreationTest, RateControlOverridesFromTheirText) {
  Engine.SetOption("s", "320x240");
  // Entries are split by '/', each being start frame, end frame and a value: a negative value
  // becomes a quality factor of -value/100 with qscale 0, and a positive one becomes the qscale
  // with a factor of 1.
  Engine.SetOption("rc_override", "0,100,-50/101,200,30");
  AVCodecContext* enc = CreateVideoOutput("overrides.mp4");
  ASSERT_NE(enc, nullptr);
  ASSERT_EQ(enc->rc_override_count, 2);
  const RcOverride* o = enc->rc_override;
  EXPECT_EQ(o[0].start_frame, 0);
  EXPECT_EQ(o[0].end_frame, 100);
  EXPECT_EQ(o[0].qscale, 0);
  // -50 traced: qscale 0 and quality factor 50/100 = 0.5.
  EXPECT_FLOAT_EQ(o[0].quality_factor, 0.5f);
  EXPECT_EQ(o[1].start_frame, 101);
  EXPECT_EQ(o[1].end_frame, 200);
  EXPECT_EQ(o[1].qscale, 30);
  EXPECT_FLOAT_EQ(o[1].quality_factor, 1.0f);
}

TEST_F(OutputCreationTest, EncoderSettingsFromTheOptionState) {
  // No picture size is set, so the video encoder's 640x480 checked below comes from this input.
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  const std::vector<std::pair<std::string, std::string>> options = {
      {"qscale", "4"}, {"intra", ""},   {"vtag", "XVID"},      {"psnr", ""},     {"pass", "2"},
      {"dc", "9"},     {"b", "800000"}, {"bufsize", "400000"}, {"vglobal", "3"}, {"aq", "2"},
      {"ar", "32000"}, {"ac", "1"},     {"alang", "swedish"},  {"ab", "96000"}};
  for (const auto& [name, value] : options) Engine.SetOption(name, value);
  ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("settings.avi"))) << Engine.ErrorMessage;
  ASSERT_EQ(StreamTypes(0), (std::vector<AVMediaType>{AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}));

  const AVCodecContext* video = Encoder(0, 0);
  // "intra" makes every frame a key frame, shown as a GOP size of 0.
  EXPECT_EQ(video->gop_size, 0);
  EXPECT_TRUE(video->flags & AV_CODEC_FLAG_QSCALE);
  // The qscale of 4 is scaled by FF_QP2LAMBDA, and the setup keeps the same value as its Quality.
  EXPECT_EQ(video->global_quality, 4 * FF_QP2LAMBDA);
  EXPECT_FLOAT_EQ(Engine.OutputStreamSetups[0][0].Quality, 4.0f * FF_QP2LAMBDA);
  // The four characters of the tag are packed with the first one in the lowest byte.
  EXPECT_EQ(video->codec_tag, 'X' | 'V' << 8 | 'I' << 16 | static_cast<uint32_t>('D') << 24);
  EXPECT_TRUE(video->flags & AV_CODEC_FLAG_PSNR);
  EXPECT_TRUE(video->flags & AV_CODEC_FLAG_PASS2);
  EXPECT_FALSE(video->flags & AV_CODEC_FLAG_PASS1);
  // vglobal 3 is expected to set both the global header flag and the local header flag.
  EXPECT_TRUE(video->flags & AV_CODEC_FLAG_GLOBAL_HEADER);
  EXPECT_TRUE(video->flags2 & AV_CODEC_FLAG2_LOCAL_HEADER);
  // A DC precision of 9 is expected to be stored as 1.
  EXPECT_EQ(video->intra_dc_precision, 1);
  EXPECT_EQ(video->bit_rate, 800000);
  // With a 400000 buffer the initial occupancy is expected at 300000, three quarters of it.
  EXPECT_EQ(video->rc_initial_buffer_occupancy, 300000);
  EXPECT_EQ(video->width, 640);
  EXPECT_EQ(video->height, 480);

  const AVCodecContext* audio = Encoder(0, 1);
  EXPECT_TRUE(audio->flags & AV_CODEC_FLAG_QSCALE);
  EXPECT_FLOAT_EQ(Engine.OutputStreamSetups[0][1].Quality, 2.0f * FF_QP2LAMBDA);
  EXPECT_EQ(audio->sample_rate, 32000);
  // The audio time base is one sample: 1/32000.
  EXPECT_EQ(audio->time_base.den, 32000);
  EXPECT_EQ(audio->ch_layout.nb_channels, 1);
  EXPECT_EQ(audio->bit_rate, 96000);
  const AVDictionaryEntry* language = ff::av_dict_get(Output(0)->streams[1]->metadata, "language", nullptr, 0);
  ASSERT_NE(language, nullptr);
  // The language name is stored as the three-letter code, and the option is consumed once the
  // stream uses it.
  EXPECT_STREQ(language->value, "swe");
  EXPECT_TRUE(Engine.AudioLanguage.empty());
}

TEST_F(OutputCreationTest, AppendedStreamsGoToTheLastOutputAndAFailedOneLeavesNoTrace) {
  // Appending a stream before any output exists raises instead of returning false.
  EXPECT_EQ(mftest::RaisedMessage<mf::FFMpegException>([&] { Engine.SetOption("newaudio", ""); }),
            "At least one output file must be specified");

  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("appended.mkv"))) << Engine.ErrorMessage;
  // Each language is set just before the stream it belongs to, and that stream consumes it.
  Engine.SetOption("alang", "fin");
  Engine.SetOption("newaudio", "");
  Engine.SetOption("slang", "ger");
  Engine.SetOption("newsubtitle", "");
  Engine.SetOption("newvideo", "");
  // The input gives the first two streams; the three appended follow in call order.
  EXPECT_EQ(StreamTypes(0), (std::vector<AVMediaType>{AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO, AVMEDIA_TYPE_AUDIO,
                                                      AVMEDIA_TYPE_SUBTITLE, AVMEDIA_TYPE_VIDEO}));
  const AVDictionaryEntry* language = ff::av_dict_get(Output(0)->streams[2]->metadata, "language", nullptr, 0);
  ASSERT_NE(language, nullptr);
  EXPECT_STREQ(language->value, "fin");
  language = ff::av_dict_get(Output(0)->streams[3]->metadata, "language", nullptr, 0);
  ASSERT_NE(language, nullptr);
  EXPECT_STREQ(language->value, "ger");

  // A stream that cannot be made adds nothing: the output keeps one setup per stream.
  const struct {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Options;
    std::string Expected;
  } failures[] = {
      {"unknown audio encoder", {{"acodec", "nosuchcodec"}, {"newaudio", ""}}, "Unknown encoder 'nosuchcodec'"},
      {"bad override", {{"rc_override", "5"}, {"newvideo", ""}}, "error parsing rc_override"},
      {"subtitle encoder named as video",
       {{"scodec", "mpeg4"}, {"slang", "eng"}, {"newsubtitle", ""}},
       "Invalid encoder type 'mpeg4'"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.Name);
    // Appended streams fail by raising, and the message has no "stream cannot be created" prefix.
    const std::string message = mftest::RaisedMessage<mf::FFMpegException>([&] {
      for (const auto& [name, value] : f.Options) Engine.SetOption(name, value);
    });
    EXPECT_EQ(message, f.Expected);
    // Five streams and setups remain from the successful appends above.
    EXPECT_EQ(Output(0)->nb_streams, 5u);
    EXPECT_EQ(Engine.OutputStreamSetups[0].size(), 5u);
    // Even a failed append leaves the codec names and subtitle language at their defaults for the
    // next stream.
    EXPECT_EQ(Engine.AudioCodecName, nullptr);
    EXPECT_EQ(Engine.SubtitleCodecName, nullptr);
    EXPECT_TRUE(Engine.SubtitleLanguage.empty());
  }
}

TEST_F(OutputCreationTest, MetadataReachesTheFile) {
  ASSERT_TRUE(Engine.OpenInputFile(mftest::Clip25())) << Engine.ErrorMessage;
  // The title is longer than the 511 characters expected to survive in the file.
  const std::string longTitle(600, 't');
  Engine.SetOption("title", longTitle);
  Engine.SetOption("author", "An Author");
  Engine.SetOption("copyright", "(c) Nobody");
  Engine.SetOption("comment", "made by a test");
  Engine.SetOption("album", "An Album");
  Engine.SetOption("genre", "A genre name longer than thirty-one characters");
  Engine.SetOption("timestamp", "2001-02-03T04:05:06Z");
  Engine.SetYear(1999);
  Engine.SetTrack(7);
  const std::string path = mftest::FreshOutput("tagged.mp4");
  ASSERT_TRUE(Engine.OpenOutputFile(path)) << Engine.ErrorMessage;
  // An empty result from RunTranscode is the success case.
  ASSERT_EQ(mftest::RunTranscode(Engine), "");

  const mftest::TProbe probe = mftest::Probe(path);
  ASSERT_TRUE(probe.Ok);
  // 600 characters in, 511 kept.
  EXPECT_EQ(probe.FormatValue("tags_title"), std::string(511, 't'));
  // The author field is read back under the artist tag.
  EXPECT_EQ(probe.FormatValue("tags_artist"), "An Author");
  EXPECT_EQ(probe.FormatValue("tags_copyright"), "(c) Nobody");
  EXPECT_EQ(probe.FormatValue("tags_comment"), "made by a test");
  EXPECT_EQ(probe.FormatValue("tags_album"), "An Album");
  // The genre is cut to its first 31 characters.
  EXPECT_EQ(probe.FormatValue("tags_genre"), "A genre name longer than thirty");
  EXPECT_EQ(probe.FormatValue("tags_date"), "1999");
  EXPECT_EQ(probe.FormatValue("tags_track"), "7");
  // The timestamp comes back with microseconds added.
  EXPECT_EQ(probe.FormatValue("tags_creation_time"), "2001-02-03T04:05:06.000000Z");
}

TEST_F(OutputCreationTest, TheSourcesTagsAndChaptersFollowTheCutAndTheCallersFieldsWin) {
  const std::string chapters =
      mftest::MakeTextFile("io-chapters.txt",
                           ";FFMETADATA1\ntitle=Source title\nartist=Source artist\nmajor_brand=qt\n"
                           "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=One\n"
                           "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Two\n"
                           "[CHAPTER]\nTIMEBASE=1/1000\nSTART=3000\nEND=4000\ntitle=Three\n");
  const std::string source =
      mftest::MakeMedia("io-chaptered.mkv", "-f lavfi -i sine=duration=4 -i '" + chapters +
                                                "' -map 0 -map_metadata 1 -map_chapters 1 -c:a flac");
  // The start time is set before the input is opened, and the recording time after.
  Engine.SetStartTimeUs(1000000);
  ASSERT_TRUE(Engine.OpenInputFile(source)) << Engine.ErrorMessage;
  Engine.SetRecordingTimeMs(1200);
  Engine.KeepSourceTags = true;
  Engine.KeepSourceChapters = true;
  Engine.WritingApplication = "A test";
  Engine.SetOption("title", "Caller's title");
  // A single pick: input 0, stream 0, encoded, with the language "ita".
  Engine.StreamPicks = {{0, 0, mf::TPickUse::Encode, {}, "ita"}};
  const std::string path = mftest::FreshOutput("chaptered.mka");
  ASSERT_TRUE(Engine.OpenOutputFile(path)) << Engine.ErrorMessage;
  EXPECT_TRUE(Engine.StreamPicks.empty()) << "the picks are the created output's";
  ASSERT_EQ(mftest::RunTranscode(Engine), "");

  const mftest::TProbe probe = mftest::Probe(path);
  EXPECT_EQ(probe.FormatValue("tags_title"), "Caller's title");
  // The source's artist survives, while the caller's title replaces the source's.
  EXPECT_EQ(probe.FormatValue("tags_ARTIST"), "Source artist");
  EXPECT_EQ(probe.FormatValue("tags_ENCODER"), "A test");
  EXPECT_EQ(probe.FormatValue("tags_MAJOR_BRAND"), "") << "the source container's own tags stay behind";
  // A missing language tag reads as an empty string, so the check fails instead of throwing from
  // at().
  EXPECT_EQ(probe.StreamOf("audio").count("tags_language") ? probe.StreamOf("audio").at("tags_language") : "", "ita");
  // A second into the source, 1.2 seconds long: the first chapter's end, the second cut short,
  // the third beyond the end.
  std::string listed;
  // The chapter list is printed one chapter per line as start, end, title.
  mftest::Run(
      "ffprobe -v error -show_chapters -of csv=p=0 -show_entries chapter=start_time,end_time:chapter_tags=title '" +
          path + "'",
      &listed);
  EXPECT_EQ(listed, "0.000000,0.500000,One\n0.500000,1.200000,Two\n");
}

TEST_F(OutputCreationTest, APickOfAStreamTheInputsLackIsRefusedInWords) {
  ASSERT_TRUE(Engine.OpenInputFile(mftest::Clip25())) << Engine.ErrorMessage;
  const struct {
    mf::TStreamPick Pick;
    const char* Message;
  } cases[] = {
      {{0, 9, mf::TPickUse::Encode, {}, {}}, "The output's streams cannot be created: The source has no stream #0.9"},
      {{1, 0, mf::TPickUse::Copy, {}, {}}, "The output's streams cannot be created: The source has no stream #1.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    // A valid pick comes first, so the failure can only come from the second one.
    Engine.StreamPicks = {{0, 0, mf::TPickUse::Encode, {}, {}}, c.Pick};
    EXPECT_FALSE(Engine.OpenOutputFile(mftest::FreshOutput("picked.mp4")));
    // The message names the missing stream as input.stream; #1.0 is refused because only input 0
    // is opened.
    EXPECT_EQ(Engine.ErrorMessage, c.Message);
    EXPECT_EQ(Engine.OutputFileCount, 0);
  }
}

TEST_F(OutputCreationTest, TwentyFirstOutputIsRefusedAndTheTableKept) {
  // Every slot up to mf::MaxFiles is filled with an output using the null format.
  for (int i = 0; i < mf::MaxFiles; ++i) {
    Engine.SetOutputFormat("null");
    ASSERT_TRUE(Engine.OpenOutputFile("nothing")) << i << ": " << Engine.ErrorMessage;
  }
  Engine.SetOutputFormat("null");
  // One more open fails, and only the requested format is cleared; the count stays at the limit.
  EXPECT_FALSE(Engine.OpenOutputFile("nothing"));
  EXPECT_EQ(Engine.ErrorMessage, "Too many output files (at most 20)");
  EXPECT_EQ(Engine.OutputFileCount, mf::MaxFiles);
  EXPECT_EQ(Engine.OutputFormat, nullptr);
}

TEST_F(OutputCreationTest, MuxerSettingsReachTheMuxerWhereItHasThem) {
  Engine.SetOption("muxpreload", "0.25");
  Engine.SetOption("muxdelay", "1.5");
  Engine.SetOption("packetsize", "4096");
  Engine.SetOutputFormat("vob");
  ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("settings.vob"))) << Engine.ErrorMessage;
  // The muxer takes the preload in microseconds: 0.25 s becomes 250000.
  EXPECT_EQ(mftest::OptionInt(Output(0)->priv_data, "preload"), 250000);
  // The delay of 1.5 s becomes 1500000 microseconds.
  EXPECT_EQ(Output(0)->max_delay, 1500000);
  EXPECT_EQ(Output(0)->packet_size, 4096u);

  // The loop count of an animation: -1, the default, plays it once.
  for (const char* loops : {"", "3"}) {
    SCOPED_TRACE(loops);
    Engine.ResetOptions();
    // An empty value means the loop option is left unset.
    if (*loops) Engine.SetOption("loop_output", loops);
    Engine.SetOption("s", "64x48");
    ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput("loop.gif"))) << Engine.ErrorMessage;
    // Unset expects -1; "3" expects 3.
    EXPECT_EQ(mftest::OptionInt(Output(0)->priv_data, "loop"), *loops ? 3 : -1);
  }
}

}  // namespace
