// The exceptions the engine raises for errors it detects itself.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "binding/FailureCode.h"

namespace mf {

// Carries a fixed English message; the component turns it into the task's failure text. The
// code says what kind of failure it is for scripts; a raise site that does not know leaves it
// Internal, a fault of the program until someone knows better. Words, when given, say the same
// for whoever is not expected to read the library's terms: the front ends show them first and
// keep the message as the details.
class FFMpegException : public std::runtime_error {
 public:
  explicit FFMpegException(const std::string& message, TFailureCode code = TFailureCode::Internal,
                           std::string words = {})
      : std::runtime_error(message), Code(code), Words(std::move(words)) {}
  TFailureCode Code;
  std::string Words;
};

// The code an exception carries; Internal for any other than the engine's own.
inline TFailureCode FailureCodeOf(const std::exception& e) {
  const auto* known = dynamic_cast<const FFMpegException*>(&e);
  return known != nullptr ? known->Code : TFailureCode::Internal;
}

// The plain words an exception carries, or "".
inline std::string FailureWordsOf(const std::exception& e) {
  const auto* known = dynamic_cast<const FFMpegException*>(&e);
  return known != nullptr ? known->Words : std::string();
}

// A broken precondition of a caller's argument (a codec tag that is not four characters).
// Kept apart from FFMpegException: it reports a caller's mistake, not a media problem.
class TAssertionFailed : public std::logic_error {
 public:
  explicit TAssertionFailed(const std::string& message) : std::logic_error(message) {}
};

}  // namespace mf
