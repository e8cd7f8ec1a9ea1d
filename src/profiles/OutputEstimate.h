// What a file's output will be before it is converted: its picture size and about how many
// bytes, from its job (FileJob.h PreviewFileJob) and the source's facts.
#pragma once

#include <cstdint>
#include <string>

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/ConversionRequest.h"

namespace mf {

struct TOutputEstimate {
  int Width = 0, Height = 0;  // 0: the output holds no pictures
  int64_t Bytes = -1;         // -1: unknown (the source does not tell its length)
};

// Fixed bit rates count as they are; a copied stream at the source's rate; the quality steps at
// a typical rate of their encoder for the picture's size and rate; lossless sound at what it
// usually packs to; a file-size target is the target. durationUs is the length converted.
TOutputEstimate EstimateOutput(const TOutputOptions& job, const TConversionRequest& request, const TSourceFacts& facts,
                               int64_t durationUs);

// "~850 kB", "~24 MB", "~1.2 GB": a size said to be an estimate.
std::string EstimatedSizeText(int64_t bytes);

}  // namespace mf
