// Publishing outputs: a run writes a hidden part file and renames it over the final name only
// once the file read back holds what was converted; failures leave the folder as it was, a
// full disk or a refused folder is named in the system's words, and what went wrong on the
// way in travels as a warning of a published result.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TranscodeTestSupport.h"
#include "binding/ClockText.h"
#include "engine/Publishing.h"
#include "engine/ResultCheck.h"

namespace fs = std::filesystem;
using TOptions = std::vector<std::pair<std::string, std::string>>;

namespace mftest {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string PartName(const std::string& name, pid_t pid) { return "." + name + "." + std::to_string(pid) + ".part"; }

// A process number that surely ran and ended: a child that has been waited for.
pid_t EndedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// Runs action in a child process under the unprivileged user 65534 (the tests run as root,
// whom no folder's permissions refuse) and returns the text it produced.
std::string AsUnprivilegedUser(const std::function<std::string()>& action) {
  int channel[2];
  if (pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string text;
    if (setgid(65534) != 0 || setuid(65534) != 0)
      text = std::string("cannot drop privileges: ") + std::strerror(errno);
    else
      text = action();
    (void)!write(channel[1], text.data(), text.size());
    _exit(0);
  }
  close(channel[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = read(channel[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return text;
}

std::string TenSecondClip() {
  return MakeMedia("publishing-10s.mp4",
                   "-f lavfi -i testsrc=size=160x120:rate=25:duration=10 -f lavfi -i sine=duration=10 "
                   "-c:v mpeg4 -c:a aac -shortest");
}

class PublishingTest : public TranscodeTest {
 protected:
  void SetUp() override {
    TranscodeTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = DataDir() + "/publishing-" + info->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }

  // The names in the test's folder, sorted.
  std::set<std::string> Entries(const std::string& folder = "") const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? Folder : folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  // The whole task in this thread, as the component runs it; the end report's message.
  std::string RunTask() {
    Engine.Start(false, mf::tpNormal);
    return Engine.ExceptionRaised ? Engine.ExceptionMessage : "";
  }

  std::string Folder;
};

TEST_F(PublishingTest, ARunCreatesItsFileOnlyAsAPartFileAndPublishesItOnceChecked) {
  const std::string output = Folder + "/clip.mp4";
  WriteBytes(output, "an older file of the same name");
  OpenInput(VideoAudioMp4());
  SetOptions({{"vcodec", "mpeg4"}, {"acodec", "aac"}});
  CreateOutput(output);
  // Assigned but not run: nothing new on disk.
  EXPECT_EQ(Entries(), std::set<std::string>{"clip.mp4"});

  std::set<std::string> beforeCheck;
  std::string oldBytesBeforeCheck;
  Engine.BeforeResultCheck = [&](int file, const std::string& partName) {
    EXPECT_EQ(file, 0);
    EXPECT_EQ(partName, Folder + "/" + PartName("clip.mp4", getpid()));
    beforeCheck = Entries();
    oldBytesBeforeCheck = ReadBytes(output);
  };
  ASSERT_EQ(RunTask(), "");
  EXPECT_TRUE(Engine.FinishedNormally);
  // Written completely, trailer included, beside the older file, which was still intact.
  EXPECT_EQ(beforeCheck, (std::set<std::string>{"clip.mp4", PartName("clip.mp4", getpid())}));
  EXPECT_EQ(oldBytesBeforeCheck, "an older file of the same name");
  // Then renamed over it.
  EXPECT_EQ(Entries(), std::set<std::string>{"clip.mp4"});
  const TProbe out = Probe(output);
  ASSERT_TRUE(out.Ok);
  EXPECT_EQ(out.CountOf("video"), 1);
  EXPECT_EQ(out.CountOf("audio"), 1);
  EXPECT_NEAR(out.Duration(), 2.0, 0.1);
  EXPECT_GT(Engine.ResultCheckUs, 0);
}

TEST_F(PublishingTest, AFailedRunLeavesAnOlderFileOfTheNameByteForByteAndNoPartFile) {
  std::string older(4096, '\0');
  for (size_t i = 0; i < older.size(); ++i) older[i] = static_cast<char>(i * 7 + 3);
  const struct {
    const char* Name;
    const char* File;
    TOptions Options;
    bool TruncateBeforeCheck;
    const char* Expected;  // the start of the message
    bool Long = false;     // 30 s: the check reads a result this large at its start and end only
  } cases[] = {
      // Before the header: the part file is never made.
      {"encoder refuses the sample rate",
       "tone.mp3",
       {{"acodec", "libmp3lame"}, {"ar", "54000"}},
       false,
       "Error while opening codec for output stream #0.0"},
      // After the trailer: the part file existed and goes.
      {"result holds a third",
       "tone.wav",
       {},
       true,
       "Output file #0 is not complete: the output holds 1.0 s of the 3.0 s converted"},
      // Its end is not where the tail read looks for it: the whole file is read.
      {"large result holds a third",
       "long.wav",
       {},
       true,
       "Output file #0 is not complete: the output holds 10.0 s of the 30.0 s converted",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string output = Folder + "/" + c.File;
    WriteBytes(output, older);
    bool checked = false;
    Engine.BeforeResultCheck = [&](int, const std::string& partName) {
      checked = true;
      if (c.TruncateBeforeCheck) fs::resize_file(partName, fs::file_size(partName) / 3);
    };
    OpenInput(c.Long ? StereoWav("tone-44k-stereo-30s.wav", 44100, 30) : Tone3sWav());
    SetOptions(c.Options);
    CreateOutput(output);
    const std::string message = RunTask();
    EXPECT_EQ(message.rfind(c.Expected, 0), 0u) << message;
    EXPECT_TRUE(Engine.ExceptionRaised);
    EXPECT_EQ(checked, c.TruncateBeforeCheck);
    EXPECT_EQ(ReadBytes(output), older);
    EXPECT_EQ(Entries(), std::set<std::string>{c.File});
    fs::remove(output);
  }
}

// A result of several megabytes is read back at its start and its last seconds.
TEST_F(PublishingTest, ALargeResultIsCheckedAtItsEnd) {
  const std::string output = Folder + "/long.wav";
  OpenInput(StereoWav("tone-44k-stereo-30s.wav", 44100, 30));
  CreateOutput(output);
  ASSERT_EQ(RunTask(), "");
  ASSERT_GT(fs::file_size(output), 4u << 20);
  EXPECT_EQ(Entries(), std::set<std::string>{"long.wav"});
  EXPECT_NEAR(Probe(output).Duration(), 30.0, 0.05);
}

// A stopped run never takes the final name, which may hold an older, complete file: what it
// wrote is checked and kept under a name that says where it stops, beside it, and that name
// too replaces nothing.
TEST_F(PublishingTest, AStoppedRunIsKeptUnderANameOfItsOwnAndReplacesNothing) {
  const std::string older = "an older, complete file";
  const struct {
    const char* Name;
    bool OlderFile;   // a file of the final name exists
    bool NamesTaken;  // every "stopped at" name of the first ten seconds exists
    const char* KeptPattern;
  } cases[] = {
      {"nothing of the name", false, false, R"(^stopped \(stopped at 0-00-0[1-5]\)\.mp4$)"},
      {"an older file of the final name", true, false, R"(^stopped \(stopped at 0-00-0[1-5]\)\.mp4$)"},
      {"the stopped name taken too", true, true, R"(^stopped \(stopped at 0-00-0[1-5]\)-1\.mp4$)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Engine.ResetOptions();
    const std::string output = Folder + "/stopped.mp4";
    std::set<std::string> before;
    if (c.OlderFile) WriteBytes(output, older);
    for (int second = 0; c.NamesTaken && second < 10; ++second)
      WriteBytes(mf::StoppedOutputName(output, second * 1000, 0), older);
    before = Entries();
    OpenInput(TenSecondClip());
    SetOptions({{"vcodec", "mpeg4"}, {"acodec", "aac"}});
    CreateOutput(output);
    Engine.ReportInterval = 0;
    Engine.ProgressHandler = [](mf::TCustomFFmpeg* sender, int, int, int64_t currentDurationMs, float, float, int64_t,
                                int64_t) {
      if (currentDurationMs > 1000) sender->Stop();
    };
    ASSERT_EQ(RunTask(), "");
    EXPECT_FALSE(Engine.FinishedNormally);
    // The end report names the file kept and the time reached.
    std::smatch said;
    ASSERT_TRUE(std::regex_match(Engine.StopOutcome, said, std::regex(R"(^stopped at (0:00:0[1-5]), kept as '(.*)'$)")))
        << Engine.StopOutcome;
    const std::string kept = said[2];
    EXPECT_EQ(Engine.StopKeptFile, kept);
    EXPECT_EQ(mf::ClockText(Engine.StoppedAtMs), said[1].str());
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(Folder));
    EXPECT_TRUE(std::regex_match(fs::path(kept).filename().string(), std::regex(c.KeptPattern))) << kept;
    std::string clock = said[1];
    std::replace(clock.begin(), clock.end(), ':', '-');
    EXPECT_NE(kept.find("(stopped at " + clock + ")"), std::string::npos) << kept;
    // Every file that was there is as it was; the kept one is all that is new.
    for (const std::string& name : before) EXPECT_EQ(ReadBytes(Folder + "/" + name), older) << name;
    std::set<std::string> expected = before;
    expected.insert(fs::path(kept).filename().string());
    EXPECT_EQ(Entries(), expected);
    const TProbe out = Probe(kept);
    ASSERT_TRUE(out.Ok);
    EXPECT_EQ(out.CountOf("video"), 1);
    EXPECT_EQ(out.CountOf("audio"), 1);
    EXPECT_GT(out.Duration(), 0.9);
    EXPECT_LT(out.Duration(), 6.0);
    Engine.ProgressHandler = nullptr;
  }
}

// Stopped before its first packet: the header alone is not kept, and the report says so.
TEST_F(PublishingTest, AStopBeforeTheFirstPacketKeepsNothing) {
  const std::string output = Folder + "/early.wav";
  WriteBytes(output, "an older file");
  OpenInput(Tone3sWav());
  CreateOutput(output);
  // The mapping is logged after the part file is made, before the first packet is read.
  Engine.LogHandler = [](mf::TCustomFFmpeg* sender, int, const std::string& text) {
    if (text == "Stream mapping:") sender->Stop();
  };
  ASSERT_EQ(RunTask(), "");
  EXPECT_FALSE(Engine.FinishedNormally);
  EXPECT_EQ(Engine.StopOutcome, "stopped at 0:00:00, nothing was kept");
  EXPECT_EQ(Engine.StopKeptFile, "");
  EXPECT_EQ(Engine.StoppedAtMs, 0);
  EXPECT_EQ(Entries(), std::set<std::string>{"early.wav"});
  EXPECT_EQ(ReadBytes(output), "an older file");
  Engine.LogHandler = nullptr;
}

// The stopped name: the clock without colons, a copy number after it, and a stem cut to fit
// the folder's name limit without splitting a character.
TEST(StoppedOutputName, SaysWhereTheFileStopsAndFits) {
  const std::string longStem = std::string(240, 'n');
  // 120 two-byte characters: a cut at an odd byte would split one.
  std::string wide;
  for (int i = 0; i < 120; ++i) wide += "\xc3\xa9";
  const struct {
    const char* Name;
    std::string Final;
    int64_t ReachedMs;
    int Copy;
    size_t NameMax;
    std::string Expected;
  } cases[] = {
      {"seconds", "/out/clip.mp4", 5400, 0, 255, "/out/clip (stopped at 0-00-05).mp4"},
      {"hours", "/out/clip.mkv", (3600 + 2 * 60 + 3) * 1000, 0, 255, "/out/clip (stopped at 1-02-03).mkv"},
      {"a copy", "/out/clip.mp4", 5000, 2, 255, "/out/clip (stopped at 0-00-05)-2.mp4"},
      {"a bare name", "clip.mp3", 0, 0, 255, "clip (stopped at 0-00-00).mp3"},
      {"dots in the name", "/out/a.b.c.mp4", 1000, 0, 255, "/out/a.b.c (stopped at 0-00-01).mp4"},
      {"a long name", "/out/" + longStem + ".mp4", 1000, 0, 255,
       "/out/" + std::string(230, 'n') + " (stopped at 0-00-01).mp4"},
      {"a long name of two-byte characters", "/out/" + wide + ".mp4", 1000, 0, 255,
       "/out/" + wide.substr(0, 230) + " (stopped at 0-00-01).mp4"},
      {"one byte less", "/out/" + wide + ".mp4", 1000, 0, 254,
       "/out/" + wide.substr(0, 228) + " (stopped at 0-00-01).mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = mf::StoppedOutputName(c.Final, c.ReachedMs, c.Copy, c.NameMax);
    EXPECT_EQ(name, c.Expected);
    EXPECT_LE(fs::path(name).filename().string().size(), c.NameMax);
  }
}

// The move that names a stopped file: never over a file, whatever kind of name is there.
TEST(MoveWithoutReplacing, TakesOnlyAFreeName) {
  const std::string folder = DataDir() + "/move-without-replacing";
  fs::remove_all(folder);
  fs::create_directories(folder + "/a-folder");
  const struct {
    const char* Name;
    std::function<void(const std::string&)> MakeTarget;
    int Error;
  } cases[] = {
      {"free", [](const std::string&) {}, 0},
      {"a file", [](const std::string& to) { WriteBytes(to, "kept"); }, EEXIST},
      {"a link that leads nowhere", [](const std::string& to) { fs::create_symlink("/no/such/file", to); }, EEXIST},
      {"a folder", [](const std::string& to) { fs::create_directory(to); }, EEXIST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string from = folder + "/from", to = folder + "/to";
    fs::remove_all(to);
    WriteBytes(from, "moved");
    c.MakeTarget(to);
    EXPECT_EQ(mf::MoveWithoutReplacing(from, to), c.Error);
    if (c.Error == 0) {
      EXPECT_EQ(ReadBytes(to), "moved");
      EXPECT_FALSE(fs::exists(from));
    } else {
      EXPECT_EQ(ReadBytes(from), "moved");
      if (fs::is_regular_file(fs::symlink_status(to))) {
        EXPECT_EQ(ReadBytes(to), "kept");
      }
    }
  }
}

TEST_F(PublishingTest, PartFilesOfEndedProcessesGoWhenAnOutputIsMadeInTheirFolder) {
  const pid_t ended = EndedPid();
  const std::string endedText = std::to_string(ended);
  const std::set<std::string> kept = {
      PartName("mine.mp4", getpid()),        // this process runs
      PartName("init.mp4", 1),               // so does process 1
      "plain.mp4." + endedText + ".part",    // not hidden
      "." + endedText + ".part",             // no name before the number
      ".odd.mp4." + endedText + "x.part",    // not a number
      ".odd.mp4." + endedText + ".partial",  // another ending
      "notes.txt",
  };
  // A process number used again: a process that runs now but started long after the file
  // last changed did not write it.
  const pid_t reused = fork();
  if (reused == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(reused, 0);
  struct TEnd {
    pid_t Child;
    ~TEnd() {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
    }
  } endChild{reused};
  const std::string reusedPart = PartName("reused.mp4", reused);
  const std::string reusedPasses = ".reused.mp4." + std::to_string(reused) + ".passes";
  const std::set<std::string> stale = {PartName("a.mp4", ended), PartName("b c.wav", ended), reusedPart};
  for (const std::string& name : kept) WriteBytes(Folder + "/" + name, "x");
  for (const std::string& name : stale) WriteBytes(Folder + "/" + name, "x");
  fs::create_directory(Folder + "/" + reusedPasses);
  const timespec dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
  for (const std::string& name : {reusedPart, reusedPasses})
    ASSERT_EQ(utimensat(AT_FDCWD, (Folder + "/" + name).c_str(), dayAgo, 0), 0);
  // A folder of such a name is not a part file either.
  const std::string folderLikeAPart = PartName("folder", ended);
  fs::create_directory(Folder + "/" + folderLikeAPart);
  // Two-pass statistics: a folder of an ended process goes with what it holds; a file of that
  // name, the folder of a running process and a link to a folder stay (and what it points to).
  const std::string stalePasses = ".a.mp4." + endedText + ".passes";
  fs::create_directories(Folder + "/" + stalePasses + "/inner");
  WriteBytes(Folder + "/" + stalePasses + "/pass-0.log", "x");
  const std::string runningPasses = ".mine.mp4." + std::to_string(getpid()) + ".passes";
  fs::create_directory(Folder + "/" + runningPasses);
  const std::string fileLikePasses = ".file.mp4." + endedText + ".passes";
  WriteBytes(Folder + "/" + fileLikePasses, "x");
  const std::string linkedFolder = DataDir() + "/publishing-linked-passes";
  fs::remove_all(linkedFolder);
  fs::create_directories(linkedFolder);
  WriteBytes(linkedFolder + "/keep", "x");
  const std::string linkPasses = ".link.mp4." + endedText + ".passes";
  fs::create_directory_symlink(linkedFolder, Folder + "/" + linkPasses);
  // Another folder is not looked at.
  const std::string elsewhere = Folder + "/elsewhere";
  fs::create_directory(elsewhere);
  WriteBytes(elsewhere + "/" + PartName("a.mp4", ended), "x");

  OpenInput(Tone3sWav());
  CreateOutput(Folder + "/new.wav");
  std::set<std::string> expected = kept;
  expected.insert(folderLikeAPart);
  expected.insert("elsewhere");
  expected.insert(runningPasses);
  expected.insert(fileLikePasses);
  expected.insert(linkPasses);
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Entries(elsewhere), std::set<std::string>{PartName("a.mp4", ended)});
  EXPECT_EQ(Entries(linkedFolder), std::set<std::string>{"keep"});
}

TEST_F(PublishingTest, TheResultCheckNamesWhatAFileLacks) {
  const std::string tone3s = Tone3sWav();
  const std::string tone02s = StereoWav("tone-44k-stereo-0.2s.wav", 44100, 0.2);
  const std::string audioOnlyMp4 = MakeMedia("publishing-audio-only.mp4", "-f lavfi -i sine=duration=2 -c:a aac");
  const std::string videoOnlyMp4 =
      MakeMedia("publishing-video-only.mp4", "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -c:v mpeg4");
  const std::string emptyProgramStream = DataDir() + "/publishing-empty.mpg";
  WriteBytes(emptyProgramStream, "");
  // The header of a WAV file and not one sample.
  std::string wavHeader = ReadBytes(tone02s);
  wavHeader.resize(wavHeader.find("data") + 8);
  const std::string noSamples = DataDir() + "/publishing-no-samples.wav";
  WriteBytes(noSamples, wavHeader);
  const mf::TPlannedStream audio3s{AVMEDIA_TYPE_AUDIO, 3.0, 3.0, 44100, 2, 0.1};
  // What was converted, from a source that declares another length.
  auto ofSource = [](mf::TPlannedStream stream, double sourceSeconds) {
    stream.SourceSeconds = sourceSeconds;
    return stream;
  };
  const mf::TPlannedStream nothing{AVMEDIA_TYPE_AUDIO, 0.0, 0.0, 44100, 2, 0.1};
  mf::TPlannedStream emptyInSource = nothing;
  emptyInSource.EmptyInSource = true;
  const mf::TPlannedStream audio2s{AVMEDIA_TYPE_AUDIO, 2.0, 2.0, 44100, 1, 0.1};
  const mf::TPlannedStream video2s{AVMEDIA_TYPE_VIDEO, 2.0, 2.0, 0, 0, 0.1};
  const struct {
    const char* Name;
    std::string File;
    const char* Muxer;
    std::vector<mf::TPlannedStream> Planned;
    bool CheckDuration;
    std::string Expected;
    std::string ExpectedWarning = "";
  } cases[] = {
      {"what was converted", tone3s, "wav", {audio3s}, true, ""},
      {"short", tone02s, "wav", {audio3s}, true, "the output holds 0.2 s of the 3.0 s converted"},
      {"short, but the run was stopped", tone02s, "wav", {audio3s}, false, ""},
      {"longer than converted", tone3s, "wav", {audio2s}, true, "the output holds 3.0 s of the 2.0 s converted"},
      {"a stream missing",
       audioOnlyMp4,
       "mp4",
       {video2s, audio2s},
       true,
       "the output holds 1 of the 2 planned streams"},
      {"another kind of stream",
       videoOnlyMp4,
       "mp4",
       {audio2s},
       true,
       "the output holds video streams where audio were planned"},
      {"nothing at all", emptyProgramStream, "mpeg", {video2s, audio2s}, false, "the output holds no streams"},
      {"as long as the source", tone3s, "wav", {ofSource(audio3s, 3.04)}, true, ""},
      {"half the source",
       tone3s,
       "wav",
       {ofSource(audio3s, 6.0)},
       true,
       "",
       "the output holds 0:00:03.0 of the source's 0:00:06.0"},
      {"twice the source",
       tone3s,
       "wav",
       {ofSource(audio3s, 1.541)},
       true,
       "",
       "the output holds 0:00:03.0 of the source's 0:00:01.5"},
      {"9% short", tone3s, "wav", {ofSource(audio3s, 3.3)}, true, ""},
      // Of a short clip, less than half a second is within its first and last frames.
      {"short clip, 0.4 s short",
       tone02s,
       "wav",
       {ofSource({AVMEDIA_TYPE_AUDIO, 0.2, 0.2, 44100, 2, 0.1}, 0.6)},
       true,
       ""},
      {"short clip, 0.7 s short",
       tone02s,
       "wav",
       {ofSource({AVMEDIA_TYPE_AUDIO, 0.2, 0.2, 44100, 2, 0.1}, 0.9)},
       true,
       "",
       "the output holds 0:00:00.2 of the source's 0:00:00.9"},
      // A header and no sound is no result, however little was converted.
      {"no samples",
       noSamples,
       "wav",
       {ofSource(nothing, 1.5)},
       true,
       "the output holds no sound of the source's 0:00:01.5"},
      {"no samples, source length unknown", noSamples, "wav", {nothing}, true, "the output holds no sound"},
      {"no samples, but the run was stopped", noSamples, "wav", {nothing}, false, ""},
      {"no samples, nor any in the source", noSamples, "wav", {emptyInSource}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const AVInputFormat* reader = mf::ReaderOfMuxer(c.Muxer);
    ASSERT_NE(reader, nullptr);
    std::string warning = "from an earlier check";
    EXPECT_EQ(mf::CheckResultFile(c.File, reader, c.Planned, c.CheckDuration, &warning), c.Expected);
    EXPECT_EQ(warning, c.ExpectedWarning);
  }
  // Muxers whose demuxer has another name are read by it; a network muxer is not read back.
  EXPECT_NE(mf::ReaderOfMuxer("adts"), nullptr);
  EXPECT_NE(mf::ReaderOfMuxer("ipod"), nullptr);
  EXPECT_NE(mf::ReaderOfMuxer("vob"), nullptr);
  EXPECT_EQ(mf::ReaderOfMuxer("rtp"), nullptr);
}

// A copy of source with a block of bytes zeroed at a third of its length, or cut there.
std::string Damaged(const std::string& source, const std::string& name, bool cut) {
  std::string bytes = ReadBytes(source);
  const size_t third = bytes.size() / 3;
  if (cut)
    bytes.resize(third);
  else
    std::fill_n(bytes.begin() + static_cast<long>(third), std::min<size_t>(20000, bytes.size() - third), '\0');
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

TEST_F(PublishingTest, ADamagedOrShortSourceIsPublishedWithAWarningThatSaysSo) {
  const std::string ts = MakeMedia("publishing-4s.ts",
                                   "-f lavfi -i testsrc=size=160x120:rate=25:duration=4 -f lavfi -i "
                                   "sine=duration=4 -c:v mpeg2video -c:a mp2");
  const std::string mkv = MakeMedia("publishing-6s.mkv",
                                    "-f lavfi -i testsrc=size=160x120:rate=25:duration=6 -f lavfi -i "
                                    "sine=duration=6 -c:v mpeg4 -c:a aac");
  const struct {
    const char* Name;
    std::string Input;
    const char* Output;
    std::string Pattern;
  } cases[] = {
      {"intact", ts, "intact.avi", "^$"},
      {"zeroed block", Damaged(ts, "publishing-zeroed.ts", false), "zeroed.avi",
       "^the source is damaged: [1-9][0-9]* packets? could not be decoded$"},
      // Matroska writes its length into the header first: the cut file still declares 6 s.
      {"cut at a third", Damaged(mkv, "publishing-cut.mkv", true), "cut.avi",
       "^the source ends at 0:00:0[12]\\.[0-9] of 0:00:06\\.0$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    // What an earlier run found is not carried into this one.
    Engine.WarningMessage = "from an earlier run";
    const std::string output = Folder + "/" + c.Output;
    ASSERT_EQ(Convert(c.Input, {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}}, output), "");
    EXPECT_TRUE(std::regex_search(Engine.WarningMessage, std::regex(c.Pattern))) << Engine.WarningMessage;
    const TProbe out = Probe(output);
    ASSERT_TRUE(out.Ok);
    EXPECT_EQ(out.CountOf("video"), 1);
    EXPECT_EQ(out.CountOf("audio"), 1);
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"intact.avi", "zeroed.avi", "cut.avi"}));
}

// A copy of source cut at fraction of its length.
std::string CutAt(const std::string& source, const std::string& name, double fraction) {
  std::string bytes = ReadBytes(source);
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

// A copy of source with length bytes zeroed from its middle on.
std::string ZeroedInTheMiddle(const std::string& source, const std::string& name, size_t length) {
  std::string bytes = ReadBytes(source);
  std::fill_n(bytes.begin() + static_cast<long>(bytes.size() / 2), std::min(length, bytes.size() / 2), '\0');
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

// A copy of a Matroska file whose header declares another length (its segment's duration,
// an 8-byte float of milliseconds).
std::string DeclaringSeconds(const std::string& source, const std::string& name, double seconds) {
  std::string bytes = ReadBytes(source);
  const size_t at = bytes.find("\x44\x89\x88");
  EXPECT_NE(at, std::string::npos) << "no 8-byte duration in " << source;
  if (at != std::string::npos) {
    const double ms = seconds * 1000;
    uint64_t bits = 0;
    std::memcpy(&bits, &ms, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes[at + 3 + i] = static_cast<char>(bits >> (56 - 8 * i));
  }
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

// The length of what was written is held against the length the source declares (of the part
// a start time and a recording time leave), not only against what the run delivered: a source
// that ends early or decodes to half its length is a published result with a warning that
// names both lengths.
TEST_F(PublishingTest, AResultFarFromTheSourcesLengthIsPublishedWithAWarning) {
  const std::string flac = MakeMedia("publishing-1.5s.flac", "-f lavfi -i sine=duration=1.5 -c:a flac");
  const std::string longFlac =
      MakeMedia("publishing-60s.flac", "-f lavfi -i sine=sample_rate=8000:duration=60 -c:a flac");
  const std::string vp9 = MakeMedia("publishing-1.5s-vp9.mkv",
                                    "-f lavfi -i testsrc=size=160x120:rate=25:duration=1.5 -c:v libvpx-vp9 "
                                    "-deadline realtime -g 100");
  const std::string mkv = MakeMedia("publishing-6s.mkv",
                                    "-f lavfi -i testsrc=size=160x120:rate=25:duration=6 -f lavfi -i "
                                    "sine=duration=6 -c:v mpeg4 -c:a aac");
  const std::string avi = MakeMedia("publishing-1.6s.avi",
                                    "-f lavfi -i testsrc2=size=320x240:rate=25:duration=1.6 -f lavfi -i "
                                    "sine=duration=1.6 -c:v mpeg4 -c:a mp3");
  const std::string slides =
      MakeMedia("publishing-slides.mkv", "-f lavfi -i testsrc=size=160x120:rate=1/10:duration=30 -c:v mpeg4");
  const struct {
    const char* Name;
    std::string Input;
    const char* Output;
    TOptions Options;
    std::string Pattern;
  } cases[] = {
      {"intact FLAC", flac, "intact.wav", {}, "^$"},
      // The reader rebuilds the index of what is left and says that length; the header's
      // count of pictures says the whole.
      {"AVI cut to two thirds",
       CutAt(avi, "publishing-cut-66.avi", 0.66),
       "cutavi.avi",
       {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}},
       "^the output holds 0:00:0[01]\\.[0-9] of the source's 0:00:01\\.6$"},
      // Its last picture ends the output at 20 s; the source says 30.
      {"a picture every ten seconds", slides, "slides.avi", {{"vcodec", "mpeg4"}}, "^$"},
      {"FLAC cut to two thirds",
       CutAt(flac, "publishing-cut-66.flac", 0.66),
       "cut66.wav",
       {},
       "^the source ends at 0:00:0[01]\\.[0-9] of 0:00:01\\.5$"},
      {"60 s FLAC without its last 3%",
       CutAt(longFlac, "publishing-cut-97.flac", 0.97),
       "cut97.wav",
       {},
       "^the source ends at 0:00:5[78]\\.[0-9] of 0:01:00\\.0$"},
      // The reader stops at the zeroed block.
      {"VP9 with 4 kB zeroed in the middle",
       ZeroedInTheMiddle(vp9, "publishing-zeroed-vp9.mkv", 4096),
       "vp9.avi",
       {{"vcodec", "mpeg4"}},
       "^the source ends at 0:00:0[01]\\.[0-9] of 0:00:01\\.5$"},
      // Read to its end, the source holds far more than its header says.
      {"6 s that say 1.5 s",
       DeclaringSeconds(mkv, "publishing-6s-says-1.5s.mkv", 1.5),
       "says.avi",
       {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}},
       "^the output holds 0:00:0[56]\\.[0-9] of the source's 0:00:01\\.5$"},
      {"6 s that say 5.7 s",
       DeclaringSeconds(mkv, "publishing-6s-says-5.7s.mkv", 5.7),
       "says57.avi",
       {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}},
       "^$"},
      // The parts a start time and a recording time leave are what is expected.
      {"the first two seconds", mkv, "first2.avi", {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}, {"t", "2"}}, "^$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string output = Folder + "/" + c.Output;
    ASSERT_EQ(Convert(c.Input, c.Options, output), "");
    EXPECT_TRUE(std::regex_search(Engine.WarningMessage, std::regex(c.Pattern))) << Engine.WarningMessage;
    EXPECT_TRUE(Probe(output).Ok);
  }
  // From the fourth second on: the source's last two seconds.
  Engine.ResetOptions();
  Engine.SetStartTimeUs(4000000);
  ASSERT_EQ(Convert(mkv, {{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}}, Folder + "/last2.avi"), "");
  EXPECT_EQ(Engine.WarningMessage, "");
  EXPECT_NEAR(Probe(Folder + "/last2.avi").Duration(), 2.0, 0.3);
}

TEST_F(PublishingTest, AFullDiskFailsWithTheSystemsReasonAndLeavesNothing) {
  const std::string disk = Folder + "/disk";
  const mftest::TSmallDisk small(disk, "300k");
  ASSERT_TRUE(small.Mounted()) << small.Problem();
  // 3 s of 44.1 kHz stereo PCM is about 520 kB; 10 s of MPEG-4 at 4 Mbit/s about 5 MB.
  const struct {
    const char* Name;
    std::string Input;
    TOptions Options;
    const char* Output;
  } cases[] = {
      {"PCM in WAV", Tone3sWav(), {}, "full.wav"},
      {"MPEG-4 in MP4",
       TenSecondClip(),
       {{"vcodec", "mpeg4"}, {"s", "640x480"}, {"vb", "4000000"}, {"acodec", "aac"}},
       "full.mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string message = Convert(c.Input, c.Options, disk + "/" + c.Output);
    EXPECT_EQ(message.rfind("No space left on device (", 0), 0u) << message;
    EXPECT_EQ(message.find("input"), std::string::npos) << message;
    EXPECT_TRUE(Entries(disk).empty());
  }
}

// The part file's name is longer than the final name; where it would not fit in the folder, it
// is shortened, so every name the folder takes can be written. Its shape still says whose it
// is: a later run removes it once this process has ended.
TEST_F(PublishingTest, EveryNameTheFolderTakesIsWrittenAndItsPartFileFoundWhenStale) {
  const std::string source = StereoWav("tone-44k-stereo-0.5s.wav", 44100, 0.5);
  // ".NAME.PID.part" is this much longer than NAME.
  const size_t overhead =
      std::string(".").size() + std::string(".").size() + std::to_string(getpid()).size() + std::string(".part").size();
  const struct {
    const char* Name;
    size_t Length;
  } cases[] = {
      {"short", 20},
      {"part file just fits", 255 - overhead},
      {"part file one byte over", 256 - overhead},
      {"244 bytes", 244},
      {"the folder's limit", 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string name = std::string(c.Length - 4, 'n') + ".wav";
    const std::string output = Folder + "/" + name;
    std::string partName;
    Engine.BeforeResultCheck = [&](int, const std::string& part) { partName = part; };
    OpenInput(source);
    CreateOutput(output);
    ASSERT_EQ(RunTask(), "");
    EXPECT_EQ(Entries(), std::set<std::string>{name});
    EXPECT_NEAR(Probe(output).Duration(), 0.5, 0.05);
    const std::string partFile = fs::path(partName).filename().string();
    EXPECT_LE(partFile.size(), 255u);
    const std::string ending = "." + std::to_string(getpid()) + ".part";
    ASSERT_GT(partFile.size(), ending.size());
    EXPECT_EQ(partFile.substr(partFile.size() - ending.size()), ending);
    if (c.Length + overhead > 255) {
      EXPECT_TRUE(std::regex_match(partFile, std::regex("^\\.marrowfin-[0-9a-f]{16}\\.[0-9]+\\.part$"))) << partFile;
      // Another name gets another part file.
      EXPECT_NE(fs::path(mf::PartFileName(Folder + "/m" + name.substr(1), getpid())).filename().string(), partFile);
    } else {
      EXPECT_EQ(partFile, PartName(name, getpid()));
    }
    // The same shortened name of an ended process is stale.
    const std::string stale = mf::PartFileName(output, EndedPid());
    WriteBytes(stale, "x");
    EXPECT_EQ(mf::RemoveStalePartFiles(Folder), 1);
    EXPECT_FALSE(fs::exists(stale));
    fs::remove(output);
  }
}

TEST_F(PublishingTest, AnOutputThatCannotBeWrittenIsRefusedInTheSystemsWords) {
  const std::string tooLong = Folder + "/" + std::string(260, 'n') + ".mp4";
  const std::string aFolder = Folder + "/a-folder.mp4";
  fs::create_directory(aFolder);
  const struct {
    const char* Name;
    std::string File;
    std::string Reason;
  } cases[] = {
      {"name too long", tooLong, "File name too long"},
      {"no such folder", Folder + "/missing/out.mp4", "No such file or directory"},
      {"name of a folder", aFolder, "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(Engine.OpenOutputFile(c.File));
    EXPECT_EQ(Engine.ErrorMessage, c.Reason + ": Could not open '" + c.File + "'");
    EXPECT_EQ(Engine.OutputFileCount, 0);
  }

  // A folder its user may not write to (root's, mode 755).
  fs::permissions(Folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const std::string refused = Folder + "/refused.mp4";
  EXPECT_EQ(AsUnprivilegedUser(
                [&] { return Engine.OpenOutputFile(refused) ? std::string("accepted") : Engine.ErrorMessage; }),
            "Permission denied: Could not open '" + refused + "'");

  // A folder that goes between the assignment and the run fails the run, saying why.
  const std::string gone = Folder + "/gone";
  fs::create_directory(gone);
  OpenInput(Tone3sWav());
  CreateOutput(gone + "/out.wav");
  fs::remove(gone);
  EXPECT_EQ(RunTranscode(), "No such file or directory: Could not open '" + gone + "/out.wav'");
  ExpectNothingLeft();
  EXPECT_FALSE(fs::exists(gone));
}

}  // namespace
}  // namespace mftest
