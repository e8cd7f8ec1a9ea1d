#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "BuildInfo.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

struct TResult {
  int Status;
  std::string Output;
};

TResult RunCli(const std::string& arguments) {
  std::string output;
  const int status = mftest::Run(Cli + " " + arguments + " 2>&1", &output);
  return {status, output};
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The program run with exactly these arguments (no shell in between), its standard output
// kept; a run that outlasts limitSeconds is killed and reported with status -1.
TResult RunCliArgs(const std::vector<std::string>& arguments, int limitSeconds = 60) {
  const std::string outputFile = mftest::DataDir() + "/cli-stdout-" + std::to_string(getpid());
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(Cli.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (!freopen(outputFile.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(Cli.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return {-1, Contents(outputFile)};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(outputFile)};
}

// The hidden files a run writes into before it publishes.
std::vector<std::string> PartFiles(const std::string& folder) {
  std::vector<std::string> parts;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".part") parts.push_back(entry.path().string());
  return parts;
}

// The program started with these arguments, its standard output going to the descriptor
// output (a pipe's end or a file), standard error to nothing; its process id.
pid_t StartCli(const std::vector<std::string>& arguments, int output) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(Cli.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (dup2(output, STDOUT_FILENO) < 0 || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(Cli.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

// Waits until ready() holds, looking every 50 ms, for at most limitSeconds; whether it held.
bool WaitUntil(const std::function<bool()>& ready, int limitSeconds = 60) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The lines of text, without their line breaks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string LongClip() {
  return mftest::MakeMedia("cli-long.mp4",
                           "-f lavfi -i testsrc=size=640x480:rate=25:duration=60 -f lavfi -i sine=duration=60 "
                           "-c:v mpeg4 -q:v 8 -c:a aac -shortest");
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/cli-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  static std::string Clip() {
    return mftest::MakeMedia("cli-clip.mp4",
                             "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 "
                             "-c:v mpeg4 -c:a aac -shortest");
  }
  std::string Folder;
};

TEST_F(CliTest, ArgumentsAndExitCodes) {
  const struct {
    const char* Name;
    std::string Arguments;
    int Status;
    const char* Says;
  } cases[] = {
      {"help", "--help", 0, "Usage: marrowfin-cli"},
      {"version", "--version", 0, "marrowfin-cli " MF_VERSION " ("},
      {"list", "--list-profiles", 0, "\nmp3\tMP3 - Mpeg Layer3 Audio (*.mp3)\tMP3\n"},
      {"unknown option", "--frobnicate", 2, "unknown option --frobnicate"},
      {"no profile", "-o " + Folder + " x.mp4", 2, "no --profile given"},
      {"unknown profile", "--profile hvec -o " + Folder + " x.mp4", 2, "unknown profile \"hvec\"; nearest: \"hevc\""},
      {"ambiguous profile", "-p ipod-touch- -o " + Folder + " x.mp4", 2,
       "profile \"ipod-touch-\" could be any of \"ipod-touch-extra\", \"ipod-touch-wide\""},
      {"caption not offered", "--profile \"iPhone (*.mp4)\" --size \"999 x 1\" -o " + Folder + " x.mp4", 2,
       "accepted: \"480 x 320\""},
      {"number not offered", "--profile \"iPhone (*.mp4)\" --audio-bitrate 100k -o " + Folder + " x.mp4", 2,
       "--audio-bitrate \"100k\" is not offered by \"iPhone (*.mp4)\"; accepted: \"32 Kbps\""},
      {"bad volume", "--profile \"iPhone (*.mp4)\" --volume 11 -o " + Folder + " x.mp4", 2, "--volume takes 0 to 10"},
      {"bad jobs", "--profile \"iPhone (*.mp4)\" --jobs 0 -o " + Folder + " x.mp4", 2, "--jobs takes auto or a number"},
      {"missing folder", "--profile \"iPhone (*.mp4)\" -o /no/such/folder x.mp4", 2, "does not exist"},
      {"folder that is a file", "--profile \"iPhone (*.mp4)\" -o " + Clip() + " x.mp4", 2, "is not a folder"},
      {"no files", "--profile \"iPhone (*.mp4)\" -o " + Folder, 2, "no input files"},
      {"a profile's values", "--profile \"iPhone (*.mp4)\" --list-values size", 0, "480 x 320\n"},
      {"every profile's values", "--list-values --channels", 0, "Mono\n"},
      {"values of no option", "--list-values --colour", 2, "--list-values takes one of \"--aspect\""},
      {"values of an unknown profile", "--profile Nope --list-values --size", 2, "unknown profile \"Nope\""},
      {"values of a profile by its short name", "-p iphone --list-values size", 0, "480 x 320\n"},
      {"audio tracks of no language", "--profile \"iPhone (*.mp4)\" --audio-tracks english -o " + Folder + " x.mp4", 2,
       "--audio-tracks takes all, default or languages such as eng,fra: \"english\" is not a language code"},
      {"subtitle of no number", "--profile \"iPhone (*.mp4)\" --burn-subtitles 0 -o " + Folder + " x.mp4", 2,
       "--burn-subtitles takes a language or a track's number from 1 to 999, not \"0\""},
      {"info without files", "--info", 2, "--info needs the files to describe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResult result = RunCli(c.Arguments);
    EXPECT_EQ(result.Status, c.Status) << result.Output;
    EXPECT_NE(result.Output.find(c.Says), std::string::npos) << result.Output;
  }
}

TEST_F(CliTest, OneFileWithOverrides) {
  const TResult result =
      RunCli("--profile \"iPhone (*.mp4)\" --video-codec H264 --channels Mono -o " + Folder + " " + Clip());
  ASSERT_EQ(result.Status, 0) << result.Output;
  EXPECT_NE(result.Output.find("Done\t"), std::string::npos) << result.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/cli-clip.mp4");
  ASSERT_TRUE(probe.Ok) << result.Output;
  EXPECT_EQ(probe.StreamOf("video").at("codec_name"), "h264");
  EXPECT_EQ(mftest::IntField(probe.StreamOf("video"), "width"), 480);
  EXPECT_EQ(mftest::IntField(probe.StreamOf("audio"), "channels"), 1);
  EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
}

// The values in numbers, as a user types them, reach the output as the captions they mean:
// the same file, byte for byte.
TEST_F(CliTest, ValuesInNumbers) {
  const std::string profile = "--profile \"MP4 - MPEG4 Video (*.mp4)\" ";
  fs::create_directories(Folder + "/numbers");
  fs::create_directories(Folder + "/captions");
  const TResult numbers = RunCli(profile +
                                 "--size 352x288 --frame-rate 30000/1001 --video-bitrate 768k --audio-bitrate 96k "
                                 "--sample-rate 22050 --channels 1 -o " +
                                 Folder + "/numbers " + Clip());
  ASSERT_EQ(numbers.Status, 0) << numbers.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/numbers/cli-clip.mp4");
  ASSERT_TRUE(probe.Ok) << numbers.Output;
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(video.at("codec_name"), "mpeg4");
  EXPECT_EQ(mftest::IntField(video, "width"), 352);
  EXPECT_EQ(mftest::IntField(video, "height"), 288);
  EXPECT_EQ(video.at("r_frame_rate"), "30000/1001");
  const auto& audio = probe.StreamOf("audio");
  EXPECT_EQ(mftest::IntField(audio, "sample_rate"), 22050);
  EXPECT_EQ(mftest::IntField(audio, "channels"), 1);
  EXPECT_NEAR(probe.Duration(), 2.0, 0.1);

  const TResult captions = RunCli(profile +
                                  "--size \"352 x 288 (CIF)\" --frame-rate \"29.97 fps\" --video-bitrate \"768 Kbps\" "
                                  "--audio-bitrate \"96 Kbps\" --sample-rate \"22050 Hz\" --channels Mono -o " +
                                  Folder + "/captions " + Clip());
  ASSERT_EQ(captions.Status, 0) << captions.Output;
  EXPECT_TRUE(Contents(Folder + "/numbers/cli-clip.mp4") == Contents(Folder + "/captions/cli-clip.mp4"));
}

// The modern captions through the command line: the list shows them first, as the window
// does, and the size and bit-rate boxes take their captions (a prefix is enough).
TEST_F(CliTest, ModernProfilesAndTheirCaptions) {
  const TResult list = RunCli("--list-profiles");
  ASSERT_EQ(list.Status, 0);
  const size_t oldLast = list.Output.find("PS3 Video (*.mp4)\tMP4");
  const size_t first = list.Output.find("h264\tMP4 - H.264 + AAC, Plays Everywhere (*.mp4)\tMP4");
  const size_t last = list.Output.find("MP4 - Fit to a File Size (*.mp4)\tMP4");
  ASSERT_NE(oldLast, std::string::npos) << list.Output;
  ASSERT_EQ(first, 0u) << list.Output;
  ASSERT_NE(last, std::string::npos) << list.Output;
  EXPECT_LT(last, oldLast);
  for (const char* caption : {"WebM - VP9 + Opus (*.webm)\tWEBM", "MKV - AV1 + Opus (*.mkv)\tMKV",
                              "Opus Audio (*.opus)\tOPUS", "FLAC - Lossless Audio (*.flac)\tFLAC"})
    EXPECT_NE(list.Output.find(caption), std::string::npos) << caption;

  const TResult refused =
      RunCli("--profile \"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)\" --size \"240p\" -o " + Folder + " " + Clip());
  EXPECT_EQ(refused.Status, 2) << "240p is not offered: " << refused.Output;
  EXPECT_NE(refused.Output.find("accepted: \"Original\", \"2160p at most\""), std::string::npos) << refused.Output;

  // 320x240 under "480p at most" keeps its size: never scaled up.
  const TResult result = RunCli(
      "--profile \"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)\" --size 480p "
      "--video-bitrate \"Quality: Small file\" -o " +
      Folder + " " + Clip());
  ASSERT_EQ(result.Status, 0) << result.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/cli-clip.mp4");
  ASSERT_TRUE(probe.Ok) << result.Output;
  EXPECT_EQ(probe.StreamOf("video").at("codec_name"), "h264");
  EXPECT_EQ(probe.StreamOf("video").at("profile"), "High");
  EXPECT_EQ(mftest::IntField(probe.StreamOf("video"), "width"), 320);
  EXPECT_EQ(mftest::IntField(probe.StreamOf("audio"), "sample_rate"), 48000);
}

TEST_F(CliTest, SeveralFilesAtOnceWithABadOneAmongThem) {
  const std::string tone = mftest::MakeMedia("cli-tone.wav", "-f lavfi -i sine=duration=2 -ac 2");
  const std::string text = mftest::MakeTextFile("cli-notes.txt", "no media here\n");
  const TResult result = RunCli("--profile \"MP3 - Mpeg Layer3 Audio (*.mp3)\" --jobs 2 -o " + Folder + " " + Clip() +
                                " " + text + " " + tone);
  EXPECT_EQ(result.Status, 1) << result.Output;
  // The reason in words on the result line, the library's own beside it on standard error.
  EXPECT_NE(result.Output.find("Fail: not a media file\t" + text), std::string::npos) << result.Output;
  EXPECT_NE(result.Output.find("cli-notes.txt: details: " + text + ": Unknown format"), std::string::npos)
      << result.Output;
  for (const char* name : {"cli-clip.mp3", "cli-tone.mp3"}) {
    SCOPED_TRACE(name);
    const mftest::TProbe probe = mftest::Probe(Folder + "/" + name);
    ASSERT_TRUE(probe.Ok) << result.Output;
    EXPECT_EQ(probe.StreamOf("audio").at("codec_name"), "mp3");
    EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
  }
  EXPECT_FALSE(fs::exists(Folder + "/cli-notes.mp3"));
}

// A stop, by any of the signals a user or a session sends, finishes the file being written
// and keeps it under a name that says where it stops: never over the final name, which keeps
// an older file byte for byte even with --overwrite. Its line names the file kept; the file
// queued behind it was never started and left nothing.
TEST_F(CliTest, AStopKeepsWhatWasWrittenUnderAStoppedNameAndReplacesNothing) {
  const std::string older = "a good older output";
  const struct {
    const char* Name;
    int Signal;
    bool Overwrite;
    bool OlderFile;
  } cases[] = {
      {"Ctrl-C, overwriting an older file", SIGINT, true, true},
      {"SIGTERM, an older file kept beside", SIGTERM, false, true},
      {"SIGHUP of a closed terminal", SIGHUP, false, false},
  };
  const std::string longClip = LongClip();
  const std::string queued = Clip();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    const std::string olderName = Folder + "/cli-long.mp4";
    if (c.OlderFile) std::ofstream(olderName, std::ios::binary) << older;
    // Without --overwrite the older file leaves the name to it; the output is planned as -1.
    const std::string output = c.OlderFile && !c.Overwrite ? Folder + "/cli-long-1.mp4" : olderName;
    std::vector<std::string> arguments = {"--profile", "iPhone (*.mp4)", "--video-codec", "H264", "-o", Folder};
    if (c.Overwrite) arguments.push_back("--overwrite");
    arguments.push_back(longClip);
    arguments.push_back(queued);
    const std::string linesFile = mftest::DataDir() + "/cli-stop-lines";
    const int lines = open(linesFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(lines, 0);
    const pid_t child = StartCli(arguments, lines);
    close(lines);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(WaitUntil([&] {
      const std::vector<std::string> parts = PartFiles(Folder);
      return parts.size() == 1 && fs::file_size(parts[0]) >= 20000;
    })) << "nothing written";
    kill(child, c.Signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 1);

    if (c.OlderFile) {
      EXPECT_EQ(Contents(olderName), older);
    }
    if (output != olderName || !c.OlderFile) {
      EXPECT_FALSE(fs::exists(output)) << "a stopped file under the final name";
    }
    EXPECT_FALSE(fs::exists(Folder + "/cli-clip.mp4"));
    EXPECT_TRUE(PartFiles(Folder).empty());
    const std::vector<std::string> summary = Lines(Contents(linesFile));
    ASSERT_EQ(summary.size(), 2u) << Contents(linesFile);
    std::smatch said;
    ASSERT_TRUE(std::regex_match(summary[0], said,
                                 std::regex("^Abort: stopped at (0:00:[0-5][0-9]), kept as '(.*)'\t" + longClip + "$")))
        << summary[0];
    const std::string kept = said[2];
    std::string clock = said[1];
    std::replace(clock.begin(), clock.end(), ':', '-');
    EXPECT_EQ(kept, fs::path(output).replace_extension().string() + " (stopped at " + clock + ").mp4");
    EXPECT_EQ(summary[1], "Abort: not started\t" + queued);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) names.insert(entry.path().string());
    std::set<std::string> expected = {kept};
    if (c.OlderFile) expected.insert(olderName);
    EXPECT_EQ(names, expected);
    const mftest::TProbe probe = mftest::Probe(kept);
    ASSERT_TRUE(probe.Ok) << "the stopped file has its trailer";
    EXPECT_EQ(probe.CountOf("video"), 1);
    EXPECT_GT(probe.Duration(), 0.0);
    EXPECT_LT(probe.Duration(), 59.0);
  }
}

// Each file's line goes out as the file ends, into a pipe or a file alike: a reader sees it
// while the next file is converting, and a kill then loses none of the lines written.
TEST_F(CliTest, EachResultLineGoesOutAsItsFileEnds) {
  const std::string first = Clip();
  const std::string second = LongClip();
  for (const bool pipeOutput : {true, false}) {
    SCOPED_TRACE(pipeOutput ? "a pipe" : "a file");
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    const std::vector<std::string> arguments = {"--profile", "iPhone (*.mp4)", "--jobs", "1",
                                                "-o",        Folder,           first,    second};
    const std::string linesFile = mftest::DataDir() + "/cli-lines-as-they-end";
    int ends[2] = {-1, -1};
    if (pipeOutput) {
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    } else {
      ends[1] = open(linesFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(ends[1], 0);
    }
    const pid_t child = StartCli(arguments, ends[1]);
    close(ends[1]);
    ASSERT_GT(child, 0);
    std::string firstLine;
    if (pipeOutput) {
      // Blocks until the line comes; the program still runs when it has.
      char c = 0;
      while (read(ends[0], &c, 1) == 1 && c != '\n') firstLine += c;
    } else {
      WaitUntil([&] { return !Lines(Contents(linesFile)).empty(); });
      const std::vector<std::string> lines = Lines(Contents(linesFile));
      if (!lines.empty()) firstLine = lines[0];
    }
    EXPECT_EQ(firstLine, "Done\t" + first + "\t" + Folder + "/cli-clip.mp4");
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the line came only at the end";
    EXPECT_TRUE(WaitUntil([&] { return PartFiles(Folder).size() == 1; })) << "the second file is not being written";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (pipeOutput) {
      std::string rest;
      char buffer[256];
      for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) rest.append(buffer, static_cast<size_t>(n));
      close(ends[0]);
      EXPECT_EQ(rest, "") << "a line for a file that never ended";
    } else {
      EXPECT_EQ(Contents(linesFile), firstLine + "\n") << "the line written before the kill is kept";
    }
    EXPECT_TRUE(mftest::Probe(Folder + "/cli-clip.mp4").Ok);
  }
}

// A killed run leaves no half file under a result's name; its hidden file goes with the next
// run into that folder.
TEST_F(CliTest, AKilledRunLeavesNoResultAndItsLeftoverGoesWithTheNextRun) {
  const std::string longClip = LongClip();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(Cli.c_str(), Cli.c_str(), "--profile", "iPhone (*.mp4)", "-o", Folder.c_str(), longClip.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 200 && PartFiles(Folder).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(fs::exists(Folder + "/cli-long.mp4"));
  ASSERT_EQ(PartFiles(Folder).size(), 1u) << "the killed run's hidden file";

  const TResult next = RunCliArgs({"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", Folder, Clip()});
  EXPECT_EQ(next.Status, 0) << next.Output;
  EXPECT_TRUE(PartFiles(Folder).empty());
  EXPECT_TRUE(fs::exists(Folder + "/cli-clip.mp3"));
}

// A source that ends long before the length it declares converts with a warning, and the
// exit status still says done.
TEST_F(CliTest, ADamagedSourceIsDoneWithAWarning) {
  // Matroska says its length in its header; the cut leaves that as it was.
  const std::string whole = mftest::MakeMedia("cli-tone-12s.mkv", "-f lavfi -i sine=duration=12 -ac 2 -c:a pcm_s16le");
  const std::string cut = Folder + "/cut.mkv";
  fs::copy_file(whole, cut);
  fs::resize_file(cut, fs::file_size(whole) / 4);
  fs::create_directories(Folder + "/out");
  const TResult result = RunCliArgs({"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", Folder + "/out", cut});
  EXPECT_EQ(result.Status, 0) << result.Output;
  EXPECT_EQ(result.Output.rfind("Done (warning: ", 0), 0u) << result.Output;
  // A quarter of the bytes, less the cluster the cut went through.
  EXPECT_NE(result.Output.find("the source ends at 0:00:03.0 of 0:00:12.0"), std::string::npos) << result.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/out/cut.mp3");
  ASSERT_TRUE(probe.Ok);
  EXPECT_GT(probe.Duration(), 2.0);
  EXPECT_LT(probe.Duration(), 3.1);
}

// One picture of 8192 x 8192 in Matroska: its decoding in the probe leaves the heap of the
// process full of freed picture data, which is what the HEVC encoder, given fewer pictures than
// its B-frames hold back, takes the delay of its decoding times from. Twice, for the memory
// holds something else each time.
TEST_F(CliTest, AHugeStillPictureConvertsToHevc) {
  const std::string still =
      mftest::MakeMedia("cli-still-8k.mkv", "-f lavfi -i testsrc2=size=8192x8192 -frames:v 1 -c:v mjpeg");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const TResult result = RunCliArgs(
        {"--profile", "MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "-o", Folder, "--overwrite", still}, 240);
    ASSERT_EQ(result.Status, 0) << result.Output;
    EXPECT_EQ(result.Output.rfind("Done\t", 0), 0u) << result.Output;
    const mftest::TPacketSpan span = mftest::PacketSpan(Folder + "/cli-still-8k.mp4", "video");
    EXPECT_EQ(span.Count, 1);
    EXPECT_TRUE(span.FirstIsKey);
    EXPECT_EQ(mftest::CountFrames(Folder + "/cli-still-8k.mp4", "video"), 1);
  }
}

// Whatever the names and --overwrite say, an output never takes the place of a file the run
// reads: it gets a free name and every input keeps its bytes.
TEST_F(CliTest, NeverWritesOverAnInput) {
  const struct {
    const char* Name;
    std::vector<std::string> Inputs;                  // in Folder
    std::vector<std::pair<std::string, char>> Links;  // in Folder: name -> 's'ymbolic or 'h'ard link to the first input
  } cases[] = {
      {"the input itself, overwrite", {"clip.mp4"}, {}},
      {"two inputs whose outputs would take the name of one", {"x.mkv", "x.mp4"}, {}},
      {"a symbolic link of the output's name", {"in/clip.avi"}, {{"clip.mp4", 's'}}},
      {"a hard link of the output's name", {"in/clip.avi"}, {{"clip.mp4", 'h'}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder);
    fs::create_directories(Folder + "/in");
    std::vector<std::string> arguments = {"--profile", "iPhone (*.mp4)", "--overwrite", "-o", Folder};
    std::vector<std::string> before;
    for (const std::string& input : c.Inputs) {
      ASSERT_EQ(mftest::Run("ffmpeg -nostdin -v error -y -i '" + Clip() + "' -c copy '" + Folder + "/" + input + "'"),
                0);
      arguments.push_back(Folder + "/" + input);
      before.push_back(Contents(Folder + "/" + input));
    }
    for (const auto& [name, kind] : c.Links) {
      if (kind == 's')
        fs::create_symlink(Folder + "/" + c.Inputs[0], Folder + "/" + name);
      else
        fs::create_hard_link(Folder + "/" + c.Inputs[0], Folder + "/" + name);
    }
    const TResult result = RunCliArgs(arguments);
    EXPECT_EQ(result.Status, 0) << result.Output;
    for (size_t i = 0; i < c.Inputs.size(); ++i)
      EXPECT_TRUE(Contents(Folder + "/" + c.Inputs[i]) == before[i]) << c.Inputs[i] << " was changed";
    int done = 0;
    std::istringstream lines(result.Output);
    for (std::string line; std::getline(lines, line);) {
      ASSERT_EQ(line.rfind("Done\t", 0), 0u) << line;
      const std::string output = line.substr(line.rfind('\t') + 1);
      const mftest::TProbe probe = mftest::Probe(output);
      EXPECT_TRUE(probe.Ok) << output;
      for (const std::string& input : c.Inputs) EXPECT_FALSE(fs::equivalent(output, Folder + "/" + input)) << output;
      ++done;
    }
    EXPECT_EQ(done, static_cast<int>(c.Inputs.size()));
  }
}

// With --overwrite the old file is replaced only by a good new one.
TEST_F(CliTest, OverwriteKeepsTheOldFileWhenTheNewOneFails) {
  const std::string tone = mftest::MakeMedia("cli-tone.wav", "-f lavfi -i sine=duration=2 -ac 2");
  const std::string old = Folder + "/cli-tone.mp3";
  const std::string oldBytes = "an older file the user keeps";
  std::ofstream(old, std::ios::binary) << oldBytes;
  const TResult refused = RunCliArgs(
      {"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "--sample-rate", "54000 Hz", "--overwrite", "-o", Folder, tone});
  EXPECT_EQ(refused.Status, 1) << refused.Output;
  EXPECT_EQ(refused.Output.rfind("Fail: ", 0), 0u) << refused.Output;
  EXPECT_EQ(Contents(old), oldBytes);
  EXPECT_TRUE(PartFiles(Folder).empty());
  const TResult replaced =
      RunCliArgs({"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "--overwrite", "-o", Folder, tone});
  EXPECT_EQ(replaced.Status, 0) << replaced.Output;
  const mftest::TProbe probe = mftest::Probe(old);
  ASSERT_TRUE(probe.Ok);
  EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
}

// The same command with --overwrite gives the same names every time: inputs that share a
// base name get name and name-1 from the run's own files, whatever an earlier run left; a
// file named twice, spelled two ways, is converted once.
TEST_F(CliTest, OverwriteRerunsGiveTheSameNamesAndAFileNamedTwiceConvertsOnce) {
  const std::string tone = mftest::MakeMedia("cli-tone.wav", "-f lavfi -i sine=duration=2 -ac 2");
  fs::create_directories(Folder + "/a");
  fs::create_directories(Folder + "/b");
  fs::create_directories(Folder + "/out");
  fs::copy_file(tone, Folder + "/a/take.wav");
  fs::copy_file(tone, Folder + "/b/take.wav");
  const std::vector<std::string> arguments = {"--profile",
                                              "MP3 - Mpeg Layer3 Audio (*.mp3)",
                                              "--overwrite",
                                              "-o",
                                              Folder + "/out",
                                              Folder + "/a/take.wav",
                                              Folder + "/b/take.wav",
                                              Folder + "/a/./take.wav",
                                              Folder + "/b/../a/take.wav"};
  const std::vector<std::string> expected = {
      "Done\t" + Folder + "/a/take.wav\t" + Folder + "/out/take.mp3",
      "Done\t" + Folder + "/b/take.wav\t" + Folder + "/out/take-1.mp3",
  };
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const TResult result = RunCliArgs(arguments);
    EXPECT_EQ(result.Status, 0) << result.Output;
    std::vector<std::string> lines = Lines(result.Output);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, expected);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder + "/out")) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"take.mp3", "take-1.mp3"}));
  }
  // Names relative to the working folder, as a shell gives them: "x" and "./x" are one file.
  const std::string relativeName = fs::relative(Folder + "/a/take.wav").string();
  const TResult relative = RunCliArgs({"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "--overwrite", "-o",
                                       Folder + "/out", relativeName, "./" + relativeName});
  EXPECT_EQ(relative.Status, 0) << relative.Output;
  EXPECT_EQ(Lines(relative.Output).size(), 1u) << relative.Output;
}

// Files are opened when their turn comes and let go when they end: a long list needs no more
// file handles than one conversion.
TEST_F(CliTest, ManyFilesUnderAFewHandles) {
  const std::string tone = mftest::MakeMedia("cli-short.wav", "-f lavfi -i sine=duration=0.2 -ac 2");
  std::string names;
  for (int i = 0; i < 40; ++i) {
    const std::string copy = Folder + "/in-" + std::to_string(i) + ".wav";
    fs::copy_file(tone, copy);
    names += " " + copy;
  }
  fs::create_directories(Folder + "/out");
  std::string output;
  const int status = mftest::Run("ulimit -n 32 && " + Cli + " --profile 'MP3 - Mpeg Layer3 Audio (*.mp3)' -o " +
                                     Folder + "/out" + names + " 2>/dev/null",
                                 &output);
  EXPECT_EQ(status, 0) << output;
  int done = 0;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) done += line.rfind("Done\t", 0) == 0;
  EXPECT_EQ(done, 40) << output;
}

// Names reach the library as plain files: what looks like a protocol is a file name, a name
// with a tab or a line break is quoted in the summary, and an input that is not a regular
// file is refused at once instead of being waited on.
TEST_F(CliTest, OddNamesAndInputsThatAreNotFiles) {
  const std::string tone = mftest::MakeMedia("cli-short.wav", "-f lavfi -i sine=duration=0.2 -ac 2");
  const std::string fifo = Folder + "/pipe.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(Folder + "/folder.wav");
  const struct {
    const char* Name;
    std::string Input;  // in Folder unless absolute
    bool Copy;          // a copy of the tone is made under that name
    const char* Result;
    const char* Shown;  // the input as the summary line shows it, after the folder
  } cases[] = {
      {"a file protocol prefix", "file:tone.wav", true, "Done", "file:tone.wav"},
      {"a concatenation", "concat:a.wav|b.wav", true, "Done", "concat:a.wav|b.wav"},
      {"a tab", "tab\there.wav", true, "Done", "tab\\there.wav\""},
      {"a line break", "line\nbreak.wav", true, "Done", "line\\nbreak.wav\""},
      {"a leading dash", "-dash.wav", true, "Done", "-dash.wav"},
      {"a named pipe", "pipe.wav", false, "Fail: ", "pipe.wav"},
      {"a folder", "folder.wav", false, "Fail: ", "folder.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string input = Folder + "/" + c.Input;
    if (c.Copy) fs::copy_file(tone, input, fs::copy_options::overwrite_existing);
    fs::remove_all(Folder + "/out");
    fs::create_directories(Folder + "/out");
    const TResult result =
        RunCliArgs({"--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", Folder + "/out", "--", input}, 30);
    EXPECT_EQ(result.Status, c.Copy ? 0 : 1) << result.Output;
    EXPECT_EQ(result.Output.rfind(c.Result, 0), 0u) << result.Output;
    EXPECT_NE(result.Output.find(c.Shown), std::string::npos) << result.Output;
    EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << "one line: " << result.Output;
    if (c.Copy) {
      const std::string output = Folder + "/out/" + fs::path(c.Input).replace_extension(".mp3").string();
      const mftest::TProbe probe = mftest::Probe(output);
      EXPECT_TRUE(probe.Ok) << output;
    }
  }
}

// A file is read by its one probe and by its conversion (and a size target's first pass),
// never opened again on the way: counted from the system calls of a real run.
TEST_F(CliTest, AFileIsOpenedByTheProbeAndTheConversionOnly) {
  const std::string input = mftest::MakeMedia("cli-opens.mp4",
                                              "-f lavfi -i testsrc=size=320x240:rate=25:duration=4 -f lavfi -i "
                                              "sine=duration=4 -c:v mpeg4 -c:a aac -shortest");
  const struct {
    const char* Profile;
    int Opens;
  } cases[] = {
      {"iPhone (*.mp4)", 2},
      {"MP3 - Mpeg Layer3 Audio (*.mp3)", 2},
      {"WebM - VP9 + Opus (*.webm)", 2},
      {"MP4 - Fit to a File Size (*.mp4)", 3},
  };
  const std::string trace = mftest::DataDir() + "/cli-opens.trace";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Profile);
    std::string output;
    // The leak checker cannot run under a tracer: it would fail the traced run at its end.
    ASSERT_EQ(
        mftest::Run("ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=open,openat,openat2 -o '" + trace + "' " + Cli +
                        " --profile '" + c.Profile + "' --overwrite -o '" + Folder + "' '" + input + "' 2>/dev/null",
                    &output),
        0)
        << output;
    EXPECT_EQ(output.rfind("Done", 0), 0u) << output;
    std::ifstream lines(trace);
    int opens = 0;
    for (std::string line; std::getline(lines, line);) opens += line.find("\"" + input + "\"") != std::string::npos;
    EXPECT_EQ(opens, c.Opens);
  }
}

// --info prints what a file holds, each item on its line, and converts nothing; a file that
// cannot be read says why on standard error, the others are still described, and the status
// tells.
TEST_F(CliTest, InfoDescribesEachFile) {
  const std::string subtitles = mftest::MakeTextFile(
      "cli-info-lines.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nWorld\n");
  const std::string chapters = mftest::MakeTextFile("cli-info-chapters.txt",
                                                    ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                                                    "title=Opening\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\n"
                                                    "title=Close\n");
  const std::string cover = mftest::MakeMedia("cli-info-cover.png", "-f lavfi -i testsrc=size=64x64 -frames:v 1");
  const std::string film = mftest::MakeMedia(
      "cli-info.mkv",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -f lavfi -i "
      "sine=frequency=880:duration=2:sample_rate=48000 -i '" +
          subtitles + "' -i '" + chapters + "' -map 0 -map 1 -map 2 -map 3 -map_chapters 4 -attach '" + cover +
          "' -metadata:s:t mimetype=image/png -metadata:s:t filename=cover.png -c:v mpeg4 -c:a mp2 -b:a 64k -ac:a:1 2 "
          "-c:s srt -metadata title='A made film' -metadata:s:a:0 language=eng -metadata:s:a:1 language=fra "
          "-metadata:s:a:1 title=Commentary -metadata:s:s:0 language=eng -disposition:a:0 default -disposition:a:1 0 "
          "-disposition:s:0 forced");
  fs::copy_file(film, Folder + "/film.mkv");
  fs::copy_file(subtitles, Folder + "/film.fr.srt");
  const std::string errors = Folder + "/errors.txt";
  std::string output;
  const int status = mftest::Run(
      "cd '" + Folder + "' && " + Cli + " --info film.mkv missing.mkv film.mkv 2>'" + errors + "'", &output);
  EXPECT_EQ(status, 1);
  // Its first line: a leak checker may add its own summary after it.
  const std::string errorText = Contents(errors);
  EXPECT_EQ(errorText.substr(0, errorText.find('\n') + 1), "marrowfin-cli: missing.mkv: the file is no longer there\n");
  const std::vector<std::string> expected = {
      "film.mkv",
      "  container: matroska,webm",
      "  duration: 0:00:02.0",
      "  tracks: 1 video (mpeg4), 2 audio (eng, fra), 2 subtitles (eng, fra), 2 chapters, cover",
      "  stream 0: video, mpeg4 (Simple Profile), 160x120, 25 fps",
      "  stream 1: audio, mp2, eng, default, 44100 Hz, 1 channel (mono), 64 kb/s",
      "  stream 2: audio, mp2, fra, title \"Commentary\", 48000 Hz, 2 channels (stereo), 64 kb/s",
      "  stream 3: subtitle, subrip, eng, forced",
      "  stream 4: video, png, cover, 64x64",
      "  chapter 1: 0:00:00.0 to 0:00:01.0, \"Opening\"",
      "  chapter 2: 0:00:01.0 to 0:00:02.0, \"Close\"",
      "  tag title: A made film",
      "  subtitle file: film.fr.srt, subrip, fra",
  };
  // The bit rate and the muxer's own tags depend on the library's version: looked for, not
  // compared.
  std::vector<std::string> lines = Lines(output);
  const auto isVersionBound = [](const std::string& line) {
    return line.starts_with("  bit rate: ") || line.starts_with("  tag ENCODER: ");
  };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isVersionBound), 4) << output;
  lines.erase(std::remove_if(lines.begin(), lines.end(), isVersionBound), lines.end());
  std::vector<std::string> twice = expected;
  twice.push_back("");
  twice.insert(twice.end(), expected.begin(), expected.end());
  EXPECT_EQ(lines, twice) << output;
  EXPECT_TRUE(fs::exists(Folder + "/film.mkv")) << "nothing converted, nothing moved";
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 3) << "nothing written";
}

// A subtitle file named after the source beside it goes into the output as the source's own
// track would, with the language its name gives; a file named after another source does not.
TEST_F(CliTest, ASubtitleFileBesideTheSourceGoesIntoTheOutput) {
  const std::string lines = mftest::MakeTextFile(
      "cli-beside-lines.srt", "1\n00:00:00,200 --> 00:00:01,000\nHello\n\n2\n00:00:01,200 --> 00:00:01,800\nWorld\n");
  fs::create_directories(Folder + "/in");
  fs::copy_file(Clip(), Folder + "/in/talk.mp4");
  fs::copy_file(lines, Folder + "/in/talk.en.srt");
  fs::copy_file(lines, Folder + "/in/talks.fr.srt");
  const TResult result = RunCli("--profile 'MP4 - H.264 + AAC, Plays Everywhere (*.mp4)' -o '" + Folder + "' '" +
                                Folder + "/in/talk.mp4'");
  ASSERT_EQ(result.Status, 0) << result.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/talk.mp4");
  ASSERT_TRUE(probe.Ok) << result.Output;
  ASSERT_EQ(probe.CountOf("subtitle"), 1) << result.Output;
  const auto& subtitle = probe.StreamOf("subtitle");
  EXPECT_EQ(subtitle.at("codec_name"), "mov_text");
  EXPECT_EQ(subtitle.count("tags_language") ? subtitle.at("tags_language") : "", "eng");
  EXPECT_EQ(probe.CountOf("audio"), 1);
  EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
}

// The same file beside the source drawn into the pictures instead: no subtitle track, the
// line in the lower half of the picture while it is shown. A language no track has fails the
// file in words.
TEST_F(CliTest, ASubtitleFileBesideTheSourceIsDrawnIntoThePictures) {
  const std::string dark =
      mftest::MakeMedia("cli-dark-3s.mp4",
                        "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=3 -f lavfi -i sine=duration=3 "
                        "-c:v mpeg4 -q:v 2 -c:a aac -shortest");
  const std::string line =
      mftest::MakeTextFile("cli-burn-line.srt", "1\n00:00:00,500 --> 00:00:01,500\nDRAWN BY THE COMMAND LINE\n");
  fs::create_directories(Folder + "/in");
  fs::copy_file(dark, Folder + "/in/talk.mp4");
  fs::copy_file(line, Folder + "/in/talk.en.srt");
  const std::string profile = "--profile 'MP4 - H.264 + AAC, Plays Everywhere (*.mp4)' -o '" + Folder + "' ";

  const TResult refused = RunCli(profile + "--burn-subtitles ger '" + Folder + "/in/talk.mp4'");
  EXPECT_NE(refused.Status, 0) << refused.Output;
  // The command line writes a language in its three-letter form.
  EXPECT_NE(refused.Output.find("The source has no subtitle track in 'deu'"), std::string::npos) << refused.Output;
  EXPECT_FALSE(fs::exists(Folder + "/talk.mp4"));

  const TResult result = RunCli(profile + "--burn-subtitles en '" + Folder + "/in/talk.mp4'");
  ASSERT_EQ(result.Status, 0) << result.Output;
  const mftest::TProbe probe = mftest::Probe(Folder + "/talk.mp4");
  ASSERT_TRUE(probe.Ok) << result.Output;
  EXPECT_EQ(probe.CountOf("subtitle"), 0) << "drawn, not kept as a track as well";
  const auto& video = probe.StreamOf("video");
  const int width = static_cast<int>(mftest::IntField(video, "width"));
  const int height = static_cast<int>(mftest::IntField(video, "height"));
  const mftest::TBrightArea shown = mftest::BrightPixelsAt(Folder + "/talk.mp4", 1.0, width, height);
  ASSERT_TRUE(shown.Decoded);
  EXPECT_GT(shown.Count, 100);
  EXPECT_GE(shown.Top, height / 2);
  EXPECT_EQ(mftest::BrightPixelsAt(Folder + "/talk.mp4", 2.5, width, height).Count, 0);
}

}  // namespace
