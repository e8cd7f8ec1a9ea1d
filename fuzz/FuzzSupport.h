// What every fuzz entry needs: the codec libraries loaded as the programs load them, a
// folder of its own for files, and the checks that turn a wordless failure into a finding.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace mf {
class TCustomFFmpeg;
struct TOutputOptions;
}  // namespace mf

namespace mffuzz {

// Binds the codec libraries from the build's "Common Files" once per process, through the
// component as the programs do, with the library's log kept quiet. Aborts when they cannot be
// bound: nothing could be fuzzed.
void LoadCodecLibrariesOnce();

// A folder of this process for inputs and outputs, removed when the process ends.
const std::string& ScratchFolder();

// Reports a fault the sanitizers cannot see (a failure without words, a second end report)
// and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fault(const std::string& what);

// Runs work; a failure it raises must say what failed. Other exception types escape and end
// the run as the uncaught exceptions they are.
template <class TWork>
void ExpectWordedFailure(TWork&& work) {
  try {
    std::forward<TWork>(work)();
  } catch (const std::exception& e) {
    if (std::string(e.what()).empty()) Fault("a failure without words");
  }
}

// Applies an output record to engine as the component does, with hooks that do nothing; a
// refusal must be worded.
void ApplyOutputRecord(mf::TCustomFFmpeg& engine, const mf::TOutputOptions& record);

// Option lines without "vhook": that option loads and runs the module it names, which is what
// it is for, not a fault to find.
std::vector<std::pair<std::string, std::string>> WithoutModuleLoading(
    std::vector<std::pair<std::string, std::string>> options);
std::string WithoutModuleLoading(const std::string& extOptions);

}  // namespace mffuzz
