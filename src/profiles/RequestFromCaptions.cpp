/*
 * Reads the option boxes' captions into a TConversionRequest. RequestFromControls finds the
 * profile by the output-format caption and passes each box, in RequestBoxes order, to
 * ApplyCaption. DefaultRequest does the same with the captions an option set selects. ApplyCaption
 * picks a parsing rule per box, and for audio bit and sample rates also per the profile's assembly
 * variant. A codec caption with no encoder throws EConversionRefused, which ends the reading at
 * that box.
 */
#include "profiles/RequestFromCaptions.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "profiles/CaptionTranslation.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/JobAssembly.h"
#include "profiles/OptionSets.h"

namespace mf {

namespace {

// The boxes a request is read from, in the order their captions are read, so that of two
// captions that are no number the first is named.
constexpr TOptionBox RequestBoxes[] = {
    TOptionBox::VideoCodec,     TOptionBox::VideoSize,     TOptionBox::VideoBitrate,
    TOptionBox::VideoFramerate, TOptionBox::AudioCodec,    TOptionBox::AudioBitrate,
    TOptionBox::SamplingRate,   TOptionBox::AudioChannels, TOptionBox::AspectRatio,
};

// The sample-rate caption of the modern profiles that keeps the source's rate.
constexpr std::string_view KeepSampleRate = "Original";

// The variant starts as Generic, so a profile that AssemblyVariantOf leaves unset is read as
// Generic.
TAssemblyVariant VariantOf(const TProfileRow& profile) {
  TAssemblyVariant variant = TAssemblyVariant::Generic;
  AssemblyVariantOf(profile.ProfileId, variant);
  return variant;
}

TVideoRate VideoRateFromCaption(std::string_view caption) {
  TQualityStep step{};
  // The order decides the reading: a quality-step caption first, then a file-size target above
  // zero bytes, and only then a bit rate in kilo units.
  if (QualityStepFromCaption(caption, step)) return TVideoRate::Steps(step);
  if (const int64_t bytes = FileSizeTargetBytes(caption); bytes > 0) return TVideoRate::FileOf(bytes);
  return TVideoRate::Bits(BitrateFromCaption(caption, TBitrateRule::Kilo));
}

// Each variant reads its audio bit rate caption under its own unit rule.
int32_t AudioBitRateFromCaption(TAssemblyVariant variant, std::string_view caption) {
  switch (variant) {
    case TAssemblyVariant::Generic: return BitrateFromCaption(caption, TBitrateRule::ByUnitText);
    case TAssemblyVariant::Aac: return BitrateFromCaption(caption, TBitrateRule::Kilo);
    case TAssemblyVariant::Amr: return BitrateFromCaption(caption, TBitrateRule::Plain);
    // Lossless sound has no bit rate to choose: its box is empty.
    case TAssemblyVariant::Modern: return caption.empty() ? 0 : BitrateFromCaption(caption, TBitrateRule::Kilo);
    // Nothing to choose: the streams are kept.
    case TAssemblyVariant::KeptStreams: return 0;
  }
  // Reached only for a variant value that none of the cases names.
  return 0;
}

TAspect AspectFromCaption(std::string_view caption) {
  // A caption that is absent gives the end index, which falls to Original, as index 0 does.
  const auto found = std::find(AspectRatioCaptions.begin(), AspectRatioCaptions.end(), caption);
  switch (found - AspectRatioCaptions.begin()) {
    case 1: return TAspect::FourThree;
    case 2: return TAspect::SixteenNine;
    default: return TAspect::Original;
  }
}

}  // namespace

void ApplyCaption(const TProfileRow& profile, TOptionBox box, std::string_view caption, TConversionRequest& request) {
  const TAssemblyVariant variant = VariantOf(profile);
  switch (box) {
    // This box chooses the profile rather than a request field; RequestFromControls reads it
    // separately.
    case TOptionBox::OutputFormat: return;
    case TOptionBox::VideoCodec:
      if (!VideoCodecFromCaption(caption, request.VideoCodec))
        throw EConversionRefused("No encoder is chosen for the video codec '" + std::string(caption) + "'");
      return;
    case TOptionBox::VideoSize: request.Size = PictureSizeFromCaption(caption); return;
    case TOptionBox::VideoBitrate: request.VideoRate = VideoRateFromCaption(caption); return;
    case TOptionBox::VideoFramerate: request.FrameRate = FrameRateFromCaption(caption); return;
    case TOptionBox::AudioCodec:
      if (!AudioCodecFromCaption(caption, request.AudioCodec))
        throw EConversionRefused("No encoder is chosen for the audio codec '" + std::string(caption) + "'");
      return;
    case TOptionBox::AudioBitrate: request.AudioBitRate = AudioBitRateFromCaption(variant, caption); return;
    // A SampleRate of 0 carries the keep-the-source choice: Modern profiles use the caption
    // "Original", and KeptStreams profiles use an empty caption.
    case TOptionBox::SamplingRate:
      // The profiles that keep the streams empty the box: the source's rate is kept.
      request.SampleRate = (variant == TAssemblyVariant::Modern && caption == KeepSampleRate) ||
                                   (variant == TAssemblyVariant::KeptStreams && caption.empty())
                               ? 0
                               : SampleRateFromCaption(caption);
      return;
    case TOptionBox::AudioChannels: request.Channels = ChannelsFromCaption(caption); return;
    case TOptionBox::AspectRatio: request.Aspect = AspectFromCaption(caption); return;
  }
}

TConversionRequest RequestFromControls(const TProfileControls& controls) {
  TConversionRequest request;
  // When no profile has this caption, the request keeps its defaults and no box is read.
  const TProfileRow* profile = FindProfileByCaption(controls.BoxText(TOptionBox::OutputFormat));
  if (profile == nullptr) return request;
  request.ProfileId = profile->ProfileId;
  // A throw from ApplyCaption leaves this loop, so the first box in RequestBoxes order whose
  // caption fails is the one named.
  for (const TOptionBox box : RequestBoxes) ApplyCaption(*profile, box, controls.BoxText(box), request);
  return request;
}

TConversionRequest DefaultRequest(const TProfileRow& profile) {
  TConversionRequest request;
  request.ProfileId = profile.ProfileId;
  // Without an option set, the request carries only the ProfileId.
  const TOptionSet* set = FindOptionSet(profile.ProfileId);
  if (set == nullptr) return request;
  for (const TOptionBox box : RequestBoxes) ApplyCaption(profile, box, SelectedCaption(*set, box), request);
  return request;
}

}  // namespace mf
