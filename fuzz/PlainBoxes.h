// The option boxes as plain data, as the window's combo boxes hold them (each a list of
// captions with a selected index): the fuzz targets reach the window's way into a request,
// the caption translation, without a window.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "binding/TextCase.h"
#include "profiles/ProfileControls.h"

namespace mffuzz {

class TPlainBoxes : public mf::TProfileControls {
 public:
  struct TBox {
    std::vector<std::string> Items;
    int Selected = -1;
  };

  // The window's fixed items of the channel and aspect boxes.
  TPlainBoxes() {
    Boxes[mf::TOptionBox::AudioChannels] = {{"Stereo", "Mono"}, 0};
    Boxes[mf::TOptionBox::AspectRatio] = {{"Original", "4:3 (Standard", "16:9 (Wide Screen)"}, 0};
  }

  void ClearBox(mf::TOptionBox box) override { Boxes[box] = {}; }
  void AddCaption(mf::TOptionBox box, std::string_view caption) override { Boxes[box].Items.emplace_back(caption); }
  void SelectIndex(mf::TOptionBox box, int index) override {
    TBox& state = Boxes[box];
    state.Selected = index >= 0 && index < static_cast<int>(state.Items.size()) ? index : -1;
  }
  std::string BoxText(mf::TOptionBox box) const override {
    const auto found = Boxes.find(box);
    if (found == Boxes.end()) return "";
    const TBox& state = found->second;
    return state.Selected >= 0 && state.Selected < static_cast<int>(state.Items.size()) ? state.Items[state.Selected]
                                                                                        : "";
  }
  void SetDropDownCount(mf::TOptionBox, int) override {}
  std::string OutputExtension() const override { return Extension; }
  void SetOutputExtension(std::string_view extension) override { Extension = extension; }

  // Selects the item that reads caption (compared without regard to letter case, and as a
  // prefix when no item reads it whole, so "4:3" finds "4:3 (Standard"). False when none does.
  bool Choose(mf::TOptionBox box, std::string_view caption) {
    TBox& state = Boxes[box];
    const std::string wanted = mf::AsciiLowerCase(caption);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < static_cast<int>(state.Items.size()); ++i) {
        const std::string item = mf::AsciiLowerCase(state.Items[static_cast<size_t>(i)]);
        if (pass == 0 ? item == wanted : item.rfind(wanted, 0) == 0) {
          state.Selected = i;
          return true;
        }
      }
    return false;
  }
  const std::vector<std::string>& Items(mf::TOptionBox box) { return Boxes[box].Items; }
  int Selected(mf::TOptionBox box) const {
    const auto found = Boxes.find(box);
    return found == Boxes.end() ? -1 : found->second.Selected;
  }

  std::map<mf::TOptionBox, TBox> Boxes;
  std::string Extension;
};

}  // namespace mffuzz
