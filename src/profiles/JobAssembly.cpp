/*
 * Maps each catalogue profile id to one of five assembly variants and writes the job's output
 * options for it. AssembleProfileJob looks the profile up, takes its variant from VariantTable,
 * runs that variant's writer and then adds the player settings. The generic, AAC and AMR writers
 * share the frame-size and number helpers, which refuse every video-rate rule except a fixed bit
 * rate. The modern and kept-streams writers are in ModernJob. Compile-time checks tie VariantTable
 * to the catalogue.
 */
#include "profiles/JobAssembly.h"

#include <string>

#include "profiles/ModernJob.h"
#include "profiles/PlayerSettings.h"
#include "profiles/Refusal.h"

namespace mf {

namespace {

// One row of VariantTable: a catalogue profile id and the writer its job is assembled with.
struct TVariantOfProfile {
  int ProfileId;
  TAssemblyVariant Variant;
};

using enum TAssemblyVariant;

// Looked up by profile id through FindProfileRow, both by AssemblyVariantOf at run time and by the
// compile-time checks below.
constexpr TVariantOfProfile VariantTable[] = {
    {ProfileIds::IPhone, Generic},
    {ProfileIds::IPhoneExtra, Generic},
    {ProfileIds::IPhoneWideScreen, Generic},
    {ProfileIds::M4A, Generic},
    {ProfileIds::MP3, Generic},
    {ProfileIds::WAV, Generic},
    {ProfileIds::WMA, Generic},
    {ProfileIds::AVI, Generic},
    {ProfileIds::AVIDivX, Generic},
    {ProfileIds::AVIXviD, Generic},
    {ProfileIds::MOV, Generic},
    {ProfileIds::MP4, Generic},
    {ProfileIds::MPEG1, Generic},
    {ProfileIds::MPEG2, Generic},
    {ProfileIds::WMV, Generic},
    {ProfileIds::ArchosAV500, Generic},
    {ProfileIds::ArchosAV700, Generic},
    {ProfileIds::CreativeZenVision, Generic},
    {ProfileIds::IRiverPMP100, Generic},
    {ProfileIds::BlackBerryMPEG4, Generic},
    {ProfileIds::BlackBerryAVI, Generic},
    {ProfileIds::BlackBerry3GP, Generic},
    {ProfileIds::PSP, Generic},
    {ProfileIds::PS3, Generic},
    {ProfileIds::IPod, Aac},
    {ProfileIds::IPodExtra, Aac},
    {ProfileIds::IPodVideoForTV, Aac},
    {ProfileIds::IPodTouch, Aac},
    {ProfileIds::IPodTouchExtra, Aac},
    {ProfileIds::IPodTouchWideScreen, Aac},
    {ProfileIds::AppleTV, Aac},
    {ProfileIds::AppleTVH264, Aac},
    {ProfileIds::ThreeGP, Amr},
    {ProfileIds::ThreeG2, Amr},
    {ProfileIds::H264Everywhere, Modern},
    {ProfileIds::HevcHalfSize, Modern},
    {ProfileIds::WebmVp9, Modern},
    {ProfileIds::MkvAv1, Modern},
    {ProfileIds::OpusAudio, Modern},
    {ProfileIds::FlacLossless, Modern},
    {ProfileIds::Mp4FitFileSize, Modern},
    {ProfileIds::MkvKeepStreams, KeptStreams},
    {ProfileIds::Mp4KeepStreams, KeptStreams},
};

// Stops the build when OneRowPerProfile rejects the table, which the message ties to one variant
// per catalogue profile.
static_assert(OneRowPerProfile(VariantTable), "every catalogue profile has one assembly variant");

// True when, for every catalogue row, the variant is Modern exactly when the row is Modern and
// does not keep the streams, and KeptStreams exactly when it keeps them. For example, a Modern row
// that keeps the streams must map to KeptStreams, not Modern.
constexpr bool ModernVariantForTheModernGroup() {
  for (const TProfileRow& entry : OutputFormatTable) {
    const TAssemblyVariant variant = FindProfileRow(VariantTable, entry.ProfileId)->Variant;
    if ((variant == Modern) != (entry.Modern() && !entry.KeepsStreams())) return false;
    if ((variant == KeptStreams) != entry.KeepsStreams()) return false;
  }
  return true;
}
static_assert(ModernVariantForTheModernGroup(),
              "the modern group assembles as the modern profiles, but for the profiles that keep the streams");

// The original list's encoders take a bit rate only.
int32_t FixedVideoRate(const TConversionRequest& request) {
  // Any other rule, such as a quality step or a file-size target, is refused before any rate is
  // written. The message names the codec through CodecCaption.
  if (request.VideoRate.Rule != TVideoRate::Fixed)
    throw EConversionRefused("The " + std::string(CodecCaption(request.VideoCodec)) +
                             " encoder of this profile takes a video bit rate, not a quality step or a file size");
  return request.VideoRate.BitsPerSecond;
}

void WriteFrameSize(const TConversionRequest& request, TOutputOptions& job) {
  // Every other size rule leaves FrameSize empty, and CompleteJob later reads an empty FrameSize
  // as the kept source size.
  if (request.Size.Rule == TPictureSize::Exact)
    job.FrameSize = std::to_string(request.Size.Width) + "x" + std::to_string(request.Size.Height);
}

void WriteNumbers(const TConversionRequest& request, TOutputOptions& job) {
  // The video rate is taken first, so a refusal throws before the audio numbers change. The codec,
  // size and channel fields the callers wrote earlier stay written.
  job.VideoBitrate = FixedVideoRate(request);
  job.AudioBitrate = request.AudioBitRate;
  // A sample rate of 0 or less leaves AudioSampleRate as the job already had it.
  if (request.SampleRate > 0) job.AudioSampleRate = request.SampleRate;
}

// The AAC and AMR variants differ only in the sound's encoder and the channels.
void AssembleFixedAudioJob(const TConversionRequest& request, TOutputOptions& job, TAudioCodec audioCodec) {
  // request.AudioCodec is not read here: the sound's encoder is always the audioCodec passed in.
  // AudioChannels is not written by this helper.
  job.VideoCodec = std::string(EncoderName(request.VideoCodec));
  job.AudioCodec = std::string(EncoderName(audioCodec));
  WriteFrameSize(request, job);
  WriteNumbers(request, job);
}

}  // namespace

// Leaves variant untouched when no row has the id.
bool AssemblyVariantOf(int profileId, TAssemblyVariant& variant) {
  const TVariantOfProfile* row = FindProfileRow(VariantTable, profileId);
  if (row == nullptr) return false;
  variant = row->Variant;
  return true;
}

void AssembleGenericJob(const TProfileRow& profile, const TConversionRequest& request, TOutputOptions& job) {
  job.VideoCodec = std::string(EncoderName(request.VideoCodec));
  job.AudioCodec = std::string(EncoderName(request.AudioCodec));
  WriteFrameSize(request, job);
  // Channels are taken as asked and then overridden for the 3GP containers. The extension is
  // compared exactly, so only these upper-case texts match.
  job.AudioChannels = request.Channels;
  // The phones of the 3GP family play one channel.
  if (profile.Extension == "3GP" || profile.Extension == "3G2") job.AudioChannels = 1;
  // Pictures are switched off only at this point; the codec and size fields above are still
  // written.
  if (profile.AudioOnly()) job.DisableVideo = true;
  WriteNumbers(request, job);
}

void AssembleAacJob(const TConversionRequest& request, TOutputOptions& job) {
  AssembleFixedAudioJob(request, job, TAudioCodec::Aac);
}

void AssembleAmrJob(const TConversionRequest& request, TOutputOptions& job) {
  AssembleFixedAudioJob(request, job, TAudioCodec::AmrNb);
  // Set after the shared writer, which leaves the channels alone. The AAC variant therefore keeps
  // whatever AudioChannels the job already held.
  job.AudioChannels = 1;
}

const TProfileRow* AssembleProfileJob(const TConversionRequest& request, TOutputOptions& job) {
  const TProfileRow* entry = FindProfileById(request.ProfileId);
  // An unknown id returns before anything is written to the job.
  if (entry == nullptr) return nullptr;
  // Value-initialised to Generic. Because the lookup's result is ignored, Generic stays the choice
  // when AssemblyVariantOf finds no row.
  TAssemblyVariant variant{};
  AssemblyVariantOf(entry->ProfileId, variant);
  switch (variant) {
    case Generic: AssembleGenericJob(*entry, request, job); break;
    case Aac: AssembleAacJob(request, job); break;
    case Amr: AssembleAmrJob(request, job); break;
    case Modern: AssembleModernJob(*entry, request, job); break;
    case KeptStreams: AssembleKeptStreamsJob(*entry, job); break;
  }
  // Reached only when the variant's writer did not throw.
  AddPlayerSettings(*entry, request, job);
  return entry;
}

}  // namespace mf
