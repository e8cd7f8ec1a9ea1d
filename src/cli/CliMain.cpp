// marrowfin-cli: the window's profiles and conversions from a command line, several files at
// once. Converting is entirely the component's; this program only reads the arguments, fills
// the profile's option boxes as the window would, and reports.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BuildInfo.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"
#include "component/MediaConverter.h"
#include "profiles/OptionSets.h"
#include "profiles/PlainControls.h"
#include "binding/ProgramFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "Usage: marrowfin-cli --list-profiles\n"
    "       marrowfin-cli --profile CAPTION -o OUTDIR [options] FILE...\n"
    "\n"
    "Converts each FILE with an output profile, as the window does. Options take the same\n"
    "captions the window's boxes show:\n"
    "  --video-codec CAPTION    e.g. \"H264\"\n"
    "  --size CAPTION           e.g. \"640 x 480\", \"720p at most\"\n"
    "  --video-bitrate CAPTION  e.g. \"1500 Kbps\", \"Quality: Good\", \"25 MB file\"\n"
    "  --frame-rate CAPTION     e.g. \"29.97 fps\"\n"
    "  --audio-codec CAPTION\n"
    "  --audio-bitrate CAPTION  e.g. \"128 Kbps\"\n"
    "  --sample-rate CAPTION    e.g. \"44100\"\n"
    "  --channels CAPTION       \"Stereo\" or \"Mono\"\n"
    "  --aspect CAPTION         \"Original\", \"4:3\" or \"16:9\"\n"
    "  --letterbox              keep the picture's shape inside the frame (black bars)\n"
    "  --volume 0..10           the volume slider: 5 is 100%, 10 is 200%\n"
    "  --overwrite              replace existing outputs instead of naming them name-1, name-2, ...\n"
    "  --jobs N|auto            convert N files at once; auto (the default) chooses by the\n"
    "                           profile and the number of processors, 1 converts one at a time\n"
    "  --list-values OPTION     the captions OPTION takes (e.g. --size), one a line: those the\n"
    "                           --profile given offers, or those any profile offers\n"
    "  --help, --version\n"
    "  --                       what follows is a file name, even when it starts with -\n"
    "\n"
    "One line per file goes to standard output: the result (Done, Done (warning: ...), Fail: reason,\n"
    "Abort), a tab, the input and, when done, a tab and the output; a name holding a tab or a line\n"
    "break is quoted with C escapes. Each output is written to a hidden file beside it and takes its\n"
    "name only when it is complete and checked.\n"
    "\n"
    "Exit status: 0 when every file is done, 1 when any failed or was stopped, 2 for a usage error.\n";

std::atomic<bool> Interrupted{false};
void OnInterrupt(int) { Interrupted = true; }

struct TUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "\"" : ", \"") + item + "\"";
  return text;
}

std::string Clock(int64_t ms) {
  if (ms < 0) ms = 0;
  const int64_t seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

// A name as one field of a tab-separated line: a name holding a tab, a line break or another
// control character (or starting with a quote) is quoted, with C escapes inside.
std::string QuotedField(const std::string& name) {
  const bool plain = std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }) &&
                     (name.empty() || name.front() != '"');
  if (plain) return name;
  std::string quoted = "\"";
  for (const char c : name) {
    switch (c) {
      case '\t': quoted += "\\t"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

// A message on one line: the engine's texts may hold line breaks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  std::string line;
  for (const char c : text)
    if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

struct TArguments {
  std::string ProfileCaption, OutputFolder;
  std::map<mf::TOptionBox, std::string> Overrides;
  bool LetterBox = false, Overwrite = false, ListProfiles = false, Help = false, Version = false;
  std::string ListValuesOf;  // a box option, "--size"; empty: not asked
  int Volume = 5;
  int Jobs = 0;  // 0: auto
  std::vector<std::string> Files;
};

const std::map<std::string, mf::TOptionBox> BoxOptions = {
    {"--video-codec", mf::TOptionBox::VideoCodec},     {"--size", mf::TOptionBox::VideoSize},
    {"--video-bitrate", mf::TOptionBox::VideoBitrate}, {"--frame-rate", mf::TOptionBox::VideoFramerate},
    {"--audio-codec", mf::TOptionBox::AudioCodec},     {"--audio-bitrate", mf::TOptionBox::AudioBitrate},
    {"--sample-rate", mf::TOptionBox::SamplingRate},   {"--channels", mf::TOptionBox::AudioChannels},
    {"--aspect", mf::TOptionBox::AspectRatio}};

int WholeNumber(const std::string& option, const std::string& text, int low, int high, const char* range) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    used = 0;
  }
  if (used != text.size() || value < low || value > high) throw TUsageError(option + " takes " + range + ", not \"" + text + "\"");
  return value;
}

