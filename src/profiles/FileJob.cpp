#include "profiles/FileJob.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>

#include "BuildInfo.h"
#include "binding/TextCase.h"
#include "component/StaleFiles.h"
#include "profiles/Catalogue.h"
#include "profiles/EncoderChoice.h"
#include "profiles/ExistingOutput.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/PartTimes.h"
#include "profiles/Refusal.h"
#include "profiles/StreamChoice.h"
#include "profiles/StreamCopy.h"
#include "profiles/SubtitleBurn.h"

namespace mf {

namespace fs = std::filesystem;

std::string TRunFiles::Absolute(const std::string& fileName) {
  std::error_code ec;
  // Resolves what exists of the path (symbolic links in the folders included), so that
  // "dir/../x.mp4" and "x.mp4" name one file even before it exists.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(fileName, ec), ec);
  return ec ? fs::absolute(fileName).lexically_normal().string() : resolved.string();
}

bool TRunFiles::AddInput(const std::string& fileName) {
  bool added = InputPaths.insert(Absolute(fileName)).second;
  struct stat status {};
  // A file that exists is known by what it is, whatever the spelling or link that names it.
  if (::stat(fileName.c_str(), &status) == 0) added = InputIds.insert({status.st_dev, status.st_ino}).second;
  return added;
}

bool TRunFiles::IsInput(const std::string& fileName) const {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) == 0 && InputIds.count({status.st_dev, status.st_ino})) return true;
  return InputPaths.count(Absolute(fileName)) > 0;
}

bool TRunFiles::IsClaimed(const std::string& output) const { return Claimed.count(Absolute(output)) > 0; }

namespace {

// The longest name the folder takes: 255 bytes on the usual file systems, and where the
// folder cannot be asked (it is made later, or never).
size_t FolderNameLimit(const fs::path& folder) {
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : static_cast<size_t>(NAME_MAX);
}

// name cut to at most bytes, never inside a UTF-8 character.
std::string CutOnCharacter(const std::string& name, size_t bytes) {
  if (name.size() <= bytes) return name;
  while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
  return name.substr(0, bytes);
}

}  // namespace

const char* const NameShortenedNote = "the name was shortened to fit the file system";

std::string PlanOutputName(const std::string& input, const std::string& folder, const std::string& ext, bool overwrite,
                           TRunFiles& run, bool* shortened) {
  // No folder: the output goes beside its source.
  const fs::path into = folder.empty() ? fs::path(input).parent_path() : fs::path(folder);
  const std::string base = ReplaceExtension(fs::path(input).filename().string(), "");
  // A source's name may be as long as the folder takes; its output's extension or number may
  // be longer than the source's, so the source's name is cut to leave room for them. The
  // hidden part file the engine writes first makes its own name short when it must
  // (PartFileName), so only the final name is held to the limit here.
  const size_t limit = FolderNameLimit(into);
  if (shortened) *shortened = false;
  std::string output;
  for (int n = 0;; ++n) {
    const std::string tail = (n == 0 ? "" : "-" + std::to_string(n)) + ext;
    const std::string kept = CutOnCharacter(base, limit > tail.size() ? limit - tail.size() : 0);
    if (shortened) *shortened = kept.size() < base.size();
    output = (into / (kept + tail)).string();
    if (run.IsInput(output) || run.IsClaimed(output)) continue;
    // Overwrite: only the run's own files decide, so the same command names its outputs the
    // same way every time and a rerun replaces what the last one wrote (clip.mp4 and
    // clip-1.mp4 for two inputs named clip), instead of adding clip-2, clip-3, ...
    if (overwrite) break;
    std::error_code ec;
    // symlink_status: a link that leads nowhere is still a name that is taken.
    if (!fs::exists(fs::symlink_status(output, ec))) break;
  }
  run.Claim(output);
  return output;
}

