// The option boxes as the profiles fill and read them: lists of captions with one selected,
// and the chosen profile's output extension. A front end with boxes implements this; the
// caption translation (RequestFromCaptions.h) reads them into a request. All calls happen on
// the thread that owns the boxes.
#pragma once

#include <string>
#include <string_view>

namespace mf {

// The drop-down lists the profiles fill or read.
enum class TOptionBox {
  OutputFormat,  // the catalogue's rows
  VideoCodec,
  VideoSize,
  VideoBitrate,
  VideoFramerate,
  AudioCodec,
  AudioBitrate,
  SamplingRate,
  AudioChannels,  // fixed items (AudioChannelCaptions); option sets only select
  AspectRatio,    // fixed items (AspectRatioCaptions); option sets only select
};

class TProfileControls {
 public:
  virtual ~TProfileControls() = default;

  // Removes every item; the box then shows no text.
  virtual void ClearBox(TOptionBox box) = 0;
  // Appends one item; the selection is not changed.
  virtual void AddCaption(TOptionBox box, std::string_view caption) = 0;
  // Selects an item by index; its caption becomes the box's text. Raises no change notice.
  virtual void SelectIndex(TOptionBox box, int index) = 0;
  // The selected item's caption, or empty when nothing is selected.
  virtual std::string BoxText(TOptionBox box) const = 0;
  // How many rows the box's list shows when dropped down (only the output-format box uses it).
  virtual void SetDropDownCount(TOptionBox box, int rows) = 0;

  // The selected profile's extension, upper case, no dot.
  virtual std::string OutputExtension() const = 0;
  virtual void SetOutputExtension(std::string_view extension) = 0;
};

}  // namespace mf
