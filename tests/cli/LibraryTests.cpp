// Whole libraries from the command line: folder trees, reruns that resume, a watched folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";
const std::string Mp3 = "\"MP3 - Mpeg Layer3 Audio (*.mp3)\"";

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct TResult {
  int Status;
  std::string Output;  // standard output only: the result lines
};

TResult RunCli(const std::string& arguments) {
  std::string output;
  const int status = mftest::Run(Cli + " " + arguments + " 2>/dev/null", &output);
  return {status, output};
}

bool WaitUntil(const std::function<bool()>& ready, int limitSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

class CliLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/cli-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  // A two-second tone, copied to where a test wants it.
  static void PutTone(const fs::path& path, int seconds = 2) {
    const std::string tone = mftest::MakeMedia("cli-library-tone-" + std::to_string(seconds) + ".wav",
                                               "-f lavfi -i sine=duration=" + std::to_string(seconds) + " -ac 2");
    fs::create_directories(path.parent_path());
    fs::copy_file(tone, path, fs::copy_options::overwrite_existing);
  }
  std::string Folder;
};

// A folder named is read with its sub-folders in name order, files of other extensions left
// out; --keep-structure puts each output into its source's sub-folder under the output
// folder; without an output folder the outputs go beside their sources, and a rerun does not
// take them for sources.
TEST_F(CliLibraryTest, ATreeIsConvertedWithItsStructure) {
  const std::string lib = Folder + "/lib";
  for (const char* name : {"b.wav", "A.WAV", "sub/c.wav", "sub/deeper/d.wav"}) PutTone(lib + "/" + name);
  std::ofstream(lib + "/sub/notes.txt") << "no media";
  fs::create_directories(Folder + "/out");

  TResult result = RunCli("--profile " + Mp3 + " --jobs 1 --keep-structure --output-folder " + Folder + "/out " + lib);
  ASSERT_EQ(result.Status, 0) << result.Output;
  const std::vector<std::string> expected = {"A.WAV", "b.wav", "sub/c.wav", "sub/deeper/d.wav"};
  const std::vector<std::string> lines = Lines(result.Output);
  ASSERT_EQ(lines.size(), expected.size()) << result.Output;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    const std::string output = Folder + "/out/" + fs::path(expected[i]).replace_extension(".mp3").string();
    EXPECT_EQ(lines[i], "Done\t" + lib + "/" + expected[i] + "\t" + output);
    const mftest::TProbe probe = mftest::Probe(output);
    ASSERT_TRUE(probe.Ok);
    EXPECT_EQ(probe.StreamOf("audio").at("codec_name"), "mp3");
    EXPECT_NEAR(probe.Duration(), 2.0, 0.1);
  }
  EXPECT_FALSE(fs::exists(Folder + "/out/sub/notes.mp3"));

  for (const char* arguments : {"", " --skip-existing"}) {
    SCOPED_TRACE(std::string("beside the sources") + arguments);
    result = RunCli("--profile " + Mp3 + " --jobs 1" + arguments + " " + lib + "/sub");
    EXPECT_EQ(result.Status, 0) << result.Output;
    const std::string result0 = *arguments ? "Skipped: the output exists" : "Done";
    EXPECT_EQ(Lines(result.Output),
              (std::vector<std::string>{result0 + "\t" + lib + "/sub/c.wav\t" + lib + "/sub/c.mp3",
                                        result0 + "\t" + lib + "/sub/deeper/d.wav\t" + lib + "/sub/deeper/d.mp3"}));
  }
}

