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
#include <set>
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

// marrowfin-cli --watch in with the MP3 profile into out, its result lines into lines; ended
// by Stop.
class TWatchProcess {
 public:
  TWatchProcess(const std::string& in, const std::string& out, const std::string& lines) : LinesFile(lines) {
    // Gone before the child starts: the lines of an earlier watch must not count for this one.
    std::error_code ec;
    fs::remove(lines, ec);
    Child = fork();
    if (Child == 0) {
      if (!freopen(lines.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      execl(Cli.c_str(), Cli.c_str(), "--watch", in.c_str(), "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "--jobs",
            "1", "-o", out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TWatchProcess() { Stop(); }
  // Waits until the watch has written count result lines.
  bool WaitForLines(size_t count) const {
    return WaitUntil([&] { return Lines(Contents(LinesFile)).size() >= count; }, 180);
  }
  // SIGTERM, and its exit status (-1 when it had to be killed).
  int Stop() {
    if (Child <= 0) return -1;
    kill(Child, SIGTERM);
    int status = -1;
    if (!WaitUntil([&] { return waitpid(Child, &status, WNOHANG) == Child; }, 60)) {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
      status = -1;
    }
    Child = -1;
    return status;
  }

 private:
  pid_t Child = -1;
  std::string LinesFile;
};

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

// A watched source replaced by other content of the same length and streams is converted
// again into its own output's name, and a file left alone is not; what the watch knew of its
// files does not end with it: a source changed while no watch ran is converted again by the
// next, since its output is older than it, and an output newer than its source is kept.
TEST_F(CliLibraryTest, AWatchConvertsAChangedSourceAgain) {
  const std::string in = Folder + "/in", out = Folder + "/out", lines = Folder + "/lines.txt";
  fs::create_directories(in);
  fs::create_directories(out);
  // Two tones of one length and size, told apart by their titles, which the outputs keep.
  const auto tone = [](const std::string& title, int hertz) {
    return mftest::MakeMedia("cli-watch-" + title + ".wav", "-f lavfi -i sine=frequency=" + std::to_string(hertz) +
                                                                ":duration=2 -ac 2 -metadata title=" + title);
  };
  const std::string first = tone("first", 440), other = tone("other", 880), third = tone("third", 660);
  ASSERT_EQ(fs::file_size(first), fs::file_size(other));
  ASSERT_EQ(fs::file_size(first), fs::file_size(third));
  const auto titleOf = [](const std::string& path) { return mftest::Probe(path).FormatValue("tags_title"); };
  fs::copy_file(first, in + "/a.wav");
  fs::copy_file(first, in + "/b.wav");

  const std::string aDone = "Done\t" + in + "/a.wav\t" + out + "/a.mp3";
  const std::string bDone = "Done\t" + in + "/b.wav\t" + out + "/b.mp3";
  {
    TWatchProcess watch(in, out, lines);
    ASSERT_TRUE(watch.WaitForLines(2)) << Contents(lines);
    EXPECT_EQ(titleOf(out + "/a.mp3"), "first");
    fs::copy_file(other, in + "/a.wav", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(watch.WaitForLines(3)) << Contents(lines);
    EXPECT_EQ(watch.Stop(), 0);
  }
  EXPECT_EQ(Lines(Contents(lines)), (std::vector<std::string>{aDone, bDone, aDone})) << Contents(lines);
  EXPECT_EQ(titleOf(out + "/a.mp3"), "other");
  EXPECT_NEAR(mftest::Probe(out + "/a.mp3").Duration(), 2.0, 0.1);

  // Changed while no watch ran.
  fs::copy_file(third, in + "/b.wav", fs::copy_options::overwrite_existing);
  {
    TWatchProcess watch(in, out, lines);
    ASSERT_TRUE(watch.WaitForLines(2)) << Contents(lines);
    EXPECT_EQ(watch.Stop(), 0);
  }
  EXPECT_EQ(Lines(Contents(lines)),
            (std::vector<std::string>{"Skipped: the output exists\t" + in + "/a.wav\t" + out + "/a.mp3", bDone}))
      << Contents(lines);
  EXPECT_EQ(titleOf(out + "/b.mp3"), "third");
  EXPECT_EQ(titleOf(out + "/a.mp3"), "other");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"a.mp3", "b.mp3"}));
}

// A rerun that converts nothing still clears what a killed run left where its outputs go: the
// part files and two-pass folders of processes that ended, in every output folder of the run,
// and nothing of a process that runs nor anything else.
TEST_F(CliLibraryTest, ARerunThatOnlySkipsClearsWhatAKilledRunLeft) {
  const std::string lib = Folder + "/lib", out = Folder + "/out";
  PutTone(lib + "/top.wav");
  PutTone(lib + "/sub/below.wav");
  fs::create_directories(out);
  const std::string run = "--profile " + Mp3 + " --jobs 1 --keep-structure --skip-existing -o " + out + " " + lib;
  ASSERT_EQ(RunCli(run).Status, 0);

  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string ended = std::to_string(child), running = std::to_string(getpid());
  const std::vector<std::string> stale = {"/.x.mp4." + ended + ".part", "/.x.mp4." + ended + ".passes",
                                          "/sub/.y.mp3." + ended + ".part"};
  const std::vector<std::string> kept = {"/.z.mp4." + running + ".part", "/.z.mp4." + running + ".passes",
                                         "/x.mp4." + ended + ".part", "/.x.mp4." + ended + ".partial"};
  for (const std::vector<std::string>* names : {&stale, &kept})
    for (const std::string& name : *names) {
      if (name.find(".passes") != std::string::npos) {
        fs::create_directories(out + name);
        std::ofstream(out + name + "/pass-0.log") << "x";
      } else {
        std::ofstream(out + name) << "x";
      }
    }

  const TResult result = RunCli(run);
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(
      Lines(result.Output),
      (std::vector<std::string>{"Skipped: the output exists\t" + lib + "/sub/below.wav\t" + out + "/sub/below.mp3",
                                "Skipped: the output exists\t" + lib + "/top.wav\t" + out + "/top.mp3"}));
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(out + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(out + name)) << name;
}

// A source's name as long as the folder allows: its output's longer extension and the
// numbered name a rerun gives fit by cutting the source's part of the name, never inside a
// character, and the result says so.
TEST_F(CliLibraryTest, ANameTooLongForTheOutputIsShortenedAndSaysSo) {
  const std::string clip =
      mftest::MakeMedia("cli-library-long.ts",
                        "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -f lavfi -i sine=duration=1 "
                        "-c:v mpeg2video -c:a mp2 -shortest");
  std::string umlauts;
  for (int i = 0; i < 126; ++i) umlauts += "\xc3\xb6";
  const struct {
    const char* Name;
    std::string Stem;  // of the source, whose name is this and ".ts"
    std::string OutputStem, NumberedStem;
  } cases[] = {
      {"252 bytes of ASCII", std::string(252, 'a'), std::string(251, 'a'), std::string(249, 'a')},
      {"two-byte characters", umlauts, umlauts.substr(0, 250), umlauts.substr(0, 248)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = Folder + "/" + c.Stem + ".ts";
    fs::copy_file(clip, source, fs::copy_options::overwrite_existing);
    const std::string warning = "warning: the name was shortened to fit the file system";
    TResult result = RunCli("-p h264 " + Folder + "/" + c.Stem + ".ts");
    ASSERT_EQ(result.Status, 0) << result.Output;
    const std::string output = Folder + "/" + c.OutputStem + ".mp4";
    EXPECT_EQ(Lines(result.Output), (std::vector<std::string>{"Done (" + warning + ")\t" + source + "\t" + output}));
    EXPECT_EQ(mftest::Probe(output).StreamOf("video").at("codec_name"), "h264");

    result = RunCli("-p h264 --json " + Folder + "/" + c.Stem + ".ts");
    ASSERT_EQ(result.Status, 0) << result.Output;
    const std::string numbered = Folder + "/" + c.NumberedStem + "-1.mp4";
    EXPECT_NE(result.Output.find("\"warnings\":[\"the name was shortened to fit the file system\"]"), std::string::npos)
        << result.Output;
    EXPECT_NEAR(mftest::Probe(numbered).Duration(), 1.0, 0.2);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{c.Stem + ".ts", c.OutputStem + ".mp4", c.NumberedStem + "-1.mp4"}));
    for (const std::string& name : names) fs::remove(Folder + "/" + name);
  }
}

// The output folder in the folder read, or that folder itself: a rerun does not take the last
// run's outputs for sources, so it skips what it made and makes no numbered names.
TEST_F(CliLibraryTest, OutputsInTheFolderReadAreNotItsSources) {
  for (const char* into : {"", "/out"}) {
    SCOPED_TRACE(std::string("output folder: tree") + into);
    const std::string tree = Folder + "/tree", out = tree + into;
    fs::remove_all(tree);
    PutTone(tree + "/t.wav");
    PutTone(tree + "/sub/u.wav");
    fs::create_directories(out);
    const std::string run = "-p opus --jobs 1 --keep-structure -o " + out + " " + tree;
    TResult result = RunCli(run);
    ASSERT_EQ(result.Status, 0) << result.Output;
    const std::vector<std::string> done = {"Done\t" + tree + "/sub/u.wav\t" + out + "/sub/u.opus",
                                           "Done\t" + tree + "/t.wav\t" + out + "/t.opus"};
    EXPECT_EQ(Lines(result.Output), done);
    result = RunCli(run + " --skip-existing");
    EXPECT_EQ(result.Status, 0) << result.Output;
    EXPECT_EQ(Lines(result.Output),
              (std::vector<std::string>{"Skipped: the output exists\t" + tree + "/sub/u.wav\t" + out + "/sub/u.opus",
                                        "Skipped: the output exists\t" + tree + "/t.wav\t" + out + "/t.opus"}));
    for (const auto& entry : fs::recursive_directory_iterator(tree))
      EXPECT_EQ(entry.path().filename().string().find("-1"), std::string::npos) << entry.path();
  }
}

}  // namespace
