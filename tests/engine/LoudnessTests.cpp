// Evening out loudness where it cannot go on: a stop during the measuring read, a missing meter,
// a part with no sound to measure. Each ends in its words with nothing written and nothing left
// open; the meter's peak threads are joined on the way (a hang or a leak here is theirs).
#include <filesystem>
#include <string>

#include "EngineTestSupport.h"
#include "MediaFixtures.h"
#include "binding/Ebur128Hlpr.h"

namespace fs = std::filesystem;

namespace {

class LoudnessEngineTest : public mftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Folder = fs::path(mftest::DataDir()) /
             ("loudness-engine-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }

  // source into an output of the folder at a target of -16 LUFS: the failure's text, or empty.
  std::string Convert(const std::string& source, const std::string& outputName, const char* audioCodec,
                      int64_t startUs = 0) {
    Engine.ResetOptions();
    if (startUs > 0) Engine.SetStartTimeUs(startUs);
    if (!Engine.OpenInputFile(source)) return "input: " + Engine.ErrorMessage;
    Engine.SetOption("acodec", audioCodec);
    Engine.SetOption("vn", "1");
    Engine.SetLoudnessTarget(-16);
    if (!Engine.OpenOutputFile((Folder / outputName).string())) return "output: " + Engine.ErrorMessage;
    return mftest::RunTranscode(Engine);
  }

  void ExpectNothingWrittenOrOpen() {
    EXPECT_TRUE(fs::is_empty(Folder));
    EXPECT_FALSE(Engine.FinishedNormally);
    EXPECT_TRUE(Engine.OpenDecoders.empty());
    EXPECT_TRUE(Engine.OpenEncoders.empty());
    EXPECT_TRUE(Engine.InputStreams.empty());
  }

  fs::path Folder;
};

std::string Tone() {
  return mftest::MakeMedia("loudness-engine-tone.wav",
                           "-f lavfi -i 'aevalsrc=0.1*sin(2*PI*440*t)|0.1*sin(2*PI*660*t):s=44100:d=20'");
}

TEST_F(LoudnessEngineTest, AStopWhileMeasuringKeepsNothing) {
  Engine.ReportInterval = 0;
  int reports = 0;
  Engine.ProgressHandler = [&reports](mf::TCustomFFmpeg* sender, int, int, int64_t, float, float, int64_t, int64_t) {
    if (++reports == 3) sender->Stop();
  };
  EXPECT_EQ(Convert(Tone(), "stopped.mp3", "libmp3lame"), "");
  Engine.ProgressHandler = nullptr;
  EXPECT_EQ(Engine.StopOutcome, "stopped while measuring the loudness, nothing was kept");
  EXPECT_GE(reports, 3);
  ExpectNothingWrittenOrOpen();
}

TEST_F(LoudnessEngineTest, WithoutTheMeterATargetIsRefusedInWordsAndTheRestConverts) {
  mf::UnloadLibEbur128();
  EXPECT_EQ(Convert(Tone(), "refused.mp3", "libmp3lame"),
            "The loudness cannot be measured: the loudness meter (libebur128.so.1) is not installed");
  ExpectNothingWrittenOrOpen();
  Engine.ResetOptions();
  ASSERT_TRUE(Engine.OpenInputFile(Tone())) << Engine.ErrorMessage;
  Engine.SetOption("acodec", "libmp3lame");
  ASSERT_TRUE(Engine.OpenOutputFile((Folder / "plain.mp3").string())) << Engine.ErrorMessage;
  EXPECT_EQ(mftest::RunTranscode(Engine), "");
  EXPECT_TRUE(fs::exists(Folder / "plain.mp3"));
  std::string error;
  EXPECT_TRUE(mf::LoadLibEbur128(error, true, MF_LIB_DIR)) << error;
}

// Pictures for 4 s and sound for the first second only: a part from 2 s has nothing to measure.
TEST_F(LoudnessEngineTest, APartWithoutSoundIsRefusedInWords) {
  const std::string source =
      mftest::MakeMedia("loudness-engine-short-sound.mkv",
                        "-f lavfi -i color=c=gray:size=64x48:rate=25:duration=4 -f lavfi -i sine=d=1 -c:v mpeg4 "
                        "-c:a flac");
  EXPECT_EQ(Convert(source, "part.flac", "flac", 2'000'000),
            "No sound could be decoded in the part to measure its loudness");
  ExpectNothingWrittenOrOpen();
}

// A mono WAV that says it holds one sample a second, mixed to stereo: the meter takes no such
// rate, and the words name the source's sound, not the conversion's mix.
TEST_F(LoudnessEngineTest, SoundTheMeterCannotTakeIsNamedAsTheSourceHasIt) {
  const std::string source =
      mftest::MakeMedia("loudness-engine-1hz.wav", "-f lavfi -i sine=r=8000:d=2 -af asetrate=1 -ac 1");
  Engine.ResetOptions();
  ASSERT_TRUE(Engine.OpenInputFile(source)) << Engine.ErrorMessage;
  Engine.SetOption("acodec", "libmp3lame");
  Engine.SetOption("ar", "44100");
  Engine.SetOption("ac", "2");
  Engine.SetLoudnessTarget(-16);
  ASSERT_TRUE(Engine.OpenOutputFile((Folder / "1hz.mp3").string())) << Engine.ErrorMessage;
  EXPECT_EQ(mftest::RunTranscode(Engine), "The loudness of sound at 1 Hz in 1 channel cannot be measured");
  ExpectNothingWrittenOrOpen();
}

}  // namespace
