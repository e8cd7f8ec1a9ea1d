// Decoded audio of one input stream, in the output stream's working format, into the packets
// of one output audio stream: channel and rate conversion, keeping the output in step with the
// input clock, whole encoder frames through the fifo.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {
constexpr int MaxSilenceBlockBytes = 131072;
// The most samples one call of the resampler gives (per channel).
constexpr int MaxResampledSamples = 65536;
}  // namespace

void TCustomFFmpeg::OutputAudio(TOutputStreamState& ost, TInputStreamState& ist, const uint8_t* samples, int bytes,
                                int decRate, int decChannels) {
  AVCodecContext* enc = ost.Encoder;
  const int encChannels = enc->ch_layout.nb_channels;
  const int encRate = enc->sample_rate;
  if (encChannels <= 0 || encRate <= 0 || decChannels <= 0 || decRate <= 0) return;

  if (decChannels != encChannels || decRate != encRate) ost.AudioResample = true;
  // The source's rate or channels can change mid-stream (a damaged or spliced file): a
  // resampler made for the old ones would read the new samples with the wrong stride, past
  // the end of the block. What it still holds goes out first; then it is made again.
  if (ost.Resampler && (ost.ResamplerInRate != decRate || ost.ResamplerInChannels != decChannels)) {
    FlushResampler(ost);
    ost.Resampler.reset();
  }
  if (ost.AudioResample && !ost.Resampler) {
    AVChannelLayout outLayout{}, inLayout{};
    ff::av_channel_layout_default(&outLayout, encChannels);
    ff::av_channel_layout_default(&inLayout, decChannels);
    SwrContext* swr = nullptr;
    const bool made = ff::swr_alloc_set_opts2(&swr, &outLayout, ost.SampleFormat, encRate, &inLayout, ost.SampleFormat,
                                              decRate, 0, nullptr) >= 0;
    ost.Resampler.reset(swr);
    if (!made || ff::swr_init(swr) < 0)
      throw FFMpegException(FormatMessage("Can not resample %d channels @ %d Hz to %d channels @ %d Hz",
                                          {decChannels, decRate, encChannels, encRate}));
    ost.ResamplerInRate = decRate;
    ost.ResamplerInChannels = decChannels;
  }

  // Sync against the input clock.
  const double ipts = static_cast<double>(ost.SyncSource->Pts - PartClockShiftUs) / 1000000.0;
  const int64_t fifoSamples = ost.SampleFifo ? static_cast<int64_t>(ff::av_fifo_can_read(ost.SampleFifo.get())) /
                                                   (ost.SampleBytes * encChannels)
                                             : 0;
  if (AudioSyncMethod == 0) {
    // A source whose clock steps back (a damaged or spliced file) would hand the encoder times
    // it has already had, which the muxers refuse: the sound then goes on after what is out.
    const int64_t clock = std::llrint(ipts * encRate) - fifoSamples;
    ost.SyncOpts = ost.AudioClockStarted ? std::max(ost.SyncOpts, clock) : clock;
    ost.AudioClockStarted = true;
  } else {
    const double delta = ipts * encRate - static_cast<double>(ost.SyncOpts) - static_cast<double>(fifoSamples);
    const double idelta = delta * decRate / encRate;
    const int64_t byteDelta = static_cast<int64_t>(idelta) * ost.SampleBytes * decChannels;
    if (std::fabs(delta) > 50) {
      if (ist.IsStart || std::fabs(delta) > encRate * static_cast<double>(AudioDriftThreshold)) {
        if (byteDelta < 0) {
          const int drop = static_cast<int>(std::min<int64_t>(-byteDelta, bytes));
          samples += drop;
          bytes -= drop;
          LogAt(TEngineLogLevel::All, FormatMessage("discarding %d audio samples", {static_cast<int64_t>(-delta)}));
          if (bytes <= 0) return;
          ist.IsStart = false;
        } else {
          int64_t silence = byteDelta;
          if (silence + bytes <= MaxSilenceBlockBytes)
            ist.IsStart = false;
          else
            silence = std::max<int64_t>(0, MaxSilenceBlockBytes - bytes);
          RunBuffers.SilenceBuffer.assign(static_cast<size_t>(silence + bytes), 0);
          std::memcpy(RunBuffers.SilenceBuffer.data() + silence, samples, static_cast<size_t>(bytes));
          samples = RunBuffers.SilenceBuffer.data();
          bytes += static_cast<int>(silence);
          LogAt(TEngineLogLevel::All,
                FormatMessage("adding %d audio samples of silence", {static_cast<int64_t>(delta)}));
        }
      } else if (AudioSyncMethod > 1 && ost.Resampler) {
        const int comp =
            static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(delta), -AudioSyncMethod, AudioSyncMethod));
        LogAt(TEngineLogLevel::All,
              FormatMessage("compensating audio timestamp drift:%f compensation:%d in:%d", {delta, comp, encRate}));
        ff::swr_set_compensation(ost.Resampler.get(), comp, encRate);
      }
    }
  }

  // Channels and rate. A low source rate turns a block of samples into a great many (a
  // second of a 1 Hz source is 44,100 samples at 44.1 kHz): the block goes through the
  // resampler in slices whose output stays small, each encoded before the next.
  if (ost.AudioResample) {
    const int inFrameBytes = ost.SampleBytes * decChannels;
    const int64_t sliceSamples =
        std::max<int64_t>(1, int64_t{MaxResampledSamples} * decRate / std::max(encRate, decRate));
    for (int offset = 0; offset + inFrameBytes <= bytes;) {
      const int inSamples = static_cast<int>(std::min<int64_t>(sliceSamples, (bytes - offset) / inFrameBytes));
      // What the filter holds back counts too (a 1 Hz source's first samples come out as one
      // block of many seconds): the rest stays in the resampler for the next slice.
      const int room = std::min(ff::swr_get_out_samples(ost.Resampler.get(), inSamples) + 16, MaxResampledSamples);
      const size_t needed = static_cast<size_t>(room) * ost.SampleBytes * encChannels;
      if (RunBuffers.ResampledAudioBuffer.size() < needed) RunBuffers.ResampledAudioBuffer.resize(needed);
      uint8_t* out[1] = {RunBuffers.ResampledAudioBuffer.data()};
      const uint8_t* in[1] = {samples + offset};
      const int converted = ff::swr_convert(ost.Resampler.get(), out, room, in, inSamples);
      if (converted < 0) return;
      offset += inSamples * inFrameBytes;
      EncodeAudioBlock(ost, RunBuffers.ResampledAudioBuffer.data(), converted * ost.SampleBytes * encChannels);
    }
    return;
  }
  EncodeAudioBlock(ost, samples, bytes);
}

