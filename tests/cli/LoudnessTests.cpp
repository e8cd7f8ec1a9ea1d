// Loudness evened out and written as tags through the command line. Every output is measured
// again with libebur128 itself, on sound the ffmpeg tool decodes, so nothing of the program's
// own reading or measuring takes part in the check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MediaFixtures.h"

extern "C" {
#include <ebur128.h>
}

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

struct TMeasured {
  double Lufs = 0;
  double TruePeakDbtp = 0;
};

// The file's first sound stream decoded to 32-bit floats at its own rate and channels, through
// the meter.
TMeasured MeasureWithLibrary(const std::string& file) {
  const mftest::TProbe probe = mftest::Probe(file);
  const auto& sound = probe.StreamOf("audio");
  const int channels = static_cast<int>(mftest::IntField(sound, "channels"));
  const int rate = static_cast<int>(mftest::IntField(sound, "sample_rate"));
  EXPECT_GT(channels, 0) << file;
  EXPECT_GT(rate, 0) << file;
  if (channels <= 0 || rate <= 0) return {};
  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
      ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
      [](ebur128_state* state) { ebur128_destroy(&state); });
  const std::string command = "ffmpeg -nostdin -v error -i '" + file + "' -map 0:a:0 -f f32le -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<float> samples(4096 * static_cast<size_t>(channels));
  for (size_t read; (read = fread(samples.data(), sizeof(float) * channels, 4096, pipe.get())) > 0;)
    ebur128_add_frames_float(meter.get(), samples.data(), read);
  TMeasured measured;
  ebur128_loudness_global(meter.get(), &measured.Lufs);
  double peak = 0;
  for (int c = 0; c < channels; ++c) {
    double channelPeak = 0;
    ebur128_true_peak(meter.get(), static_cast<unsigned>(c), &channelPeak);
    peak = std::max(peak, channelPeak);
  }
  measured.TruePeakDbtp = 20 * std::log10(peak);
  return measured;
}

// A tag of the file or of its first sound stream (Ogg keeps them there), or "(none)".
std::string Tag(const std::string& file, const std::string& key) {
  std::string text;
  mftest::Run("ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 '" + file + "'", &text);
  const std::regex line("(^|\\n)TAG:" + key + "=([^\\n]*)", std::regex::icase);
  std::smatch found;
  return std::regex_search(text, found, line) ? found[2].str() : "(none)";
}

// "−17.2" (a true minus sign) in a result line as a number.
double ReportedLufs(const std::string& line, const std::string& before) {
  std::smatch found;
  if (!std::regex_search(line, found, std::regex(before + " (\u2212?)([0-9.]+) LUFS"))) return NAN;
  return (found[1].length() > 0 ? -1 : 1) * std::stod(found[2].str());
}

class CliLoudness : public testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/cli-loudness-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }

  // The result line, and the output planned for source.
  std::string Convert(const std::string& profile, const std::string& source, const std::string& extension,
                      const std::string& options) {
    std::string line;
    const int status = mftest::Run(Cli + " --overwrite " + options + " --profile '" + profile + "' -o '" + Folder +
                                       "' '" + source + "' 2>/dev/null",
                                   &line);
    Output = Folder + "/" + fs::path(source).stem().string() + extension;
    EXPECT_EQ(status, 0) << line;
    return line;
  }

  std::string Folder, Output;
};

constexpr const char* Mp3 = "MP3 - Mpeg Layer3 Audio (*.mp3)";
constexpr const char* Flac = "FLAC - Lossless Audio (*.flac)";
constexpr const char* Opus = "Opus Audio (*.opus)";

// 5.1 whose loudest peak is in its last channel; the meter's threads measure it apart from the
// first.
constexpr const char* Surround =
    "-f lavfi -i 'aevalsrc=0.02*sin(2*PI*1000*t)|0.02*sin(2*PI*700*t)|0.03*sin(2*PI*500*t)|0.1*sin(2*PI*60*t)|"
    "0.01*sin(2*PI*300*t)|0.3*sin(2*PI*3000*t+1):c=5.1:s=48000:d=4'";

// Quiet and loud sines, speech-like noise (pink noise in syllable-long bursts) and a quiet tone
// with full-scale clicks, whose peaks leave no room to reach the target.
struct TLoudnessCase {
  const char* Name;
  const char* Source;
  const char* Profile;
  const char* Extension;
  double TargetLufs;
  bool PeakLimited;
  const char* Options = "";
};

