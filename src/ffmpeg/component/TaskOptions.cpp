/*
 * Reset assigns a default-built record, restoring every field's initializer.
 */
#include "component/TaskOptions.h"

namespace mf {

void TInputOptions::Reset() { *this = TInputOptions{}; }

void TOutputOptions::Reset() { *this = TOutputOptions{}; }

}  // namespace mf