void TCustomFFmpeg::EncodeAudioBlock(TOutputStreamState& ost, const uint8_t* samples, int bytes) {
  const AVCodecContext* enc = ost.Encoder;
  const int encChannels = enc->ch_layout.nb_channels;
  if (ost.AmrNb || enc->frame_size > 1) {
    const int frameSize = ost.AmrNb ? TAmrNbEncoder::FrameSamples : enc->frame_size;
    const size_t frameBytes = static_cast<size_t>(frameSize) * ost.SampleBytes * encChannels;
    if (RunBuffers.FrameAudioBuffer.size() < frameBytes) RunBuffers.FrameAudioBuffer.resize(frameBytes);
    // A frame's worth at a time, the whole frames encoded in between: the fifo never holds
    // more than two frames, far below the most it grows to (a write beyond that fails).
    for (size_t offset = 0; offset < static_cast<size_t>(bytes);) {
      const size_t chunk = std::min(frameBytes, static_cast<size_t>(bytes) - offset);
      if (ff::av_fifo_write(ost.SampleFifo.get(), samples + offset, chunk) < 0)
        throw FFMpegException("No memory for the sound waiting to be encoded");
      offset += chunk;
      while (ff::av_fifo_can_read(ost.SampleFifo.get()) >= frameBytes) {
        ff::av_fifo_read(ost.SampleFifo.get(), RunBuffers.FrameAudioBuffer.data(), frameBytes);
        EncodeAudioFrame(ost, RunBuffers.FrameAudioBuffer.data(), frameSize);
        ost.SyncOpts += frameSize;
      }
    }
  } else {
    const int count = bytes / (ost.SampleBytes * encChannels);
    if (count <= 0) return;
    const int64_t start = ost.SyncOpts;
    ost.SyncOpts += count;
    EncodeAudioFrame(ost, samples, count, start);
  }
}

