// Disc presets: the norm they settle on, the settings of each, and those settings arriving in
// the encoders and the muxer of the output created afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "InputOutputTestSupport.h"

namespace {

using mftest::EngineTest;
using mftest::OptionInt;

// A value no row of the table uses as a real setting: `expected` turns it into the reset engine's
// default, and the encoder and muxer checks below skip every field that holds it.
constexpr int64_t Unchanged = -2;

// Helpers that read the engine's option state; each test starts from the fixture's engine and
// resets it per case where it loops.
class TargetPresetTest : public EngineTest {
 protected:
  // Linear scan that returns the first entry of that name, or null. The pointer points into
  // Engine.PrivateOptions, so it is only good until that list changes.
  const std::string* PrivateOption(const std::string& name) {
    for (const auto& option : Engine.PrivateOptions)
      if (option.first == name) return &option.second;
    return nullptr;
  }
  // The codec option contexts are owned by the engine; the raw pointers are handed to OptionInt
  // and must not outlive a reset that replaces them.
  void* VideoOptions() { return Engine.CodecOptionContexts[AVMEDIA_TYPE_VIDEO].get(); }
  void* AudioOptions() { return Engine.CodecOptionContexts[AVMEDIA_TYPE_AUDIO].get(); }

  // Matches whole log lines exactly, not substrings, so a line with extra text counts as absent.
  bool LogHas(const std::string& text) {
    return std::any_of(Log.begin(), Log.end(), [&](const mftest::TLogLine& line) { return line.Text == text; });
  }
};

// Each row is one preset: norm and target are applied with ApplyTargetPreset, the option state is
// checked, then a fresh output is opened and its encoders and muxer are checked against the same
// row.
TEST_F(TargetPresetTest, EachPresetSetsItsColumnAndItReachesTheEncodersAndTheMuxer) {
  const struct {
    const char* Target;
    const char* Norm;
    const char* Extension;
    const char* VideoCodec;  // null: unchanged
    const char* AudioCodec;
    const char* Format;
    int Width, Height;
    AVRational Rate;
    AVPixelFormat PixelFormat;  // AV_PIX_FMT_NONE: unchanged
    int64_t Gop, BitRate, MaxRate, MinRate, BufferSize, AudioBitRate;
    int SampleRate;
    int64_t PacketSize, MuxRate, PreloadUs;
    bool ScanOffset;
    double Aspect;  // 0: unchanged
  } cases[] = {
      {"vcd",   "pal",   "mpg",   "mpeg1video", "mp2",  "vcd", 352,  288,     {25, 1}, AV_PIX_FMT_NONE, 15,
       1150000, 1150000, 1150000, 327680,       224000, 44100, 2324, 1411200, 440000,  false,           4.0 / 3.0},
      {"vcd",           "ntsc", "mpg",   "mpeg1video", "mp2",   "vcd",  352,    240,   {30000, 1001},
       AV_PIX_FMT_NONE, 18,     1150000, 1150000,      1150000, 327680, 224000, 44100, 2324,
       1411200,         440000, false,   4.0 / 3.0},
      {"svcd",          "pal",     "mpg",   "mpeg2video", "mp2", "svcd",  480,    576,   {25, 1},
       AV_PIX_FMT_NONE, 15,        2040000, 2516000,      0,     1835008, 224000, 44100, 2324,
       Unchanged,       Unchanged, true,    4.0 / 3.0},
      {"dvd",   "pal",   "vob", "mpeg2video", "ac3",  "dvd", 720,  576,      {25, 1},   AV_PIX_FMT_NONE, 15,
       6000000, 9000000, 0,     1835008,      448000, 48000, 2048, 10080000, Unchanged, false,           16.0 / 9.0},
      {"dvd",           "film",    "vob",   "mpeg2video", "ac3", "dvd",   720,    480,   {24000, 1001},
       AV_PIX_FMT_NONE, 18,        6000000, 9000000,      0,     1835008, 448000, 48000, 2048,
       10080000,        Unchanged, false,   16.0 / 9.0},
      {"dv",      "pal",     "dv",      nullptr,   nullptr,
       "dv",      720,       576,       {25, 1},   AV_PIX_FMT_YUV420P,
       Unchanged, Unchanged, Unchanged, Unchanged, Unchanged,
       Unchanged, 48000,     Unchanged, Unchanged, Unchanged,
       false,     0},
      {"dv",      "ntsc",    "dv",      nullptr,       nullptr,
       "dv",      720,       480,       {30000, 1001}, AV_PIX_FMT_YUV411P,
       Unchanged, Unchanged, Unchanged, Unchanged,     Unchanged,
       Unchanged, 48000,     Unchanged, Unchanged,     Unchanged,
       false,     0},
      {"dv50",    "film",    "dv",      nullptr,       nullptr,
       "dv",      720,       480,       {24000, 1001}, AV_PIX_FMT_YUV422P,
       Unchanged, Unchanged, Unchanged, Unchanged,     Unchanged,
       Unchanged, 48000,     Unchanged, Unchanged,     Unchanged,
       false,     0},
  };

  // What "unchanged" means: the values of a freshly reset engine.
  const int64_t defaultGop = OptionInt(VideoOptions(), "g");
  // These defaults are read before the loop, from the engine as the fixture hands it over, and
  // stand for "unchanged" in every row.
  const int64_t defaultBitRate = OptionInt(VideoOptions(), "b");
  const int64_t defaultMaxRate = OptionInt(VideoOptions(), "maxrate");
  const int64_t defaultMinRate = OptionInt(VideoOptions(), "minrate");
  const int64_t defaultBufferSize = OptionInt(VideoOptions(), "bufsize");
  const int64_t defaultAudioBitRate = OptionInt(AudioOptions(), "b");
  const int64_t defaultPacketSize = OptionInt(Engine.FormatOptionContext.get(), "packetsize");
  // For example, dv's Gop is Unchanged, so the expected gop is defaultGop; pal vcd's Gop is 15, so
  // 15 is expected.
  auto expected = [](int64_t value, int64_t unchanged) { return value == Unchanged ? unchanged : value; };

  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + "-" + c.Target);
    Engine.ResetOptions();
    Engine.AudioChannels = 1;
    // The norm is named in every row, so the "ntsc" fallback is never the one that decides here.
    Engine.ApplyTargetPreset(c.Target, c.Norm, "ntsc");

