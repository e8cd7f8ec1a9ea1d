#include "engine/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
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

// The true peak, which the meter finds by oversampling each channel four times, costs several
// times what the loudness itself does. Each peak meter measures its share of the channels on a
// thread of its own, fed copies of their samples, while the reading thread decodes and measures
// the loudness; the read then takes about as long as decoding and the slowest share.
class TPeakMeter {
 public:
  TPeakMeter(TMeterPtr meter, std::vector<int> channels) : Meter(std::move(meter)), Channels(std::move(channels)) {
    Thread = std::thread([this] { Run(); });
  }
  // Joined before the meter goes: a read that fails or is stopped waits for what was queued.
  ~TPeakMeter() { Finish(); }
  TPeakMeter(const TPeakMeter&) = delete;
  TPeakMeter& operator=(const TPeakMeter&) = delete;

  // Copies this meter's channels of `frames` interleaved frames of `allChannels`. Waits while
  // the queue is full, so a slow peak meter holds the read back instead of the memory growing.
  void Add(const float* samples, size_t frames, int allChannels) {
    std::vector<float> block(frames * Channels.size());
    for (size_t f = 0; f < frames; ++f)
      for (size_t c = 0; c < Channels.size(); ++c)
        block[f * Channels.size() + c] =
            samples[f * static_cast<size_t>(allChannels) + static_cast<size_t>(Channels[c])];
    std::unique_lock<std::mutex> lock(Lock);
    Changed.wait(lock, [this] { return Blocks.size() < MaxQueuedBlocks; });
    Blocks.push_back(std::move(block));
    Changed.notify_all();
  }

  void Finish() {
    {
      std::lock_guard<std::mutex> lock(Lock);
      Closed = true;
    }
    Changed.notify_all();
    if (Thread.joinable()) Thread.join();
  }

  // After Finish: the highest true and sample peak of this meter's channels, linear.
  void Peaks(double& truePeak, double& samplePeak) const {
    for (size_t c = 0; c < Channels.size(); ++c) {
      double peak = 0;
      if (ff::ebur128_true_peak(Meter.get(), static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS)
        truePeak = std::max(truePeak, peak);
      if (ff::ebur128_sample_peak(Meter.get(), static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS)
        samplePeak = std::max(samplePeak, peak);
    }
  }

 private:
  static constexpr size_t MaxQueuedBlocks = 16;

  void Run() {
    for (;;) {
      std::vector<float> block;
      {
        std::unique_lock<std::mutex> lock(Lock);
        Changed.wait(lock, [this] { return Closed || !Blocks.empty(); });
        if (Blocks.empty()) return;
        block = std::move(Blocks.front());
        Blocks.pop_front();
      }
      Changed.notify_all();
      ff::ebur128_add_frames_float(Meter.get(), block.data(), block.size() / Channels.size());
    }
  }

  TMeterPtr Meter;
  const std::vector<int> Channels;  // which of the sound's channels, in order
  std::mutex Lock;                  // guards Blocks and Closed
  std::condition_variable Changed;
  std::deque<std::vector<float>> Blocks;
  bool Closed = false;
  std::thread Thread;
};

class TPartMeter {
 public:
  // outputChannels: how many channels the conversion mixes the sound into, 0 for as many as
  // it has. The loudness is measured of that mix, which is what the gain acts on.
  bool Start(const AVFrame& frame, int outputChannels, std::string& errorText) {
    InChannels = frame.ch_layout.nb_channels;
    Rate = frame.sample_rate;
    Format = frame.format;
    AVChannelLayout inLayout = frame.ch_layout, outLayout = frame.ch_layout;  // shallow copies: only read
    const bool remixed = outputChannels > 0 && outputChannels != InChannels;
    if (remixed) {
      // As the conversion's resampler takes them: the default layouts of the channel counts.
      ff::av_channel_layout_default(&inLayout, InChannels);
      ff::av_channel_layout_default(&outLayout, outputChannels);
    }
    Channels = outLayout.nb_channels;
    Meter.reset(ff::ebur128_init(static_cast<unsigned>(Channels), static_cast<unsigned long>(Rate),
                                 EBUR128_MODE_I | EBUR128_MODE_LRA));
    // The meter takes only rates and channel counts sound really has. The source's sound is
    // named: the mix is the conversion's own.
    if (!Meter) {
      errorText = "The loudness of sound at " + std::to_string(Rate) + " Hz in " + std::to_string(InChannels) +
                  (InChannels == 1 ? " channel" : " channels") + " cannot be measured";
      return false;
    }
    SwrContext* swr = nullptr;
    if (ff::swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, Rate, &inLayout,
                                static_cast<AVSampleFormat>(Format), Rate, 0, nullptr) < 0) {
      errorText = "Not enough memory to measure the loudness";
      return false;
    }
    ToFloat.reset(swr);
    // The conversion mixes in whole numbers, where the resampler scales the mix down so that no
    // channel can overflow (a 5.1 mix to stereo by more than 7 dB); a mix into floats would not.
    if (remixed) ff::av_opt_set(swr, "rematrix_maxval", "1", 0);
    if (ff::swr_init(swr) < 0) {
      errorText = "The sound cannot be converted for the loudness meter";
      return false;
    }
    for (int c = 0; c < Channels; ++c)
      ff::ebur128_set_channel(Meter.get(), static_cast<unsigned>(c), MeterChannel(outLayout, c));
    // As many peak meters as there are cores, each with every so-many-th channel.
    const int peakMeters = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Channels);
    for (int m = 0; m < peakMeters; ++m) {
      std::vector<int> share;
      for (int c = m; c < Channels; c += peakMeters) share.push_back(c);
      TMeterPtr peakMeter(ff::ebur128_init(static_cast<unsigned>(share.size()), static_cast<unsigned long>(Rate),
                                           EBUR128_MODE_TRUE_PEAK));
      if (!peakMeter) {
        errorText = "Not enough memory to measure the loudness";
        return false;
      }
      try {
        PeakMeters.push_back(std::make_unique<TPeakMeter>(std::move(peakMeter), std::move(share)));
      } catch (const std::system_error& error) {
        errorText = std::string("The loudness meter cannot start a thread: ") + error.what();
        return false;
      }
    }
    return true;
  }

