// The engine's callbacks and what they exchange: plain types, so that a header of a layer above
// can name them without the engine's header and the codec libraries' behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/HookBitmap.h"
#include "engine/LogLevels.h"

namespace mf {

class TCustomFFmpeg;

// Called with the engine as sender; level is a TEngineLogLevel.
using TLogHandler = std::function<void(TCustomFFmpeg* sender, int level, const std::string& text)>;
// Frame number, fps, current duration, quality, bit rate (kbit/s), current size (bytes), total
// output duration; -1 for what an output does not have.
using TProgressHandler =
    std::function<void(TCustomFFmpeg* sender, int frameNumber, int fps, int64_t currentDurationMs, float quality,
                       float bitRate, int64_t currentSize, int64_t totalOutputDurationMs)>;

enum THookAction { haContinue, haIgnore, haStop };
using TBeforeHookHandler = std::function<void(TCustomFFmpeg* sender, int64_t pts, THookAction& action)>;
using TCustomHookHandler = std::function<void(TCustomFFmpeg* sender, THookBitmap& bitmap, int frameNumber, int64_t pts,
                                              bool& update, bool& stopHook)>;

}  // namespace mf
