#include <filesystem>
#include <fstream>
#include <numeric>

#include "FuzzEntries.h"
#include "FuzzSupport.h"
#include "binding/TextCase.h"
#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/Catalogue.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/Refusal.h"
#include "profiles/RequestFromCaptions.h"

namespace fs = std::filesystem;

namespace mffuzz {

namespace {

// The profiles an input is converted with, one of each family: a device's picture letterboxed
// and painted by the custom hook, a phone's with the before hook over time ranges, every
// modern encoder, the two passes of a size target, and sound alone through each kind of
// audio encoder (lossy, lossless, raw).
struct TMediaProfile {
  const char* Caption;
  bool LetterBox, CustomHook, BeforeHook;
};
constexpr TMediaProfile MediaProfiles[] = {
    {"iPhone (*.mp4)", true, true, false},
    {"3GP - Mobile Video Format (*.3gp)", false, false, true},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", false, false, false},
    {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", false, false, false},
    {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", false, false, false},
    {"WebM - VP9 + Opus (*.webm)", false, false, false},
    {"MKV - AV1 + Opus (*.mkv)", false, false, false},
    {"MP4 - Fit to a File Size (*.mp4)", false, false, false},
    {"Opus Audio (*.opus)", false, false, false},
    {"FLAC - Lossless Audio (*.flac)", false, false, false},
    {"WAV - Waveform Audio (*.wav)", false, false, false},
    {"M4A - Mpeg4 Audio File (*.m4a)", false, false, false},
};

// What the probes make of the file; a refusal says why. The facts of a file that cannot be read
// say nothing, and the conversion goes on, for the engine's own refusal to be reached too.
void ProbeInput(const std::string& input, mf::TSourceFacts& facts) {
  mf::TAVProbe probe;
  if (probe.Open(input)) {
    mf::TAVFileInfo file;
    probe.GetFileInfo(file);
    mf::TAVVideoInfo video;
    for (int i = -1; i <= probe.StreamCount; ++i) probe.GetVideoInfo(i, video);
    probe.Close();
  } else if (probe.LastError.empty()) {
    Fault("a refused input without words");
  }
  std::string error;
  if (!mf::ProbeSource(input, facts, error) && error.empty()) Fault("a refused input without words");
}

void PaintHook(int, mf::THookBitmap& bitmap, int frameNumber, int64_t, bool& update, bool&) {
  for (int row = 0; row < bitmap.Height; row += 2) {
    uint8_t* line = bitmap.ScanLine(row);
    for (int byte = 0; byte < bitmap.Stride; ++byte) line[byte] = static_cast<uint8_t>(frameNumber + byte);
  }
  update = true;
}

}  // namespace

void FuzzMedia(const uint8_t* data, size_t size) {
  LoadCodecLibrariesOnce();
  const std::string input = ScratchFolder() + "/input";
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const TMediaProfile& profile = MediaProfiles[std::accumulate(data, data + size, 0u) % std::size(MediaProfiles)];

  mf::TSourceFacts facts;
  ProbeInput(input, facts);

  const mf::TProfileRow* entry = mf::FindProfileByCaption(profile.Caption);
  if (!entry) Fault(std::string("no profile ") + profile.Caption);
  mf::TConversionRequest request = mf::DefaultRequest(*entry);
  request.LetterBox = profile.LetterBox;
  mf::TOutputOptions job;
  job.Reset();
  // A size target the source cannot meet is a refusal in words, as the front ends show it.
  try {
    mf::AssembleProfileJob(request, job);
    mf::CompleteJob(job, request, facts);
    mf::FitJobToSource(request, facts, job);
  } catch (const mf::EConversionRefused& e) {
    if (std::string(e.what()).empty()) Fault("a refused size target without words");
    return;
  }
  // A few seconds at most, whatever the input says of its length.
  job.RecordingTime = 2000;
  job.CustomHook = profile.CustomHook;
  job.BeforeHook = profile.BeforeHook;
  job.HookTimeRanges = "0-500,1000-1500";

  mf::TMediaConverter converter;
  converter.SetLogLevel(mf::llQuiet);
  int ends = 0;
  bool failed = false;
  converter.OnTerminate = [&](int index, bool, bool exception, const std::string& message) {
    if (index < 0) return;
    ++ends;
    failed = exception;
    if (exception && message.empty()) Fault("a failed conversion without words");
  };
  converter.OnCustomHook = PaintHook;
  converter.OnBeforeHook = [](int, int64_t pts, mf::THookAction& action) {
    action = pts % 3 == 0 ? mf::haIgnore : mf::haContinue;
  };
  const int index = converter.RegisterTask(input, nullptr);
  if (index < 0) {
    if (converter.LastError.empty()) Fault("a refused input without words");
    return;
  }
  const std::string output = ScratchFolder() + "/output." + mf::AsciiLowerCase(entry->Extension);
  if (!converter.AssignTaskOutput(index, output, &job)) {
    if (converter.LastError.empty()) Fault("a refused output without words");
    return;
  }
  // No host loop: the task runs on this thread and has ended when this returns.
  converter.RunTasks(0);
  if (ends != 1) Fault("the task reported its end " + std::to_string(ends) + " times");
  if (failed && fs::exists(output)) Fault("a failed conversion left " + output);
  for (const auto& file : fs::directory_iterator(ScratchFolder()))
    if (file.path().extension() == ".part") Fault("a part file was left: " + file.path().string());
  fs::remove(output);
}

}  // namespace mffuzz
