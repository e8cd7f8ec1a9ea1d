// Why a conversion failed, as a value a script can act on. The messages are for people and
// change with their wording; these names are part of the command line's JSON results and never
// change once released (new kinds may be added).
#pragma once

#include <string>

namespace mf {

enum class TFailureCode {
  None,              // no failure
  NotFound,          // "not-found": the source is not there (any more)
  NotMedia,          // "not-media": empty, or nothing any demuxer recognises
  SourceIncomplete,  // "source-incomplete": cut short, such as a recording that never finished
  SourceDamaged,     // "source-damaged": recognised, but its header or data cannot be read
  UnsupportedInput,  // "unsupported-input": holds something this build cannot decode
  RequestRefused,    // "request-refused": the profile cannot do what was asked with this file
  EncoderRefused,    // "encoder-refused": an encoder refused its settings or failed on the pictures
  MissingLibrary,    // "missing-library": an optional library the request needs is not installed
  DiskFull,          // "disk-full": no space or quota left, or a file too large for the file system
  Permission,        // "permission": not allowed to read the source or write the output
  OutputFailed,      // "output-failed": the output could not be written, read back or published
  Stalled,           // "stalled": a step stopped responding and was given up
  Stopped,           // "stopped": stopped by the user or a signal
  Internal,          // "internal": a fault of this program
};

// The stable name above ("source-damaged"); "" for None.
const char* FailureCodeName(TFailureCode code);

// code, or `otherwise` when it is None.
inline TFailureCode KnownOr(TFailureCode code, TFailureCode otherwise) {
  return code != TFailureCode::None ? code : otherwise;
}

// What a failed call's result says of the file system, for the results that say something:
// no space, no permission, no such file. Otherwise `otherwise`.
TFailureCode FailureCodeOfSystemResult(int libraryResult, TFailureCode otherwise);

}  // namespace mf
