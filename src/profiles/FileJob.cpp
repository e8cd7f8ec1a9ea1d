#include "profiles/FileJob.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "profiles/Catalogue.h"
#include "profiles/EncoderChoice.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/JobAssembly.h"
#include "profiles/ModernJob.h"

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

std::string PlanOutputName(const std::string& input, const std::string& folder, const std::string& ext, bool overwrite,
                           TRunFiles& run) {
  const std::string stem = ReplaceExtension((fs::path(folder) / fs::path(input).filename()).string(), "");
  std::string output;
  for (int n = 0;; ++n) {
    output = n == 0 ? stem + ext : stem + "-" + std::to_string(n) + ext;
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

TPreparedFileJob PrepareFileJob(TCustomMediaConverter& converter, const TProfileControls& controls,
                                const TFileJobRequest& request, TRunFiles& run) {
  TPreparedFileJob prepared;
  prepared.Output = PlanOutputName(request.Input, request.OutputFolder, request.Extension, request.Overwrite, run);
  TInputOptions input;
  input.Reset();
  input.FileName = request.Input;
  input.StartTime = 0;
  prepared.Index = converter.RegisterTask(request.Input, &input);
  if (prepared.Index < 0) {
    prepared.Error = converter.LastError;
    return prepared;
  }
  TOutputOptions job;
  job.Reset();
  bool failed = false;
  try {
    const TheAVCodec* profile = AssembleProfileJob(controls, job);
    TJobChoices choices = request.Choices;
    choices.ProfileId = profile ? profile->ProfileId : -1;
    CompleteJob(job, choices);
    if (IsModernProfile(choices.ProfileId)) {
      const bool sizeTarget = FileSizeTargetBytes(controls.BoxText(TOptionBox::VideoBitrate)) > 0;
      FitModernJobToSource(controls, choices, sizeTarget ? SourceDurationMs(converter.Probe, request.Input) : -1, job);
    }
  } catch (const std::exception& e) {
    prepared.Error = e.what();
    prepared.Raised = failed = true;
  }
  if (!failed && !converter.AssignTaskOutput(prepared.Index, prepared.Output, &job)) {
    prepared.Error = converter.LastError;
    failed = true;
  }
  if (failed) {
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

int64_t SourceDurationMs(TAVProbe& probe, const std::string& input) {
  int64_t durationMs = -1;
  try {
    if (probe.Open(input)) {
      TAVFileInfo info;
      probe.GetFileInfo(info);
      if (info.Duration > 0) durationMs = info.Duration / 1000;
    }
  } catch (const std::exception&) {
  }
  probe.Close();
  return durationMs;
}

void ProbeSourcePicture(TAVProbe& probe, const std::string& input, TJobChoices& choices) {
  choices.VideoSize.clear();
  choices.SourceFrameRate.clear();
  try {
    if (!probe.Open(input)) return;
    if (probe.VideoStreamCount > 0) {
      TAVVideoInfo video;
      probe.GetVideoInfo(-1, video);
      if (video.Width > 0 && video.Height > 0)
        choices.VideoSize = std::to_string(video.Width) + "x" + std::to_string(video.Height);
      choices.SourceFrameRate = FrameRateCellText(video.FrameRateNum, video.FrameRateDen);
    }
    probe.Close();
  } catch (const std::exception&) {
    probe.Close();
  }
}

}  // namespace mf
