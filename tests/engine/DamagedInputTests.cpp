// Damaged sources and names that are not plain media files: every one either converts or
// fails with a reason, and none takes the process down or makes it wait.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "TranscodeTestSupport.h"
#include "Watchdog.h"

namespace mftest {
namespace {

namespace fs = std::filesystem;

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A copy of source cut after size bytes.
std::string CutCopy(const std::string& source, const std::string& name, size_t size) {
  std::vector<char> bytes = ReadBytes(source);
  EXPECT_GT(bytes.size(), size) << source << " is too short to be cut at " << size;
  bytes.resize(std::min(bytes.size(), size));
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

// A copy of source with count single bits flipped among its first headerBytes bytes, at
// places the number pattern chooses: each pattern gives the same file on every run.
std::string FlippedCopy(const std::string& source, const std::string& name, unsigned pattern, size_t headerBytes,
                        int count) {
  std::vector<char> bytes = ReadBytes(source);
  std::mt19937 random(pattern);
  const size_t span = std::min(bytes.size(), headerBytes);
  for (int i = 0; i < count && span > 0; ++i) {
    const size_t at = std::uniform_int_distribution<size_t>(0, span - 1)(random);
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(random)));
  }
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

// A copy of source with length bytes zeroed from the middle on.
std::string ZeroedCopy(const std::string& source, const std::string& name, size_t length) {
  std::vector<char> bytes = ReadBytes(source);
  const size_t from = bytes.size() / 2;
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + length)), 0);
  const std::string path = DataDir() + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

