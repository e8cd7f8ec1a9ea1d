// One profile job as the fuzz inputs and starting inputs carry it: the output format's caption, a
// caption for each box the assembly reads, and the window's further choices.
#pragma once

#include <array>
#include <string>

#include "profiles/JobCompletion.h"
#include "profiles/PlainControls.h"

namespace mffuzz {

inline constexpr std::array<mf::TOptionBox, 9> JobBoxes = {
    mf::TOptionBox::VideoCodec,     mf::TOptionBox::VideoSize,     mf::TOptionBox::VideoBitrate,
    mf::TOptionBox::VideoFramerate, mf::TOptionBox::AudioCodec,    mf::TOptionBox::AudioBitrate,
    mf::TOptionBox::SamplingRate,   mf::TOptionBox::AudioChannels, mf::TOptionBox::AspectRatio};

struct TProfileJobCase {
  std::string OutputFormat;
  std::array<std::string, JobBoxes.size()> Captions;  // empty: the profile's own selection
  int32_t VolumePosition = 5;
  mf::TJobChoices Choices;
};

template <class TVisit>
void VisitFields(TProfileJobCase& c, TVisit&& visit) {
  visit(c.OutputFormat);
  for (auto& caption : c.Captions) visit(caption);
  visit(c.VolumePosition);
  visit(c.Choices.AspectIndex);
  visit(c.Choices.VideoSize);
  visit(c.Choices.LetterBox);
  visit(c.Choices.SourceFrameRate);
}

}  // namespace mffuzz
