// The one exception type of a conversion the profiles refuse, with the reason in words: a
// caption that is not a number, a codec no encoder is chosen for, a choice the profile cannot
// encode, a file-size target the source cannot meet. The front ends catch this type and show
// its text; any other exception is a fault of the program, not of the request.
#pragma once

#include <stdexcept>

namespace mf {

class EConversionRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mf
