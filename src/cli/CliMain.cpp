// marrowfin-cli: the window's profiles and conversions from a command line, several files at
// once. Converting is entirely the component's; this program only reads the arguments into the
// profiles' request, probes each file when its turn comes, and reports.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BuildInfo.h"
#include "CliArguments.h"
#include "CliFolders.h"
#include "CliInfo.h"
#include "CliJson.h"
#include "CliOnDone.h"
#include "CliRequest.h"
#include "CliRun.h"
#include "CliRunJson.h"
#include "CliText.h"
#include "CliWatch.h"
#include "binding/ProgramFolders.h"
#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"

namespace mf::cli {

namespace {

// The encoder libraries that write their notices to standard error themselves (SVT-AV1: 16
// lines a file) read their level from the environment when an encoder opens. Set before any
// thread runs, since setenv races with getenv; a level the user set stays.
void QuietEncoderLibraries() { ::setenv("SVT_LOG", "1", 0); }  // errors only

// Each step returns the program's exit status when the program ends there, nothing when it
// goes on.
using TExit = std::optional<int>;

TExit ParseCommandLine(int argc, char* argv[], TArguments& arguments) {
  try {
    arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const TUsageError& e) {
    std::cerr << "marrowfin-cli: " << e.what() << "\n\n" << Usage;
    return 2;
  }
  return {};
}

TExit ProblemExit(const std::string& problem) {
  if (problem.empty()) return {};
  std::cerr << "marrowfin-cli: " << problem << "\n";
  return 2;
}

// --info: each file's facts on standard output, in the order given; the reason of each file
// that cannot be read on standard error, and the others still described.
int DescribeFiles(const std::vector<std::string>& files, bool json) {
  TMediaConverter converter;
  if (!converter.LoadCodecLibraries(SupportLibraryFolder(ExecutableFolder()), true)) {
    std::cerr << "marrowfin-cli: " << converter.LastError << "\n";
    return 1;
  }
  // The probe's reason says what the library's own lines would, once.
  converter.SetLogLevel(llQuiet);
  int status = 0;
  bool first = true;
  for (const std::string& file : files) {
    TSourceFacts facts;
    std::string error, inWords;
    TFailureCode code = TFailureCode::None;
    if (!ProbeSource(file, facts, error, &inWords, &code)) {
      std::cerr << "marrowfin-cli: " << QuotedField(file) << ": " << inWords << "\n"
                << "marrowfin-cli: details: " << OneLine(error) << "\n";
      if (json)
        PrintJsonLine(TJsonObject("error")
                          .AddName("input", file)
                          .Add("code", FailureCodeName(code))
                          .Add("message", OneLine(inWords))
                          .Add("details", OneLine(error)));
      status = 1;
      continue;
    }
    if (json) {
      PrintJsonLine(InfoJson(facts));
      continue;
    }
    std::cout << (first ? "" : "\n") << InfoText(facts);
    first = false;
  }
  return status;
}

// --help, --version, --info and the lists: answered without converting anything.
TExit AnswerQuestion(const TArguments& arguments) {
  if (arguments.Help) {
    std::cout << Usage;
    return 0;
  }
  if (arguments.Version) {
    std::cout << "marrowfin-cli " << MF_VERSION << " (conversion component " << TMediaConverter::Version << ")\n";
    return 0;
  }
  if (arguments.ListProfiles && arguments.Json) {
    PrintProfilesJson();
    return 0;
  }
  if (arguments.ListProfiles) {
    // In the order the window's list shows them, today's first.
    for (const TFormatListItem& item : FormatListItems)
      if (const TProfileRow* entry = FindProfileById(item.ProfileId); item.Kind == TFormatListItem::Profile && entry)
        std::cout << entry->ShortName << "\t" << entry->Caption << "\t" << entry->Extension << "\n";
    return 0;
  }
  if (!arguments.ListValuesOf.empty()) return ProblemExit(ListValues(arguments)).value_or(0);
  if (arguments.Info) return DescribeFiles(arguments.Files, arguments.Json);
  return {};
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

// The request made and the output folder checked, before any file is touched.
TExit PrepareConversion(const TArguments& arguments, TConversionRequest& request) {
  if (TExit exit = ProblemExit(RequestFromArguments(arguments, request))) return exit;
  if (!arguments.WatchFolder.empty())
    if (TExit exit = ProblemExit(WatchedFolderProblem(arguments.WatchFolder))) return exit;
  // No output folder: each output goes beside its source.
  return arguments.OutputFolder.empty() ? TExit() : ProblemExit(OutputFolderProblem(arguments.OutputFolder));
}

// --jobs, or for auto what the profile's job and the processors allow.
int ConversionsAtOnce(const TArguments& arguments, const TConversionRequest& request) {
  if (arguments.Jobs != 0) return arguments.Jobs;
  TOutputOptions job;
  job.Reset();
  try {
    AssembleProfileJob(request, job);
  } catch (const std::exception&) {
    // Each file reports the failure when its turn comes.
  }
  return AutoConversionsAtOnce(job, static_cast<int>(std::thread::hardware_concurrency()));
}

// One component per conversion at once, each with its codec libraries loaded.
TExit OpenSlots(size_t count, bool verbose, std::vector<std::unique_ptr<TMediaConverter>>& slots) {
  const std::string libraryFolder = SupportLibraryFolder(ExecutableFolder());
  for (size_t i = 0; i < count; ++i) {
    auto converter = std::make_unique<TMediaConverter>();
    if (!converter->LoadCodecLibraries(libraryFolder, true)) {
      std::cerr << "marrowfin-cli: " << converter->LastError << "\n";
      return 1;
    }
    // Error lines only: the library's own reason for a refusal is added to the file's summary.
    converter->SetLogLevel(verbose ? llInfo : llError);
    converter->ThreadPriority = tpNormal;
    slots.push_back(std::move(converter));
  }
  return {};
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The lines of the files never started (each other file's went out as it ended), and with
// --json the summary; the run's totals.
TRunTotals ReportResults(TRun& run) {
  for (TFileState& state : run.Files) ReportFile(state, run.Json);
  const TRunTotals totals = CountResults(run);
  if (run.Json) PrintJsonLine(SummaryJson(totals, SecondsSince(run.Started)));
  return totals;
}

// The files to convert, folders read, each once: a file named again (perhaps spelled another
// way, "./a.mp4" and "a.mp4", or through a link, or found again in a folder) would only be
// converted twice into two names.
void ListFiles(const TArguments& arguments, const TConversionRequest& request, TRun& run) {
  std::vector<std::string> problems;
  const std::vector<TInputFile> files = CollectInputs(arguments.Files, FolderReading(arguments, request), problems);
  for (const std::string& problem : problems) std::cerr << "marrowfin-cli: " << OneLine(problem) << "\n";
  TRunFiles named;
  for (const TInputFile& file : files) {
    if (named.AddInput(file.Path)) {
      TFileState state;
      state.Input = file.Path;
      state.OutputFolder = OutputFolderOf(file, arguments.OutputFolder, arguments.KeepStructure);
      state.Number = static_cast<int>(run.Files.size()) + 1;
      run.Files.push_back(std::move(state));
    } else {
      ++run.Skipped;
      if (run.Json)
        PrintJsonLine(TJsonObject("result")
                          .Add("status", "skipped")
                          .AddName("input", file.Path)
                          .Raw("warnings", "[]")
                          .Add("message", "names a file given before; it is converted once")
                          .Null("seconds_taken"));
      std::cerr << "marrowfin-cli: " << QuotedField(file.Path) << " names a file given before; it is converted once\n";
    }
  }
}

int RunCommandLine(int argc, char* argv[]) {
  ShareOneAllocatorArena();
  // Line by line also into a pipe or a file: whoever reads the results sees each file as it
  // ends, and a kill loses no line of a file already published.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // First of all: a Ctrl-C at any moment finishes what is being written and reports.
  CatchInterrupts();

  TArguments arguments;
  if (TExit exit = ParseCommandLine(argc, argv, arguments)) return *exit;
  if (!arguments.Verbose) QuietEncoderLibraries();
  if (TExit exit = AnswerQuestion(arguments)) return *exit;
  TConversionRequest request;
  if (TExit exit = PrepareConversion(arguments, request)) return *exit;

  const bool watching = !arguments.WatchFolder.empty();
  TRun run;
  run.Json = arguments.Json;
  if (!watching) ListFiles(arguments, request, run);
  auto slotCount = static_cast<size_t>(ConversionsAtOnce(arguments, request));
  if (!watching) slotCount = std::min(slotCount, run.Files.size());
  std::vector<std::unique_ptr<TMediaConverter>> slots;
  if (TExit exit = OpenSlots(slotCount, arguments.Verbose, slots)) return *exit;
  std::vector<TCustomMediaConverter*> converters;
  for (const auto& slot : slots) converters.push_back(slot.get());
  int status = 0;
  if (watching) {
    // A watch ends only by a signal or with its folder: no end of a batch to announce.
    status = WatchFolder(arguments, request, converters);
  } else {
    ConvertAll(converters, run, request, arguments.Part);
    const TRunTotals totals = ReportResults(run);
    status = totals.ExitStatus();
    // A stop asked for by a signal is no end of the batch to announce: the user is still there,
    // or the terminal is gone.
    if (!arguments.OnDone.empty() && !WasInterrupted())
      RunOnDone(arguments.OnDone, totals, SecondsSince(run.Started), arguments.OutputFolder, run.Json);
  }
  if (GivenUpTasks() > 0) {
    std::cout.flush();
    std::_Exit(status);
  }
  return status;
}

}  // namespace

}  // namespace mf::cli

int main(int argc, char* argv[]) { return mf::cli::RunCommandLine(argc, argv); }
