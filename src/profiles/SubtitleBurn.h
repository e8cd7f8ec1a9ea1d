// The subtitle track a request draws into the pictures, found among the source's own tracks
// and those of the files beside it, and given to the job: drawn, it is no longer kept as a
// track of its own.
#pragma once

#include <string>
#include <vector>

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"

namespace mf {

// One subtitle track of a file: a stream of the source itself (SubtitleFile -1) or of
// facts.SubtitleFiles[SubtitleFile].
struct TSubtitleTrack {
  int SubtitleFile = -1;
  int Stream = -1;
  bool operator==(const TSubtitleTrack&) const = default;
};

// The track the rule names: ByLanguage the first of that language ("en" and "eng" alike), the
// source's own before the files beside it; ByNumber the n-th from 1, the source's own in their
// order, then the files beside it in theirs. Stream -1 for None. Raises
// EConversionRefused in words when there is no such track.
TSubtitleTrack FindSubtitleTrack(const TSubtitleBurn& burn, const TSourceFacts& facts);

// Gives the job the track the request draws into its pictures: job.BurnSubtitles names it as
// the task's inputs number it (a file beside the source is added to subtitleFiles, opened as
// input 1, 2, ... after the source, when it is not there yet), and its pick leaves job.Streams.
// A profile or a source without pictures has nothing to draw into and ignores the request.
// Raises EConversionRefused as FindSubtitleTrack does.
void ApplySubtitleBurn(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                       TOutputOptions& job, std::vector<std::string>& subtitleFiles);

}  // namespace mf
