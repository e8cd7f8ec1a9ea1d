// The conversion the arguments ask for, as the profiles' request: the profile's own choices,
// then each box option's value.
#pragma once

#include <string>
#include <string_view>

#include "CliArguments.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"

namespace mf::cli {

// Writes into request the choice a box option's value stands for, when the profile offers it:
// a caption of the box, whole or its start, letter case aside ("4:3" for "4:3 (Standard"), or
// the value in numbers or names ("128k", "1500k", "1280x720", "30000/1001", "29.97", "44100",
// "h264", "2") when a caption of the box means the same. The reason in words when not.
std::string ApplyOption(const TProfileRow& profile, TOptionBox box, std::string_view value,
                        TConversionRequest& request);

// The whole request: the profile's defaults, the box options, the volume, the letterbox,
// overwrite, the output folder, the choices of tracks and whether streams that fit are copied. The reason in words when the profile is unknown or a value
// is not offered.
std::string RequestFromArguments(const TArguments& arguments, TConversionRequest& request);

// Writes the captions of the box option arguments.ListValuesOf to standard output: the given
// profile's, or every profile's in catalogue order, each once; shell completion reads them.
// The reason when the given profile is not known.
std::string ListValues(const TArguments& arguments);

}  // namespace mf::cli