    // The option state.
    EXPECT_STREQ(Engine.VideoCodecName.get(), c.VideoCodec);
    EXPECT_STREQ(Engine.AudioCodecName.get(), c.AudioCodec);
    // A fatal check, because the next line dereferences the format.
    ASSERT_NE(Engine.OutputFormat, nullptr);
    EXPECT_STREQ(Engine.OutputFormat->name, c.Format);
    EXPECT_EQ(Engine.FrameWidth, c.Width);
    EXPECT_EQ(Engine.FrameHeight, c.Height);
    EXPECT_EQ(Engine.FrameRate.num, c.Rate.num);
    EXPECT_EQ(Engine.FrameRate.den, c.Rate.den);
    EXPECT_EQ(Engine.FramePixelFormat, c.PixelFormat);
    EXPECT_EQ(OptionInt(VideoOptions(), "g"), expected(c.Gop, defaultGop));
    EXPECT_EQ(OptionInt(VideoOptions(), "b"), expected(c.BitRate, defaultBitRate));
    EXPECT_EQ(OptionInt(VideoOptions(), "maxrate"), expected(c.MaxRate, defaultMaxRate));
    EXPECT_EQ(OptionInt(VideoOptions(), "minrate"), expected(c.MinRate, defaultMinRate));
    EXPECT_EQ(OptionInt(VideoOptions(), "bufsize"), expected(c.BufferSize, defaultBufferSize));
    EXPECT_EQ(OptionInt(AudioOptions(), "b"), expected(c.AudioBitRate, defaultAudioBitRate));
    EXPECT_EQ(Engine.AudioSampleRate, c.SampleRate);
    EXPECT_EQ(Engine.AudioChannels, 2) << "mono becomes stereo in every preset";
    EXPECT_EQ(OptionInt(Engine.FormatOptionContext.get(), "packetsize"), expected(c.PacketSize, defaultPacketSize));
    // Aspect 0 in the dv rows is compared directly, so those presets must leave the reset value at
    // 0.
    EXPECT_NEAR(Engine.FrameAspectRatio, c.Aspect, 1e-6);

