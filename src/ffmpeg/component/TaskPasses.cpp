#include "component/TaskPasses.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "component/TaskOptionApply.h"
#include "engine/Publishing.h"

namespace mf {

namespace {

// The statistics' names inside the pass folder: the engine adds "-N.log" per stream, and an
// encoder that keeps its own file (libx264) adds to that.
std::string PassLogPrefix(const std::string& folder) { return folder + "/pass"; }

// The statistics of a regular output lie beside its part file: hidden, named after the
// output and this process, so a later run removes them like a part file once this process
// has ended, however it ended. An output that is a device or a pipe, or that lies in a folder
// this process may not write, has them under the user's runtime folder instead.
std::string PassFolderFor(const std::string& outputName, int attempt) {
  const std::string name = attempt == 0 ? outputName : outputName + "~" + std::to_string(attempt);
  struct stat info {};
  const bool special = ::stat(outputName.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  const std::string folder = FolderOf(outputName);
  if (!special && ::access(folder.c_str(), W_OK | X_OK) == 0) return PassFolderName(name, ::getpid());
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = runtime && *runtime ? runtime
                           : tmp && *tmp       ? tmp
                                               : std::filesystem::temp_directory_path().string();
  RemoveStalePartFilesNowAndThen(base);
  return PassFolderName(base + "/" + std::filesystem::path(name).filename().string(), ::getpid());
}

}  // namespace

bool PrepareSecondPass(TFFmpeg& task, const std::string& outputName, std::string& error) {
  // The same output name twice in one process (a task made again before the first went)
  // gets a folder of its own.
  std::string folder;
  for (int attempt = 0; attempt < 100; ++attempt) {
    folder = PassFolderFor(outputName, attempt);
    if (::mkdir(folder.c_str(), 0700) == 0) {
      task.PassFolder = folder;
      task.SetPass(2);
      task.PassLogFileName = PassLogPrefix(task.PassFolder);
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = "Could not make a folder for the two-pass statistics (" + folder + "): " + std::strerror(errno);
  return false;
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
  // The pictures are measured, but the sound is read and converted too (into no file): a
  // jump in a damaged source's sound moves the whole file's clock, and so which pictures the
  // sync repeats or drops; without it the second pass met pictures the first never counted.
  // No subtitles, no hooks, no file.
  TOutputOptions options = task.OutputOptions;
  options.FileFormat = "null";
  options.DisableSubtitle = true;
  // The same pictures and sound from the source, nothing else: the subtitle files beside it
  // are not opened here.
  std::erase_if(options.Streams, [&first](const TStreamPick& pick) {
    if (pick.File != 0 || pick.Use == TPickUse::Cover) return true;
    const AVFormatContext* source = first->InputFiles[0].get();
    if (pick.Stream < 0 || static_cast<unsigned>(pick.Stream) >= source->nb_streams) return false;
    const AVMediaType type = source->streams[pick.Stream]->codecpar->codec_type;
    return type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO;
  });
  options.KeepTags = options.KeepChapters = false;
  options.LeftOut.clear();
  // Nothing is drawn into pictures that are only measured (nor read from a file not opened).
  options.BurnSubtitles = {};
  options.CustomHook = false;
  options.BeforeHook = false;
  options.HookTimeRanges.clear();
  // The loudness is the second pass's to measure and even out.
  options.LoudnessTargetLufs = 0;
  options.ReplayGainTags = false;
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