TEST_F(CliLoudness, EachOutputMeasuresAtTheTargetOrAtThePeakCeilingWithTheReason) {
  const TLoudnessCase cases[] = {
      {"quiet-sine", "-f lavfi -i 'aevalsrc=0.0316*sin(2*PI*1000*t):s=48000:d=8' -ac 2", Mp3, ".mp3", -16, false},
      {"loud-sine", "-f lavfi -i 'aevalsrc=0.89*sin(2*PI*440*t):s=44100:d=8' -ac 2", Flac, ".flac", -23, false},
      {"speech-noise",
       "-f lavfi -i anoisesrc=color=pink:amplitude=0.05:r=48000:d=10 -af "
       "volume='0.3+0.7*abs(sin(2*PI*2*t))':eval=frame -ac 1",
       Opus, ".opus", -23, false},
      {"clicks", "-f lavfi -i aevalsrc='0.01*sin(2*PI*440*t)+0.95*lt(mod(t\\,1)\\,0.002)':s=44100:d=8 -ac 2", Flac,
       ".flac", -16, true},
      // Mixed down as they are converted: the mix is what the gain must bring to the target.
      {"surround-to-stereo", Surround, Mp3, ".mp3", -16, false},
      {"stereo-to-mono", "-f lavfi -i 'aevalsrc=0.1*sin(2*PI*1000*t)|0.1*sin(2*PI*1000*t):s=48000:d=8'", Mp3, ".mp3",
       -16, false, "--channels 1"},
  };
  for (const TLoudnessCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = mftest::MakeMedia(std::string("loudness-") + c.Name + ".wav", c.Source);
    const std::string line = Convert(c.Profile, source, c.Extension,
                                     "--loudness " + std::to_string(static_cast<int>(c.TargetLufs)) + " " + c.Options);
    const TMeasured output = MeasureWithLibrary(Output);
    if (c.PeakLimited) {
      EXPECT_NE(line.find("the peak allowed no more"), std::string::npos) << line;
      EXPECT_NEAR(output.Lufs, ReportedLufs(line, "reached"), 0.5) << line;
      EXPECT_LT(output.Lufs, c.TargetLufs - 1);
      EXPECT_LE(output.TruePeakDbtp, -1.0 + 0.1);
    } else {
      EXPECT_NEAR(output.Lufs, c.TargetLufs, 0.5) << line;
      EXPECT_NEAR(ReportedLufs(line, "evened out to"), c.TargetLufs, 0.05) << line;
      // Lossy encoders may overshoot a sample peak a little; never by more.
      EXPECT_LE(output.TruePeakDbtp, -0.5) << line;
    }
  }
}

// --json results carry the figures, read by a real JSON parser: those of the sound as the
// conversion mixes it, so that with the gain they are the lossless output's as the library
// measures it (the 5.1 source is mixed to stereo).
constexpr const char* PrintLoudness = R"(import json, sys
for line in sys.stdin:
  o = json.loads(line)
  if o["type"] == "result":
    l = o["loudness"]
    print(l["integrated_lufs"], l["true_peak_dbtp"], l["gain_db"], l["evened"], l["peak_limited"]))";

TEST_F(CliLoudness, JsonResultsCarryTheFigures) {
  const struct {
    const char* Name;
    const char* Source;
  } cases[] = {
      {"stereo", "-f lavfi -i 'aevalsrc=0.0316*sin(2*PI*1000*t):s=48000:d=4' -ac 2"},
      {"surround", Surround},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = mftest::MakeMedia(std::string("loudness-json-") + c.Name + ".wav", c.Source);
    std::string text;
    ASSERT_EQ(mftest::Run(Cli + " --json --overwrite --loudness -16 --profile '" + std::string(Flac) + "' -o '" +
                              Folder + "' '" + source + "' 2>/dev/null | python3 -c '" + PrintLoudness + "'",
                          &text),
              0)
        << text;
    const TMeasured output = MeasureWithLibrary(Folder + "/" + fs::path(source).stem().string() + ".flac");
    std::istringstream figures(text);
    double lufs = 0, truePeak = 0, gain = 0;
    std::string evened, limited;
    figures >> lufs >> truePeak >> gain >> evened >> limited;
    EXPECT_NEAR(lufs + gain, -16, 0.05) << text;
    EXPECT_NEAR(output.Lufs, -16, 0.1) << text;
    EXPECT_NEAR(truePeak + gain, output.TruePeakDbtp, 0.1) << text;
    EXPECT_EQ(evened, "True");
    EXPECT_EQ(limited, "False");
  }
}

