/*
 * Turns the command line's profile caption and box overrides into filled TPlainProfileControls,
 * and lists the captions a box offers. FillControls fills the boxes the window's way first, then
 * applies each override. ListValues runs it on fresh controls per profile and merges what one box
 * offers. An empty string means success, and any other text is the reason to report.
 */
#include "CliControls.h"

#include <algorithm>
#include <iostream>

#include "CliText.h"
#include "profiles/Catalogue.h"
#include "profiles/OptionSets.h"

namespace mf::cli {

std::string FillControls(const TArguments& arguments, TPlainProfileControls& controls) {
  FillComboOutputFormat(controls);
  // The caption must both be in the catalogue and be chosen in the format box; on either miss the
  // reason lists every caption of OutputFormatTable.
  if (!FindProfileByCaption(arguments.ProfileCaption) ||
      !controls.Choose(TOptionBox::OutputFormat, arguments.ProfileCaption)) {
    std::vector<std::string> captions;
    for (const TheAVCodec& entry : OutputFormatTable) captions.emplace_back(entry.Caption);
    return "unknown profile \"" + arguments.ProfileCaption + "\"; accepted: " + Join(captions);
  }
  ApplyProfileControls(controls);
  // Overrides come after ApplyProfileControls, so they win over the profile's defaults; the first
  // one not offered ends the filling with its reason, naming the box by its option name.
  for (const auto& [box, caption] : arguments.Overrides) {
    if (controls.Choose(box, caption)) continue;
    const auto option = std::find_if(BoxOptions.begin(), BoxOptions.end(),
                                     [box = box](const auto& entry) { return entry.second == box; });
    const auto& items = controls.Items(box);
    if (items.empty()) return option->first + " is not offered by \"" + arguments.ProfileCaption + "\"";
    return option->first + " \"" + caption + "\" is not offered by \"" + arguments.ProfileCaption +
           "\"; accepted: " + Join(items);
  }
  return "";
}

std::string ListValues(const TArguments& arguments) {
  const TOptionBox box = BoxOptions.at(arguments.ListValuesOf);
  std::vector<std::string> values;
  auto collect = [&](const TArguments& one) -> std::string {
    TPlainProfileControls controls;
    if (std::string problem = FillControls(one, controls); !problem.empty()) return problem;
    // A value offered by several profiles is printed once, at the place of its first appearance.
    for (const std::string& item : controls.Items(box))
      if (std::find(values.begin(), values.end(), item) == values.end()) values.push_back(item);
    return "";
  };
  if (!arguments.ProfileCaption.empty()) {
    if (std::string problem = collect(arguments); !problem.empty()) return problem;
  } else {
    for (const TheAVCodec& entry : OutputFormatTable) {
      TArguments one;
      one.ProfileCaption = entry.Caption;
      // A profile whose filling fails is passed over and its reason dropped.
      collect(one);
    }
  }
  for (const std::string& value : values) std::cout << value << "\n";
  return "";
}

}  // namespace mf::cli