TArguments ParseArguments(const std::vector<std::string>& args) {
  TArguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw TUsageError(arg + " needs a value");
      return args[++i];
    };
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      parsed.Files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.Help = true;
    } else if (arg == "--version") {
      parsed.Version = true;
    } else if (arg == "--list-profiles") {
      parsed.ListProfiles = true;
    } else if (arg == "--list-values") {
      std::string option = value();
      if (option.rfind("--", 0) != 0) option = "--" + option;
      if (!BoxOptions.count(option)) {
        std::vector<std::string> names;
        for (const auto& entry : BoxOptions) names.push_back(entry.first);
        throw TUsageError("--list-values takes one of " + Join(names) + ", not \"" + option + "\"");
      }
      parsed.ListValuesOf = option;
    } else if (arg == "--profile") {
      parsed.ProfileCaption = value();
    } else if (arg == "-o" || arg == "--output") {
      parsed.OutputFolder = value();
    } else if (BoxOptions.count(arg)) {
      parsed.Overrides[BoxOptions.at(arg)] = value();
    } else if (arg == "--letterbox") {
      parsed.LetterBox = true;
    } else if (arg == "--overwrite") {
      parsed.Overwrite = true;
    } else if (arg == "--volume") {
      parsed.Volume = WholeNumber(arg, value(), 0, 10, "0 to 10");
    } else if (arg == "--jobs" || arg == "-j") {
      const std::string text = value();
      parsed.Jobs = text == "auto" ? 0 : WholeNumber(arg, text, 1, 1024, "auto or a number of 1 or more");
    } else {
      throw TUsageError("unknown option " + arg);
    }
  }
  if (parsed.Help || parsed.Version || parsed.ListProfiles || !parsed.ListValuesOf.empty()) return parsed;
  if (parsed.ProfileCaption.empty()) throw TUsageError("no --profile given (see --list-profiles)");
  if (parsed.OutputFolder.empty()) throw TUsageError("no output folder given (-o OUTDIR)");
  if (parsed.Files.empty()) throw TUsageError("no input files given");
  return parsed;
}

// The option boxes as the window fills them for the profile, then the caller's choices; the
// reason when a choice is not offered.
std::string FillControls(const TArguments& arguments, mf::TPlainProfileControls& controls) {
  mf::FillComboOutputFormat(controls);
  if (!mf::FindProfileByCaption(arguments.ProfileCaption) ||
      !controls.Choose(mf::TOptionBox::OutputFormat, arguments.ProfileCaption)) {
    std::vector<std::string> captions;
    for (const mf::TheAVCodec& entry : mf::OutputFormatTable) captions.emplace_back(entry.Caption);
    return "unknown profile \"" + arguments.ProfileCaption + "\"; accepted: " + Join(captions);
  }
  mf::ApplyProfileControls(controls);
  for (const auto& [box, caption] : arguments.Overrides) {
    if (controls.Choose(box, caption)) continue;
    const auto option = std::find_if(BoxOptions.begin(), BoxOptions.end(), [box = box](const auto& entry) { return entry.second == box; });
    const auto& items = controls.Items(box);
    if (items.empty()) return option->first + " is not offered by \"" + arguments.ProfileCaption + "\"";
    return option->first + " \"" + caption + "\" is not offered by \"" + arguments.ProfileCaption +
           "\"; accepted: " + Join(items);
  }
  return "";
}

