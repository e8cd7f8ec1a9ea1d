/*
 * Writes a profile's option set into the option boxes and answers which captions a box offers and
 * which it shows. ApplyProfileControls finds the catalogue entry named by the output-format box
 * and sets the output extension, then ApplyOptionSet rebuilds the seven content boxes through
 * ApplyBox and selects in the channel and aspect boxes through SelectUnlessKept. OfferedCaptions
 * and SelectedCaption read the same set without touching any control, and they answer the channel
 * and aspect boxes from their fixed caption arrays before looking at the seven content boxes.
 */
#include "profiles/OptionSets.h"

#include <algorithm>

namespace mf {

namespace {

// Clearing first means every kind starts from an empty box, so Empty needs no further call. Single
// adds its one caption and selects index 0. Fill adds Items in order and selects the position
// std::find gives for Selected; for example, Items {"A","B","C"} with Selected "B" selects 1.
void ApplyBox(TProfileControls& controls, TOptionBox box, const TBoxContent& content) {
  controls.ClearBox(box);
  switch (content.Kind) {
    case TBoxContent::Empty: return;
    case TBoxContent::Single:
      controls.AddCaption(box, content.Selected);
      controls.SelectIndex(box, 0);
      return;
    case TBoxContent::Fill: {
      for (std::string_view caption : content.Items) controls.AddCaption(box, caption);
      auto selected = std::find(content.Items.begin(), content.Items.end(), content.Selected);
      controls.SelectIndex(box, static_cast<int>(selected - content.Items.begin()));
      return;
    }
  }
}

// Kept (-1) leaves the box's current selection as it is; any other value goes to SelectIndex
// unchanged.
void SelectUnlessKept(TProfileControls& controls, TOptionBox box, int index) {
  if (index != OptionSetCells::Kept) controls.SelectIndex(box, index);
}

}  // namespace

// The channel and aspect boxes are not cleared here, since their items are fixed; only their
// selection may change.
void ApplyOptionSet(TProfileControls& controls, const TOptionSet& set) {
  ApplyBox(controls, TOptionBox::VideoCodec, set.VideoCodec);
  ApplyBox(controls, TOptionBox::VideoSize, set.VideoSize);
  ApplyBox(controls, TOptionBox::VideoBitrate, set.VideoBitrate);
  ApplyBox(controls, TOptionBox::VideoFramerate, set.VideoFramerate);
  ApplyBox(controls, TOptionBox::AudioCodec, set.AudioCodec);
  ApplyBox(controls, TOptionBox::AudioBitrate, set.AudioBitrate);
  ApplyBox(controls, TOptionBox::SamplingRate, set.SamplingRate);
  SelectUnlessKept(controls, TOptionBox::AudioChannels, set.AudioChannelsIndex);
  SelectUnlessKept(controls, TOptionBox::AspectRatio, set.AspectRatioIndex);
}

namespace {

// Null for any box that is not one of the seven content fields of a set, such as the channel,
// aspect and output-format boxes.
const TBoxContent* ContentOf(const TOptionSet& set, TOptionBox box) {
  switch (box) {
    case TOptionBox::VideoCodec: return &set.VideoCodec;
    case TOptionBox::VideoSize: return &set.VideoSize;
    case TOptionBox::VideoBitrate: return &set.VideoBitrate;
    case TOptionBox::VideoFramerate: return &set.VideoFramerate;
    case TOptionBox::AudioCodec: return &set.AudioCodec;
    case TOptionBox::AudioBitrate: return &set.AudioBitrate;
    case TOptionBox::SamplingRate: return &set.SamplingRate;
    default: return nullptr;
  }
}

// The fixed items of the channel and aspect boxes.
std::span<const std::string_view> WindowItems(TOptionBox box) {
  if (box == TOptionBox::AudioChannels) return AudioChannelCaptions;
  if (box == TOptionBox::AspectRatio) return AspectRatioCaptions;
  return {};
}

}  // namespace

// The set lookup comes first, so a profile without an option set offers nothing, even in the fixed
// boxes.
std::vector<std::string_view> OfferedCaptions(int profileId, TOptionBox box) {
  const TOptionSet* set = FindOptionSet(profileId);
  if (set == nullptr) return {};
  if (const std::span<const std::string_view> items = WindowItems(box); !items.empty())
    return {items.begin(), items.end()};
  const TBoxContent* content = ContentOf(*set, box);
  if (content == nullptr) return {};
  switch (content->Kind) {
    case TBoxContent::Empty: return {};
    case TBoxContent::Single: return {content->Selected};
    case TBoxContent::Fill: return {content->Items.begin(), content->Items.end()};
  }
  // Reached only for a Kind value outside the three enumerators.
  return {};
}

// A kept channel or aspect box reports its first fixed caption; for example, Kept in the aspect
// box gives "Original". The caller must already hold the set.
std::string_view SelectedCaption(const TOptionSet& set, TOptionBox box) {
  if (const std::span<const std::string_view> items = WindowItems(box); !items.empty()) {
    const int index = box == TOptionBox::AudioChannels ? set.AudioChannelsIndex : set.AspectRatioIndex;
    return items[index == OptionSetCells::Kept ? 0 : static_cast<size_t>(index)];
  }
  const TBoxContent* content = ContentOf(set, box);
  return content == nullptr ? std::string_view{} : content->Selected;
}

// A text that names no entry returns null and touches no box. An entry whose profile has no option
// set still gets its extension set and is returned.
const TProfileRow* ApplyProfileControls(TProfileControls& controls) {
  const TProfileRow* entry = FindProfileByCaption(controls.BoxText(TOptionBox::OutputFormat));
  if (entry == nullptr) return nullptr;
  controls.SetOutputExtension(entry->Extension);
  if (const TOptionSet* set = FindOptionSet(entry->ProfileId)) ApplyOptionSet(controls, *set);
  return entry;
}

}  // namespace mf
