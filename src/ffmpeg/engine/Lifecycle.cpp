// A task's life apart from the conversion itself: start, the run wrapper, the one end
// report, stop, halt, and the release of everything the engine holds.
#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

TCustomFFmpeg::TCustomFFmpeg() = default;

TCustomFFmpeg::~TCustomFFmpeg() {
  StopAndWait();
  Cleanup();
}

void TCustomFFmpeg::StopAndWait() {
  Stop();
  // A task is never freed while its thread runs: wait for it to end (or let it go when this
  // is that thread, dropping its own task from its end report).
  WorkerThreadOwner.reset();
  Reporters.clear();
}

bool TCustomFFmpeg::StopAndWaitOrGiveUp() {
  Stop();
  return WorkerThreadOwner && WorkerThreadOwner->WaitForEndOrGiveUp();
}

TFFmpegThread* TCustomFFmpeg::Start(bool onThread, TConvertPriority priority) {
  if (Running || Terminated) return nullptr;
  try {
    if (OutputFileCount <= 0) {
      Cleanup();
      throw FFMpegException("Must supply at least one output file");
    }
    if (InputFileCount == 0) {
      Cleanup();
      throw FFMpegException("Must supply at least one input file");
    }
  } catch (const std::exception& e) {
    Log(TEngineLogLevel::Quiet, e.what());
    ExceptionRaised = true;
    ExceptionMessage = e.what();
    ExceptionCode = FailureCodeOf(e);
    DoTerminate();
    return nullptr;
  }
  Running = true;
  StampProgress();
  StopRequested = false;
  FinishedNormally = false;
  Terminated = false;
  if (!onThread) {
    Run();
    return nullptr;
  }
  WorkerThreadOwner = std::make_unique<TFFmpegThread>(this, priority);
  WorkerThread = WorkerThreadOwner.get();
  return WorkerThread;
}

void TCustomFFmpeg::Run() {
  FinishedNormally = false;
  try {
    Transcode();
  } catch (const std::exception& e) {
    // A task given up belongs to this thread from then on: its end was reported, and whoever
    // it reported to may be gone. Nothing is reported again and nothing is freed.
    if (GivenUp()) return;
    Log(TEngineLogLevel::Quiet, e.what());
    ExceptionRaised = true;
    ExceptionMessage = e.what();
    ExceptionCode = FailureCodeOf(e);
    ExceptionWords = FailureWordsOf(e);
  } catch (...) {
    if (GivenUp()) return;
    Log(TEngineLogLevel::Quiet, "Unknown error");
    ExceptionRaised = true;
    ExceptionMessage = "Unknown error";
    ExceptionCode = TFailureCode::Internal;
  }
  if (GivenUp()) return;
  CloseOpenCodecs();
  Cleanup();
  if (!ClaimEnd()) return;
  DoTerminate();
  // Nothing of the engine may be touched from here on: the end report may have freed it.
}

void TCustomFFmpeg::DoTerminate() {
  if (TerminateReported.exchange(true)) return;
  Running = false;
  Terminated = true;
  WorkerThread = nullptr;
  // A local copy: the handler may free this engine, and with it the member it was called from.
  const auto handler = TerminateHandler;
  if (handler) handler(this);
}

void TCustomFFmpeg::Stop() {
  StopRequested = true;
  {
    std::lock_guard<std::mutex> passLock(FirstPassLock);
    if (FirstPass) FirstPass->Stop();
  }
  // A paused task must wake up to see the request.
  Resume();
}

void TCustomFFmpeg::Halt() {
  if (Running) {
    Stop();
  } else if (!Terminated && !TerminateReported) {
    // Refused from now on, not only once the report has run.
    Terminated = true;
    Reporters.push_back(std::make_unique<TDoTerminateThread>(this));
  }
}

void TCustomFFmpeg::Cleanup() {
  if (!CodecLibrariesBound()) return;
  ReleaseFirstPass();
  ReleaseTranscodeState();
  // Outputs: a part file that was not published (the run failed, or never ran) is closed and
  // removed; the final name is only ever written by the rename of a checked result.
  DiscardOutputParts();
  for (TOutputFormatContextPtr& output : OutputFiles) output.reset();
  // Inputs, option contexts, texts, tables and hook instances, each through its owner.
  static_cast<TEngineOptionState&>(*this) = TEngineOptionState{};
  RunBuffers = {};
}

}  // namespace mf