// The captions a box option takes: the given profile's, or every profile's in catalogue order,
// each once. Shell completion reads them.
std::string ListValues(const TArguments& arguments) {
  const mf::TOptionBox box = BoxOptions.at(arguments.ListValuesOf);
  std::vector<std::string> values;
  auto collect = [&](const TArguments& one) -> std::string {
    mf::TPlainProfileControls controls;
    if (std::string problem = FillControls(one, controls); !problem.empty()) return problem;
    for (const std::string& item : controls.Items(box))
      if (std::find(values.begin(), values.end(), item) == values.end()) values.push_back(item);
    return "";
  };
  if (!arguments.ProfileCaption.empty()) {
    if (std::string problem = collect(arguments); !problem.empty()) return problem;
  } else {
    for (const mf::TheAVCodec& entry : mf::OutputFormatTable) {
      TArguments one;
      one.ProfileCaption = entry.Caption;
      collect(one);
    }
  }
  for (const std::string& value : values) std::cout << value << "\n";
  return "";
}

// Why the output folder cannot take the outputs, or empty.
std::string OutputFolderProblem(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0)
    return errno == ENOENT ? "the output folder \"" + folder + "\" does not exist"
                           : "the output folder \"" + folder + "\" cannot be used: " + std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return "the output folder \"" + folder + "\" is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the output folder \"" + folder + "\" cannot be written: " + std::strerror(errno);
  return "";
}

struct TFileState {
  std::string Input, Output;
  std::chrono::steady_clock::time_point Started;
  bool HasStarted = false;
  std::string Result;  // "Done", "Done (warning: ...)", "Fail: reason", "Abort"; empty: never started
};

// One conversion at a time: a component with at most one task. A file is prepared (opened,
// registered, given its output) only when a slot takes it and dropped when it ends, so a run
// holds the files being converted and nothing of the others, however many there are.
struct TSlot {
  mf::TMediaConverter Converter;
  int File = -1;       // the file being converted, -1 when idle; changed by the main thread only
  bool Ended = false;  // the task's all-ended notice came; under TRun::Lock
  std::string LibraryError;  // the task's last library error line; under TRun::Lock
};

// Everything the slots' task threads report into. They hold their component's Lock and then
// take this Lock; the main thread takes this Lock alone and never waits for a task under it.
struct TRun {
  std::vector<TFileState> Files;
  std::mutex Lock;
  std::condition_variable Changed;
};

