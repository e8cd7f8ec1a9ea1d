#include "profiles/StreamCopy.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "component/MuxerCodecs.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/PartTimes.h"
#include "profiles/RequestFromCaptions.h"
#include "profiles/StreamChoice.h"

namespace mf {

namespace {

using Names = std::initializer_list<std::string_view>;

bool OneOf(std::string_view value, Names names) { return std::find(names.begin(), names.end(), value) != names.end(); }

// What the modern profiles' encoders make, as the probe names it, and what their players
// decode besides: H.264 up to High at level 4.2 in 8-bit 4:2:0, HEVC Main and Main 10, VP9's
// profile 0, AV1's Main.
bool CodecFits(TVideoCodec codec, const TStreamFacts& video) {
  switch (codec) {
    case TVideoCodec::H264:
      return video.Codec == "h264" && OneOf(video.Profile, {"Constrained Baseline", "Main", "High"}) &&
             video.Level > 0 && video.Level <= 42 && video.BitDepth == 8 &&
             OneOf(video.PixelFormat, {"yuv420p", "yuvj420p"});
    case TVideoCodec::Hevc: return video.Codec == "hevc" && OneOf(video.Profile, {"Main", "Main 10"});
    case TVideoCodec::Vp9: return video.Codec == "vp9" && video.Profile == "Profile 0";
    case TVideoCodec::Av1: return video.Codec == "av1" && video.Profile == "Main";
    default: return false;
  }
}

bool SizeFits(const TConversionRequest& request, const TSourceFacts& facts, const TStreamFacts& video) {
  int scaledWidth = 0, scaledHeight = 0;
  switch (request.Size.Rule) {
    case TPictureSize::KeepSource: return true;
    case TPictureSize::Exact: return video.Width == request.Size.Width && video.Height == request.Size.Height;
    case TPictureSize::AtMost:
      return video.Width > 0 && video.Height > 0 &&
             !ScaleWithinLimit(request.Size.Lines, video.Width, video.Height, ShownAspect(request, facts), scaledWidth,
                               scaledHeight);
  }
  return false;
}

bool RateFits(const TConversionRequest& request, const TStreamFacts& video) {
  if (request.FrameRate.Known()) return video.FrameRate == request.FrameRate;
  // "Auto" lowers only a rate above what the modern profiles keep.
  return !DeviceFrameRate(video.FrameRate, HighestModernFrameRate).Known();
}

// Codecs MP4 stores that its players do not play: the sound of a film kept in MP4 is turned
// into AAC instead.
struct TUnplayedCodec {
  int ProfileId;
  std::string_view Codec;
};
constexpr TUnplayedCodec UnplayedCodecs[] = {{ProfileIds::Mp4KeepStreams, "dts"},
                                             {ProfileIds::Mp4KeepStreams, "vorbis"}};

const TStreamFacts* StreamAt(const TSourceFacts& facts, int index) {
  const auto found = std::find_if(facts.Streams.begin(), facts.Streams.end(),
                                  [index](const TStreamFacts& stream) { return stream.Index == index; });
  return found == facts.Streams.end() ? nullptr : &*found;
}

void RemoveExtOption(TOutputOptions& job, std::string_view name) {
  std::string kept;
  size_t start = 0;
  while (start <= job.ExtOptions.size()) {
    const size_t end = std::min(job.ExtOptions.find('\n', start), job.ExtOptions.size());
    const std::string_view line = std::string_view(job.ExtOptions).substr(start, end - start);
    if (!(line.starts_with(name) && line.substr(name.size()).starts_with("=")) && !line.empty())
      kept += (kept.empty() ? "" : "\n") + std::string(line);
    start = end + 1;
  }
  job.ExtOptions = kept;
}

// Whether the job's streams, the copied ones at their source's rate, fit the request's file-size
// target over durationUs. A copied stream whose rate the file does not tell is counted at the
// whole file's rate, which no part of it exceeds.
bool FitsTarget(const TConversionRequest& request, const TSourceFacts& facts, const TOutputOptions& job,
                int64_t durationUs) {
  int64_t copiedRate = 0, encodedAudioRate = 0;
  bool copiedRateUnknown = false;
  for (const TStreamPick& pick : job.Streams) {
    const TStreamFacts* stream = pick.File == 0 ? StreamAt(facts, pick.Stream) : nullptr;
    if (stream == nullptr || (stream->Kind != TStreamKind::Video && stream->Kind != TStreamKind::Audio)) continue;
    if (pick.Use == TPickUse::Copy) {
      copiedRate += stream->BitRate;
      copiedRateUnknown = copiedRateUnknown || stream->BitRate <= 0;
    } else if (stream->Kind == TStreamKind::Audio) {
      encodedAudioRate += std::max(job.AudioBitrate, 0);
    }
  }
  if (copiedRateUnknown) {
    if (facts.BitRate <= 0) return false;
    copiedRate = facts.BitRate;
  }
  return CopiedStreamsFit(request.VideoRate.TargetBytes, durationUs / 1000, copiedRate, encodedAudioRate);
}

}  // namespace

bool CopiesWhatFits(const TProfileRow& profile) {
  return (profile.Modern() && !profile.KeepsStreams()) || profile.ProfileId == ProfileIds::MP3;
}

bool PicturesFit(const TConversionRequest& request, const TSourceFacts& facts, const TStreamFacts& video) {
  return CodecFits(request.VideoCodec, video) && SizeFits(request, facts, video) && RateFits(request, video);
}

bool SoundFits(const TProfileRow& profile, const TConversionRequest& request, const TStreamFacts& audio) {
  const bool rateEqual = request.SampleRate <= 0 || audio.SampleRate == request.SampleRate;
  const bool rateKept = rateEqual || request.SampleRate == DefaultRequest(profile).SampleRate;
  switch (request.AudioCodec) {
    case TAudioCodec::Aac:
      return audio.Codec == "aac" && audio.Profile == "LC" && audio.Channels == request.Channels && rateKept;
    case TAudioCodec::Opus: return audio.Codec == "opus" && audio.Channels == request.Channels && rateKept;
    case TAudioCodec::Flac: return audio.Codec == "flac" && rateKept;
    case TAudioCodec::Mp3:
      return audio.Codec == "mp3" && audio.Channels == request.Channels && rateEqual &&
             audio.BitRate == request.AudioBitRate;
    default: return false;
  }
}

bool KeptStreamTaken(const TProfileRow& profile, const std::string& codec) {
  const bool unplayed =
      std::any_of(std::begin(UnplayedCodecs), std::end(UnplayedCodecs),
                  [&](const TUnplayedCodec& row) { return row.ProfileId == profile.ProfileId && row.Codec == codec; });
  return !unplayed && MuxerStoresCodec(std::string(ContainerHolds(profile.Extension).Muxer), codec);
}

void CopyStreamsThatFit(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                        const TFilePart& part, TOutputOptions& job) {
  const bool keeps = profile.KeepsStreams();
  if (!keeps && !(request.CopyWhenFits && CopiesWhatFits(profile))) return;
  // A letterbox changes the picture only inside a fixed frame; a copy can only start at a key
  // frame, so a part cut exactly at a later picture is encoded.
  const bool picturesChanged = request.Aspect != TAspect::Original ||
                               (request.LetterBox && request.Size.Rule == TPictureSize::Exact) ||
                               job.BurnSubtitles.Active() || (part.Exact && part.StartUs > 0);
  const bool soundChanged = request.VolumePercent != 100 || request.LoudnessTargetLufs < 0;
  // A FLAC stream's header counts the whole source's samples, and a copy keeps it: the part
  // would say it lasts as long as the source. Encoding FLAC again loses nothing.
  const auto wholeHeaderOnly = [&part](const TStreamFacts& stream) { return stream.Codec == "flac" && !part.Whole(); };
  const bool fileSize = request.VideoRate.Rule == TVideoRate::FileSize && !keeps;

  TStreamPick* copiedPictures = nullptr;
  for (TStreamPick& pick : job.Streams) {
    const TStreamFacts* stream =
        pick.File == 0 && pick.Use == TPickUse::Encode ? StreamAt(facts, pick.Stream) : nullptr;
    if (stream == nullptr) continue;
    if (stream->Kind == TStreamKind::Video && !picturesChanged &&
        (keeps ? KeptStreamTaken(profile, stream->Codec) : PicturesFit(request, facts, *stream))) {
      pick.Use = TPickUse::Copy;
      if (copiedPictures == nullptr) copiedPictures = &pick;
    } else if (stream->Kind == TStreamKind::Audio && !soundChanged && !wholeHeaderOnly(*stream) &&
               (keeps ? KeptStreamTaken(profile, stream->Codec) : SoundFits(profile, request, *stream)) &&
               // The pictures' rate for a size target was worked out with the sound at the
               // rate asked: a copied sound may not spend more.
               (!fileSize || (stream->BitRate > 0 && stream->BitRate <= job.AudioBitrate))) {
      pick.Use = TPickUse::Copy;
    }
  }
  if (copiedPictures == nullptr || !fileSize) return;
  if (FitsTarget(request, facts, job, PartLengthUs(part, facts.DurationUs))) {
    // Nothing is encoded that a first pass could measure.
    RemoveExtOption(job, "twopass");
  } else {
    copiedPictures->Use = TPickUse::Encode;
  }
}

}  // namespace mf
