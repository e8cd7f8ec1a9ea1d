#include "component/TaskPasses.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "component/TaskOptionApply.h"

namespace mf {

namespace {

// The statistics' names inside the pass folder: the engine adds "-N.log" per stream, and an
// encoder that keeps its own file (libx264) adds to that.
std::string PassLogPrefix(const std::string& folder) { return folder + "/pass"; }

std::string TemporaryFolderTemplate() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : std::filesystem::temp_directory_path().string();
  return base + "/marrowfin-passes-XXXXXX";
}

}  // namespace

bool PrepareSecondPass(TFFmpeg& task, std::string& error) {
  std::string pattern = TemporaryFolderTemplate();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    error = "Could not make a folder for the two-pass statistics (" + pattern + "): " + std::strerror(errno);
    return false;
  }
  task.PassFolder = name.data();
  task.SetPass(2);
  task.PassLogFileName = PassLogPrefix(task.PassFolder);
  return true;
}

bool AttachFirstPass(TFFmpeg& task, std::string& error) {
  auto first = std::make_unique<TCustomFFmpeg>();
  first->ResetOptions();
  first->Verbosity = task.Verbosity;
  ApplyInputOptions(*first, task.InputOptions);
  if (!first->OpenInputFile(task.InputOptions.FileName)) {
    error = "The first pass could not open the source: " + first->ErrorMessage;
    return false;
  }
  // Only the pictures are measured: no sound, no subtitles, no hooks, no file.
  TOutputOptions options = task.OutputOptions;
  options.FileFormat = "null";
  options.DisableAudio = true;
  options.DisableSubtitle = true;
  options.CustomHook = false;
  options.BeforeHook = false;
  options.HookTimeRanges.clear();
  ApplyOutputOptions(*first, options, {}, {});
  first->TwoPass = 0;
  first->SetPass(1);
  first->PassLogFileName = PassLogPrefix(task.PassFolder);
  if (!first->OpenOutputFile("-")) {
    error = "The first pass could not be set up: " + first->ErrorMessage;
    return false;
  }
  task.SetFirstPass(std::move(first));
  return true;
}

}  // namespace mf
