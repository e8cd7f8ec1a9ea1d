// The option boxes' captions as a request: the window's way into the profiles, and the command
// line's way for the captions it accepts. Each box's caption is read with the rules of the
// profile it belongs to (CaptionTranslation.h): the AAC profiles count any audio bit rate in
// Kbps, the AMR ones in bits, the generic ones by the unit the caption names.
#pragma once

#include <string_view>

#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"
#include "profiles/ProfileControls.h"

namespace mf {

// Writes the field the caption of one box stands for into the request, read as profile reads
// it; the output-format box writes nothing. Raises EConversionRefused (EConvertError for a
// number) for a caption the box cannot mean.
void ApplyCaption(const TProfileRow& profile, TOptionBox box, std::string_view caption, TConversionRequest& request);

// The request the boxes hold: the profile the output-format box names and every box's caption,
// including the channel and aspect boxes. The window adds its volume, letterbox, overwrite and
// folder. A request of no profile (ProfileId -1) when the box names none. Raises as ApplyCaption.
TConversionRequest RequestFromControls(const TProfileControls& controls);

// The request the profile's option set selects: what the boxes hold right after the profile is
// chosen (the channel and aspect boxes the set keeps at their first items).
TConversionRequest DefaultRequest(const TProfileRow& profile);

}  // namespace mf
