// A profile applied to the plain model of the window's boxes, the request the boxes hold and
// the job it assembles: the starting point of the assembly tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "BoxModel.h"
#include "profiles/Catalogue.h"
#include "profiles/JobAssembly.h"
#include "profiles/OptionSets.h"
#include "profiles/RequestFromCaptions.h"

namespace mf::test {

// A model with the profile's option set applied, the channel box first at "Stereo".
inline TBoxModel ModelFor(std::string_view caption) {
  TBoxModel model;
  FillComboOutputFormat(model);
  model.ChooseFormat(caption);
  model.Boxes[TOptionBox::AudioChannels].Selected = 0;
  EXPECT_NE(ApplyProfileControls(model), nullptr) << caption;
  return model;
}

// The job the boxes' request assembles.
inline TOutputOptions Assemble(const TBoxModel& model) {
  TOutputOptions job;
  job.Reset();
  AssembleProfileJob(RequestFromControls(model), job);
  return job;
}

}  // namespace mf::test
