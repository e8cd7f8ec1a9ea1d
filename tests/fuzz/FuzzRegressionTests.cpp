// Every input a fuzz target once failed on, kept under fuzz/regressions/TARGET/, replayed
// through the same entry: a fault that comes back aborts the test or trips its sanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

void Replay(const std::string& target, void (*entry)(const uint8_t*, size_t)) {
  std::vector<fs::path> inputs;
  for (const auto& file : fs::directory_iterator(fs::path(MF_FUZZ_REGRESSIONS) / target))
    if (file.is_regular_file() && file.path().filename() != ".keep") inputs.push_back(file.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream stream(input, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    entry(bytes.data(), bytes.size());
  }
}

TEST(FuzzRegression, TaskOptions) { Replay("task_options", mffuzz::FuzzTaskOptions); }
TEST(FuzzRegression, EngineOptions) { Replay("engine_options", mffuzz::FuzzEngineOptions); }
TEST(FuzzRegression, Media) { Replay("media", mffuzz::FuzzMedia); }
TEST(FuzzRegression, ProfileJobs) { Replay("profile_jobs", mffuzz::FuzzProfileJobs); }

}  // namespace