// A rerun with --skip-existing converts only what is missing or damaged: an output that reads
// back whole is kept as it is, a truncated one and one that lacks a planned stream are
// converted again under their own names, and the run succeeds. The length an output is held
// to is the part's when a part is asked for.
TEST_F(CliLibraryTest, ARerunConvertsOnlyWhatIsMissingOrDamaged) {
  const std::string lib = Folder + "/lib", out = Folder + "/out";
  for (const char* name : {"kept.wav", "missing.wav", "truncated.wav"}) PutTone(lib + "/" + name, 4);
  const std::string clip = mftest::MakeMedia("cli-library-clip.mp4",
                                             "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i "
                                             "sine=duration=2 -c:v mpeg4 -c:a aac -shortest");
  fs::create_directories(out);
  const std::string mp3Run = "--profile " + Mp3 + " --jobs 1 --skip-existing -o " + out + " " + lib;
  ASSERT_EQ(RunCli(mp3Run).Status, 0);

  struct stat before {};
  ASSERT_EQ(stat((out + "/kept.mp3").c_str(), &before), 0);
  fs::remove(out + "/missing.mp3");
  fs::resize_file(out + "/truncated.mp3", fs::file_size(out + "/truncated.mp3") / 2);
  TResult result = RunCli(mp3Run);
  EXPECT_EQ(result.Status, 0) << result.Output;
  EXPECT_EQ(Lines(result.Output),
            (std::vector<std::string>{"Skipped: the output exists\t" + lib + "/kept.wav\t" + out + "/kept.mp3",
                                      "Done\t" + lib + "/missing.wav\t" + out + "/missing.mp3",
                                      "Done\t" + lib + "/truncated.wav\t" + out + "/truncated.mp3"}));
  struct stat after {};
  ASSERT_EQ(stat((out + "/kept.mp3").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_NEAR(mftest::Probe(out + "/truncated.mp3").Duration(), 4.0, 0.1);
  for (const auto& entry : fs::directory_iterator(out))
    EXPECT_EQ(entry.path().filename().string().find("-1"), std::string::npos) << entry.path();

  // A part: its output is held to the part's length, and to the whole file's once the part
  // is no longer asked for.
  const std::string partOut = Folder + "/part";
  fs::create_directories(partOut);
  const std::string partRun = "--profile " + Mp3 + " --skip-existing -o " + partOut + " " + lib + "/kept.wav";
  ASSERT_EQ(RunCli(partRun + " --duration 1").Status, 0);
  result = RunCli(partRun + " --duration 1");
  EXPECT_EQ(result.Output.rfind("Skipped: the output exists\t", 0), 0u) << result.Output;
  result = RunCli(partRun);
  EXPECT_EQ(result.Output.rfind("Done\t", 0), 0u) << result.Output;
  EXPECT_NEAR(mftest::Probe(partOut + "/kept.mp3").Duration(), 4.0, 0.1);

  // An output as long as its source but without the pictures the profile plans.
  const std::string videoRun = "--profile \"iPhone (*.mp4)\" --skip-existing -o " + out + " " + clip;
  ASSERT_EQ(mftest::Run("ffmpeg -v error -nostdin -y -i " + clip + " -vn -c:a copy " + out + "/cli-library-clip.mp4"),
            0);
  result = RunCli(videoRun);
  EXPECT_EQ(result.Output.rfind("Done\t", 0), 0u) << result.Output;
  EXPECT_EQ(mftest::Probe(out + "/cli-library-clip.mp4").CountOf("video"), 1);
  result = RunCli(videoRun);
  EXPECT_EQ(result.Output.rfind("Skipped: the output exists\t", 0), 0u) << result.Output;
}

// A watched folder: what is there already counts as a rerun, a file copied slowly in pieces is
// taken only once complete, one in a new sub-folder is found, a broken one fails with its
// line and the watch goes on; SIGTERM ends it cleanly.
TEST_F(CliLibraryTest, AWatchedFolderConvertsWhatAppears) {
  const std::string in = Folder + "/in", out = Folder + "/out", lines = Folder + "/lines.txt";
  PutTone(in + "/there.wav");
  fs::create_directories(out);
  ASSERT_EQ(RunCli("--profile " + Mp3 + " -o " + out + " " + in + "/there.wav").Status, 0);

  const pid_t child = fork();
  if (child == 0) {
    if (!freopen(lines.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execl(Cli.c_str(), Cli.c_str(), "--watch", in.c_str(), "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)",
          "--keep-structure", "-o", out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  const auto lineCount = [&] { return Lines(Contents(lines)).size(); };
  EXPECT_TRUE(WaitUntil([&] { return lineCount() >= 1; }, 120)) << Contents(lines);

  // The slow copy pauses between its pieces longer than the watch's look at the folder takes
  // to come round again, but never for as long as a file must rest before it is taken.
  PutTone(Folder + "/slow-source.wav", 4);
  const std::string whole = Contents(Folder + "/slow-source.wav");
  {
    std::ofstream slow(in + "/slow.wav", std::ios::binary);
    const size_t piece = whole.size() / 4 + 1;
    for (size_t at = 0; at < whole.size(); at += piece) {
      slow.write(whole.data() + at, static_cast<std::streamsize>(std::min(piece, whole.size() - at)));
      slow.flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
  }
  std::ofstream(in + "/broken.wav") << std::string(20000, 'x');
  PutTone(Folder + "/staged/new/sub.wav");
  fs::rename(Folder + "/staged/new", in + "/new");

  EXPECT_TRUE(WaitUntil([&] { return lineCount() >= 4; }, 180)) << Contents(lines);
  kill(child, SIGTERM);
  int status = -1;
  EXPECT_TRUE(WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 60));
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string text = Contents(lines);
  EXPECT_NE(text.find("Skipped: the output exists\t" + in + "/there.wav\t" + out + "/there.mp3\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Done\t" + in + "/slow.wav\t" + out + "/slow.mp3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Done\t" + in + "/new/sub.wav\t" + out + "/new/sub.mp3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Fail: "), std::string::npos) << text;
  EXPECT_NE(text.find("\t" + in + "/broken.wav\n"), std::string::npos) << text;
  EXPECT_EQ(Lines(text).size(), 4u) << text;
  EXPECT_NEAR(mftest::Probe(out + "/slow.mp3").Duration(), 4.0, 0.1);
  EXPECT_NEAR(mftest::Probe(out + "/new/sub.mp3").Duration(), 2.0, 0.1);
}

}  // namespace
