// The damaged files of tests/fixtures/damaged, each with the profile it once crashed, hung or
// misled with, through the real command line: every one ends in words, within a bounded time
// and memory, leaves no part file, and an output said to be done holds what it claims.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

// Tens of megabytes in a plain build, not the gigabytes a buffer sized from a 1 Hz rate once
// took; the address sanitizer's shadow and quarantine add several hundred.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MemoryBoundMiB = 1000;
#else
constexpr long MemoryBoundMiB = 200;
#endif

struct TRunOutcome {
  bool Ended = false;      // exited by itself within the limit (not killed, not crashed)
  int Status = -1;         // its exit status when it did
  std::string Lines;       // standard output
  long PeakMemoryMiB = 0;  // the child's largest resident size
};

// Runs the command line with these arguments (no shell between), standard output kept; a
// run that outlasts limitSeconds is killed.
TRunOutcome RunCli(const std::vector<std::string>& arguments, const std::string& outputFile, int limitSeconds) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(Cli.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (!freopen(outputFile.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(Cli.c_str(), argv.data());
    _exit(127);
  }
  TRunOutcome outcome;
  int status = 0;
  rusage usage{};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  outcome.Ended = WIFEXITED(status);
  outcome.Status = outcome.Ended ? WEXITSTATUS(status) : -1;
  outcome.PeakMemoryMiB = usage.ru_maxrss / 1024;
  std::ifstream file(outputFile);
  std::ostringstream text;
  text << file.rdbuf();
  outcome.Lines = text.str();
  return outcome;
}

// The result line of input: "Done…" or "Fail: …", its input and, when done, its output.
struct TResultLine {
  std::string Result, Output;
};

TResultLine ResultOf(const std::string& lines, const std::string& input) {
  std::istringstream stream(lines);
  for (std::string line; std::getline(stream, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() >= 2 && fields[1].find(fs::path(input).filename().string()) != std::string::npos)
      return {fields[0], fields.size() >= 3 ? fields[2] : ""};
  }
  return {};
}

std::vector<std::string> LeftBehind(const std::string& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".part" || name.find("passes") != std::string::npos) left.push_back(name);
  }
  return left;
}

class DamagedFixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/damaged-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder + "/out");
  }
  // A private copy: the files in the source tree are read-only on some checkouts, and a run
  // must be shown not to touch its input.
  std::string Fixture(const std::string& name) const {
    const std::string copy = Folder + "/" + name;
    fs::copy_file(std::string(MF_DAMAGED_DIR) + "/" + name, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
    return copy;
  }
  TRunOutcome Convert(const std::vector<std::string>& inputs, const std::string& profile,
                      const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> arguments{"--profile", profile, "-o", Folder + "/out", "--overwrite"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    return RunCli(arguments, Folder + "/stdout", 240);
  }
  std::string Folder;
};

// Every fixture with its profile: a worded result, no part or pass folder left, and a "Done"
// output that really holds sound or pictures.
TEST_F(DamagedFixtureTest, EachEndsInWordsWithNothingLeftBehind) {
  const struct {
    const char* File;
    const char* Profile;
    int Runs;  // the crash this once showed came in 2 of 3 runs
    bool Converts;
  } cases[] = {
      {"mpeg2-mixed-damage.ts", "MP4 - Fit to a File Size (*.mp4)", 3, true},
      {"vp8-flipped-bits.webm", "MKV - AV1 + Opus (*.mkv)", 1, true},
      {"vp8-bad-tag-value.webm", "MKV - AV1 + Opus (*.mkv)", 1, false},
      {"vp9-bad-tag-value.mkv", "WAV - Waveform Audio (*.wav)", 1, false},
      {"wav-rate-1hz.wav", "MP3 - Mpeg Layer3 Audio (*.mp3)", 1, true},
  };
  for (const auto& c : cases) {
    for (int run = 0; run < c.Runs; ++run) {
      SCOPED_TRACE(std::string(c.File) + " run " + std::to_string(run + 1));
      const std::string input = Fixture(c.File);
      const std::vector<char> before = [&] {
        std::ifstream in(input, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
      }();
      const TRunOutcome outcome = Convert({input}, c.Profile);
      ASSERT_TRUE(outcome.Ended) << "killed, crashed or still running: " << outcome.Lines;
      const TResultLine line = ResultOf(outcome.Lines, input);
      const bool done = line.Result.rfind("Done", 0) == 0;
      const bool failed = line.Result.rfind("Fail: ", 0) == 0 && line.Result.size() > 12;
      EXPECT_TRUE(done || failed) << outcome.Lines;
      EXPECT_TRUE(done || !c.Converts) << "a file that can be converted whole: " << outcome.Lines;
      EXPECT_EQ(outcome.Status, done ? 0 : 1) << outcome.Lines;
      EXPECT_EQ(LeftBehind(Folder + "/out"), std::vector<std::string>{});
      std::ifstream in(input, std::ios::binary);
      EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(in), {}), before) << "the input was changed";
      if (done) {
        const mftest::TProbe probe = mftest::Probe(line.Output);
        ASSERT_TRUE(probe.Ok) << line.Output;
        EXPECT_GT(probe.Duration(), 0.0) << line.Result;
        EXPECT_GT(probe.CountOf("audio") + probe.CountOf("video"), 0);
        const bool sound = probe.CountOf("audio") > 0;
        EXPECT_TRUE(!sound || mftest::CountFrames(line.Output, "audio") > 0) << "sound without samples is no result";
      }
      for (const auto& entry : fs::directory_iterator(Folder + "/out")) fs::remove(entry.path());
    }
  }
}

