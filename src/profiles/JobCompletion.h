// What a request adds to a profile's job for one file, from the file's facts: the volume, the
// aspect, the frame rate and the letterbox; and the output file's name.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/ConversionRequest.h"
#include "profiles/PlayerSettings.h"

namespace mf {

// The volume slider's positions: the label shown (the stored setting names a position by it),
// the percent the position asks for, and the engine's volume factor for it, on which 256 means
// unchanged. The factors are the slider's own, except that 100% leaves the samples as they are.
struct TVolumeStep {
  const char* Label;
  int Percent;
  int Factor;
};
inline constexpr std::array<TVolumeStep, 11> VolumeSteps = {{
    {"0%", 0, 1},
    {"20%", 20, 50},
    {"40%", 40, 100},
    {"60%", 60, 150},
    {"80%", 80, 200},
    {"100%", 100, 256},
    {"120%", 120, 300},
    {"140%", 140, 350},
    {"160%", 160, 400},
    {"180%", 180, 450},
    {"200%", 200, 600},
}};

// A slider position's label and percent; "" and 100 outside 0..10.
std::string VolumeLabel(int position);
int VolumePercent(int position);

// The engine's volume factor for a percent: the slider's factor at each of its percents, in a
// straight line between two of them, and beyond 200% on the line through the last two.
int VolumeFactor(int percent);

// The shape the picture is shown at, width over height: the aspect chosen, else the source's
// own (its pixels' shape included), else 4:3 when the source has no picture of known size.
double ShownAspect(const TConversionRequest& request, const TSourceFacts& facts);

// A rate as the engine's rate text: "25", "30000/1001".
std::string RateText(TRatio rate);

// The rate "Auto" gives a source of sourceRate on a profile that shows at most highestRate:
// the source's own rate divided by the smallest whole number that brings it within
// highestRate, so that whole pictures are dropped evenly (60000/1001 gives 30000/1001, 50
// gives 25); 0/0 when the source's rate is unknown or already low enough.
TRatio DeviceFrameRate(TRatio sourceRate, double highestRate = HighestDeviceFrameRate);

// The output name for stem (a path without extension is taken as is) with ext (".mp4"):
// stem + ext when free, else stem + "-1" + ext, "-2", ... the first that does not exist.
std::string UniqueOutputName(const std::string& name, const std::string& ext);
// name's extension replaced by ext (appended when it has none).
std::string ReplaceExtension(const std::string& name, const std::string& ext);

// A source's picture rate as the list shows it: two decimals at most ("29.97", "25"); empty
// when the rate is unknown.
std::string FrameRateCellText(int num, int den);

// Adds the request's choices for one file to a job its profile has filled. With LetterBox and
// a fixed frame size the picture is scaled to keep its shown shape and centred between black
// bars (even sizes); without it the picture is stretched to the frame. A kept odd size is made
// even. "Auto" on a device profile keeps the source's rate only up to what the device shows,
// on a modern profile up to 60.
void CompleteJob(TOutputOptions& job, const TConversionRequest& request, const TSourceFacts& facts);

}  // namespace mf
