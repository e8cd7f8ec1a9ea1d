// Whether an output an earlier run wrote can stand for this run's, so that a rerun of a large
// batch converts only what is missing or damaged.
#pragma once

#include <string>

#include "component/SourceFacts.h"
#include "profiles/ConversionRequest.h"
#include "profiles/FilePart.h"

namespace mf {

// Empty when output, read back packet by packet, holds the streams the request would give the
// file the facts are of (the job PreviewFileJob makes) and as much as the source, or the part
// of it, lasts, within half a second, two source frames or 2%, whichever is more; otherwise the
// reason in words. A source whose length is unknown never passes: nothing would show that the
// output is whole. The codec libraries must be loaded.
std::string ExistingOutputProblem(const TConversionRequest& request, const TSourceFacts& facts, const TFilePart& part,
                                  const std::string& output);

}  // namespace mf
