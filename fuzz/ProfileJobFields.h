// One profile job as the fuzz inputs and starting inputs carry it: the output format's caption, a
// caption for each box the caption translation reads, the window's further choices and what the
// source says of its picture, as texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "PlainBoxes.h"
#include "component/SourceFacts.h"
#include "profiles/ConversionRequest.h"

namespace mffuzz {

inline constexpr std::array<mf::TOptionBox, 9> JobBoxes = {
    mf::TOptionBox::VideoCodec,     mf::TOptionBox::VideoSize,     mf::TOptionBox::VideoBitrate,
    mf::TOptionBox::VideoFramerate, mf::TOptionBox::AudioCodec,    mf::TOptionBox::AudioBitrate,
    mf::TOptionBox::SamplingRate,   mf::TOptionBox::AudioChannels, mf::TOptionBox::AspectRatio};

struct TProfileJobCase {
  std::string OutputFormat;
  std::array<std::string, JobBoxes.size()> Captions;  // empty: the profile's own selection
  int32_t VolumePosition = 5;
  int32_t AspectIndex = 0;  // 0 "Original", 1 "4:3", 2 "16:9"; any other the box's caption
  std::string SourceSize;   // the source's picture: "1280x720"
  bool LetterBox = false;
  std::string SourceFrameRate;  // "59.94", "30000/1001"
};

// The fields in the order the stored inputs hold them.
template <class TVisit>
void VisitFields(TProfileJobCase& c, TVisit&& visit) {
  visit(c.OutputFormat);
  for (auto& caption : c.Captions) visit(caption);
  visit(c.VolumePosition);
  visit(c.AspectIndex);
  visit(c.SourceSize);
  visit(c.LetterBox);
  visit(c.SourceFrameRate);
}

// The source the case describes: one picture stream of the size and rate its texts say (none
// known when they say nothing readable).
mf::TSourceFacts SourceOf(const TProfileJobCase& c);

// The case's further choices added to a request made from its boxes.
void AddFurtherChoices(const TProfileJobCase& c, mf::TConversionRequest& request);

}  // namespace mffuzz
