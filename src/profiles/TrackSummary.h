// What a file holds, in a few words, as the window's tooltip and the command line's --info
// show it.
#pragma once

#include <string>

#include "component/SourceFacts.h"

namespace mf {

// "1 video (h264), 2 audio (eng, fra), 1 subtitle (eng), 2 chapters, cover": the moving
// pictures with their codecs; the sound and the subtitles (the subtitle files beside counted
// with the file's own) with their languages, "und" for a track without one when another has
// one, none at all when no track of the kind has one; the chapters; the cover pictures. Empty
// when the file holds none of these.
std::string TrackSummary(const TSourceFacts& facts);

}  // namespace mf
