/*
 * Turns the command line's profile and box options into a conversion request, and lists the values
 * a box option accepts. RequestFromArguments starts from the profile's defaults and hands each
 * override to ApplyOption. ApplyOption first looks for an offered caption the value names;
 * otherwise it reads the value as a number or name and keeps it only when some offered caption
 * writes the very same request. Every problem comes back as a sentence, and an empty string means
 * success. ListValues prints the offered captions of one profile or of all.
 */
#include "CliRequest.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include "CliText.h"
#include "binding/TextCase.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/IntegerText.h"
#include "profiles/JobCompletion.h"
#include "profiles/OptionSets.h"
#include "profiles/ProfileNames.h"
#include "profiles/RequestFromCaptions.h"

namespace mf::cli {

namespace {

// Looks the box up by value in BoxOptions to get its option's name, or "?" when no entry has it.
std::string OptionName(TOptionBox box) {
  const auto option =
      std::find_if(BoxOptions.begin(), BoxOptions.end(), [box](const auto& entry) { return entry.second == box; });
  return option == BoxOptions.end() ? std::string("?") : option->first;
}

// The offered caption the value names: the one it reads whole, else the first it begins,
// letter case aside.
std::optional<std::string_view> OfferedCaption(const std::vector<std::string_view>& offered, std::string_view value) {
  const std::string wanted = AsciiLowerCase(value);
  // Two passes, so a whole match anywhere beats an earlier prefix: for "4:3" with captions "4:3
  // Wide" and "4:3", the second is chosen. An empty value begins every caption, so the second pass
  // gives it the first one offered.
  for (const bool whole : {true, false})
    for (const std::string_view caption : offered) {
      const std::string item = AsciiLowerCase(caption);
      if (whole ? item == wanted : item.rfind(wanted, 0) == 0) return caption;
    }
  return std::nullopt;
}

// Bits a second: "128000", "128k", "128kbps", "2M" (k and M of 1000).
bool ParseBitRate(std::string_view text, int32_t& bitsPerSecond) {
  std::string lower = AsciiLowerCase(text);
  if (lower.ends_with("bps")) lower.resize(lower.size() - 3);
  int64_t unit = 1;
  if (!lower.empty() && (lower.back() == 'k' || lower.back() == 'm')) {
    unit = lower.back() == 'k' ? 1000 : 1000000;
    lower.pop_back();
  }
  int64_t number = 0;
  // The ceiling keeps number times unit within int32. "128kbps" loses "bps", "k" sets the unit to
  // 1000 and "128" gives 128000; "2M" gives 2000000.
  if (!ParseIntegerIn(lower, 1, INT32_MAX / unit, number)) return false;
  bitsPerSecond = static_cast<int32_t>(number * unit);
  return true;
}

// The field a box option's value writes when it is written in numbers or names; false when the
// value is no such thing.
bool ApplyTypedValue(TOptionBox box, std::string_view value, TConversionRequest& request) {
  int64_t number = 0;
  switch (box) {
    // An empty value is refused here even when the lookup accepts it.
    case TOptionBox::VideoCodec: return VideoCodecFromCaption(value, request.VideoCodec) && !value.empty();
    case TOptionBox::AudioCodec: return AudioCodecFromCaption(value, request.AudioCodec) && !value.empty();
    case TOptionBox::VideoSize: {
      int width = 0, height = 0;
      if (!ParseFrameSize(value, width, height)) return false;
      request.Size = TPictureSize::Of(width, height);
      return true;
    }
    case TOptionBox::VideoBitrate: {
      int32_t bits = 0;
      if (!ParseBitRate(value, bits)) return false;
      request.VideoRate = TVideoRate::Bits(bits);
      return true;
    }
    case TOptionBox::AudioBitrate: return ParseBitRate(value, request.AudioBitRate);
    case TOptionBox::VideoFramerate: return FrameRateFromText(value, request.FrameRate);
    case TOptionBox::SamplingRate:
      if (!ParseIntegerIn(value, 1, 10000000, number)) return false;
      request.SampleRate = static_cast<int32_t>(number);
      return true;
    case TOptionBox::AudioChannels:
      if (!ParseIntegerIn(value, 1, 2, number)) return false;
      request.Channels = static_cast<int>(number);
      return true;
    default: return false;
  }
}

}  // namespace

std::string ApplyOption(const TProfileRow& profile, TOptionBox box, std::string_view value,
                        TConversionRequest& request) {
  const std::vector<std::string_view> offered = OfferedCaptions(profile.ProfileId, box);
  const std::string profileName = "\"" + std::string(profile.Caption) + "\"";
  if (offered.empty()) return OptionName(box) + " is not offered by " + profileName;
  try {
    if (const std::optional<std::string_view> caption = OfferedCaption(offered, value)) {
      ApplyCaption(profile, box, *caption, request);
      return "";
    }
    // The typed value is written into a copy, so a value that is then refused leaves request
    // untouched.
    TConversionRequest typed = request;
    if (ApplyTypedValue(box, value, typed))
      for (const std::string_view caption : offered) {
        TConversionRequest chosen = request;
        ApplyCaption(profile, box, caption, chosen);
        if (chosen == typed) {
          request = typed;
          return "";
        }
      }
  } catch (const std::exception& e) {
    return OptionName(box) + " \"" + std::string(value) + "\": " + e.what();
  }
  return OptionName(box) + " \"" + std::string(value) + "\" is not offered by " + profileName +
         "; accepted: " + Join({offered.begin(), offered.end()});
}

std::string RequestFromArguments(const TArguments& arguments, TConversionRequest& request) {
  const TProfileLookup lookup = LookUpProfile(arguments.ProfileCaption);
  if (lookup.Profile == nullptr) return ProfileLookupProblem(arguments.ProfileCaption, lookup);
  const TProfileRow* profile = lookup.Profile;
  request = DefaultRequest(*profile);
  for (const auto& [box, value] : arguments.Overrides)
    if (std::string problem = ApplyOption(*profile, box, value, request); !problem.empty()) return problem;
  request.VolumePercent = VolumePercent(arguments.Volume);
  request.LetterBox = arguments.LetterBox;
  request.Overwrite = arguments.Overwrite;
  request.OutputFolder = arguments.OutputFolder;
  // A watched folder's files already there are taken as a rerun takes them.
  request.SkipExisting = arguments.SkipExisting || !arguments.WatchFolder.empty();
  request.SkipOnlyNewerOutputs = !arguments.WatchFolder.empty();
  request.AudioTracks = arguments.AudioTracks;
  request.BurnSubtitles = arguments.BurnSubtitles;
  request.CopyWhenFits = arguments.CopyWhenFits;
  request.LoudnessTargetLufs = arguments.LoudnessTargetLufs;
  request.ReplayGainTags = arguments.ReplayGainTags;
  return "";
}

std::string ListValues(const TArguments& arguments) {
  const TOptionBox box = BoxOptions.at(arguments.ListValuesOf);
  std::vector<const TProfileRow*> profiles;
  if (!arguments.ProfileCaption.empty()) {
    const TProfileLookup lookup = LookUpProfile(arguments.ProfileCaption);
    if (lookup.Profile == nullptr) return ProfileLookupProblem(arguments.ProfileCaption, lookup);
    profiles.push_back(lookup.Profile);
  } else {
    // With no profile named, every row of OutputFormatTable is taken, in its order.
    for (const TProfileRow& entry : OutputFormatTable) profiles.push_back(&entry);
  }
  std::vector<std::string_view> values;
  for (const TProfileRow* profile : profiles)
    for (const std::string_view caption : OfferedCaptions(profile->ProfileId, box))
      if (std::find(values.begin(), values.end(), caption) == values.end()) values.push_back(caption);
  for (const std::string_view value : values) std::cout << value << "\n";
  return "";
}

}  // namespace mf::cli