void ConnectEvents(TSlot& slot, TRun& run) {
  slot.Converter.OnLog = [&slot, &run](int index, mf::TLogLevel level, const std::string& text) {
    if (index < 0 || level != mf::llError) return;
    std::string reason = text;
    if (!reason.empty() && reason[0] == '[' && reason.find(']') != std::string::npos) reason.erase(0, reason.find(']') + 1);
    while (!reason.empty() && static_cast<unsigned char>(reason.front()) <= ' ') reason.erase(0, 1);
    std::lock_guard<std::mutex> lock(run.Lock);
    if (!reason.empty()) slot.LibraryError = reason;
  };
  slot.Converter.OnProgress = [&slot, &run](int, int frame, int fps, int duration, float, float, int64_t size, int total) {
    std::lock_guard<std::mutex> lock(run.Lock);
    TFileState& state = run.Files[static_cast<size_t>(slot.File)];
    const auto now = std::chrono::steady_clock::now();
    if (!state.HasStarted) {
      state.Started = now;
      state.HasStarted = true;
    }
    const int64_t elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.Started).count();
    std::string line = QuotedField(fs::path(state.Input).filename().string()) + ": ";
    if (total > 0) {
      const int percent = std::min(100, static_cast<int>(static_cast<int64_t>(duration) * 100 / total));
      line += std::to_string(percent) + "%";
      if (percent > 0 && percent < 100) line += "  left " + Clock(elapsedMs * (100 - percent) / percent);
    } else {
      line += Clock(duration);
    }
    if (frame >= 0) line += "  " + std::to_string(fps) + " fps";
    line += "  " + std::to_string(size / 1024) + " kB";
    std::cerr << line << "\n";
  };
  slot.Converter.OnTerminate = [&slot, &run](int index, bool finished, bool exception, const std::string& message) {
    std::lock_guard<std::mutex> lock(run.Lock);
    if (index < 0) {
      slot.Ended = true;
      run.Changed.notify_all();
      return;
    }
    TFileState& state = run.Files[static_cast<size_t>(slot.File)];
    if (exception) {
      // The engine names an encoder's refusal itself; other failures get the library's last word.
      const bool addReason = !slot.LibraryError.empty() && message.find(slot.LibraryError) == std::string::npos;
      state.Result = "Fail: " + OneLine(message + (addReason ? " (" + slot.LibraryError + ")" : ""));
    } else if (!finished) {
      state.Result = "Abort";
    } else {
      state.Result = message.empty() ? "Done" : "Done (warning: " + OneLine(message) + ")";
    }
  };
}

// Prepares file and starts it in slot; false (with the file's result set) when it cannot be
// converted.
bool StartFile(TSlot& slot, size_t file, TRun& run, const TArguments& arguments, mf::TPlainProfileControls& controls,
               mf::TRunFiles& runFiles) {
  mf::TFileJobRequest request;
  request.Input = run.Files[file].Input;
  request.OutputFolder = arguments.OutputFolder;
  request.Extension = "." + mf::AsciiLowerCase(controls.OutputExtension());
  request.Overwrite = arguments.Overwrite;
  request.Choices.VolumeLevel = mf::VolumeLevel(arguments.Volume);
  request.Choices.AspectIndex = controls.Selected(mf::TOptionBox::AspectRatio);
  request.Choices.FrameRateCaption = controls.BoxText(mf::TOptionBox::VideoFramerate);
  request.Choices.LetterBox = arguments.LetterBox;
  // The source's picture size and rate, as the window's list shows them.
  mf::ProbeSourcePicture(slot.Converter.Probe, request.Input, request.Choices);
  const mf::TPreparedFileJob prepared = mf::PrepareFileJob(slot.Converter, controls, request, runFiles);
  std::lock_guard<std::mutex> lock(run.Lock);
  if (prepared.Index < 0) {
    run.Files[file].Result = "Fail: " + OneLine(prepared.Error);
    return false;
  }
  run.Files[file].Output = prepared.Output;
  slot.File = static_cast<int>(file);
  slot.Ended = false;
  slot.LibraryError.clear();
  return true;
}

