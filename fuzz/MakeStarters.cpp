// Writes the starting inputs of the option and profile targets from the profiles themselves:
// every catalogue entry's job as the window assembles it, so the starting inputs follow the catalogue.
// Usage: fuzz_starters FOLDER (writes FOLDER/task_options, engine_options and profile_jobs).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzFields.h"
#include "ProfileJobFields.h"
#include "TaskOptionFields.h"
#include "component/TaskOptionText.h"
#include "profiles/Catalogue.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/RequestFromCaptions.h"

namespace fs = std::filesystem;

namespace {

void WriteStarter(const fs::path& folder, const std::string& name, const std::string& fields) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << fields;
}

// The window's further choices, in two shapes: a wide source letterboxed into the frame, and
// an odd-sized one with a fixed aspect.
mffuzz::TProfileJobCase CaseFor(const mf::TProfileRow& entry, bool wide) {
  mffuzz::TProfileJobCase c;
  c.OutputFormat = entry.Caption;
  c.VolumePosition = wide ? 5 : 9;
  c.AspectIndex = wide ? 0 : 1;
  c.SourceSize = wide ? "1280x720" : "321x241";
  c.LetterBox = wide;
  c.SourceFrameRate = wide ? "59.94" : "25";
  return c;
}

// The job's fields as engine options, by the option table's names.
std::string EngineOptionFields(const mf::TOutputOptions& job) {
  mffuzz::TFieldWriter fields;
  auto option = [&](const char* name, const std::string& value) {
    if (value.empty() || value == "-1") return;
    fields(std::string(name));
    fields(value);
  };
  for (const auto& [name, value] : mf::ParseExtOptions(job.ExtOptions)) option(name.c_str(), value);
  option("vcodec", job.VideoCodec);
  option("acodec", job.AudioCodec);
  option("s", job.FrameSize);
  option("r", job.FrameRate);
  option("aspect", job.FrameAspectRatio);
  option("b", std::to_string(job.VideoBitrate));
  option("ab", std::to_string(job.AudioBitrate));
  option("ar", std::to_string(job.AudioSampleRate));
  option("ac", std::to_string(job.AudioChannels));
  option("padtop", std::to_string(job.PadTop));
  option("padleft", std::to_string(job.PadLeft));
  option("vol", std::to_string(job.AudioVolume));
  if (job.DisableVideo) option("vn", "1");
  return fields.Text();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  int count = 0;
  for (const mf::TProfileRow& entry : mf::OutputFormatTable) {
    for (const bool wide : {true, false}) {
      const std::string name = std::to_string(entry.ProfileId) + (wide ? "-wide" : "-odd");
      mffuzz::TProfileJobCase c = CaseFor(entry, wide);
      mffuzz::TFieldWriter caseFields;
      mffuzz::VisitFields(c, caseFields);
      WriteStarter(folder / "profile_jobs", name, caseFields.Text());

      mf::TConversionRequest request = mf::DefaultRequest(entry);
      mffuzz::AddFurtherChoices(c, request);
      mf::TOutputOptions job;
      job.Reset();
      mf::AssembleProfileJob(request, job);
      mf::CompleteJob(job, request, mffuzz::SourceOf(c));
      job.CustomHook = wide;
      job.HookTimeRanges = wide ? "" : "0-500,1000-2000";
      job.RecordingTime = 2000;
      mf::TInputOptions input;
      input.Reset();
      mffuzz::TFieldWriter recordFields;
      mffuzz::VisitFields(input, recordFields);
      mffuzz::VisitFields(job, recordFields);
      WriteStarter(folder / "task_options", name, recordFields.Text());
      WriteStarter(folder / "engine_options", name, EngineOptionFields(job));
      ++count;
    }
  }
  std::printf("%d starting inputs for each of task_options, engine_options and profile_jobs\n", count);
  return 0;
}