std::string SoundMkv() {
  return MakeMedia(
      "damaged-source.mkv",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac");
}

std::string FaststartMp4() {
  return MakeMedia(
      "damaged-source-faststart.mp4",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac "
      "-movflags +faststart");
}

std::string SoundMp4() {
  return MakeMedia(
      "damaged-source.mp4",
      "-f lavfi -i testsrc=size=160x120:rate=25:duration=4 -f lavfi -i sine=duration=4 -c:v mpeg4 -c:a aac");
}

class DamagedInputTest : public TranscodeTest {
 protected:
  // The outcome of converting input to MPEG-4 video and MP3 sound of a set picture size:
  // empty when it converted, else the failure's text.
  std::string ConvertDamaged(const std::string& input, const std::string& output) {
    TWatchdog watchdog("converting " + input, std::chrono::seconds(60));
    Engine.ResetOptions();
    Engine.SetVerbosity(-1);
    if (!Engine.OpenInputFile(input)) return "input: " + Engine.ErrorMessage;
    SetOptions({{"vcodec", "mpeg4"}, {"acodec", "libmp3lame"}, {"s", "176x144"}, {"ar", "44100"}});
    if (!Engine.OpenOutputFile(output)) return "output: " + Engine.ErrorMessage;
    const std::string failure = RunTranscode();
    ExpectNothingLeft();
    return failure;
  }
};

TEST_F(DamagedInputTest, EachDamagedFileConvertsOrFailsWithAReason) {
  const std::string wav = Tone3sWav();
  const struct {
    std::string Name;
    std::string File;
    // A text the failure must contain; empty: either outcome, but a failure must say why.
    std::string ExpectedFailure;
  } cases[] = {
      {"Matroska cut after 5 kB", CutCopy(SoundMkv(), "damaged-cut-5k.mkv", 5000),
       "Stream #0.0: the picture format of the source is unknown"},
      {"index-first MP4 cut at 4 kB", CutCopy(FaststartMp4(), "damaged-cut-4k.mp4", 4000), ""},
      {"WAV cut inside its header", CutCopy(wav, "damaged-cut-30.wav", 30), ""},
      {"WAV cut after 100 bytes", CutCopy(wav, "damaged-cut-100.wav", 100), ""},
      {"Matroska with bits flipped in its header (1)", FlippedCopy(SoundMkv(), "damaged-flip-1.mkv", 1, 600, 6), ""},
      {"Matroska with bits flipped in its header (2)", FlippedCopy(SoundMkv(), "damaged-flip-2.mkv", 2, 600, 6), ""},
      {"Matroska with bits flipped in its header (3)", FlippedCopy(SoundMkv(), "damaged-flip-3.mkv", 3, 600, 6), ""},
      {"MP4 with bits flipped in its index (4)", FlippedCopy(FaststartMp4(), "damaged-flip-4.mp4", 4, 3000, 6), ""},
      {"MP4 with bits flipped in its index (5)", FlippedCopy(FaststartMp4(), "damaged-flip-5.mp4", 5, 3000, 6), ""},
      {"MP4 with bits flipped in its index (6)", FlippedCopy(FaststartMp4(), "damaged-flip-6.mp4", 6, 3000, 6), ""},
      {"MP4 with 8 kB zeroed in the middle", ZeroedCopy(SoundMp4(), "damaged-zeroed.mp4", 8192), ""},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string output = OutputPath("case" + std::to_string(index++) + ".avi");
    const std::string failure = ConvertDamaged(c.File, output);
    if (!c.ExpectedFailure.empty()) {
      EXPECT_NE(failure.find(c.ExpectedFailure), std::string::npos) << failure;
      EXPECT_NE(failure.find("damaged"), std::string::npos) << "the reason points at the file: " << failure;
    }
    if (failure.empty()) {
      // Converted: a real output of the asked kind, readable by an independent reader.
      const TProbe out = Probe(output);
      ASSERT_TRUE(out.Ok) << "a run that succeeded left no readable output";
      if (out.CountOf("video") > 0) {
        EXPECT_EQ(out.StreamOf("video").at("codec_name"), "mpeg4");
        EXPECT_EQ(IntField(out.StreamOf("video"), "width"), 176);
        EXPECT_EQ(IntField(out.StreamOf("video"), "height"), 144);
      }
      if (out.CountOf("audio") > 0) {
        EXPECT_EQ(out.StreamOf("audio").at("codec_name"), "mp3");
      }
    } else {
      // A failure names a reason, not only the call that failed.
      EXPECT_GT(failure.size(), 12u) << failure;
    }
    std::cout << "  [" << c.Name << "] " << (failure.empty() ? "converted" : failure) << std::endl;
  }
}

TEST_F(DamagedInputTest, PicturesAndSoundThatChangeMidStreamAreConvertedWhole) {
  // Two MPEG-TS files one after the other: 160x120 4:2:0 pictures with stereo 32 kHz sound,
  // then 320x240 4:2:2 pictures with mono 22.05 kHz sound. The scaler and the resampler made
  // for the first half cannot read the second.
  const std::string first =
      MakeMedia("midstream-a32k.ts",
                "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i "
                "sine=sample_rate=32000:duration=1 -ac 2 -c:v mpeg2video -pix_fmt yuv420p -c:a mp2");
  // The second half's clock goes on a little after the first one's ends.
  const std::string second =
      MakeMedia("midstream-b.ts",
                "-f lavfi -i testsrc=size=320x240:rate=25:duration=1 -f lavfi -i "
                "sine=sample_rate=22050:duration=1 -ac 1 -c:v mpeg2video -pix_fmt yuv422p -c:a mp2 "
                "-output_ts_offset 1.2");
  std::vector<char> bytes = ReadBytes(first);
  const std::vector<char> more = ReadBytes(second);
  bytes.insert(bytes.end(), more.begin(), more.end());
  const std::string joined = DataDir() + "/midstream-joined.ts";
  WriteBytes(joined, bytes);

  const std::string output = OutputPath("joined.avi");
  ASSERT_EQ(ConvertDamaged(joined, output), "");
  const TProbe out = Probe(output);
  ASSERT_TRUE(out.Ok);
  const auto& video = out.StreamOf("video");
  EXPECT_EQ(IntField(video, "width"), 176);
  EXPECT_EQ(IntField(video, "height"), 144);
  EXPECT_NEAR(static_cast<double>(CountFrames(output, "video")), 50.0, 3.0) << "pictures of both halves";
  const auto& audio = out.StreamOf("audio");
  EXPECT_EQ(IntField(audio, "sample_rate"), 44100);
  EXPECT_EQ(IntField(audio, "channels"), 2);
  // The sound that is really there (the header's duration counts the gaps in its times too):
  // mono read as stereo at the first half's rate would leave the second half 0.3 s short.
  const double soundSeconds = static_cast<double>(CountFrames(output, "audio")) * 1152 / 44100;
  EXPECT_NEAR(soundSeconds, 2.0, 0.1);
}

// The current folder of the process, changed for one scope: the names below are relative,
// because a name only reaches a protocol when nothing (such as a folder) stands before it.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const fs::path& folder) : Previous(fs::current_path()) { fs::current_path(folder); }
  ~TCurrentFolder() { fs::current_path(Previous); }

 private:
  fs::path Previous;
};