    // The encoders and the muxer of the output made next (no input: the format's own codecs).
    ASSERT_TRUE(Engine.OpenOutputFile(mftest::FreshOutput(std::string(c.Target) + "." + c.Extension)))
        << Engine.ErrorMessage;
    AVFormatContext* output = Engine.OutputFiles[0].get();
    ASSERT_EQ(output->nb_streams, 2u);
    const AVCodecContext* video = Engine.OutputStreamSetups[0][0].Encoder.get();
    const AVCodecContext* audio = Engine.OutputStreamSetups[0][1].Encoder.get();
    ASSERT_EQ(video->codec_type, AVMEDIA_TYPE_VIDEO);
    ASSERT_EQ(audio->codec_type, AVMEDIA_TYPE_AUDIO);
    // The dv rows leave the video codec null, so the codec the dv format chooses itself is not
    // checked.
    if (c.VideoCodec) {
      EXPECT_STREQ(ff::avcodec_get_name(video->codec_id), c.VideoCodec);
    }
    EXPECT_EQ(video->width, c.Width);
    EXPECT_EQ(video->height, c.Height);
    // The encoder's time base is the inverse of the rate: 30000/1001 gives 1001/30000, and 25/1
    // gives 1/25.
    EXPECT_EQ(video->time_base.num, c.Rate.den);
    EXPECT_EQ(video->time_base.den, c.Rate.num);
    // Only the dv rows name a pixel format: 4:2:0 for PAL, 4:1:1 for NTSC and 4:2:2 for dv50.
    if (c.PixelFormat != AV_PIX_FMT_NONE) {
      EXPECT_EQ(video->pix_fmt, c.PixelFormat);
    }
    if (c.Gop != Unchanged) {
      EXPECT_EQ(video->gop_size, c.Gop);
    }
    if (c.BitRate != Unchanged) {
      EXPECT_EQ(video->bit_rate, c.BitRate);
    }
    if (c.MaxRate != Unchanged) {
      EXPECT_EQ(video->rc_max_rate, c.MaxRate);
    }
    if (c.MinRate != Unchanged) {
      EXPECT_EQ(video->rc_min_rate, c.MinRate);
    }
    if (c.BufferSize != Unchanged) {
      EXPECT_EQ(video->rc_buffer_size, c.BufferSize);
    }
    // scan_offset is a private option of the mpeg2video encoder, so it is read only there: on for
    // svcd, off for dvd.
    if (c.VideoCodec && std::string(c.VideoCodec) == "mpeg2video") {
      EXPECT_EQ(OptionInt(video->priv_data, "scan_offset"), c.ScanOffset ? 1 : 0);
    }
    if (c.AudioCodec) {
      EXPECT_STREQ(ff::avcodec_get_name(audio->codec_id), c.AudioCodec);
    }
    if (c.AudioBitRate != Unchanged) {
      EXPECT_EQ(audio->bit_rate, c.AudioBitRate);
    }
    EXPECT_EQ(audio->sample_rate, c.SampleRate);
    EXPECT_EQ(audio->ch_layout.nb_channels, 2);
    if (c.PacketSize != Unchanged) {
      // packet_size is widened to compare with the int64 column: 2324 for vcd and svcd, 2048 for
      // dvd.
      EXPECT_EQ(static_cast<int64_t>(output->packet_size), c.PacketSize);
    }
    if (c.MuxRate != Unchanged) {
      // muxrate and preload are private options of the mpeg muxer. svcd leaves muxrate unchanged,
      // and only vcd sets preload.
      EXPECT_EQ(OptionInt(output->priv_data, "muxrate"), c.MuxRate);
    }
    if (c.PreloadUs != Unchanged) {
      EXPECT_EQ(OptionInt(output->priv_data, "preload"), c.PreloadUs);
    }
  }
}