// Converts every file, jobs at a time, until all are done or the user interrupts.
void ConvertAll(std::vector<std::unique_ptr<TSlot>>& slots, TRun& run, const TArguments& arguments,
                mf::TPlainProfileControls& controls) {
  mf::TRunFiles runFiles;
  for (const TFileState& state : run.Files) runFiles.AddInput(state.Input);
  size_t next = 0;
  bool halted = false;
  for (;;) {
    std::vector<TSlot*> ended;
    {
      std::lock_guard<std::mutex> lock(run.Lock);
      for (auto& slot : slots)
        if (slot->File >= 0 && slot->Ended) ended.push_back(slot.get());
    }
    // Dropping joins the task's thread: never under the run's lock, which its reports take.
    for (TSlot* slot : ended) {
      slot->Converter.DropAllTasks();
      slot->File = -1;
    }
    if (Interrupted && !halted) {
      for (auto& slot : slots) slot->Converter.HaltAllTasks();
      halted = true;
    }
    for (auto& slot : slots) {
      if (slot->File >= 0) continue;
      while (!Interrupted && next < run.Files.size())
        if (StartFile(*slot, next++, run, arguments, controls, runFiles)) {
          slot->Converter.RunTasks(1);
          break;
        }
    }
    const bool idle = std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->File < 0; });
    if (idle && (Interrupted || next >= run.Files.size())) return;
    std::unique_lock<std::mutex> lock(run.Lock);
    run.Changed.wait_for(lock, std::chrono::milliseconds(50));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // First of all: a Ctrl-C at any moment finishes what is being written and reports.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  TArguments arguments;
  try {
    arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const TUsageError& e) {
    std::cerr << "marrowfin-cli: " << e.what() << "\n\n" << Usage;
    return 2;
  }
  if (arguments.Help) {
    std::cout << Usage;
    return 0;
  }
  if (arguments.Version) {
    std::cout << "marrowfin-cli " << MF_VERSION << " (conversion component " << mf::TMediaConverter::Version << ")\n";
    return 0;
  }
  if (arguments.ListProfiles) {
    for (const mf::TheAVCodec& entry : mf::OutputFormatTable) std::cout << entry.Caption << "\t" << entry.Extension << "\n";
    return 0;
  }
  if (!arguments.ListValuesOf.empty()) {
    if (const std::string problem = ListValues(arguments); !problem.empty()) {
      std::cerr << "marrowfin-cli: " << problem << "\n";
      return 2;
    }
    return 0;
  }
  mf::TPlainProfileControls controls;
  if (const std::string problem = FillControls(arguments, controls); !problem.empty()) {
    std::cerr << "marrowfin-cli: " << problem << "\n";
    return 2;
  }
  if (const std::string problem = OutputFolderProblem(arguments.OutputFolder); !problem.empty()) {
    std::cerr << "marrowfin-cli: " << problem << "\n";
    return 2;
  }

  TRun run;
  for (const std::string& file : arguments.Files) run.Files.push_back({file, {}, {}, false, {}});
  std::vector<std::unique_ptr<TSlot>> slots;
  const std::string libraryFolder = mf::SupportLibraryFolder(mf::ExecutableFolder());
  int jobs = arguments.Jobs;
  if (jobs == 0) {
    mf::TOutputOptions job;
    job.Reset();
    try {
      mf::AssembleProfileJob(controls, job);
    } catch (const std::exception&) {
      // Each file reports the failure when its turn comes.
    }
    jobs = mf::AutoConversionsAtOnce(job, static_cast<int>(std::thread::hardware_concurrency()));
  }
  const size_t slotCount = std::min(static_cast<size_t>(jobs), run.Files.size());
  for (size_t i = 0; i < slotCount; ++i) {
    auto slot = std::make_unique<TSlot>();
    if (!slot->Converter.LoadCodecLibraries(libraryFolder, true)) {
      std::cerr << "marrowfin-cli: " << slot->Converter.LastError << "\n";
      return 1;
    }
    // Error lines only: the library's own reason for a refusal is added to the file's summary.
    slot->Converter.SetLogLevel(mf::llError);
    slot->Converter.ThreadPriority = mf::tpNormal;
    ConnectEvents(*slot, run);
    slots.push_back(std::move(slot));
  }
  ConvertAll(slots, run, arguments, controls);

  int failures = 0;
  for (const TFileState& state : run.Files) {
    const std::string result = state.Result.empty() ? "Abort" : state.Result;
    const bool done = result.rfind("Done", 0) == 0;
    if (!done) ++failures;
    std::cout << result << "\t" << QuotedField(state.Input) << (done ? "\t" + QuotedField(state.Output) : "") << "\n";
  }
  return failures == 0 ? 0 : 1;
}