void TCustomFFmpeg::FlushResampler(TOutputStreamState& ost) {
  if (!ost.Resampler) return;
  const int encChannels = ost.Encoder->ch_layout.nb_channels;
  if (encChannels <= 0) return;
  // What the filter holds can be far more than one slice (its last input samples of a 1 Hz
  // source are many seconds): it is taken a slice at a time until nothing comes. Each slice
  // asks for no more than the filter says it holds: the resampler clears working buffers of
  // the size asked, which for a whole slice cost a short file more than its encoding.
  for (;;) {
    const int room = std::min(ff::swr_get_out_samples(ost.Resampler.get(), 0) + 16, MaxResampledSamples);
    if (room <= 16) return;
    const size_t needed = static_cast<size_t>(room) * ost.SampleBytes * encChannels;
    if (RunBuffers.ResampledAudioBuffer.size() < needed) RunBuffers.ResampledAudioBuffer.resize(needed);
    uint8_t* out[1] = {RunBuffers.ResampledAudioBuffer.data()};
    const int converted = ff::swr_convert(ost.Resampler.get(), out, room, nullptr, 0);
    if (converted <= 0) return;
    EncodeAudioBlock(ost, RunBuffers.ResampledAudioBuffer.data(), converted * ost.SampleBytes * encChannels);
  }
}

void TCustomFFmpeg::EncodeAudioFrame(TOutputStreamState& ost, const uint8_t* samples, int count) {
  EncodeAudioFrame(ost, samples, count, ost.SyncOpts);
}

void TCustomFFmpeg::EncodeAudioFrame(TOutputStreamState& ost, const uint8_t* samples, int count, int64_t pts) {
  AVCodecContext* enc = ost.Encoder;
  if (ost.AmrNb) {
    TPacketPtr packet(ff::av_packet_alloc());
    if (!packet || ff::av_new_packet(packet.get(), TAmrNbEncoder::MaxPacketBytes) < 0) return;
    const int size = ost.AmrNb->EncodeFrame(reinterpret_cast<const int16_t*>(samples), packet->data, packet->size);
    if (size <= 0) return;
    ff::av_shrink_packet(packet.get(), size);
    packet->pts = packet->dts = pts;
    packet->duration = TAmrNbEncoder::FrameSamples;
    packet->flags |= AV_PKT_FLAG_KEY;
    AudioBytes += size;
    ff::av_packet_rescale_ts(packet.get(), enc->time_base, ost.Stream->time_base);
    WritePacket(ost, packet.get());
    return;
  }
  if (!ost.AudioFrame) ost.AudioFrame.reset(ff::av_frame_alloc());
  AVFrame* frame = ost.AudioFrame.get();
  if (!frame) return;
  // The encoder may still hold the previous frame's buffer: a new one is made when it does.
  if (frame->nb_samples != count || !frame->buf[0] || ff::av_frame_make_writable(frame) < 0) {
    ff::av_frame_unref(frame);
    frame->format = enc->sample_fmt;
    frame->sample_rate = enc->sample_rate;
    frame->nb_samples = count;
    if (ff::av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout) < 0 || ff::av_frame_get_buffer(frame, 0) < 0) {
      ff::av_frame_unref(frame);
      return;
    }
  }
  const int channels = enc->ch_layout.nb_channels;
  if (enc->sample_fmt == ost.SampleFormat) {
    std::memcpy(frame->data[0], samples, static_cast<size_t>(count) * ost.SampleBytes * channels);
  } else {
    if (!ost.ToEncoderFormat) {
      SwrContext* swr = nullptr;
      const bool made = ff::swr_alloc_set_opts2(&swr, &enc->ch_layout, enc->sample_fmt, enc->sample_rate,
                                                &enc->ch_layout, ost.SampleFormat, enc->sample_rate, 0, nullptr) >= 0;
      ost.ToEncoderFormat.reset(swr);
      if (!made || ff::swr_init(swr) < 0) {
        ost.ToEncoderFormat.reset();
        return;
      }
    }
    const uint8_t* in[1] = {samples};
    if (ff::swr_convert(ost.ToEncoderFormat.get(), frame->extended_data, count, in, count) < 0) return;
  }
  frame->pts = pts;
  EnterStep(ost.StepName);
  if (ff::avcodec_send_frame(enc, frame) < 0) return;
  ++ost.FramesTaken;
  ReceivePackets(ost);
}

}  // namespace mf
