// Two passes in one task: the first pass runs on the task's own thread before the second,
// reports through the task's handlers, and its statistics live in a folder of the task's that
// goes with the task, whatever the outcome.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

void TCustomFFmpeg::SetFirstPass(std::unique_ptr<TCustomFFmpeg> firstPass) {
  std::lock_guard<std::mutex> lock(FirstPassLock);
  FirstPass = std::move(firstPass);
}

bool TCustomFFmpeg::RunFirstPass() {
  FirstPassDurationMs = -1;
  FirstPassPictures.clear();
  TCustomFFmpeg* first = nullptr;
  {
    std::lock_guard<std::mutex> lock(FirstPassLock);
    first = FirstPass.get();
  }
  if (!first) return true;
  // The first pass speaks as the task: the component knows only the task.
  first->LogHandler = [this](TCustomFFmpeg*, int level, const std::string& text) {
    if (LogHandler) LogHandler(this, level, text);
  };
  first->ProgressHandler = [this](TCustomFFmpeg*, int frameNumber, int fps, int64_t currentDurationMs, float quality,
                                  float bitRate, int64_t, int64_t totalOutputDurationMs) {
    if (ProgressHandler)
      ProgressHandler(this, frameNumber, fps, currentDurationMs / 2, quality, bitRate, 0, totalOutputDurationMs);
  };
  first->Verbosity = Verbosity;
  // Its steps and packets are the task's, as its watch sees them.
  first->StallOwner = this;
  first->ReportInterval = ReportInterval;
  if (StopRequested) first->Stop();
  try {
    first->Transcode();
  } catch (const std::exception& e) {
    first->CloseOpenCodecs();
    throw FFMpegException(std::string("The first of the two passes failed: ") + e.what());
  }
  first->CloseOpenCodecs();
  if (!first->FinishedNormally || StopRequested) return false;
  FirstPassPictures = first->PicturesEncoded;
  // Without a known length there are no halves to speak of.
  FirstPassDurationMs = TotalOutputDurationMs > 0 ? TotalOutputDurationMs : -1;
  return true;
}

void TCustomFFmpeg::CheckFirstPassCount(const TOutputStreamState& ost) const {
  if (!(ost.Encoder->flags & AV_CODEC_FLAG_PASS2) || FirstPassPictures.empty()) return;
  const auto at = std::find_if(OutputStreams.begin(), OutputStreams.end(),
                               [&ost](const auto& stream) { return stream.get() == &ost; });
  const auto index = static_cast<size_t>(at - OutputStreams.begin());
  if (index >= FirstPassPictures.size() || FirstPassPictures[index] < 0) return;
  if (ost.FramesTaken < FirstPassPictures[index]) return;
  throw FFMpegException(FormatMessage(
      "The second of the two passes met more pictures than the first (%d): the source decodes differently from "
      "one pass to the next",
      {static_cast<int>(FirstPassPictures[index])}));
}

void TCustomFFmpeg::ReleaseFirstPass() {
  std::unique_ptr<TCustomFFmpeg> first;
  {
    std::lock_guard<std::mutex> lock(FirstPassLock);
    first = std::move(FirstPass);
  }
  first.reset();
  FirstPassDurationMs = -1;
  if (PassFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(PassFolder, ec);
  if (ec)
    Log(TEngineLogLevel::Error, "Could not remove the two-pass statistics in " + PassFolder + ": " + ec.message());
  PassFolder.clear();
}

}  // namespace mf
