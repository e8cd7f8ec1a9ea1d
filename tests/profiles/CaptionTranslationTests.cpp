// Captions to encoder names, bit rates, sample rates, frame sizes and channels.
#include <gtest/gtest.h>

#include "RequestPrinting.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/Codecs.h"
#include "profiles/IntegerText.h"

namespace mf::test {
namespace {

// Each codec caption the option sets show names one codec, and the codec the encoder the
// engine opens ("libfaac" and "libamr_nb" are the engine's names the binding resolves).
TEST(ProfilesCaptions, EncoderNamesOfEveryCaptionTheOptionSetsShow) {
  // Each caption is mapped to a codec enum and then to the encoder name; "XVID" and "XVid" both
  // end at libxvid.
  const std::pair<const char*, const char*> video[] = {
      {"MPEG4", "mpeg4"},  {"H264", "libx264"},          {"XVID", "libxvid"},          {"XVid", "libxvid"},
      {"H263", "h263"},    {"MPEG1VIDEO", "mpeg1video"}, {"MPEG2VIDEO", "mpeg2video"}, {"WMV2", "wmv2"},
      {"HEVC", "libx265"}, {"VP9", "libvpx-vp9"},        {"AV1", "libsvtav1"},
  };
  for (auto [caption, name] : video) {
    SCOPED_TRACE(caption);
    TVideoCodec codec = TVideoCodec::None;
    // ASSERT stops the test at the first caption that names no codec, before EncoderName gets a
    // codec that was never set.
    ASSERT_TRUE(VideoCodecFromCaption(caption, codec));
    EXPECT_EQ(EncoderName(codec), name);
  }
  // "mpeg4aac" and "AAC" are two captions for the same codec and the same encoder.
  const std::pair<const char*, const char*> audio[] = {
      {"mpeg4aac", "libfaac"}, {"AAC", "libfaac"}, {"mp3", "libmp3lame"},      {"amr_nb", "libamr_nb"},
      {"mp2", "mp2"},          {"ac3", "ac3"},     {"pcm_s16le", "pcm_s16le"}, {"wmav2", "wmav2"},
      {"Opus", "libopus"},     {"FLAC", "flac"},
  };
  for (auto [caption, name] : audio) {
    SCOPED_TRACE(caption);
    TAudioCodec codec = TAudioCodec::None;
    ASSERT_TRUE(AudioCodecFromCaption(caption, codec));
    EXPECT_EQ(EncoderName(codec), name);
  }
}

// Letter case aside; the empty caption (an emptied box) names no codec, and any other caption
// names none at all.
TEST(ProfilesCaptions, CodecCaptionsByLetterCaseAsideAndOthersNamingNone) {
  TAudioCodec audio = TAudioCodec::None;
  EXPECT_TRUE(AudioCodecFromCaption("MPEG4AAC", audio));
  EXPECT_EQ(audio, TAudioCodec::Aac);
  EXPECT_TRUE(AudioCodecFromCaption("AMR_NB", audio));
  EXPECT_EQ(audio, TAudioCodec::AmrNb);
  // An empty caption is accepted and sets None, whose encoder name is empty.
  EXPECT_TRUE(AudioCodecFromCaption("", audio));
  EXPECT_EQ(audio, TAudioCodec::None);
  EXPECT_EQ(EncoderName(TAudioCodec::None), "");
  TVideoCodec video = TVideoCodec::Mpeg4;
  EXPECT_TRUE(VideoCodecFromCaption("hevc", video));
  EXPECT_EQ(video, TVideoCodec::Hevc);
  // None of these is accepted: "H265" is no alias of HEVC, and "mpeg4 " shows trailing blanks are
  // not trimmed; on failure the passed-in values are left unchanged.
  for (const char* other : {"FLV", "Copy", "H265", "mpeg4 ", "aac1"}) {
    SCOPED_TRACE(other);
    video = TVideoCodec::Mpeg4;
    audio = TAudioCodec::Mp3;
    EXPECT_FALSE(VideoCodecFromCaption(other, video));
    EXPECT_FALSE(AudioCodecFromCaption(other, audio));
    EXPECT_EQ(video, TVideoCodec::Mpeg4) << "left as it was";
  }
  // Going back from codec to caption gives one canonical caption, even where several captions map
  // to that codec.
  EXPECT_EQ(CodecCaption(TVideoCodec::H264), "H264");
  EXPECT_EQ(CodecCaption(TAudioCodec::Aac), "AAC");
}

TEST(ProfilesCaptions, NumberPrefixIsTheTextBeforeTheFirstBlank) {
  // With two blanks, the prefix stops at the first one; with no blank, or a blank first, the
  // prefix is empty.
  EXPECT_EQ(NumberPrefix("1200 Kbps"), "1200");
  EXPECT_EQ(NumberPrefix("8000  Hz"), "8000");
  EXPECT_EQ(NumberPrefix("1200Kbps"), "");
  EXPECT_EQ(NumberPrefix(""), "");
  EXPECT_EQ(NumberPrefix(" 128 Kbps"), "");
}

// Kilo multiplies the number by a thousand, ByUnitText does so because "Kbps" is present, and
// Plain reads the number as it stands.
TEST(ProfilesCaptions, OneTwentyEightKbpsByTheThreeRules) {
  EXPECT_EQ(BitrateFromCaption("128 Kbps", TBitrateRule::Kilo), 128000);
  EXPECT_EQ(BitrateFromCaption("128 Kbps", TBitrateRule::ByUnitText), 128000);
  EXPECT_EQ(BitrateFromCaption("128 Kbps", TBitrateRule::Plain), 128);
}

TEST(ProfilesCaptions, BitRateRules) {
  EXPECT_EQ(BitrateFromCaption("1200 Kbps", TBitrateRule::Kilo), 1200000);
  EXPECT_EQ(BitrateFromCaption("4750 bps", TBitrateRule::ByUnitText), 4750);
  EXPECT_EQ(BitrateFromCaption("7400 bps", TBitrateRule::ByUnitText), 7400);
  EXPECT_EQ(BitrateFromCaption("12200 bps", TBitrateRule::Plain), 12200);
  // Kilo ignores the unit text, so "7400 bps" becomes 7400000.
  EXPECT_EQ(BitrateFromCaption("7400 bps", TBitrateRule::Kilo), 7400000);
  // "Kbps" is matched with its case.
  EXPECT_EQ(BitrateFromCaption("128 kbps", TBitrateRule::ByUnitText), 128);
  // Upper-case "KBPS" is not "Kbps", so the number is read plainly.
  EXPECT_EQ(BitrateFromCaption("128 KBPS", TBitrateRule::ByUnitText), 128);
  EXPECT_EQ(BitrateTextFromCaption("1200 Kbps", TBitrateRule::Kilo), "1200000");
  // Kilo appends "000" to the prefix as text, so an empty caption becomes "000", which reads as 0.
  EXPECT_EQ(BitrateTextFromCaption("", TBitrateRule::Kilo), "000");
}

TEST(ProfilesCaptions, AnEmptyVideoBitRateGivesZeroWithoutFailure) {
  EXPECT_EQ(BitrateFromCaption("", TBitrateRule::Kilo), 0);
}

TEST(ProfilesCaptions, AnEmptyPrefixFailsForThePlainAndUnitRules) {
  // With no "Kbps", nothing is appended, and an empty prefix is no integer; "128bps" has no blank,
  // so its prefix is empty.
  EXPECT_THROW(BitrateFromCaption("", TBitrateRule::Plain), EConvertError);
  EXPECT_THROW(BitrateFromCaption("", TBitrateRule::ByUnitText), EConvertError);
  EXPECT_THROW(BitrateFromCaption("128bps", TBitrateRule::ByUnitText), EConvertError);
  // With "Kbps" in it the kilo rule applies, and an empty prefix gives "000".
  EXPECT_EQ(BitrateFromCaption("128Kbps", TBitrateRule::ByUnitText), 0);
}

TEST(ProfilesCaptions, APrefixThatIsNotANumberFails) {
  EXPECT_THROW(BitrateFromCaption("abc Kbps", TBitrateRule::Kilo), EConvertError);
  // "12.5" becomes "12.5000" after the append, which is not an integer.
  EXPECT_THROW(BitrateFromCaption("12.5 Kbps", TBitrateRule::Kilo), EConvertError);
  EXPECT_THROW(SampleRateFromCaption("Auto"), EConvertError);
  try {
    BitrateFromCaption("abc Kbps", TBitrateRule::Kilo);
    FAIL() << "no failure";
  } catch (const EConvertError& error) {
    // The message quotes the text after "000" was appended, and Text() returns that same text.
    EXPECT_STREQ(error.what(), "'abc000' is not a valid integer value");
    EXPECT_EQ(error.Text(), "abc000");
  }
}

// The one reading of whole numbers: a sign, digits, nothing else, the whole 64-bit range.
TEST(ProfilesCaptions, WholeNumbers) {
  // The value starts at 42 so each case can show that a failed parse leaves it untouched; one past
  // either end of the 64-bit range fails.
  const struct {
    const char* Text;
    bool Read;
    int64_t Value;
  } cases[] = {{"0", true, 0},
               {"+7", true, 7},
               {"-7", true, -7},
               {"9223372036854775807", true, INT64_MAX},
               {"-9223372036854775808", true, INT64_MIN},
               {"9223372036854775808", false, 0},
               {"-9223372036854775809", false, 0},
               {"", false, 0},
               {"+", false, 0},
               {" 7", false, 0},
               {"7 ", false, 0},
               {"0x10", false, 0},
               {"1.0", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    int64_t value = 42;
    EXPECT_EQ(ParseInteger(c.Text, value), c.Read);
    EXPECT_EQ(value, c.Read ? c.Value : 42);
  }
  int64_t value = 0;
  // The range is inclusive at both ends; after the two failures the value still holds the 10 from
  // the first call.
  EXPECT_TRUE(ParseIntegerIn("10", 0, 10, value));
  EXPECT_FALSE(ParseIntegerIn("11", 0, 10, value));
  EXPECT_FALSE(ParseIntegerIn("-1", 0, 10, value));
  EXPECT_EQ(value, 10);
}

// DecimalInteger keeps to the 32-bit range and throws EConvertError instead of returning a flag.
TEST(ProfilesCaptions, DecimalIntegers) {
  EXPECT_EQ(DecimalInteger("0"), 0);
  EXPECT_EQ(DecimalInteger("-12"), -12);
  EXPECT_EQ(DecimalInteger("+12"), 12);
  EXPECT_EQ(DecimalInteger("2147483647"), 2147483647);
  EXPECT_EQ(DecimalInteger("-2147483648"), INT32_MIN);
  EXPECT_THROW(DecimalInteger("2147483648"), EConvertError);
  EXPECT_THROW(DecimalInteger("3000000000"), EConvertError);
  EXPECT_THROW(DecimalInteger(""), EConvertError);
  EXPECT_THROW(DecimalInteger("-"), EConvertError);
  EXPECT_THROW(DecimalInteger("+-1"), EConvertError);
  EXPECT_THROW(DecimalInteger("1 "), EConvertError);
}

TEST(ProfilesCaptions, SampleRates) {
  EXPECT_EQ(SampleRateFromCaption("44100 Hz"), 44100);
  EXPECT_EQ(SampleRateFromCaption("24000 Hz"), 24000);
  // The unit text is ignored; only the number before the first blank is read.
  EXPECT_EQ(SampleRateFromCaption("8000  Hz"), 8000);
  EXPECT_EQ(SampleRateFromCaption("8000  bps"), 8000);
  EXPECT_EQ(SampleRateFromCaption("16000 bps"), 16000);
}

TEST(ProfilesCaptions, AnEmptySampleRateFails) { EXPECT_THROW(SampleRateFromCaption(""), EConvertError); }

TEST(ProfilesCaptions, FrameSizes) {
  // The blanks around "x" and any name in brackets are dropped; an empty caption stays empty.
  EXPECT_EQ(FrameSizeFromCaption("320 x 240 (VGA)"), "320x240");
  EXPECT_EQ(FrameSizeFromCaption("128 x 96 (SQCIF)"), "128x96");
  EXPECT_EQ(FrameSizeFromCaption("704 x 576 (4CIF)"), "704x576");
  EXPECT_EQ(FrameSizeFromCaption("176 x 144 (QCIF)"), "176x144");
  EXPECT_EQ(FrameSizeFromCaption("720 x 406"), "720x406");
  EXPECT_EQ(FrameSizeFromCaption("480 x 320"), "480x320");
  EXPECT_EQ(FrameSizeFromCaption(""), "");
}

TEST(ProfilesCaptions, AutoAsAFrameSizeCaptionStaysAuto) {
  // The conversion leaves it alone; as a picture size it keeps the source's.
  EXPECT_EQ(FrameSizeFromCaption("Auto"), "Auto");
}

// The size box's captions as the size they choose: the source's, a limit in lines, or a size.
TEST(ProfilesCaptions, PictureSizes) {
  const struct {
    const char* Caption;
    TPictureSize Size;
  } cases[] = {
      {"Original Video Size", TPictureSize::Source()},
      {"Original", TPictureSize::Source()},
      {"Auto", TPictureSize::Source()},
      {"", TPictureSize::Source()},
      {"320 x 240 (VGA)", TPictureSize::Of(320, 240)},
      {"720 x 406", TPictureSize::Of(720, 406)},
      {"720p at most", TPictureSize::LinesAtMost(720)},
      {"2160p at most", TPictureSize::LinesAtMost(2160)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(PictureSizeFromCaption(c.Caption), c.Size);
  }
  // These are refused, with the caption quoted in the message: lower-case "auto", a zero width, a
  // missing height or number, and a negative line count.
  for (const char* refused : {"auto", "big", "0 x 240", "320 x", "p at most", "-720p at most"}) {
    SCOPED_TRACE(refused);
    try {
      PictureSizeFromCaption(refused);
      ADD_FAILURE() << "taken";
    } catch (const EConversionRefused& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(refused) + "' is not a picture size");
    }
  }
  // Only the exact caption "Auto" keeps the source's size.
  EXPECT_TRUE(SizeCaptionKeepsSourceSize("Auto"));
  EXPECT_FALSE(SizeCaptionKeepsSourceSize("auto"));
  EXPECT_FALSE(SizeCaptionKeepsSourceSize("640 x 480"));
}

// The frame-rate box's captions: the NTSC family keeps its exact ratio, "Auto" and captions
// without a number name no rate.
TEST(ProfilesCaptions, FrameRateCaptions) {
  // "23.975" also maps to 24000/1001, a number without "fps" is still read, and "Auto" and "fast"
  // give an empty TRatio.
  const struct {
    const char* Caption;
    TRatio Rate;
  } cases[] = {{"Auto", {}},
               {"29.97 fps", {30000, 1001}},
               {"14.985 fps", {15000, 1001}},
               {"23.976 fps", {24000, 1001}},
               {"23.975 fps", {24000, 1001}},
               {"25.0 fps", {25, 1}},
               {"25 fps", {25, 1}},
               {"30 fps", {30, 1}},
               {"15", {15, 1}},
               {"11 fps", {11, 1}},
               {"fast", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(FrameRateFromCaption(c.Caption), c.Rate);
  }
}

// Rates written by hand: fractions, whole numbers and decimals.
TEST(ProfilesCaptions, FrameRateTexts) {
  // Fractions are reduced, 60000/2002 to 30000/1001. Decimals near an NTSC rate become n/1001, and
  // others become exact fractions (12.5 to 25/2). Surrounding blanks are allowed; signs,
  // exponents, units, a leading dot and zero parts are refused, and a refusal leaves the 7/3
  // sentinel unchanged.
  const struct {
    const char* Text;
    bool Read;
    TRatio Rate;
  } cases[] = {
      {"30000/1001", true, {30000, 1001}},
      {"60000/2002", true, {30000, 1001}},
      {"25", true, {25, 1}},
      {"29.97", true, {30000, 1001}},
      {"59.94", true, {60000, 1001}},
      {"23.98", true, {24000, 1001}},
      {"12.5", true, {25, 2}},
      {"25.000", true, {25, 1}},
      {" 50 ", true, {50, 1}},
      {"0", false, {}},
      {"0/1", false, {}},
      {"25/0", false, {}},
      {"-25", false, {}},
      {"+25", false, {}},
      {"1e3", false, {}},
      {"25fps", false, {}},
      {"", false, {}},
      {".5", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TRatio rate{7, 3};
    EXPECT_EQ(FrameRateFromText(c.Text, rate), c.Read);
    EXPECT_EQ(rate, c.Read ? c.Rate : (TRatio{7, 3}));
  }
}

TEST(ProfilesCaptions, QualitySteps) {
  const struct {
    const char* Caption;
    bool Step;
    TQualityStep Expected;
  } cases[] = {{"Quality: High", true, TQualityStep::High},
               {"Quality: Good", true, TQualityStep::Good},
               {"Quality: Small file", true, TQualityStep::SmallFile},
               {"quality: good", false, {}},
               {"2500 Kbps", false, {}}};
  // The prefix must match with its case; the step is checked only when the caption was accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    TQualityStep step = TQualityStep::High;
    EXPECT_EQ(QualityStepFromCaption(c.Caption, step), c.Step);
    if (c.Step) {
      EXPECT_EQ(step, c.Expected);
    }
  }
}

TEST(ProfilesCaptions, Channels) {
  EXPECT_EQ(ChannelsFromCaption("Stereo"), 2);
  EXPECT_EQ(ChannelsFromCaption("Mono"), 1);
  // Anything but the exact caption "Stereo", including an empty or lower-case caption, gives one
  // channel.
  EXPECT_EQ(ChannelsFromCaption(""), 1);
  EXPECT_EQ(ChannelsFromCaption("stereo"), 1);
}

}  // namespace
}  // namespace mf::test