TEST_F(DamagedInputTest, ANameIsAlwaysTheFileOfThatName) {
  // Each odd name holds a one-second clip; the files the name would mean to the library's other
  // protocols ("x.mp4" for "file:x.mp4", "a" and "b" for "concat:a|b") hold three seconds.
  const std::string oneSecond =
      MakeMedia("odd-names-1s.mp4",
                "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 "
                "-c:v mpeg4 -c:a aac -shortest");
  const std::string threeSeconds =
      MakeMedia("odd-names-3s.mp4",
                "-f lavfi -i testsrc=size=160x120:rate=25:duration=3 -f lavfi -i sine=duration=3 "
                "-c:v mpeg4 -c:a aac -shortest");
  const fs::path folder = fs::path(DataDir()) / "odd-names";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* decoy : {"x.mp4", "a", "b"}) fs::copy_file(threeSeconds, folder / decoy);
  const char* names[] = {"file:x.mp4", "concat:a|b", "http:x.mp4", "tab\tname.mp4", "line\nbreak.mp4", "-dash.mp4"};
  TCurrentFolder inFolder(folder);
  int index = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::copy_file(oneSecond, folder / name);
    const std::string output = OutputPath("name" + std::to_string(index++) + ".avi");
    ASSERT_EQ(ConvertDamaged(name, output), "");
    const TProbe out = Probe(output);
    ASSERT_TRUE(out.Ok);
    EXPECT_NEAR(out.Duration(), 1.0, 0.2) << "converted another file than the one named";
  }
}

TEST_F(DamagedInputTest, WhatIsNotARegularFileIsRefusedAtOnceSayingWhatItIs) {
  const fs::path folder = fs::path(DataDir()) / "not-files";
  fs::remove_all(folder);
  fs::create_directories(folder / "a folder.mp4");
  const std::string pipe = (folder / "pipe.mp4").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
  // A socket bound to a path is a file of its own kind.
  const std::string socketPath = (folder / "socket.mp4").string();
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  const std::string missing = (folder / "missing.mp4").string();
  // Two links that point at each other.
  const std::string loop = (folder / "loop.mp4").string();
  fs::create_symlink("loop-back.mp4", loop);
  fs::create_symlink("loop.mp4", folder / "loop-back.mp4");

  const struct {
    std::string Name, Expected;
  } cases[] = {
      {pipe, pipe + ": is a named pipe, not a media file"},
      {(folder / "a folder.mp4").string(), (folder / "a folder.mp4").string() + ": is a folder, not a media file"},
      {"/dev/null", "/dev/null: is a character device, not a media file"},
      {socketPath, socketPath + ": is a socket, not a media file"},
      {missing, missing + ": no such file or directory"},
      {loop, loop + ": Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Opening a pipe with no writer waits for ever: the limit makes that a failure.
    TWatchdog watchdog("opening " + c.Name, std::chrono::seconds(20));
    Engine.ResetOptions();
    EXPECT_FALSE(Engine.OpenInputFile(c.Name));
    EXPECT_EQ(Engine.ErrorMessage, c.Expected);
    EXPECT_EQ(Engine.InputFileCount, 0);
  }
  ::close(socketFd);
}

// A source the demuxer accepts but whose sound decodes to nothing: the output would be a WAV
// header and not one sample.
TEST_F(DamagedInputTest, AResultWithNoSoundWherePlannedFails) {
  const std::string output = OutputPath("no-sound.wav");
  TWatchdog watchdog("converting vp9-bad-tag-value.mkv", std::chrono::seconds(60));
  const std::string failure = Convert(MF_DAMAGED_DIR "/vp9-bad-tag-value.mkv", {{"acodec", "pcm_s16le"}}, output);
  EXPECT_EQ(failure, "Output file #0 is not complete: the output holds no sound of the source's 0:00:01.5");
  EXPECT_FALSE(fs::exists(output));
  ExpectNothingLeft();
}

// A valid WAV of 2,000 samples at 1 Hz becomes 2,000 s at 44.1 kHz: the resampler's output
// is made and encoded a slice at a time, so the conversion's memory does not grow with the
// rate's ratio. It runs in a child process, whose peak memory is its own.
TEST_F(DamagedInputTest, ASourceAtOneHertzIsResampledInBoundedMemory) {
  const std::string output = OutputPath("one-hertz.mp3");
  const pid_t child = fork();
  if (child == 0) {
    mf::TCustomFFmpeg engine;
    engine.SetVerbosity(-1);
    if (!engine.OpenInputFile(MF_DAMAGED_DIR "/wav-rate-1hz.wav")) _exit(2);
    engine.SetOption("acodec", "libmp3lame");
    engine.SetOption("ar", "44100");
    if (!engine.OpenOutputFile(output)) _exit(3);
    _exit(mftest::RunTranscode(engine).empty() ? 0 : 4);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: input, 3: output, 4: transcode";
  // The child starts with this process's pages; a buffer for the whole resampled block would
  // be 350 MB and more.
  EXPECT_LT(usage.ru_maxrss, 250 * 1024) << "peak kB";
  const TProbe out = Probe(output);
  ASSERT_TRUE(out.Ok);
  EXPECT_EQ(IntField(out.StreamOf("audio"), "sample_rate"), 44100);
  EXPECT_NEAR(out.Duration(), 2000.0, 0.5) << "every second of the source, the resampler's last ones too";
}

}  // namespace
}  // namespace mftest
