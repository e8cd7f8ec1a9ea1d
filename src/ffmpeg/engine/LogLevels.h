// The engine's log levels by name. The numbers are those of the log handler, of a task's
// Verbosity and of the process-wide library level (binding/CodecLibraries.h); the library's own
// av_log levels are spaced differently and are translated at the binding, and the component's
// TLogLevel counts one higher, from quiet as 0.
#pragma once

namespace mf {

enum class TEngineLogLevel : int { Quiet = -1, Error = 0, Info = 1, Debug = 2, All = 3 };

}  // namespace mf
