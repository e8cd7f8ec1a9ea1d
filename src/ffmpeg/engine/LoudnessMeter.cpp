#include "engine/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "binding/CodecLibraries.h"
#include "engine/EnginePointers.h"
#include "engine/MediaOpening.h"

namespace mf {

namespace {

struct TMeterDeleter {
  void operator()(ebur128_state* state) const { ff::ebur128_destroy(&state); }
};
using TMeterPtr = std::unique_ptr<ebur128_state, TMeterDeleter>;

// Where each channel stands, as the meter weighs them: the low-frequency channel not at all,
// the surrounds louder. Channels of no known place keep the meter's own order. Mono counts
// once: the resampler spreads it over two channels at -3 dB each, which measures the same.
int MeterChannel(const AVChannelLayout& layout, int index) {
  if (layout.nb_channels == 1) return EBUR128_CENTER;
  switch (ff::av_channel_layout_channel_from_index(&layout, static_cast<unsigned>(index))) {
    case AV_CHAN_FRONT_LEFT: return EBUR128_LEFT;
    case AV_CHAN_FRONT_RIGHT: return EBUR128_RIGHT;
    case AV_CHAN_FRONT_CENTER: return EBUR128_CENTER;
    case AV_CHAN_LOW_FREQUENCY:
    case AV_CHAN_LOW_FREQUENCY_2: return EBUR128_UNUSED;
    case AV_CHAN_BACK_LEFT:
    case AV_CHAN_SIDE_LEFT: return EBUR128_LEFT_SURROUND;
    case AV_CHAN_BACK_RIGHT:
    case AV_CHAN_SIDE_RIGHT: return EBUR128_RIGHT_SURROUND;
    default: return index < 5 ? index + 1 : EBUR128_UNUSED;
  }
}

class TPartMeter {
 public:
  bool Start(const AVFrame& frame, std::string& errorText) {
    Channels = frame.ch_layout.nb_channels;
    Rate = frame.sample_rate;
    Format = frame.format;
    Meter.reset(ff::ebur128_init(static_cast<unsigned>(Channels), static_cast<unsigned long>(Rate),
                                 EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK));
    // The meter takes only rates and channel counts sound really has.
    if (!Meter) {
      errorText = "The loudness of sound at " + std::to_string(Rate) + " Hz in " + std::to_string(Channels) +
                  (Channels == 1 ? " channel" : " channels") + " cannot be measured";
      return false;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout layout = frame.ch_layout;  // a shallow copy: the call only reads it
    if (ff::swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_FLT, Rate, &layout, static_cast<AVSampleFormat>(Format),
                                Rate, 0, nullptr) < 0) {
      errorText = "Not enough memory to measure the loudness";
      return false;
    }
    ToFloat.reset(swr);
    if (ff::swr_init(swr) < 0) {
      errorText = "The sound cannot be converted for the loudness meter";
      return false;
    }
    for (int c = 0; c < Channels; ++c)
      ff::ebur128_set_channel(Meter.get(), static_cast<unsigned>(c), MeterChannel(frame.ch_layout, c));
    return true;
  }

  // Adds the samples of the frame from first to last (counted in the frame).
  bool Add(const AVFrame& frame, int64_t first, int64_t last, std::string& errorText) {
    // A change of format, rate or channels midway would need a meter of its own; it is passed
    // over, as short stretches of such sound are in broadcast streams.
    if (frame.ch_layout.nb_channels != Channels || frame.sample_rate != Rate || frame.format != Format) return true;
    Samples.resize(static_cast<size_t>(frame.nb_samples) * static_cast<size_t>(Channels));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(Samples.data())};
    const int converted = ff::swr_convert(ToFloat.get(), out, frame.nb_samples,
                                          const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    if (converted < 0) {
      errorText = "The sound cannot be converted for the loudness meter";
      return false;
    }
    last = std::min<int64_t>(last, converted);
    if (last > first)
      ff::ebur128_add_frames_float(Meter.get(), Samples.data() + first * Channels, static_cast<size_t>(last - first));
    return true;
  }

  bool Started() const { return Meter != nullptr; }