namespace {

// The job of one file, as a batch would run it; throws EConversionRefused for a choice the
// profile cannot carry out.
void MakeJob(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
             const TFilePart& part, TOutputOptions& job, std::vector<std::string>& subtitleFiles) {
  // What depends on the length (the bit rate of a size target) takes the part's.
  TSourceFacts partFacts = facts;
  partFacts.DurationUs = PartLengthUs(part, facts.DurationUs);
  AssembleProfileJob(request, job);
  CompleteJob(job, request, facts);
  FitJobToSource(request, partFacts, job);
  ChooseStreams(profile, request, facts, job, subtitleFiles);
  ApplySubtitleBurn(profile, request, facts, job, subtitleFiles);
  CopyStreamsThatFit(profile, request, facts, part, job);
  job.WritingApplication = "Marrowfin " MF_VERSION;
  if (part.EndUs >= 0) job.RecordingTime = (part.EndUs - part.StartUs) / 1000;
}

// Whether output is missing, or a file the source changed after: an output made of the source
// is always written after the source's last change, so one older than that was made of what
// the source held before (a file replaced by another of the same length and streams).
bool OutputOlderThanSource(const std::string& output, const std::string& source) {
  struct stat made {
  }, read{};
  if (::stat(output.c_str(), &made) != 0 || !S_ISREG(made.st_mode)) return true;
  if (::stat(source.c_str(), &read) != 0) return false;
  return std::pair(made.st_mtim.tv_sec, made.st_mtim.tv_nsec) < std::pair(read.st_mtim.tv_sec, read.st_mtim.tv_nsec);
}

}  // namespace

TJobPreview PreviewFileJob(const TConversionRequest& request, const TSourceFacts& facts, const TFilePart& part) {
  TJobPreview preview;
  preview.Job.Reset();
  const TProfileRow* profile = FindProfileById(request.ProfileId);
  if (profile == nullptr) {
    preview.Error = "No output format is chosen";
    return preview;
  }
  if (preview.Error = PartRangeError(part, facts.DurationUs); !preview.Error.empty()) return preview;
  std::vector<std::string> subtitleFiles;
  try {
    MakeJob(*profile, request, facts, part, preview.Job, subtitleFiles);
  } catch (const std::exception& e) {
    preview.Error = e.what();
  }
  return preview;
}

TPreparedFileJob PrepareFileJob(TCustomMediaConverter& converter, const TConversionRequest& request,
                                const TSourceFacts& facts, TRunFiles& run, const TFilePart& part) {
  TPreparedFileJob prepared;
  const TProfileRow* profile = FindProfileById(request.ProfileId);
  if (profile == nullptr) {
    prepared.Error = "No output format is chosen";
    prepared.Code = TFailureCode::RequestRefused;
    return prepared;
  }
  if (prepared.Error = PartRangeError(part, facts.DurationUs); !prepared.Error.empty()) {
    prepared.Code = TFailureCode::RequestRefused;
    return prepared;
  }
  const std::string& input = facts.FileName;
  prepared.Output = PlanOutputName(input, request.OutputFolder, "." + AsciiLowerCase(profile->Extension),
                                   request.Overwrite || request.SkipExisting, run, &prepared.NameShortened);
  // What a killed run left in the output's folder goes whether or not this file converts.
  RemoveStaleFilesBeside(prepared.Output);
  std::error_code ec;
  if (request.SkipExisting && fs::is_regular_file(prepared.Output, ec) &&
      !(request.SkipOnlyNewerOutputs && OutputOlderThanSource(prepared.Output, input)) &&
      ExistingOutputProblem(request, facts, part, prepared.Output).empty()) {
    prepared.Kept = true;
    return prepared;
  }
  TInputOptions inputOptions;
  inputOptions.Reset();
  inputOptions.FileName = input;
  inputOptions.StartTime = part.StartUs / 1000;
  // The job first: it decides which files beside the source the task opens with it.
  TOutputOptions job;
  job.Reset();
  try {
    MakeJob(*profile, request, facts, part, job, inputOptions.SubtitleFiles);
  } catch (const EConversionRefused& e) {
    prepared.Error = e.what();
    prepared.Code = TFailureCode::RequestRefused;
    return prepared;
  } catch (const std::exception& e) {
    prepared.Error = e.what();
    prepared.Code = TFailureCode::Internal;
    prepared.Raised = true;
    return prepared;
  }
  prepared.Index = converter.RegisterTask(input, &inputOptions);
  if (prepared.Index < 0) {
    prepared.Error = converter.LastError;
    prepared.Code = KnownOr(converter.LastFailure, TFailureCode::Internal);
    return prepared;
  }
  if (!converter.AssignTaskOutput(prepared.Index, prepared.Output, &job)) {
    prepared.Error = converter.LastError;
    prepared.Code = KnownOr(converter.LastFailure, TFailureCode::Internal);
    converter.DropTask(prepared.Index);
    prepared.Index = -1;
  }
  return prepared;
}

int AutoConversionsAtOnce(const TOutputOptions& job, int cores) {
  cores = std::max(cores, 1);
  const bool threadsWell = !job.DisableVideo && EncoderSpreadsOverCores(job.VideoCodec);
  return threadsWell ? std::max(1, cores / 4) : cores;
}

}  // namespace mf
