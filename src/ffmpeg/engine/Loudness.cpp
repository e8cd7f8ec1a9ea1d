// Evening out loudness: a read of its own measures the sound the run converts before anything
// is written, so one gain (or the tags) can be set before the codecs open and the headers go
// out. The samples are scaled with the volume, in the engine's working format.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "binding/Ebur128Hlpr.h"
#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"
#include "engine/FileUrls.h"

namespace mf {

namespace {

bool IsOpus(const AVCodecContext* encoder) { return encoder->codec_id == AV_CODEC_ID_OPUS; }

// ReplayGain's reference loudness; Opus's output-gain tags count from EBU R128's -23 LUFS.
constexpr double ReplayGainReferenceLufs = -18.0, OpusReferenceLufs = -23.0;

}  // namespace

double TCustomFFmpeg::TaskProgressMs(double convertedMs) const {
  const double total = static_cast<double>(TotalOutputDurationMs);
  if (total <= 0) return convertedMs;
  // The first of two passes is the first half; the measuring read a share of what follows.
  const double before = FirstPassDurationMs >= 0 ? 0.5 : 0.0;
  const double fraction = std::clamp(convertedMs / total, 0.0, 1.0);
  return total * (before + (1 - before) * (MeasureShare + (1 - MeasureShare) * fraction));
}

bool TCustomFFmpeg::MeasureLoudnessAsked() {
  VolumeQ16 = int64_t{AudioVolume} * 256;
  MeasureShare = 0;
  if (LoudnessTargetLufs >= 0 && !ReplayGainTags) return true;
  // The encoders are not open yet: an encoded stream's parameters are still its encoder's.
  const auto soundAt = std::find_if(OutputStreams.begin(), OutputStreams.end(), [](const auto& ost) {
    return !ost->Cover &&
           (ost->Encoder->codec_type == AVMEDIA_TYPE_AUDIO || ost->Stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO);
  });
  // Nothing to measure in a file without sound: nothing is changed either.
  if (soundAt == OutputStreams.end()) return true;
  const TOutputStreamState& sound = **soundAt;
  const TInputStreamState& source = *InputStreams[static_cast<size_t>(sound.SourceIndex)];
  const bool picturesEncoded = std::any_of(OutputStreams.begin(), OutputStreams.end(), [](const auto& ost) {
    return ost->EncodingNeeded && !ost->Cover && ost->Encoder->codec_type == AVMEDIA_TYPE_VIDEO;
  });
  // About what decoding the sound alone costs against the whole conversion.
  MeasureShare = picturesEncoded ? 0.02 : 0.1;

  TLoudnessRead read;
  read.FileName = FileNameOfUrl(InputFiles[static_cast<size_t>(source.FileIndex)]->url);
  read.StreamIndex = source.StreamIndex;
  read.StartUs = PartStartUs == INT64_MIN ? 0 : PartStartUs;
  read.LengthUs = PartLengthUs;
  if (sound.EncodingNeeded) read.OutputChannels = sound.Encoder->ch_layout.nb_channels;
  const double totalMs = static_cast<double>(TotalOutputDurationMs);
  int64_t lastReport = ff::av_gettime_relative();
  read.KeepGoing = [&](int64_t doneUs) {
    EnterStep(TStallSteps::Reading);
    WaitWhilePaused();
    if (StopRequested) return false;
    const int64_t now = ff::av_gettime_relative();
    if (ProgressHandler && totalMs > 0 && now - lastReport > ReportInterval) {
      lastReport = now;
      const double before = FirstPassDurationMs >= 0 ? 0.5 : 0.0;
      const double fraction = std::clamp(static_cast<double>(doneUs) / 1000 / totalMs, 0.0, 1.0);
      ProgressHandler(this, -1, -1, static_cast<int64_t>(totalMs * (before + (1 - before) * MeasureShare * fraction)),
                      -1.0f, 0.0f, 0, TotalOutputDurationMs);
    }
    return true;
  };
  TLoudness measured;
  std::string failure;
  if (!MeasureLoudness(read, measured, failure)) {
    if (failure.empty()) return false;  // stopped
    FailPreparation(failure, LibEbur128Loaded() ? TFailureCode::SourceDamaged : TFailureCode::MissingLibrary);
  }
  Summary.LoudnessMeasured = true;
  Summary.Loudness = measured;
  double gainDb = 0;
  if (LoudnessTargetLufs < 0) {
    gainDb = LoudnessGainDb(measured, LoudnessTargetLufs, LoudnessCeilingDbtp, Summary.LoudnessPeakLimited);
    Summary.LoudnessEvened = true;
    Summary.LoudnessGainDb = gainDb;
    const double scale = std::pow(10.0, gainDb / 20) * AudioVolume / 256;
    VolumeQ16 = std::clamp<int64_t>(std::llround(scale * 65536), 0, INT32_MAX);
  }
  if (ReplayGainTags) WriteReplayGainTags(sound, measured, gainDb);
  return true;
}

void TCustomFFmpeg::WriteReplayGainTags(const TOutputStreamState& sound, const TLoudness& measured, double gainDb) {
  // Silence has no gain to play it at.
  if (!std::isfinite(measured.IntegratedLufs)) return;
  // The tags describe the file as written: after a gain, if one was applied.
  const double loudnessLufs = measured.IntegratedLufs + gainDb;
  AVFormatContext* output = OutputFiles[static_cast<size_t>(sound.FileIndex)].get();
  // The MP4 family's muxer writes only the tags it has atoms for, and ReplayGain has none.
  for (const char* family : {"mp4", "mov", "ipod", "3gp", "3g2", "psp"})
    if (std::strcmp(output->oformat->name, family) == 0) {
      Summary.TagsLeftOut = "ReplayGain tags cannot go into MP4 and were left out";
      return;
    }
  // Ogg keeps a file's tags in its streams' comment headers, the other containers in their own.
  AVDictionary** tags =
      std::strcmp(output->oformat->name, "ogg") == 0 || std::strcmp(output->oformat->name, "opus") == 0
          ? &sound.Stream->metadata
          : &output->metadata;
  if (sound.EncodingNeeded ? IsOpus(sound.Encoder) : sound.Stream->codecpar->codec_id == AV_CODEC_ID_OPUS) {
    // Opus players apply R128_TRACK_GAIN, in 1/256 dB from -23 LUFS, and no ReplayGain tags.
    const long q78 = std::clamp(std::lround((OpusReferenceLufs - loudnessLufs) * 256), -32768L, 32767L);
    ff::av_dict_set(tags, "R128_TRACK_GAIN", std::to_string(q78).c_str(), 0);
    return;
  }
  const double peak = measured.SamplePeak * std::pow(10.0, gainDb / 20);
  ff::av_dict_set(tags, "REPLAYGAIN_TRACK_GAIN",
                  FormatMessage("%.2f dB", {ReplayGainReferenceLufs - loudnessLufs}).c_str(), 0);
  ff::av_dict_set(tags, "REPLAYGAIN_TRACK_PEAK", FormatMessage("%.6f", {peak}).c_str(), 0);
}

}  // namespace mf
