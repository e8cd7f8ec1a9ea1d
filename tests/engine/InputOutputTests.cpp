// Opening inputs: what a failure says and leaves, what a success adopts and registers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "InputOutputTestSupport.h"
#include "engine/MediaOpening.h"
#include "engine/OpenErrors.h"

namespace {

using mftest::EngineTest;

// Each open consumes the per-file settings, so this fixture can set them to values other than
// their defaults and then check afterwards that they were cleared, whether the open succeeded or
// failed.
class InputOpeningTest : public EngineTest {
 protected:
  // The per-file settings an open consumes, set to values other than their defaults.
  void SetPerFileOptions() {
    // Each value differs from what ExpectPerFileOptionsReset demands (null, 0, 0), so a setting
    // that survives an open shows up as a failure.
    Engine.SetInputFormat("mp4");
    Engine.VideoChannel = 3;
    Engine.RateEmulation = 1;
  }

  // The output format and the codec names are checked too, though SetPerFileOptions never sets
  // them; the failure cases set a codec name through their Options, so those must also be gone
  // after a refused open.
  void ExpectPerFileOptionsReset() {
    EXPECT_EQ(Engine.InputFormat, nullptr);
    EXPECT_EQ(Engine.OutputFormat, nullptr);
    EXPECT_EQ(Engine.VideoChannel, 0);
    EXPECT_EQ(Engine.RateEmulation, 0);
    EXPECT_EQ(Engine.VideoCodecName, nullptr);
    EXPECT_EQ(Engine.AudioCodecName, nullptr);
    EXPECT_EQ(Engine.SubtitleCodecName, nullptr);
  }

