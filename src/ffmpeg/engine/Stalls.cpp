// How a task shows that it moves, and how it is given up when it does not: a thread inside a
// library call cannot be cancelled, so a task whose thread stopped there is reported ended and
// left to that thread, which touches nothing of anyone else's if it ever comes back.
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::atomic<int> GivenUpCount{0};

}  // namespace

const std::string TStallSteps::Preparing = "preparing the conversion";
const std::string TStallSteps::Reading = "reading the source";
const std::string TStallSteps::Writing = "writing the output";
const std::string TStallSteps::Hook = "the picture hook";
const std::string TStallSteps::Finishing = "finishing the output";

int GivenUpTasks() { return GivenUpCount.load(); }

void TCustomFFmpeg::StampProgress() { ProgressOwner().ProgressAtMs.store(NowMs(), std::memory_order_release); }

TCustomFFmpeg& TCustomFFmpeg::ProgressOwner() { return StallOwner ? *StallOwner : *this; }

void TCustomFFmpeg::MarkProgress() {
  // Release: what the task's thread wrote before (its part files' names) is seen by the watch.
  StampProgress();
  if (ProgressOwner().GivenUp()) throw FFMpegException("The task was given up");
}

void TCustomFFmpeg::NameStep(const std::string& step) {
  TCustomFFmpeg& owner = ProgressOwner();
  if (owner.Step != &step) {
    std::lock_guard<std::mutex> lock(owner.StepLock);
    owner.Step = &step;
  }
  StampProgress();
}

void TCustomFFmpeg::EnterStep(const std::string& step) {
  NameStep(step);
  MarkProgress();
}

void TCustomFFmpeg::LeaveSteps() {
  // Before the tables that hold the encoders' step names go.
  TCustomFFmpeg& owner = ProgressOwner();
  std::lock_guard<std::mutex> lock(owner.StepLock);
  owner.Step = &TStallSteps::Finishing;
}

int64_t TCustomFFmpeg::MsSinceProgress() const {
  const int64_t at = ProgressAtMs.load(std::memory_order_acquire);
  return at == 0 ? 0 : NowMs() - at;
}

bool TCustomFFmpeg::ClaimEnd() {
  int running = EndRunning;
  return EndState.compare_exchange_strong(running, EndClaimed);
}

bool TCustomFFmpeg::GiveUp() {
  std::string step;
  {
    std::lock_guard<std::mutex> lock(StepLock);
    int running = EndRunning;
    if (!EndState.compare_exchange_strong(running, EndGivenUp)) return false;
    step = Step ? *Step : TStallSteps::Preparing;
  }
  ++GivenUpCount;
  const bool stopped = StopRequested.exchange(true);
  const int64_t idleSeconds = (MsSinceProgress() + 500) / 1000;
  // The thread may still hold its part files open: the names go, and with them the files once
  // it lets go; nothing under a final name was ever written by it.
  for (std::string& part : OutputPartNames) {
    if (part.empty()) continue;
    std::error_code ec;
    std::filesystem::remove(part, ec);
  }
  ExceptionRaised = !stopped;
  if (!stopped) {
    ExceptionCode = TFailureCode::Stalled;
    ExceptionMessage = FormatMessage("%s stopped responding (nothing read or written for %d s)",
                                     {step, static_cast<int>(idleSeconds)});
    if (!ExceptionMessage.empty()) ExceptionMessage[0] = static_cast<char>(std::toupper(ExceptionMessage[0]));
  }
  FinishedNormally = false;
  DoTerminate();
  return true;
}

}  // namespace mf
