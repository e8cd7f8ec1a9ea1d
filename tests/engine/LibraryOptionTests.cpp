/*
 * SetLibraryOption takes an option name and a text value and sets it in the video, audio, format
 * or scaler option context that knows the name; each success adds one entry to OptionNames, and a
 * failure leaves both untouched. A debug value also raises the engine's and the library's log
 * level. ApplyStoredOptions copies stored values into a fresh context, filtered by option flags.
 * CheckCodecName turns a codec name into an id or writes an error message.
 */
#include "EngineTestSupport.h"

namespace {

using mftest::EngineTest;

// Reads an integer option through av_opt_get_int and adds a non-fatal failure naming the option
// when the read fails; the result is then 0.
int64_t IntOption(void* object, const char* name) {
  int64_t value = 0;
  EXPECT_GE(ff::av_opt_get_int(object, name, 0, &value), 0) << name;
  return value;
}

TEST_F(EngineTest, LibraryOptionsLandInTheContextsTheyBelongTo) {
  // The cases run in order and share these contexts, so later checks depend on values left by
  // earlier cases: "vb" expects the audio rate of 128000 that "ab" set.
  auto* video = Engine.CodecOptionContexts[AVMEDIA_TYPE_VIDEO].get();
  auto* audio = Engine.CodecOptionContexts[AVMEDIA_TYPE_AUDIO].get();
  // Read before any option is set, so the "ab" case can show that the video bit rate was left
  // alone.
  const int64_t defaultBitRate = video->bit_rate;
  const struct {
    const char* Name;
    const char* Value;
    const char* StoredName;
    std::function<void()> Check;
  } cases[] = {
      // "ab" is an audio option of its own, on the same bit rate as "b".
      {"ab", "128000", "ab",
       [&] {
         EXPECT_EQ(audio->bit_rate, 128000);
         EXPECT_EQ(video->bit_rate, defaultBitRate);
       }},
      // No context knows "ag": the type letter picks the context and "g" is set there.
      {"ag", "7", "g",
       [&] {
         EXPECT_EQ(audio->gop_size, 7);
         // 12 is the codec context's default gop size, so the video context kept it.
         EXPECT_EQ(video->gop_size, 12);
       }},
      {"vb", "800000", "b",
       [&] {
         EXPECT_EQ(video->bit_rate, 800000);
         EXPECT_EQ(audio->bit_rate, 128000);
       }},
      // "b" is both a video and an audio option.
      {"b", "300000", "b",
       [&] {
         EXPECT_EQ(video->bit_rate, 300000);
         EXPECT_EQ(audio->bit_rate, 300000);
       }},
      {"g", "33", "g", [&] { EXPECT_EQ(video->gop_size, 33); }},
      {"packetsize", "2324", "packetsize", [&] { EXPECT_EQ(Engine.FormatOptionContext->packet_size, 2324u); }},
      {"sws_flags", "bilinear", "sws_flags",
       [&] { EXPECT_EQ(IntOption(Engine.ScalerOptionContext.get(), "sws_flags"), SWS_BILINEAR); }},
  };
  size_t stored = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(Engine.SetLibraryOption(c.Name, c.Value));
    c.Check();
    // Exactly one name is added per success, and it is the name as stored: "ag" is recorded as "g"
    // and "vb" as "b".
    ASSERT_EQ(Engine.OptionNames.size(), ++stored);
    EXPECT_EQ(Engine.OptionNames.back(), c.StoredName);
  }
  // The integer form sets the same video option, so 48 replaces the 33 left by the "g" case.
  EXPECT_TRUE(Engine.SetLibraryOptionInt("g", 48));
  EXPECT_EQ(video->gop_size, 48);
}

TEST_F(EngineTest, LibraryOptionsThatCannotBeStoredChangeNothing) {
  const struct {
    const char* Name;
    const char* Value;
  } cases[] = {
      {"no_such_option", "1"}, {"g", ""}, {"g", "   "}, {"", "1"}, {"  ", "1"}, {"g", "not a number"}, {"a", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "=" + c.Value);
    // Each case covers one kind of refusal: an unknown name, an empty or blank value, an empty or
    // blank name, a value that is not a number, or the bare name "a".
    EXPECT_FALSE(Engine.SetLibraryOption(c.Name, c.Value));
  }
  EXPECT_TRUE(Engine.OptionNames.empty());
  // The gop size is still the default of 12, so even the "g" cases with bad values changed
  // nothing.
  EXPECT_EQ(Engine.CodecOptionContexts[AVMEDIA_TYPE_VIDEO]->gop_size, 12);
}