  // Callers dereference the result directly, so they rely on the clip holding a stream of each
  // asked type; a missing one is reported as a non-fatal failure before that.
  AVStream* Stream(int file, AVMediaType type) {
    AVFormatContext* input = Engine.InputFiles[file].get();
    for (unsigned s = 0; s < input->nb_streams; ++s)
      if (input->streams[s]->codecpar->codec_type == type) return input->streams[s];
    ADD_FAILURE() << "no stream of type " << type;
    return nullptr;
  }
};

// A WAV file whose signature is right and whose format chunk is too short to be one.
std::string BrokenHeaderWav() {
  std::string bytes = "RIFF";
  // The pieces are built with explicit lengths because they hold NUL bytes, which a constructor
  // taking only a C string would stop at.
  bytes += std::string("\x24\x00\x00\x00", 4);
  bytes += "WAVEfmt ";
  bytes += std::string("\x02\x00\x00\x00\x01\x00", 6);
  bytes += "data";
  bytes += std::string("\x10\x00\x00\x00", 4);
  bytes += std::string(16, '\0');
  return mftest::MakeTextFile("io-broken-header.wav", bytes);
}

// A Matroska file cut inside its header.
std::string TruncatedMkv() {
  // The cached 60 s fixture is copied rather than cut in place, because other tests open
  // LongStill(60) whole.
  const std::string whole = mftest::LongStill(60);
  const std::string cut = mftest::DataDir() + "/io-truncated.mkv";
  std::filesystem::copy_file(whole, cut, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, 100);
  return cut;
}

// Every case must leave the engine as if nothing had been opened: no input counted, slot 0 empty,
// no decoders, the total duration still -1 and the per-file settings cleared.
TEST_F(InputOpeningTest, FailuresSayWhyAndRegisterNothing) {
  const std::string missing = mftest::DataDir() + "/io-no-such-file.mp4";
  const std::string text = mftest::MakeTextFile("io-notes.mp4", "plain words, not media\n");
  const std::string truncated = TruncatedMkv();
  const std::string broken = BrokenHeaderWav();
  const std::string clip = mftest::SquareClip();

  // Cases whose Options are null are about the file itself; those with Options force a decoder
  // name on a good clip, so the failure comes from the decoder lookup and the message carries no
  // file name.
  const struct {
    const char* Name;
    std::string File;
    std::function<void(mf::TCustomFFmpeg&)> Options;
    std::string Expected;
  } cases[] = {
      {"missing file", missing, nullptr, missing + ": no such file or directory"},
      {"text file", text, nullptr, text + ": Unknown format"},
      {"truncated file", truncated, nullptr,
       truncated + ": I/O error occurred\r\nUsually that means that input file is truncated and/or corrupted."},
      {"good signature, broken header", broken, nullptr, broken + ": Error while parsing header"},
      {"unknown video decoder", clip, [](mf::TCustomFFmpeg& e) { e.SetVideoCodec("nosuchcodec"); },
       "Unknown decoder 'nosuchcodec'"},
      {"audio decoder named as video", clip, [](mf::TCustomFFmpeg& e) { e.SetVideoCodec("mp3"); },
       "Invalid decoder type 'mp3'"},
      {"unknown subtitle decoder", clip, [](mf::TCustomFFmpeg& e) { e.SetSubtitleCodec("nosuchsubs"); },
       "Unknown decoder 'nosuchsubs'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    SetPerFileOptions();
    // The decoder cases keep the forced "mp4" container, which matches SquareClip, so opening gets
    // past the container and fails only on the codec.
    if (c.Options) c.Options(Engine);
    // The forced container would decide the message of the file cases; these are about guessing.
    if (!c.Options) Engine.InputFormat = nullptr;

    EXPECT_FALSE(Engine.OpenInputFile(c.File));
    // The whole text is compared, including the "\r\n" and the hint that follows it in the
    // truncated case.
    EXPECT_EQ(Engine.ErrorMessage, c.Expected);
    EXPECT_EQ(Engine.InputFileCount, 0);
    EXPECT_EQ(Engine.InputFiles[0], nullptr);
    EXPECT_TRUE(Engine.InputDecoders[0].empty());
    EXPECT_EQ(Engine.TotalOutputDurationMs, -1);
    ExpectPerFileOptionsReset();
  }
}

// Each of these negated system codes must come out as the generic open failure, prefixed by the
// file name, rather than any more specific text.
TEST(OpenErrorMeaning, SystemCodesThatEqualOldKeysKeepTheGenericText) {
  // Invalid argument, out of domain, no message: negated, they are -22, -33 and -42.
  for (int code : {EINVAL, EDOM, ENOMSG}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(mf::OpenErrorText("in.avi", mf::OpenErrorCode(-code, true)), "in.avi: Error while opening file");
  }
}

// For the wide clip the aspect comes from the pixel shape: 720 x 64 / (576 x 45) = 46080 / 25920 =
// 1.777..., which is 16:9. With no recorded shape it falls back to 640 / 480 = 4:3.
TEST_F(InputOpeningTest, AdoptsTheStreamsPropertiesAndKeepsADecoderPerStream) {
  const struct {
    const char* Name;
    std::string File;
    int Width, Height;
    double Aspect;
    AVRational Rate;
    AVPixelFormat PixelFormat;
  } cases[] = {
      {"square pixels", mftest::SquareClip(), 640, 480, 4.0 / 3.0, {25, 1}, AV_PIX_FMT_YUV420P},
      {"pixel shape unknown", mftest::UnknownAspectClip(), 640, 480, 4.0 / 3.0, {5, 1}, AV_PIX_FMT_YUVJ444P},
      {"wide pixels", mftest::WideClip(), 720, 576, 16.0 / 9.0, {5, 1}, AV_PIX_FMT_YUV420P},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    ASSERT_TRUE(Engine.OpenInputFile(c.File)) << Engine.ErrorMessage;
    EXPECT_EQ(Engine.FrameWidth, c.Width);
    EXPECT_EQ(Engine.FrameHeight, c.Height);
    EXPECT_NEAR(Engine.FrameAspectRatio, c.Aspect, 1e-4);
    EXPECT_EQ(Engine.FrameRate.num, c.Rate.num);
    EXPECT_EQ(Engine.FrameRate.den, c.Rate.den);
    EXPECT_EQ(Engine.FramePixelFormat, c.PixelFormat);

    ASSERT_EQ(Engine.InputFileCount, 1);
    const AVFormatContext* input = Engine.InputFiles[0].get();
    // InputDecoders[0] must hold one entry per stream, in stream order, with the stream's own
    // media type and codec id.
    ASSERT_EQ(Engine.InputDecoders[0].size(), input->nb_streams);
    for (unsigned s = 0; s < input->nb_streams; ++s) {
      EXPECT_EQ(Engine.InputDecoders[0][s]->codec_type, input->streams[s]->codecpar->codec_type);
      EXPECT_EQ(Engine.InputDecoders[0][s]->codec_id, input->streams[s]->codecpar->codec_id);
    }
  }

  // The audio of the first clip: its rate and channels replace the defaults (44100, 2).
  Engine.ResetOptions();
  SetPerFileOptions();
  // Only the container is cleared, so that it is guessed; the other per-file settings stay set, so
  // the test can check what they carry into the file's own slots.
  Engine.InputFormat = nullptr;
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  EXPECT_EQ(Engine.AudioSampleRate, 22050);
  EXPECT_EQ(Engine.AudioChannels, 1);
  EXPECT_EQ(Engine.InputFileTsOffsets[0], 0);
  // RateEmulation set to 1 before the open is kept for this file as true, while the engine's own
  // setting is reset by the open.
  EXPECT_EQ(Engine.InputRateEmulation[0], true);
  ExpectPerFileOptionsReset();
}

// Each iteration captures the library log, so the check sees only what this open wrote. The
// library's description of an input starts with "Input #0", and a negative verbosity must suppress
// it.
TEST_F(InputOpeningTest, DescribesTheFileToTheLibraryLogUnlessQuiet) {
  for (int verbosity : {1, -1}) {
    SCOPED_TRACE(verbosity);
    Engine.ResetOptions();
    // Being local to the loop body, the capture clears its lines on construction and puts the
    // default callback back before the next verbosity runs.
    mftest::TLibraryLogCapture capture;
    Engine.Verbosity = verbosity;
    ASSERT_TRUE(Engine.OpenInputFile(mftest::Clip25())) << Engine.ErrorMessage;
    bool described = false;
    for (const std::string& line : mftest::TLibraryLogCapture::Texts())
      described = described || line.find("Input #0") != std::string::npos;
    EXPECT_EQ(described, verbosity >= 0);
  }
}

// A file none of whose streams can be read is refused whatever the log shows, in the words
// the probe of a file uses, and leaves nothing open.
TEST_F(InputOpeningTest, AStreamProbeThatFindsNothingFailsAtEveryVerbosity) {
  const std::string file = mftest::MakeUnreadableVideo("io-unreadable.avi");
  const std::string expected = file + ": could not find codec parameters (Invalid data found when processing input)";
  for (int verbosity : {-1, 0, 1}) {
    SCOPED_TRACE(verbosity);
    Engine.ResetOptions();
    Engine.Verbosity = verbosity;
    EXPECT_FALSE(Engine.OpenInputFile(file));
    EXPECT_EQ(Engine.ErrorMessage, expected);
    EXPECT_EQ(Engine.InputFileCount, 0);
    EXPECT_EQ(Engine.InputFiles[0], nullptr);
    EXPECT_EQ(Engine.TotalOutputDurationMs, -1);
  }
  // The probe is called directly, with only the file name set in the request; it must return null
  // and give the same text the engine reported.
  std::string probeError;
  mf::TMediaOpenRequest request;
  request.FileName = file;
  EXPECT_EQ(mf::OpenMediaFile(std::move(request), probeError), nullptr);
  EXPECT_EQ(probeError, expected);
}

TEST_F(InputOpeningTest, VideoOfUnknownSizeOpensWithUnknownAspect) {
  // Four bytes of an elementary MPEG-4 stream: a video stream, but no picture size to find.
  const std::string file = mftest::MakeTextFile("io-sizeless.m4v", std::string("\x00\x00\x00\x1c", 4));
  // A negative verbosity keeps the library's own output about this stream out of the test log.
  Engine.Verbosity = -1;
  ASSERT_TRUE(Engine.OpenInputFile(file)) << Engine.ErrorMessage;
  EXPECT_EQ(Engine.FrameWidth, 0);
  EXPECT_EQ(Engine.FrameHeight, 0);
  // Both sizes are 0, and the aspect is then 0 rather than a ratio computed from them.
  EXPECT_EQ(Engine.FrameAspectRatio, 0.0f);
  EXPECT_EQ(Engine.InputFileCount, 1);
}

// The first input is sought to the start and the start kept for the run, which drops what
// comes before it; the inputs' clock counts from the file's own start (MPEG-TS: 1.4 s) unless
// timestamps are copied. An input opened after the first is read from its beginning.
TEST_F(InputOpeningTest, StartTimeSeeksTheSourceOnlyAndTheClockCountsFromItsStart) {
  const std::string file =
      mftest::MakeMedia("io-silence-40s.ts", "-f lavfi -i anullsrc=r=16000:cl=mono -t 40 -c:a mp2");
  const struct {
    const char* Name;
    bool CopyTimestamps;
    int64_t InputTsOffset;
    int64_t ExpectedOffset;
  } cases[] = {
      {"plain", false, 0, -1400000},
      {"copied timestamps", true, 0, 0},
      {"input offset", false, 2000000, 2000000 - 1400000},
      {"input offset, copied timestamps", true, 2000000, 2000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    // 30000000 is 30 s in the same microsecond units as the offsets; each open must leave it as it
    // was.
    Engine.StartTime = 30000000;
    Engine.CopyTimestamps = c.CopyTimestamps;
    Engine.InputTsOffset = c.InputTsOffset;
    for (int input = 0; input < 2; ++input) {
      SCOPED_TRACE(input);
      ASSERT_TRUE(Engine.OpenInputFile(file)) << Engine.ErrorMessage;
      EXPECT_EQ(Engine.StartTime, 30000000);
      EXPECT_EQ(Engine.InputFileTsOffsets[input], c.ExpectedOffset);
      AVFormatContext* opened = Engine.InputFiles[input].get();
      mf::TPacketPtr packet(ff::av_packet_alloc());
      ASSERT_GE(ff::av_read_frame(opened, packet.get()), 0);
      // The first packet's pts, times its stream's time base, minus the 1.4 s file start gives the
      // position in the source, within half a second.
      const double seconds =
          static_cast<double>(packet->pts) * av_q2d(opened->streams[packet->stream_index]->time_base) - 1.4;
      EXPECT_NEAR(seconds, input == 0 ? 30.0 : 0.0, 0.5);
    }
    // After both opens the total is 39960 - 30000 = 9960 ms.
    EXPECT_EQ(Engine.TotalOutputDurationMs, 9960) << "the part after the start (the file holds 39.96 s)";
  }
}

// Longer than 2^31 milliseconds (about 24.9 days) too: a header may declare that much.
TEST_F(InputOpeningTest, TotalOutputDurationIsTheLongestInput) {
  // Each open may raise the total to its input's length and never lowers it: the third open (60 s)
  // leaves it at 90000. The last one declares 3,000,000,000 ms, which is above 2^31 - 1 =
  // 2,147,483,647.
  const struct {
    std::string File;
    int64_t ExpectedMs;
  } opens[] = {
      {mftest::LongStill(60), 60000},
      {mftest::LongStill(90), 90000},
      {mftest::LongStill(60), 90000},
      {mftest::MakeDeclaredLengthMkv("io-declares-35-days.mkv", 3e9), 3000000000},
  };
  for (const auto& open : opens) {
    SCOPED_TRACE(open.File);
    ASSERT_TRUE(Engine.OpenInputFile(open.File)) << Engine.ErrorMessage;
    EXPECT_EQ(Engine.TotalOutputDurationMs, open.ExpectedMs);
  }
  // Opening the same 60 s file twice counts as two inputs.
  EXPECT_EQ(Engine.InputFileCount, 4);
}

// A disabled stream is marked AVDISCARD_ALL on the input, but its properties are still adopted;
// with audio disabled, the rate and channels of the tone are still read.
TEST_F(InputOpeningTest, DisabledStreamsAreDiscardedAndStillDescribeTheInput) {
  Engine.AudioDisable = 1;
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  EXPECT_EQ(Stream(0, AVMEDIA_TYPE_AUDIO)->discard, AVDISCARD_ALL);
  EXPECT_NE(Stream(0, AVMEDIA_TYPE_VIDEO)->discard, AVDISCARD_ALL);
  EXPECT_EQ(Engine.AudioSampleRate, 22050);
  EXPECT_EQ(Engine.AudioChannels, 1);

  // ResetOptions is called before each open so that the new input is found again at index 0 and
  // the previous disable flag no longer applies.
  Engine.ResetOptions();
  Engine.VideoDisable = 1;
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  EXPECT_EQ(Stream(0, AVMEDIA_TYPE_VIDEO)->discard, AVDISCARD_ALL);
  EXPECT_NE(Stream(0, AVMEDIA_TYPE_AUDIO)->discard, AVDISCARD_ALL);
  EXPECT_EQ(Engine.FrameWidth, 640);

  Engine.ResetOptions();
  // A discard level that is not a full disable is passed through to the video stream as it stands.
  Engine.VideoDiscard = AVDISCARD_NONKEY;
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SquareClip())) << Engine.ErrorMessage;
  EXPECT_EQ(Stream(0, AVMEDIA_TYPE_VIDEO)->discard, AVDISCARD_NONKEY);
}

// A raw input has no header, so its size, rate and pixel format come only from the options set
// before the open; ten frames at 10 fps give 1000 ms.
TEST_F(InputOpeningTest, RawInputsTakeTheirShapeFromThePendingOptions) {
  const std::string video = mftest::MakeMedia(
      "io-raw-160x120-10fps.yuv", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -pix_fmt yuv420p -f rawvideo");
  Engine.SetInputFormat("rawvideo");
  Engine.SetOption("s", "160x120");
  Engine.SetOption("r", "10");
  Engine.SetOption("pix_fmt", "yuv420p");
  ASSERT_TRUE(Engine.OpenInputFile(video)) << Engine.ErrorMessage;
  EXPECT_EQ(Engine.FrameWidth, 160);
  EXPECT_EQ(Engine.FrameHeight, 120);
  EXPECT_EQ(Engine.FrameRate.num, 10);
  EXPECT_EQ(Engine.FrameRate.den, 1);
  EXPECT_EQ(Engine.FramePixelFormat, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(Engine.TotalOutputDurationMs, 1000);

  // The reset keeps the video options "s", "r" and "pix_fmt" from applying to the raw audio input.
  Engine.ResetOptions();
  const std::string audio =
      mftest::MakeMedia("io-raw-8k-mono.pcm", "-f lavfi -i sine=sample_rate=8000:duration=1 -ac 1 -f s16le");
  Engine.SetInputFormat("s16le");
  Engine.SetOption("ar", "8000");
  Engine.SetOption("ac", "1");
  ASSERT_TRUE(Engine.OpenInputFile(audio)) << Engine.ErrorMessage;
  EXPECT_EQ(Engine.AudioSampleRate, 8000);
  EXPECT_EQ(Engine.AudioChannels, 1);
  EXPECT_EQ(Engine.TotalOutputDurationMs, 1000);
}

// Each program carries one video stream; with programid 2, exactly the programs whose id is not 2
// must be discarded.
TEST_F(InputOpeningTest, ProgramIdDiscardsTheOtherPrograms) {
  const std::string file = mftest::MakeMedia(
      "io-two-programs.ts",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i testsrc2=size=176x144:rate=25:duration=1 "
      "-map 0 -map 1 -c:v mpeg2video -program program_num=1:st=0 -program program_num=2:st=1");
  Engine.SetOption("programid", "2");
  ASSERT_TRUE(Engine.OpenInputFile(file)) << Engine.ErrorMessage;
  const AVFormatContext* input = Engine.InputFiles[0].get();
  ASSERT_EQ(input->nb_programs, 2u);
  for (unsigned p = 0; p < input->nb_programs; ++p) {
    SCOPED_TRACE(input->programs[p]->id);
    EXPECT_EQ(input->programs[p]->discard == AVDISCARD_ALL, input->programs[p]->id != 2);
  }
}

// mf::MaxFiles opens succeed. The refused one is made after SetPerFileOptions, so the test can see
// that a refusal also clears the per-file settings and leaves the count at the limit.
TEST_F(InputOpeningTest, TwentyFirstInputIsRefusedAndTheTableKept) {
  const std::string file = mftest::MonoTone();
  for (int i = 0; i < mf::MaxFiles; ++i) ASSERT_TRUE(Engine.OpenInputFile(file)) << i << ": " << Engine.ErrorMessage;
  SetPerFileOptions();
  EXPECT_FALSE(Engine.OpenInputFile(file));
  EXPECT_EQ(Engine.ErrorMessage, "Too many input files (at most 20)");
  EXPECT_EQ(Engine.InputFileCount, mf::MaxFiles);
  ExpectPerFileOptionsReset();
}

}  // namespace