// Good pictures beside sound whose header is damaged (the Vorbis set-up): the pictures are
// converted and the sound is left out with the library's words; a profile of sound alone has
// nothing left to convert and says why.
TEST_F(DamagedFixtureTest, SoundThatCannotBeDecodedIsLeftOutOfThePictures) {
  const std::string input = Fixture("vp8-flipped-bits.webm");
  const std::string note = "the sound track 1 cannot be decoded and was left out (the library says: ";
  const struct {
    const char* Profile;
    const char* Result;  // how the result line starts
  } cases[] = {
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "Done (warning: "},
      {"MKV - AV1 + Opus (*.mkv)", "Done (warning: "},
      {"MP3 - Mpeg Layer3 Audio (*.mp3)", "Fail: Nothing in the file can be converted; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Profile);
    const TRunOutcome outcome = Convert({input}, c.Profile);
    ASSERT_TRUE(outcome.Ended) << outcome.Lines;
    const TResultLine line = ResultOf(outcome.Lines, input);
    EXPECT_EQ(line.Result.rfind(c.Result, 0), 0u) << line.Result;
    EXPECT_NE(line.Result.find(note), std::string::npos) << line.Result;
    EXPECT_EQ(LeftBehind(Folder + "/out"), std::vector<std::string>{});
    if (line.Result.rfind("Done", 0) == 0) {
      const mftest::TProbe probe = mftest::Probe(line.Output);
      ASSERT_TRUE(probe.Ok) << line.Output;
      EXPECT_EQ(probe.CountOf("audio"), 0);
      ASSERT_EQ(probe.CountOf("video"), 1);
      EXPECT_GE(mftest::CountFrames(line.Output, "video"), 20) << "1.5 s of pictures at 15 a second";
      EXPECT_NEAR(probe.Duration(), 1.5, 0.2);
    } else {
      EXPECT_TRUE(fs::is_empty(Folder + "/out"));
    }
    for (const auto& entry : fs::directory_iterator(Folder + "/out")) fs::remove(entry.path());
  }
}

// A valid source at a rate no encoder takes is converted in full (2,000 s of sound) or
// refused in words; it is never a failure to read back what was written.
TEST_F(DamagedFixtureTest, OneHertzSoundConvertsWholeOrIsRefused) {
  const std::string input = Fixture("wav-rate-1hz.wav");
  const TRunOutcome outcome = Convert({input}, "MP3 - Mpeg Layer3 Audio (*.mp3)");
  ASSERT_TRUE(outcome.Ended) << outcome.Lines;
  EXPECT_LT(outcome.PeakMemoryMiB, MemoryBoundMiB);
  const TResultLine line = ResultOf(outcome.Lines, input);
  EXPECT_EQ(line.Result.find("read back"), std::string::npos) << line.Result;
  if (line.Result.rfind("Done", 0) == 0) {
    EXPECT_NEAR(mftest::Probe(line.Output).Duration(), 2000.0, 5.0);
  }
}

// A file whose encoder once hung, beside a sound one in a batch of two at a time: the sound
// one converts, and the run ends.
TEST_F(DamagedFixtureTest, AStuckFileDoesNotHoldTheBatch) {
  const std::string damaged = Fixture("vp8-flipped-bits.webm");
  const std::string sound = mftest::MakeMedia(
      "damaged-batch-sound.webm",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=1.5 -f lavfi -i sine=duration=1.5 -c:v libvpx -c:a libopus "
      "-shortest");
  const TRunOutcome outcome = Convert({damaged, sound}, "MKV - AV1 + Opus (*.mkv)", {"--jobs", "2"});
  ASSERT_TRUE(outcome.Ended) << outcome.Lines;
  const TResultLine line = ResultOf(outcome.Lines, sound);
  ASSERT_EQ(line.Result.rfind("Done", 0), 0u) << outcome.Lines;
  EXPECT_NEAR(mftest::Probe(line.Output).Duration(), 1.5, 0.2);
  EXPECT_FALSE(ResultOf(outcome.Lines, damaged).Result.empty()) << outcome.Lines;
}

}  // namespace