// A debug value left in the video or format options turns the whole process to debug level.
TEST_F(EngineTest, DebugOptionRaisesTheLogLevel) {
  const struct {
    const char* Name;
    const char* Value;
    bool Raises;
  } cases[] = {
      {"debug", "pict", true},
      {"fdebug", "ts", true},
      {"g", "10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case resets and starts at verbosity 1, so a raise from an earlier case cannot carry
    // over; a debug value lifts both counts to 2 and the library to AV_LOG_DEBUG.
    Engine.ResetOptions();
    Engine.SetVerbosity(1);
    ASSERT_TRUE(Engine.SetLibraryOption(c.Name, c.Value));
    EXPECT_EQ(Engine.Verbosity, c.Raises ? 2 : 1);
    EXPECT_EQ(mf::LibraryLogLevel, c.Raises ? 2 : 1);
    EXPECT_EQ(ff::av_log_get_level(), c.Raises ? AV_LOG_DEBUG : AV_LOG_INFO);
  }
}

TEST_F(EngineTest, ApplyStoredOptionsCopiesOnlyOptionsWithTheAskedFlags) {
  ASSERT_TRUE(Engine.SetLibraryOption("g", "33"));          // video, encoding
  ASSERT_TRUE(Engine.SetLibraryOption("cutoff", "15000"));  // audio, encoding
  ASSERT_TRUE(Engine.SetLibraryOption("flags", "+qscale"));
  ASSERT_TRUE(Engine.SetLibraryOption("packetsize", "2324"));  // a format option, absent from codec contexts
  auto* video = Engine.CodecOptionContexts[AVMEDIA_TYPE_VIDEO].get();
  auto* audio = Engine.CodecOptionContexts[AVMEDIA_TYPE_AUDIO].get();

  // A context gets an option only if it matches the flags. Cutoff is audio-only, so it reaches
  // only the audio and flag-0 targets, while "flags" (+qscale) reaches every target.
  const struct {
    const char* Name;
    AVCodecContext* Source;
    int Flags;
    int Gop, Cutoff;
    bool Qscale;
  } cases[] = {
      {"video encoding from video", video, AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_ENCODING_PARAM, 33, 0, true},
      {"audio encoding from audio", audio, AV_OPT_FLAG_AUDIO_PARAM | AV_OPT_FLAG_ENCODING_PARAM, 5, 15000, true},
      {"subtitle encoding", video, AV_OPT_FLAG_SUBTITLE_PARAM | AV_OPT_FLAG_ENCODING_PARAM, 5, 0, true},
      // Flags 0: every stored option with a value, so the audio context's own gop too.
      {"everything from audio", audio, 0, 12, 15000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TCodecContextPtr target(ff::avcodec_alloc_context3(nullptr));
    // A fresh context starts at the library defaults; setting the gop size to 5 marks "not copied"
    // in the expected values.
    target->gop_size = 5;
    Engine.ApplyStoredOptions(target.get(), c.Source, c.Flags);
    EXPECT_EQ(target->gop_size, c.Gop);
    EXPECT_EQ(target->cutoff, c.Cutoff);
    EXPECT_EQ((target->flags & AV_CODEC_FLAG_QSCALE) != 0, c.Qscale);
  }

  mf::TFormatContextPtr format(ff::avformat_alloc_context());
  // The format context takes the stored packet size only from the format option context, with the
  // encoding flag.
  Engine.ApplyStoredOptions(format.get(), Engine.FormatOptionContext.get(), AV_OPT_FLAG_ENCODING_PARAM);
  EXPECT_EQ(format->packet_size, 2324u);
}

// A null name succeeds with AV_CODEC_ID_NONE and no message. A known codec of the wrong kind gives
// "Invalid ... type", and an unknown name gives "Unknown ...", each worded for an encoder or a
// decoder as asked.
TEST_F(EngineTest, CheckCodecNameResolvesOrNamesTheNameGiven) {
  const struct {
    const char* Name;
    AVMediaType Type;
    bool Encoder;
    bool Ok;
    AVCodecID Id;
    const char* Error;
  } cases[] = {
      {nullptr, AVMEDIA_TYPE_VIDEO, true, true, AV_CODEC_ID_NONE, ""},
      {"mpeg4", AVMEDIA_TYPE_VIDEO, true, true, AV_CODEC_ID_MPEG4, ""},
      {"libfaac", AVMEDIA_TYPE_AUDIO, true, true, AV_CODEC_ID_AAC, ""},  // resolved through the name table
      {"h264", AVMEDIA_TYPE_VIDEO, false, true, AV_CODEC_ID_H264, ""},
      {"mp2", AVMEDIA_TYPE_VIDEO, true, false, AV_CODEC_ID_NONE, "Invalid encoder type 'mp2'"},
      {"libfaac", AVMEDIA_TYPE_VIDEO, true, false, AV_CODEC_ID_NONE, "Invalid encoder type 'libfaac'"},
      {"mpeg4", AVMEDIA_TYPE_AUDIO, false, false, AV_CODEC_ID_NONE, "Invalid decoder type 'mpeg4'"},
      {"no_such_codec", AVMEDIA_TYPE_AUDIO, true, false, AV_CODEC_ID_NONE, "Unknown encoder 'no_such_codec'"},
      {"no_such_codec", AVMEDIA_TYPE_AUDIO, false, false, AV_CODEC_ID_NONE, "Unknown decoder 'no_such_codec'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name ? c.Name : "null");
    Engine.ErrorMessage.clear();
    // The id starts at AV_CODEC_ID_PROBE, so a successful call must overwrite it, even when the
    // result is NONE. ErrorMessage is cleared first, so each case sees only its own text.
    AVCodecID id = AV_CODEC_ID_PROBE;
    EXPECT_EQ(Engine.CheckCodecName(c.Name, c.Type, c.Encoder, id), c.Ok);
    EXPECT_EQ(Engine.ErrorMessage, c.Error);
    if (c.Ok) {
      EXPECT_EQ(id, c.Id);
    }
  }
}

}  // namespace
