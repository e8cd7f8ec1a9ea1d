// The same short file converted again and again in one process, through the path both front
// ends take (PrepareFileJob, RunTasks), to show that nothing accumulates: prints the resident
// and peak memory and the open file handles after the first conversion, every tenth of the
// way, and at the end.
//   repeat_convert_bench <input> <output folder> [count, default 1000] [profile caption]
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/RequestFromCaptions.h"

namespace {

// A line of /proc/self/status in kibibytes ("VmRSS", "VmHWM").
long StatusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}

int OpenHandles() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return -1;
  int count = 0;
  while (const dirent* entry = readdir(folder))
    if (entry->d_name[0] != '.') ++count;
  closedir(folder);
  return count - 1;  // the listing's own handle
}

void PrintRow(int done) {
  std::printf("%8d%12.1f%12.1f%10d\n", done, StatusKiB("VmRSS") / 1024.0, StatusKiB("VmHWM") / 1024.0, OpenHandles());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <input> <output folder> [count] [profile caption]\n", argv[0]);
    return 2;
  }
  const int count = argc > 3 ? std::atoi(argv[3]) : 1000;
  const std::string caption = argc > 4 ? argv[4] : "iPhone (*.mp4)";
  mf::TMediaConverter converter;
  converter.SetLogLevel(mf::llQuiet);
  if (!converter.LoadCodecLibraries(MF_LIB_DIR, true)) {
    std::fprintf(stderr, "%s\n", converter.LastError.c_str());
    return 1;
  }
  const mf::TProfileRow* profile = mf::FindProfileByCaption(caption);
  if (profile == nullptr) {
    std::fprintf(stderr, "unknown profile \"%s\"\n", caption.c_str());
    return 2;
  }
  mf::TConversionRequest request = mf::DefaultRequest(*profile);
  request.OutputFolder = argv[2];
  request.Overwrite = true;
  std::string failure;
  converter.OnTerminate = [&](int index, bool finished, bool exception, const std::string& message) {
    if (index >= 0 && (exception || !finished)) failure = exception ? message : "stopped";
  };

  std::printf("%8s%12s%12s%10s\n", "done", "RSS MiB", "peak MiB", "handles");
  for (int done = 1; done <= count; ++done) {
    mf::TSourceFacts facts;
    std::string unreadable;
    if (!mf::ProbeSource(argv[1], facts, unreadable)) {
      std::fprintf(stderr, "conversion %d: %s\n", done, unreadable.c_str());
      return 1;
    }
    mf::TRunFiles run;
    run.AddInput(facts.FileName);
    converter.DropAllTasks();
    const mf::TPreparedFileJob job = mf::PrepareFileJob(converter, request, facts, run);
    if (job.Index < 0) {
      std::fprintf(stderr, "conversion %d: %s\n", done, job.Error.c_str());
      return 1;
    }
    // No host loop: the task runs on this thread and has ended when this returns.
    converter.RunTasks(0);
    if (!failure.empty()) {
      std::fprintf(stderr, "conversion %d: %s\n", done, failure.c_str());
      return 1;
    }
    if (done == 1 || done % (count >= 10 ? count / 10 : 1) == 0) PrintRow(done);
  }
  converter.DropAllTasks();
  return 0;
}
