/*
 * Holds the state every fuzz entry shares in a process: codec libraries bound once through a
 * function-local static, and a scratch folder made on first use and removed at normal exit. It
 * also applies output records with hooks that do nothing, and drops "vhook" lines from option
 * lists.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "component/MediaConverter.h"
#include "component/TaskOptionApply.h"
#include "component/TaskOptionText.h"

namespace mffuzz {

void LoadCodecLibrariesOnce() {
  // The initializer runs on the first call only; a failure aborts, so no later call goes on
  // without the libraries.
  static const bool loaded = [] {
    mf::TMediaConverter loader;
    loader.SetLogLevel(mf::llQuiet);
    if (!loader.LoadCodecLibraries(MF_LIB_DIR, true)) {
      std::fprintf(stderr, "cannot load the codec libraries: %s\n", loader.LastError.c_str());
      std::abort();
    }
    return true;
  }();
  (void)loaded;
}

namespace {

// Owns the folder; its destructor runs at the process's normal end.
struct TScratch {
  std::string Path;
  TScratch() {
    const char* base = std::getenv("TMPDIR");
    // The process id keeps parallel fuzzer processes out of each other's folders; an unset or
    // empty TMPDIR falls back to /tmp.
    Path = std::string(base && *base ? base : "/tmp") + "/mf-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(Path);
  }
  ~TScratch() {
    std::error_code ignored;
    // The error_code form reports a failed removal instead of throwing from a destructor at exit.
    std::filesystem::remove_all(Path, ignored);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  static const TScratch scratch;
  return scratch.Path;
}

void Fault(const std::string& what) {
  std::fprintf(stderr, "fault: %s\n", what.c_str());
  std::abort();
}

void ApplyOutputRecord(mf::TCustomFFmpeg& engine, const mf::TOutputOptions& record) {
  ExpectWordedFailure([&] {
    mf::ApplyOutputOptions(
        engine, record, [](mf::TCustomFFmpeg*, mf::THookBitmap&, int, int64_t, bool&, bool&) {},
        [](mf::TCustomFFmpeg*, int64_t, mf::THookAction&) {});
  });
}

std::vector<std::pair<std::string, std::string>> WithoutModuleLoading(
    std::vector<std::pair<std::string, std::string>> options) {
  // erase_if keeps the remaining lines in their order.
  std::erase_if(options, [](const auto& option) { return option.first == "vhook"; });
  return options;
}

std::string WithoutModuleLoading(const std::string& extOptions) {
  std::string text;
  // Each kept pair comes back as a "name=value" line ending in a newline.
  for (const auto& [name, value] : WithoutModuleLoading(mf::ParseExtOptions(extOptions))) {
    text += name;
    text += '=';
    text += value;
    text += '\n';
  }
  return text;
}

}  // namespace mffuzz