TEST_F(TargetPresetTest, NormIsTheRequestedRatesThenTheInputsThenTheFallback) {
  const std::string pal = mftest::Clip25();
  const std::string film = mftest::SmallClip("io-160x120-23.976fps.mkv", "24000/1001");
  const std::string ntsc = mftest::SmallClip("io-160x120-29.97fps.mkv", "30000/1001");
  const struct {
    const char* Name;
    std::string Input;  // empty: none
    const char* Rate;   // requested after the input is open; empty: the input's
    // Verbosity 0 must suppress the "Assuming …" line; 1 and 2 both log it.
    int Verbosity;
    bool Pal;
    bool Logged;
  } cases[] = {
      {"25 fps input", pal, "", 1, true, true},
      {"25 fps input, quiet engine", pal, "", 0, true, false},
      {"23.976 fps input", film, "", 2, false, true},
      {"29.97 fps input", ntsc, "", 1, false, true},
      {"requested rate before the input's", pal, "30000/1001", 1, false, true},
      {"requested rate of no norm: the input's stream", film, "10", 1, false, true},
      {"nothing decides: the fallback", "", "10", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    Log.clear();
    CaptureLog();
    if (!c.Input.empty()) {
      ASSERT_TRUE(Engine.OpenInputFile(c.Input)) << Engine.ErrorMessage;
    }
    Engine.SetOption("r", c.Rate);
    Engine.Verbosity = c.Verbosity;
    // "vcd" with no norm prefix makes the engine detect a norm. vcd has no film row, so a 23.976
    // fps input ends up on the NTSC settings.
    Engine.SetOption("target", "vcd");
    // PAL means 352x288 at 25 fps with gop 15; NTSC means 240 rows at 30000/1001 with gop 18.
    EXPECT_EQ(Engine.FrameHeight, c.Pal ? 288 : 240);
    EXPECT_EQ(Engine.FrameRate.num, c.Pal ? 25 : 30000);
    EXPECT_EQ(OptionInt(VideoOptions(), "g"), c.Pal ? 15 : 18);
    EXPECT_EQ(LogHas(c.Pal ? "Assuming PAL for target." : "Assuming NTSC for target."), c.Logged);
    // Exactly one line: the detection message and nothing else.
    EXPECT_EQ(Log.size(), c.Logged ? 1u : 0u);
  }

  // The fallback the caller names, when nothing else decides.
  const struct {
    const char* Fallback;
    int Height;
    int RateNum;
    const char* Logged;
  } fallbacks[] = {{"film", 480, 24000, "Assuming NTSC for target."},
                   {"ntsc", 480, 30000, "Assuming NTSC for target."},
                   {"pal", 576, 25, "Assuming PAL for target."},
                   {"secam", 576, 25, "Assuming PAL for target."}};
  // Rate 10 matches no norm and no input is open, so the third argument decides: film and ntsc
  // take 480 rows with NTSC wording, while pal and secam take 576 rows at 25 fps with PAL wording.
  for (const auto& f : fallbacks) {
    SCOPED_TRACE(f.Fallback);
    Engine.ResetOptions();
    Log.clear();
    CaptureLog();
    Engine.SetOption("r", "10");
    Engine.ApplyTargetPreset("dvd", "auto", f.Fallback);
    EXPECT_EQ(Engine.FrameHeight, f.Height);
    EXPECT_EQ(Engine.FrameRate.num, f.RateNum);
    EXPECT_TRUE(LogHas(f.Logged));
  }
}

// A 29.97 fps input would detect NTSC, but the "pal-" prefix wins, and even at verbosity 2 nothing
// is logged.
TEST_F(TargetPresetTest, NamedNormSkipsTheDetection) {
  CaptureLog();
  ASSERT_TRUE(Engine.OpenInputFile(mftest::SmallClip("io-160x120-29.97fps.mkv", "30000/1001"))) << Engine.ErrorMessage;
  Engine.Verbosity = 2;
  Engine.SetOption("target", "pal-dvd");
  EXPECT_EQ(Engine.FrameWidth, 720);
  EXPECT_EQ(Engine.FrameHeight, 576);
  EXPECT_EQ(Engine.FrameRate.num, 25);
  EXPECT_EQ(Engine.FrameRate.den, 1);
  EXPECT_EQ(OptionInt(VideoOptions(), "g"), 15);
  EXPECT_EQ(Engine.AudioSampleRate, 48000);
  // 4/3 comes from the 160x120 input, not from the 16/9 that the preset table gives a dvd output
  // with no input.
  EXPECT_NEAR(Engine.FrameAspectRatio, 4.0 / 3.0, 1e-4) << "the input's aspect stays";
  EXPECT_TRUE(Log.empty());
}

// The first SetOption runs on the engine as the fixture supplies it, with no rate and no input.
TEST_F(TargetPresetTest, UnknownTargetsAndRatesAreRefused) {
  // No rate requested and no input: nothing to detect a norm from.
  EXPECT_EQ(mftest::RaisedMessage<mf::FFMpegException>([&] { Engine.SetOption("target", "vcd"); }),
            "frame_rate is invalid.");
  // A named norm needs no rate.
  Engine.SetOption("target", "ntsc-vcd");
  EXPECT_EQ(Engine.FrameHeight, 240);

  // "VCD" shows the lookup is case-sensitive, and "pal-laserdisc" shows a valid norm does not save
  // an unknown target.
  for (const char* target : {"cdi", "pal-laserdisc", "VCD"}) {
    SCOPED_TRACE(target);
    Engine.ResetOptions();
    CaptureLog();
    Log.clear();
    Engine.SetOption("r", "25");
    EXPECT_EQ(mftest::RaisedMessage<mf::FFMpegException>([&] { Engine.SetOption("target", target); }),
              "Unknown target type");
    // The norm was settled before the target was looked up.
    EXPECT_EQ(LogHas("Assuming PAL for target."), std::string(target).find('-') == std::string::npos);
    // A refused target leaves the output format unset.
    EXPECT_EQ(Engine.OutputFormat, nullptr);
  }
}

// Reads a whole file.
std::string FileBytes(const std::string& path) {
  // If the file cannot be opened, the iterators meet at once and the result is empty, so the
  // searches below find nothing.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Convert opens the input before setting the target, so norm detection can use the input's rate.
// The output is opened only after the preset is in place.
class TargetConversionTest : public TargetPresetTest {
 protected:
  void Convert(const std::string& input, const std::string& target, const std::string& output) {
    ASSERT_TRUE(Engine.OpenInputFile(input)) << Engine.ErrorMessage;
    Engine.SetOption("target", target);
    ASSERT_TRUE(Engine.OpenOutputFile(output)) << Engine.ErrorMessage;
    ASSERT_EQ(mftest::RunTranscode(Engine), "");
  }
};

TEST_F(TargetConversionTest, VcdFileHasTheDiscsPacksAndStreams) {
  const std::string output = mftest::FreshOutput("disc.mpg");
  Convert(mftest::Clip25(), "vcd", output);
  const mftest::TProbe probe = mftest::Probe(output);
  ASSERT_TRUE(probe.Ok);
  EXPECT_EQ(probe.FormatValue("format_name"), "mpeg");
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(video.at("codec_name"), "mpeg1video");
  EXPECT_EQ(mftest::IntField(video, "width"), 352);
  EXPECT_EQ(mftest::IntField(video, "height"), 288);
  EXPECT_EQ(video.at("r_frame_rate"), "25/1");
  const auto& audio = probe.StreamOf("audio");
  EXPECT_EQ(audio.at("codec_name"), "mp2");
  EXPECT_EQ(mftest::IntField(audio, "sample_rate"), 44100);
  EXPECT_EQ(mftest::IntField(audio, "channels"), 2);
  EXPECT_EQ(mftest::IntField(audio, "bit_rate"), 224000);
  // Every pack of a video CD has the disc's sector payload.
  const auto size = std::filesystem::file_size(output);
  EXPECT_GT(size, 0u);
  // The size is checked against the 2324-byte packetsize that the vcd preset sets, so a partial
  // last pack would fail the test.
  EXPECT_EQ(size % 2324, 0u) << size;
}

TEST_F(TargetConversionTest, SvcdVideoReservesTheScanOffset) {
  const std::string output = mftest::FreshOutput("disc.mpg");
  Convert(mftest::Clip25(), "svcd", output);
  const mftest::TProbe probe = mftest::Probe(output);
  ASSERT_TRUE(probe.Ok);
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(video.at("codec_name"), "mpeg2video");
  EXPECT_EQ(mftest::IntField(video, "width"), 480);
  EXPECT_EQ(mftest::IntField(video, "height"), 576);
  // The user data the encoder writes as the player's placeholder for the scan offsets.
  const std::string placeholder("\x00\x00\x01\xb2\x10\x0e\x00\x80\x81\x00\x80\x81\xff\xff\xff\xff\xff\xff", 18);
  EXPECT_NE(FileBytes(output).find(placeholder), std::string::npos);
}

}  // namespace
