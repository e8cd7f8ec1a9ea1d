// Job option assembly: turns a request into the output record of its profile. Which fields are
// written and which rules apply depends on the profile's assembly variant: generic, AAC, AMR
// or modern.
#pragma once

#include "component/TaskOptions.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"

namespace mf {

// Modern: the profiles for today's devices and the web (ModernJob.h). KeptStreams: the
// profiles that keep the source's streams and change the container (AssembleKeptStreamsJob).
enum class TAssemblyVariant { Generic, Aac, Amr, Modern, KeptStreams };

// The variant of a profile id; false when the id has none.
bool AssemblyVariantOf(int profileId, TAssemblyVariant& variant);

// The variants of the original list. Generic: the codecs, the size, the channels (one for the
// 3GP family), the bit rates and the sample rate as asked, no pictures for an audio-only
// profile. AAC and AMR: the sound's codec is the variant's whatever was asked, and AMR is one
// channel. Raises EConversionRefused for a quality step or a file-size target, which their
// encoders do not take.
void AssembleGenericJob(const TProfileRow& profile, const TConversionRequest& request, TOutputOptions& job);
void AssembleAacJob(const TConversionRequest& request, TOutputOptions& job);
void AssembleAmrJob(const TConversionRequest& request, TOutputOptions& job);

// Runs the variant of the catalogue profile request.ProfileId and adds the settings its players
// need (PlayerSettings.h). Writes nothing when the id is no catalogue profile. Returns the
// profile, or null. Raises EConversionRefused for a choice the profile cannot encode.
const TProfileRow* AssembleProfileJob(const TConversionRequest& request, TOutputOptions& job);

}  // namespace mf