// A part of a file is measured over the part: a file quiet for its first half and loud for the
// second, cut to its second half, comes out at the target.
TEST_F(CliLoudness, APartIsMeasuredOverThePart) {
  const std::string source = mftest::MakeMedia(
      "loudness-half.wav", "-f lavfi -i aevalsrc='if(lt(t\\,5)\\,0.001\\,0.2)*sin(2*PI*1000*t)':s=48000:d=10 -ac 2");
  Convert(Flac, source, ".flac", "--loudness -23 --start 5");
  EXPECT_NEAR(MeasureWithLibrary(Output).Lufs, -23, 0.5);
}

struct TTagCase {
  const char* Profile;
  const char* Extension;
  bool Opus;
};

// Tags leave the samples as they are: a FLAC source copied or encoded into FLAC decodes to the
// same samples; the gain is the source's distance from ReplayGain's -18 LUFS (Opus: from -23
// LUFS in 1/256 dB, and no ReplayGain tags).
TEST_F(CliLoudness, ReplayGainTagsAreWrittenAndTheSamplesStay) {
  const std::string source =
      mftest::MakeMedia("loudness-tags.flac",
                        "-f lavfi -i 'aevalsrc=0.1*sin(2*PI*1000*t)|0.05*sin(2*PI*500*t):s=44100:d=6' -sample_fmt s16");
  const double sourceLufs = MeasureWithLibrary(source).Lufs;
  const TTagCase cases[] = {{Flac, ".flac", false}, {Mp3, ".mp3", false}, {Opus, ".opus", true}};
  for (const TTagCase& c : cases) {
    SCOPED_TRACE(c.Profile);
    const std::string line = Convert(c.Profile, source, c.Extension, "--replaygain");
    EXPECT_NE(line.find("tagged"), std::string::npos) << line;
    if (c.Opus) {
      const std::string gain = Tag(Output, "R128_TRACK_GAIN");
      ASSERT_NE(gain, "(none)");
      EXPECT_NEAR(std::stod(gain), (-23 - sourceLufs) * 256, 0.1 * 256);
      EXPECT_EQ(Tag(Output, "REPLAYGAIN_TRACK_GAIN"), "(none)");
      continue;
    }
    const std::string gain = Tag(Output, "REPLAYGAIN_TRACK_GAIN");
    ASSERT_NE(gain, "(none)");
    EXPECT_NE(gain.find(" dB"), std::string::npos) << gain;
    EXPECT_NEAR(std::stod(gain), -18 - sourceLufs, 0.1);
    EXPECT_NEAR(std::stod(Tag(Output, "REPLAYGAIN_TRACK_PEAK")), 0.1, 0.005);
  }
  // The last FLAC output against its source, decoded.
  Convert(Flac, source, ".flac", "--replaygain");
  std::string sourceSum, outputSum;
  mftest::Run("ffmpeg -nostdin -v error -i '" + source + "' -map 0:a -f md5 -", &sourceSum);
  mftest::Run("ffmpeg -nostdin -v error -i '" + Output + "' -map 0:a -f md5 -", &outputSum);
  EXPECT_FALSE(sourceSum.empty());
  EXPECT_EQ(sourceSum, outputSum);
}

// The volume and a loudness target never act together, and a target out of range is refused
// before anything is converted.
TEST_F(CliLoudness, RefusedArguments) {
  const std::string source = mftest::MakeMedia("loudness-refused.wav", "-f lavfi -i sine=d=1");
  const char* cases[] = {"--loudness -16 --volume 7", "--loudness -3", "--loudness loud", "--loudness"};
  for (const char* options : cases) {
    SCOPED_TRACE(options);
    std::string text;
    EXPECT_EQ(mftest::Run(Cli + " --profile '" + std::string(Mp3) + "' -o '" + Folder + "' '" + source + "' " +
                              options + " 2>&1",
                          &text),
              2)
        << text;
    EXPECT_NE(text.find("--loudness"), std::string::npos) << text;
  }
  EXPECT_TRUE(fs::is_empty(Folder));
}

}  // namespace
