// One conversion task of the component.
#pragma once

#include <atomic>

#include "component/TaskOptions.h"
#include "engine/FFmpeg.h"

namespace mf {

class TFFmpeg : public TCustomFFmpeg {
 public:
  TFFmpeg() {
    InputOptions.Reset();
    OutputOptions.Reset();
  }
  // The thread reports with this object's Index: it must end before any of it goes.
  ~TFFmpeg() override { StopAndWait(); }
  int Index = -1;  // position in the component's list
  // The thread it runs on; 0 until started. Written by the starting thread, read by the log
  // routing on any thread.
  std::atomic<unsigned> ThreadId{0};
  TInputOptions InputOptions;  // the records it was given, for the caller's inspection
  TOutputOptions OutputOptions;
};

}  // namespace mf
