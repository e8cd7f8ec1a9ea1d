// Damaged sources and names that are not plain media files: every one either converts or
// fails with a reason, and none takes the process down or makes it wait.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "TranscodeTestSupport.h"

namespace mftest {
namespace {

namespace fs = std::filesystem;

// Ends the whole test program when a case runs longer than its limit: a hang then fails the
// run at once instead of holding the build until its own timeout, and names the case.
class TWatchdog {
 public:
  TWatchdog(std::string what, std::chrono::seconds limit) : What(std::move(what)) {
    Thread = std::thread([this, limit] {
      std::unique_lock<std::mutex> lock(Lock);
      if (!Changed.wait_for(lock, limit, [this] { return Done; })) {
        std::cerr << "\nHUNG: " << What << " ran longer than " << limit.count() << " s" << std::endl;
        std::_Exit(3);
      }
    });
  }
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> lock(Lock);
      Done = true;
    }
    Changed.notify_all();
    Thread.join();
  }

 private:
  std::string What;
  std::mutex Lock;
  std::condition_variable Changed;
  bool Done = false;
  std::thread Thread;
};

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

// A copy of source with count single bits flipped at places a fixed seed picks among the
// first headerBytes bytes: the same file on every run.
std::string FlippedCopy(const std::string& source, const std::string& name, unsigned seed, size_t headerBytes, int count) {
  std::vector<char> bytes = ReadBytes(source);
  std::mt19937 random(seed);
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
  return MakeMedia("damaged-source.mkv",
                   "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac");
}

std::string FaststartMp4() {
  return MakeMedia("damaged-source-faststart.mp4",
                   "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac "
                   "-movflags +faststart");
}

std::string SoundMp4() {
  return MakeMedia("damaged-source.mp4",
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
      if (out.CountOf("audio") > 0) EXPECT_EQ(out.StreamOf("audio").at("codec_name"), "mp3");
    } else {
      // A failure names a reason, not only the call that failed.
      EXPECT_GT(failure.size(), 12u) << failure;
    }
    std::cout << "  [" << c.Name << "] " << (failure.empty() ? "converted" : failure) << std::endl;
  }
}

}  // namespace
}  // namespace mftest