  TLoudness Figures() const {
    TLoudness figures;
    ff::ebur128_loudness_global(Meter.get(), &figures.IntegratedLufs);
    ff::ebur128_loudness_range(Meter.get(), &figures.RangeLu);
    double truePeak = 0;
    for (int c = 0; c < Channels; ++c) {
      double peak = 0;
      if (ff::ebur128_true_peak(Meter.get(), static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS)
        truePeak = std::max(truePeak, peak);
      if (ff::ebur128_sample_peak(Meter.get(), static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS)
        figures.SamplePeak = std::max(figures.SamplePeak, peak);
    }
    figures.TruePeakDbtp = truePeak > 0 ? 20 * std::log10(truePeak) : -HUGE_VAL;
    return figures;
  }

 private:
  TMeterPtr Meter;
  TSwrContextPtr ToFloat;
  std::vector<float> Samples;
  int Channels = 0, Rate = 0, Format = -1;
};

}  // namespace

bool MeasureLoudness(const TLoudnessRead& read, TLoudness& loudness, std::string& errorText) {
  loudness = {};
  errorText.clear();
  if (!LibEbur128Loaded()) {
    errorText = "The loudness cannot be measured: the loudness meter (" + Ebur128Hlpr().LibraryFileName() +
                ") is not installed";
    return false;
  }
  TMediaOpenRequest request;
  request.FileName = read.FileName;
  TInputFormatContextPtr input = OpenMediaFile(std::move(request), errorText);
  if (!input) return false;
  if (read.StreamIndex < 0 || read.StreamIndex >= static_cast<int>(input->nb_streams) ||
      input->streams[read.StreamIndex]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
    errorText = "The file has no such sound stream to measure";
    return false;
  }
  const AVStream* stream = input->streams[read.StreamIndex];
  const AVCodec* codec = ff::avcodec_find_decoder(stream->codecpar->codec_id);
  TCodecContextPtr decoder(ff::avcodec_alloc_context3(codec));
  if (codec == nullptr || !decoder || ff::avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
      ff::avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    errorText = "The sound cannot be decoded to measure its loudness";
    return false;
  }
  for (unsigned s = 0; s < input->nb_streams; ++s)
    if (static_cast<int>(s) != stream->index) input->streams[s]->discard = AVDISCARD_ALL;

  const int64_t fileStartUs = input->start_time == AV_NOPTS_VALUE ? 0 : input->start_time;
  if (read.StartUs > 0) ff::av_seek_frame(input.get(), -1, fileStartUs + read.StartUs, AVSEEK_FLAG_BACKWARD);
  const int64_t endUs = read.LengthUs == INT64_MAX ? INT64_MAX : read.StartUs + read.LengthUs;

  TPacketPtr packet(ff::av_packet_alloc());
  TFramePtr frame(ff::av_frame_alloc());
  if (!packet || !frame) {
    errorText = "Not enough memory to measure the loudness";
    return false;
  }
  TPartMeter meter;
  int64_t readUs = read.StartUs;
  bool draining = false, ended = false;
  while (!ended) {
    if (!draining) {
      if (read.KeepGoing && !read.KeepGoing(std::max<int64_t>(0, readUs - read.StartUs))) return false;
      if (ff::av_read_frame(input.get(), packet.get()) < 0) {
        draining = true;
        ff::avcodec_send_packet(decoder.get(), nullptr);
      } else {
        const bool ours = packet->stream_index == stream->index;
        const int sent = ours ? ff::avcodec_send_packet(decoder.get(), packet.get()) : 0;
        ff::av_packet_unref(packet.get());
        // A damaged packet is passed over, as the conversion itself does.
        if (sent < 0 && sent != AVERROR(EAGAIN)) continue;
      }
    }
    int received = 0;
    while ((received = ff::avcodec_receive_frame(decoder.get(), frame.get())) >= 0) {
      const int64_t at = frame->best_effort_timestamp;
      const int rate = frame->sample_rate;
      if (at == AV_NOPTS_VALUE || rate <= 0 || frame->nb_samples <= 0) {
        ff::av_frame_unref(frame.get());
        continue;
      }
      const int64_t frameUs = ff::av_rescale_q(at, stream->time_base, AV_TIME_BASE_Q) - fileStartUs;
      const int64_t frameEndUs = frameUs + int64_t{frame->nb_samples} * 1000000 / rate;
      readUs = std::max(readUs, frameEndUs);
      if (frameUs >= endUs) {
        ended = true;
      } else if (frameEndUs > read.StartUs) {
        const auto samplesIn = [rate](int64_t us) { return (us * rate + 500000) / 1000000; };
        const int64_t first = frameUs < read.StartUs ? samplesIn(read.StartUs - frameUs) : 0;
        const int64_t last = frameEndUs > endUs ? samplesIn(endUs - frameUs) : frame->nb_samples;
        if (!meter.Started() && !meter.Start(*frame, errorText)) return false;
        if (!meter.Add(*frame, first, last, errorText)) return false;
      }
      ff::av_frame_unref(frame.get());
    }
    if (draining && received == AVERROR_EOF) break;
  }
  if (!meter.Started()) {
    errorText = "No sound could be decoded in the part to measure its loudness";
    return false;
  }
  loudness = meter.Figures();
  return true;
}

double LoudnessGainDb(const TLoudness& loudness, double targetLufs, double ceilingDbtp, bool& limited) {
  limited = false;
  if (!std::isfinite(loudness.IntegratedLufs)) return 0;
  double gain = targetLufs - loudness.IntegratedLufs;
  if (std::isfinite(loudness.TruePeakDbtp) && loudness.TruePeakDbtp + gain > ceilingDbtp) {
    gain = ceilingDbtp - loudness.TruePeakDbtp;
    limited = true;
  }
  return gain;
}

}  // namespace mf
