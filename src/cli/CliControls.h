// The profile's option boxes as the command line fills them: the window's way, then the
// captions the arguments choose.
#pragma once

#include <string>

#include "CliArguments.h"
#include "profiles/PlainControls.h"

namespace mf::cli {

// The option boxes as the window fills them for the profile, then the caller's choices; the
// reason when a choice is not offered.
std::string FillControls(const TArguments& arguments, TPlainProfileControls& controls);

// Writes the captions of the box option arguments.ListValuesOf to standard output: the given
// profile's, or every profile's in catalogue order, each once; shell completion reads them.
// The reason when the given profile or its choices are not known.
std::string ListValues(const TArguments& arguments);

}  // namespace mf::cli
