// A part of a file: encoded pictures start at the first picture of the part, copied ones at the
// key frame before it with every other stream; sound, subtitles beside the source, chapters,
// the progress's total and the result's check follow the part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TranscodeTestSupport.h"

namespace {

using mf::TPickUse;
using mftest::TPacketSpan;

constexpr double PictureSeconds = 0.04;

// One line at 1.0 s, before every part's start but that of the whole file, one at 5.5 s.
std::string SubtitlesBeside() {
  return mftest::MakeTextFile("cut-beside.srt",
                              "1\n00:00:01,000 --> 00:00:01,500\nEarly\n\n2\n00:00:05,500 --> 00:00:06,000\nLate\n");
}

class CutTest : public mftest::TranscodeTest {
 protected:
  void RecordTotals() {
    Engine.ProgressHandler = [this](mf::TCustomFFmpeg*, int, int, int64_t, float, float, int64_t, int64_t total) {
      Totals.push_back(total);
    };
  }
  std::vector<int64_t> Totals;
};

TEST_F(CutTest, APartStartsAtItsFirstPictureOrAtTheKeyFrameBeforeItWhenThePicturesAreCopied) {
  const std::string source = mftest::NumberedPicturesMkv();
  // The same streams in MPEG-TS: no index to find a key frame by, and a clock that starts at 1.4 s.
  const std::string transport =
      mftest::MakeMedia("numbered-pictures-10s.ts", "-i '" + source + "' -map 0:v -map 0:a -c copy");
  const std::string subtitles = SubtitlesBeside();
  // The source's first picture is 21 ms into the file; its key frames are 2 s apart from there.
  const double firstPicture = mftest::NumberField(mftest::Probe(source).StreamOf("video"), "start_time");
  ASSERT_NEAR(firstPicture, 0.021, 0.005);
  const double keyFrame2 = firstPicture + 2.0, keyFrame4 = firstPicture + 4.0;
  const struct {
    const char* Name;
    const std::string& Source;
    double Start, End;  // seconds of the source; End 0: to its end
    TPickUse Pictures, Sound;
    double Cut;  // where the output starts in the source
    int FirstPicture;
    const char* Chapters;
    double FirstSubtitle;  // in the output
  } cases[] = {
      {"encoded, between key frames", source, 3.0, 7.0, TPickUse::Encode, TPickUse::Encode, 3.0, 75,
       "0.000000,2.000000,Two\n2.000000,4.000000,Three\n", 2.5},
      {"pictures copied: from the key frame before", source, 3.0, 7.0, TPickUse::Copy, TPickUse::Encode, keyFrame2, 50,
       "0.000000,0.479000,One\n0.479000,2.979000,Two\n2.979000,4.979000,Three\n", 5.5 - keyFrame2},
      {"pictures and sound copied", source, 3.0, 7.0, TPickUse::Copy, TPickUse::Copy, keyFrame2, 50,
       "0.000000,0.479000,One\n0.479000,2.979000,Two\n2.979000,4.979000,Three\n", 5.5 - keyFrame2},
      {"pictures copied from a key frame", source, keyFrame4, 0, TPickUse::Copy, TPickUse::Encode, keyFrame4, 100,
       "0.000000,0.979000,Two\n0.979000,5.979000,Three\n", 5.5 - keyFrame4},
      {"encoded from MPEG-TS", transport, 3.0, 7.0, TPickUse::Encode, TPickUse::Encode, 3.0, 75, "", 2.5},
      {"pictures copied from MPEG-TS", transport, 3.0, 7.0, TPickUse::Copy, TPickUse::Encode, keyFrame2, 50, "",
       5.5 - keyFrame2},
      {"pictures copied from the start, with an end", source, 0, 5.0, TPickUse::Copy, TPickUse::Encode, 0, 0,
       "0.000000,2.500000,One\n2.500000,5.000000,Two\n", 1.0},
      {"from the start, with an end", source, 0, 5.0, TPickUse::Encode, TPickUse::Encode, 0, 0,
       "0.000000,2.500000,One\n2.500000,5.000000,Two\n", 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    Totals.clear();
    const int64_t startUs = std::llround(c.Start * 1e6);
    Engine.SetStartTimeUs(startUs);
    OpenInput(c.Source);
    OpenInput(subtitles);
    if (c.End > 0) Engine.SetRecordingTimeMs(std::llround((c.End - c.Start) * 1000));
    // Sound encoded without an encoder's delay, which the muxer would move every stream by.
    SetOptions({{"vcodec", "mpeg4"}, {"qscale", "3"}, {"acodec", "flac"}});
    Engine.StreamPicks = {{0, 0, c.Pictures, {}, {}}, {0, 1, c.Sound, {}, {}}, {1, 0, TPickUse::Encode, "subrip", {}}};
    Engine.KeepSourceChapters = true;
    const std::string output = mftest::OutputPath("part.mkv");
    CreateOutput(output);
    RecordTotals();
    ASSERT_EQ(RunTranscode(), "");

    const double end = c.End > 0 ? c.End : 10.021;
    EXPECT_EQ(Engine.Summary.VideoCopied, c.Pictures == TPickUse::Copy);
    EXPECT_EQ(Engine.Summary.AudioCopied, c.Sound == TPickUse::Copy);
    EXPECT_EQ(Engine.Summary.AskedStartUs, startUs);
    EXPECT_NEAR(static_cast<double>(Engine.Summary.CutStartUs), c.Cut * 1e6, 1000);
    ASSERT_FALSE(Totals.empty());
    for (int64_t total : Totals) EXPECT_NEAR(static_cast<double>(total), (end - c.Cut) * 1000, 1) << "progress total";
    EXPECT_EQ(Engine.WarningMessage, "");

    EXPECT_EQ(mftest::FirstPictureNumber(output), c.FirstPicture);
    const TPacketSpan pictures = mftest::PacketSpan(output, "video");
    const TPacketSpan sound = mftest::PacketSpan(output, "audio");
    const TPacketSpan lines = mftest::PacketSpan(output, "subtitle");
    EXPECT_TRUE(pictures.FirstIsKey);
    // Copied pictures keep their times; encoded ones are on the encoder's clock of whole
    // pictures from the cut. Copied ones end with the last picture decoded before the end,
    // which the codec may show up to four pictures later (three B-frames between).
    const bool copied = c.Pictures == TPickUse::Copy;
    EXPECT_NEAR(pictures.First, copied ? firstPicture + c.FirstPicture * PictureSeconds - c.Cut : 0.0,
                copied ? 0.002 : PictureSeconds);
    EXPECT_NEAR(pictures.End, end - c.Cut, (copied ? 4 : 1) * PictureSeconds);
    // Encoded sound starts and ends on the part's sample, copied sound with the first packet from
    // there on and the last before the end; without an end, the source's sound ends within a
    // packet of its pictures.
    const double packet = c.Sound == TPickUse::Copy || c.End == 0 ? 0.022 : 0.001;
    EXPECT_NEAR(sound.First, 0.0, c.Sound == TPickUse::Copy ? 0.022 : 0.001);
    EXPECT_NEAR(sound.End, end - c.Cut, packet);
    EXPECT_EQ(lines.Count, 1);
    EXPECT_NEAR(lines.First, c.FirstSubtitle, 0.002);
    EXPECT_EQ(mftest::ChapterList(output), c.Chapters);
  }
}

// Decoded sound keeps the samples of the part and no other: a ramp whose every sample is its
// number shows where the output starts and how long it is.
TEST_F(CutTest, SoundIsCutToTheSample) {
  const std::string ramp =
      mftest::MakeMedia("cut-ramp-8k.wav", "-f lavfi -i 'aevalsrc=n/32768:s=8000:d=3' -c:a pcm_s16le");
  Engine.SetStartTimeUs(1234500);  // sample 9876
  OpenInput(ramp);
  Engine.SetRecordingTimeMs(500);  // 4000 samples
  const std::string output = mftest::OutputPath("ramp.wav");
  CreateOutput(output);
  ASSERT_EQ(RunTranscode(), "");
  const std::vector<int16_t> samples = mftest::WavSamples(output);
  ASSERT_EQ(samples.size(), 4000u);
  EXPECT_EQ(samples.front(), 9876);
  EXPECT_EQ(samples.back(), 9876 + 3999);
}

}  // namespace