  // Adds the samples of the frame from first to last (counted in the frame).
  bool Add(const AVFrame& frame, int64_t first, int64_t last, std::string& errorText) {
    // A change of format, rate or channels midway would need a meter of its own; it is passed
    // over, as short stretches of such sound are in broadcast streams.
    if (frame.ch_layout.nb_channels != InChannels || frame.sample_rate != Rate || frame.format != Format) return true;
    Samples.resize(static_cast<size_t>(frame.nb_samples) * static_cast<size_t>(Channels));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(Samples.data())};
    const int converted = ff::swr_convert(ToFloat.get(), out, frame.nb_samples,
                                          const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    if (converted < 0) {
      errorText = "The sound cannot be converted for the loudness meter";
      return false;
    }
    last = std::min<int64_t>(last, converted);
    if (last <= first) return true;
    const float* part = Samples.data() + first * Channels;
    const auto frames = static_cast<size_t>(last - first);
    for (const auto& peakMeter : PeakMeters) peakMeter->Add(part, frames, Channels);
    ff::ebur128_add_frames_float(Meter.get(), part, frames);
    return true;
  }

  bool Started() const { return Meter != nullptr; }

  TLoudness Figures() {
    TLoudness figures;
    ff::ebur128_loudness_global(Meter.get(), &figures.IntegratedLufs);
    ff::ebur128_loudness_range(Meter.get(), &figures.RangeLu);
    double truePeak = 0;
    for (const auto& peakMeter : PeakMeters) {
      peakMeter->Finish();
      peakMeter->Peaks(truePeak, figures.SamplePeak);
    }
    figures.TruePeakDbtp = truePeak > 0 ? 20 * std::log10(truePeak) : -HUGE_VAL;
    return figures;
  }

 private:
  TMeterPtr Meter;  // loudness and its range, on the reading thread
  std::vector<std::unique_ptr<TPeakMeter>> PeakMeters;
  TSwrContextPtr ToFloat;
  std::vector<float> Samples;
  int InChannels = 0, Channels = 0;  // the decoded sound's, and the measured mix's
  int Rate = 0, Format = -1;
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
        if (!meter.Started() && !meter.Start(*frame, read.OutputChannels, errorText)) return false;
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
