// One packet of one input stream: decoding, the stream's clock, volume, rate emulation, and
// the hand-over of every decoded unit to the output streams it feeds; copied streams get the
// packet itself. Without a packet the decoder and the encoders fed by it are drained.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/FFmpeg.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include "binding/MessageFormat.h"

namespace mf {

namespace {

// Microseconds of one frame of a video stream, from the rate the stream reports.
int64_t FrameDurationUs(const AVStream* stream) {
  AVRational rate = stream->r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = stream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return 0;
  return ff::av_rescale(1000000, rate.den, rate.num);
}

// Scales samples of which the encoder keeps the top Bits by volumeQ16 / 65536, rounding at the
// last bit kept, so that deep sound is rounded as 16-bit sound always was (a volume in 1/256
// gives the same samples as it did).
template <typename Sample, int Bits>
void ScaleSamples(uint8_t* data, int bytes, int64_t volumeQ16) {
  constexpr int Dropped = 8 * sizeof(Sample) - Bits;
  constexpr int64_t Lowest = -(int64_t{1} << (Bits - 1)), Highest = (int64_t{1} << (Bits - 1)) - 1;
  auto* samples = reinterpret_cast<Sample*>(data);
  const int count = bytes / static_cast<int>(sizeof(Sample));
  for (int i = 0; i < count; ++i) {
    const int64_t value = ((static_cast<int64_t>(samples[i]) >> Dropped) * volumeQ16 + 32768) >> 16;
    samples[i] = static_cast<Sample>(std::clamp(value, Lowest, Highest) << Dropped);
  }
}

}  // namespace

void TCustomFFmpeg::ApplyVolume(uint8_t* data, int bytes, AVSampleFormat format) const {
  // 32-bit samples go to FLAC only, which keeps 24 bits of them.
  if (format == AV_SAMPLE_FMT_S32)
    ScaleSamples<int32_t, 24>(data, bytes, VolumeQ16);
  else
    ScaleSamples<int16_t, 16>(data, bytes, VolumeQ16);
}

int TCustomFFmpeg::ConvertAudio(TInputStreamState& ist, const AVFrame* frame, AVSampleFormat format) {
  const int channels = frame->ch_layout.nb_channels;
  const int bytes = frame->nb_samples * channels * ff::av_get_bytes_per_sample(format);
  if (bytes <= 0) return 0;
  if (RunBuffers.DecodedAudioBuffer.size() < static_cast<size_t>(bytes))
    RunBuffers.DecodedAudioBuffer.resize(std::max<size_t>(bytes, 192000));
  if (frame->format == format) {
    std::copy_n(frame->data[0], bytes, RunBuffers.DecodedAudioBuffer.data());
    return bytes;
  }
  if (!ist.ToWorking || ist.ToWorkingFrom != frame->format || ist.ToWorkingTo != format ||
      ist.ToWorkingRate != frame->sample_rate || ist.ToWorkingChannels != channels) {
    SwrContext* swr = nullptr;
    AVChannelLayout layout = frame->ch_layout;  // a shallow copy: the call only reads it
    if (ff::swr_alloc_set_opts2(&swr, &layout, format, frame->sample_rate, &layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0)
      return -1;
    ist.ToWorking.reset(swr);
    if (ff::swr_init(swr) < 0) {
      ist.ToWorking.reset();
      return -1;
    }
    ist.ToWorkingFrom = frame->format;
    ist.ToWorkingTo = format;
    ist.ToWorkingRate = frame->sample_rate;
    ist.ToWorkingChannels = channels;
  }
  uint8_t* out[1] = {RunBuffers.DecodedAudioBuffer.data()};
  const int converted = ff::swr_convert(ist.ToWorking.get(), out, frame->nb_samples,
                                        const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  return converted < 0 ? -1 : converted * channels * ff::av_get_bytes_per_sample(format);
}

void TCustomFFmpeg::EmulateRate(TInputStreamState& ist) {
  if (!InputRateEmulation[ist.FileIndex]) return;
  int64_t due;
  const int64_t frameUs = FrameDurationUs(ist.Stream);
  if (ist.Stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && frameUs > 0)
    due = frameUs * ist.RateFrames;
  else
    due = ist.Pts;
  const int64_t elapsed = ff::av_gettime_relative() - ist.RateStart;
  if (due - elapsed > 50000) std::this_thread::sleep_for(std::chrono::milliseconds((due - elapsed) / 1000));
  ++ist.RateFrames;
}

int TCustomFFmpeg::ProcessPacket(TInputStreamState& ist, int istIndex, const AVPacket* packet) {
  if (ist.NextPts == AV_NOPTS_VALUE) {
    ist.NextPts = ist.Pts;
    // The demuxer gives the first pictures of a stream, or the first after a seek, no decoding
    // time until it has seen the codec reorder them. Copied, they take the stream's clock: it
    // starts as many pictures before the first one is shown as the codec may reorder, which is
    // where the times that follow go on from.
    const AVCodecParameters* par = ist.Stream->codecpar;
    if (!ist.DecodingNeeded && packet && par->codec_type == AVMEDIA_TYPE_VIDEO && packet->dts == AV_NOPTS_VALUE &&
        packet->pts != AV_NOPTS_VALUE)
      ist.NextPts = ff::av_rescale_q(packet->pts, ist.Stream->time_base, AV_TIME_BASE_Q) -
                    par->video_delay * FrameDurationUs(ist.Stream);
  }
  if (packet && packet->dts != AV_NOPTS_VALUE)
    ist.Pts = ist.NextPts = ff::av_rescale_q(packet->dts, ist.Stream->time_base, AV_TIME_BASE_Q);

  if (!ist.DecodingNeeded) {
    if (!packet) return 0;
    ist.Pts = ist.NextPts;
    const AVCodecParameters* par = ist.Stream->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->sample_rate > 0) {
      if (par->frame_size > 0)
        ist.NextPts += ff::av_rescale(1000000, par->frame_size, par->sample_rate);
      else if (packet->duration > 0)
        ist.NextPts += ff::av_rescale_q(packet->duration, ist.Stream->time_base, AV_TIME_BASE_Q);
    } else if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
      ist.NextPts += FrameDurationUs(ist.Stream);
    }
    EmulateRate(ist);
    CopyPacketOfPart(ist, istIndex, *packet);
    return 0;
  }

  // A stream that is decoded for some outputs may still be copied to others: they get the
  // packet as read, once, at the time the packet starts.
  if (packet) {
    ist.Pts = ist.NextPts;
    CopyPacketOfPart(ist, istIndex, *packet);
  }

  // A decoding failure of the drain still lets the encoders drain.
  int result = 0;
  AVCodecContext* dec = ist.Decoder;
  switch (dec->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
    case AVMEDIA_TYPE_VIDEO: {
      EnterStep(ist.StepName);
      if (packet || !ist.DecoderDrained) {
        const int sent = ff::avcodec_send_packet(dec, packet);
        if (!packet) ist.DecoderDrained = true;
        if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN)) {
          if (packet) return -1;
          result = -1;
        }
      }
      if (!RunBuffers.DecodedFrame) RunBuffers.DecodedFrame.reset(ff::av_frame_alloc());
      if (!RunBuffers.DecodedFrame) return -1;
      int frames = 0;
      for (;;) {
        const int received = ff::avcodec_receive_frame(dec, RunBuffers.DecodedFrame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) break;
        if (received < 0) {
          if (packet) return -1;
          result = -1;
          break;
        }
        ist.Pts = ist.NextPts;
        // A decoder that works on several pictures at once hands each one over a few packets
        // after its own, so the clock, set from the packet just sent, runs ahead of it: the
        // picture then takes the time of the packet it was decoded from (one picture per
        // packet there), else the sync would repeat the first pictures to fill the gap. With
        // one thread that time is the packet just sent, so the clock is left as it was.
        if ((dec->active_thread_type & FF_THREAD_FRAME) && RunBuffers.DecodedFrame->pkt_dts != AV_NOPTS_VALUE)
          ist.Pts = ist.NextPts =
              ff::av_rescale_q(RunBuffers.DecodedFrame->pkt_dts, ist.Stream->time_base, AV_TIME_BASE_Q);
        // What the drain brings out is no packet's.
        if (frames++ > 0 && packet)
          LogAt(TEngineLogLevel::Info,
                FormatMessage("Multiple frames in a packet from stream %d", {packet->stream_index}),
                TEngineLogLevel::Error);
        if (dec->codec_type == AVMEDIA_TYPE_AUDIO)
          DispatchAudio(ist, istIndex, RunBuffers.DecodedFrame.get());
        else
          DispatchVideo(ist, istIndex, RunBuffers.DecodedFrame.get());
        ff::av_frame_unref(RunBuffers.DecodedFrame.get());
      }
      break;
    }
    case AVMEDIA_TYPE_SUBTITLE: {
      if (!packet) break;
      AVSubtitle subtitle{};
      int got = 0;
      AVPacket* mutablePacket = const_cast<AVPacket*>(packet);
      if (ff::avcodec_decode_subtitle2(dec, &subtitle, &got, mutablePacket) < 0) return -1;
      if (!got) break;
      // The rectangles belong to the subtitle until it is freed, on every way out.
      const TScopeExit freeRects([&subtitle] { ff::avsubtitle_free(&subtitle); });
      ist.Pts = ist.NextPts;
      if (BeforePart(ist.Pts) || AfterPart(ist.Pts)) break;
      const int64_t shift = ff::av_rescale_q(PartClockShiftUs, AV_TIME_BASE_Q, ist.Stream->time_base);
      for (const auto& ost : OutputStreams)
        if (ost->SourceIndex == istIndex && ost->EncodingNeeded)
          OutputSubtitle(*ost, ist, subtitle, packet->pts == AV_NOPTS_VALUE ? packet->pts : packet->pts - shift);
      break;
    }
    default: return -1;
  }
  if (!packet) DrainEncoders(istIndex);
  return result;
}

void TCustomFFmpeg::DispatchAudio(TInputStreamState& ist, int istIndex, const AVFrame* frame) {
  // Sound a damaged stream decoded without a format, a rate or channels cannot be converted;
  // the resampler would refuse it at best.
  const int rate = frame->sample_rate > 0 ? frame->sample_rate : ist.Decoder->sample_rate;
  if (frame->nb_samples <= 0 || frame->ch_layout.nb_channels <= 0 || rate <= 0 ||
      !ff::av_get_sample_fmt_name(static_cast<AVSampleFormat>(frame->format))) {
    Log(TEngineLogLevel::Error,
        FormatMessage("Input stream #%d.%d: sound of unknown format, rate or channels was left out",
                      {ist.FileIndex, ist.StreamIndex}));
    return;
  }
  // Each output stream takes the sound in its own working format; the frame is converted
  // again only when the next one's differs (16-bit alone unless a stream is lossless and deep).
  const auto feeds = [&](const TOutputStreamState& ost) {
    return ost.SourceIndex == istIndex && ost.EncodingNeeded && ost.Encoder->codec_type == AVMEDIA_TYPE_AUDIO;
  };
  const auto first =
      std::find_if(OutputStreams.begin(), OutputStreams.end(), [&](const auto& ost) { return feeds(*ost); });
  AVSampleFormat held = first == OutputStreams.end() ? AV_SAMPLE_FMT_S16 : (*first)->SampleFormat;
  int bytes = ConvertAudio(ist, frame, held);
  if (bytes <= 0) return;
  if (VolumeQ16 != 65536) ApplyVolume(RunBuffers.DecodedAudioBuffer.data(), bytes, held);
  const int channels = frame->ch_layout.nb_channels;
  const int64_t samples = bytes / (channels * ff::av_get_bytes_per_sample(held));
  ist.NextPts += samples * 1000000 / rate;
  EmulateRate(ist);
  if (ist.NextPts <= PartStartUs || AfterPart(ist.Pts)) return;
  // The frames across the part's start and end lose the samples outside it: the part starts
  // and ends on a sample, and the sound handed on starts at the part's start.
  const auto samplesIn = [rate](int64_t us) { return (us * rate + 500000) / 1000000; };
  int64_t firstSample = 0, lastSample = samples;
  if (BeforePart(ist.Pts)) {
    firstSample = std::min(samples, samplesIn(PartStartUs - ist.Pts));
    ist.Pts = PartStartUs;
  }
  if (PartLengthUs != INT64_MAX && ist.NextPts - PartClockShiftUs > PartLengthUs)
    lastSample = std::min(samples, firstSample + samplesIn(PartLengthUs - (ist.Pts - PartClockShiftUs)));
  if (lastSample <= firstSample) return;
  for (const auto& ost : OutputStreams) {
    if (!feeds(*ost)) continue;
    if (ost->SampleFormat != held) {
      held = ost->SampleFormat;
      bytes = ConvertAudio(ist, frame, held);
      if (bytes > 0 && VolumeQ16 != 65536) ApplyVolume(RunBuffers.DecodedAudioBuffer.data(), bytes, held);
    }
    const int64_t sampleBytes = int64_t{channels} * ff::av_get_bytes_per_sample(held);
    if (bytes >= lastSample * sampleBytes)
      OutputAudio(*ost, ist, RunBuffers.DecodedAudioBuffer.data() + firstSample * sampleBytes,
                  static_cast<int>((lastSample - firstSample) * sampleBytes), rate, channels);
  }
}

void TCustomFFmpeg::CopyPacketOfPart(TInputStreamState& ist, int istIndex, const AVPacket& packet) {
  // A packet belongs to the part by the time it is shown at, not decoded at: the key frame the
  // copied pictures start at is decoded before it is shown.
  const int64_t shownUs =
      packet.pts != AV_NOPTS_VALUE ? ff::av_rescale_q(packet.pts, ist.Stream->time_base, AV_TIME_BASE_Q) : ist.Pts;
  if (BeforePart(shownUs)) return;
  // Its end by the time it is decoded at: a picture decoded before the end may be shown after
  // it, and the pictures shown before it may be predicted from it.
  const int64_t decodedUs =
      packet.dts != AV_NOPTS_VALUE ? ff::av_rescale_q(packet.dts, ist.Stream->time_base, AV_TIME_BASE_Q) : shownUs;
  if (AfterPart(decodedUs)) return;
  CopyPacket(ist, istIndex, packet);
}

void TCustomFFmpeg::CopyPacket(TInputStreamState& ist, int istIndex, const AVPacket& packet) {
  for (const auto& ostPtr : OutputStreams) {
    TOutputStreamState& ost = *ostPtr;
    // A cover's one packet is written before the loop, whoever else reads its stream.
    if (ost.SourceIndex != istIndex || ost.EncodingNeeded || ost.Cover) continue;
    // A copy starts at a key frame.
    if (ost.FrameNumber == 0 && !(packet.flags & AV_PKT_FLAG_KEY)) continue;
    const AVMediaType type = ist.Stream->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_AUDIO) {
      AudioBytes += packet.size;
    } else if (type == AVMEDIA_TYPE_VIDEO) {
      VideoBytes += packet.size;
      ost.SyncOpts += 1;
    }
    TPacketPtr out(ff::av_packet_alloc());
    if (!out || ff::av_packet_ref(out.get(), &packet) < 0)
      throw FFMpegException("Not enough memory to convert this file");
    const AVRational from = ist.Stream->time_base, to = ost.Stream->time_base;
    // The outputs' clock starts at the run's part.
    const int64_t shift = ff::av_rescale_q(PartClockShiftUs, AV_TIME_BASE_Q, from);
    out->pts = packet.pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : ff::av_rescale_q(packet.pts - shift, from, to);
    out->dts = packet.dts == AV_NOPTS_VALUE ? ff::av_rescale_q(ist.Pts - PartClockShiftUs, AV_TIME_BASE_Q, to)
                                            : ff::av_rescale_q(packet.dts - shift, from, to);
    out->duration = ff::av_rescale_q(packet.duration, from, to);
    out->flags = packet.flags;
    out->pos = -1;
    WritePacket(ost, out.get());
    ++ost.FrameNumber;
  }
}

void TCustomFFmpeg::DrainEncoders(int istIndex) {
  for (const auto& ostPtr : OutputStreams) {
    TOutputStreamState& ost = *ostPtr;
    if (ost.SourceIndex != istIndex || !ost.EncodingNeeded) continue;
    AVCodecContext* enc = ost.Encoder;
    switch (enc->codec_type) {
      case AVMEDIA_TYPE_AUDIO: {
        // The resampler's filter still holds the last input samples.
        FlushResampler(ost);
        if (ost.AmrNb || enc->frame_size <= 1) break;
        const size_t left = ost.SampleFifo ? ff::av_fifo_can_read(ost.SampleFifo.get()) : 0;
        const int channels = enc->ch_layout.nb_channels;
        if (left > 0) {
          // An encoder that takes whole frames only gets the last samples completed with
          // silence: dropping them would cut the end of the sound.
          const size_t frameBytes = static_cast<size_t>(enc->frame_size) * ost.SampleBytes * channels;
          const bool shortFrame = enc->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
          const size_t bytes = shortFrame ? left : std::max(left, frameBytes);
          if (RunBuffers.ResampledAudioBuffer.size() < bytes) RunBuffers.ResampledAudioBuffer.resize(bytes);
          ff::av_fifo_read(ost.SampleFifo.get(), RunBuffers.ResampledAudioBuffer.data(), left);
          std::fill(RunBuffers.ResampledAudioBuffer.begin() + static_cast<std::ptrdiff_t>(left),
                    RunBuffers.ResampledAudioBuffer.begin() + static_cast<std::ptrdiff_t>(bytes), uint8_t{0});
          EncodeAudioFrame(ost, RunBuffers.ResampledAudioBuffer.data(),
                           static_cast<int>(bytes) / (ost.SampleBytes * channels));
        }
        FlushEncoder(ost);
        break;
      }
      case AVMEDIA_TYPE_VIDEO: FlushEncoder(ost); break;
      default: break;
    }
  }
}

void TCustomFFmpeg::FlushEncoder(TOutputStreamState& ost) {
  if (ost.EncoderFlushed) return;
  ost.EncoderFlushed = true;
  if (ost.FramesTaken == 0) return;
  EnterStep(ost.StepName);
  if (ff::avcodec_send_frame(ost.Encoder, nullptr) < 0) return;
  ReceivePackets(ost);
}

void TCustomFFmpeg::MendDecodingTime(TOutputStreamState& ost, AVPacket& packet) {
  // A picture is decoded before it is shown, and no earlier than the reordering of the pictures
  // the encoder has taken can put it: the span of their times before the first. libx265 given
  // fewer pictures than its B-frames hold back (a still, a clip of two pictures) never learns
  // that delay and subtracts from the time whatever its memory held, so the muxer got a
  // decoding time after the showing time, or ages before it, and refused the file.
  if (packet.pts == AV_NOPTS_VALUE || packet.dts == AV_NOPTS_VALUE || ost.FirstTakenPts == AV_NOPTS_VALUE) {
    ost.LastPacketDts = packet.dts;
    return;
  }
  const int64_t span = ost.LastTakenPts - ost.FirstTakenPts;
  const bool possible = packet.dts <= packet.pts && packet.dts >= ost.FirstTakenPts - span - 1;
  if (!possible) {
    // The next step after the last one, never after the showing.
    const int64_t mended =
        ost.LastPacketDts == AV_NOPTS_VALUE ? packet.pts : std::min(packet.pts, ost.LastPacketDts + 1);
    LogAt(TEngineLogLevel::Debug,
          FormatMessage("Output stream #%d.%d: the encoder's decoding time %d of a picture shown at %d became %d",
                        {ost.FileIndex, ost.StreamIndex, packet.dts, packet.pts, mended}));
    packet.dts = mended;
  }
  ost.LastPacketDts = packet.dts;
}

int TCustomFFmpeg::ReceivePackets(TOutputStreamState& ost) {
  AVCodecContext* enc = ost.Encoder;
  const bool video = enc->codec_type == AVMEDIA_TYPE_VIDEO;
  if (!RunBuffers.EncodedPacket) RunBuffers.EncodedPacket.reset(ff::av_packet_alloc());
  if (!RunBuffers.EncodedPacket) throw FFMpegException("Not enough memory to convert this file");
  int lastSize = 0;
  for (;;) {
    EnterStep(ost.StepName);
    const int result = ff::avcodec_receive_packet(enc, RunBuffers.EncodedPacket.get());
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
    if (result < 0) {
      if (video) throw FFMpegException("Video encoding failed", TFailureCode::EncoderRefused);
      break;  // audio: no packet, nothing counted
    }
    AVPacket* packet = RunBuffers.EncodedPacket.get();
    lastSize = packet->size;
    if (video) {
      VideoBytes += packet->size;
      size_t sideSize = 0;
      const uint8_t* stats = ff::av_packet_get_side_data(packet, AV_PKT_DATA_QUALITY_STATS, &sideSize);
      if (stats && sideSize >= 5) {
        ost.CodedQuality = static_cast<float>(AV_RL32(stats));
        ost.CodedPictureType = stats[4];
        const int errors = sideSize >= 8 ? stats[5] : 0;
        for (int i = 0; i < 3 && i < errors && 8 + 8 * static_cast<size_t>(i) + 8 <= sideSize; ++i)
          ost.CodedError[i] = AV_RL64(stats + 8 + 8 * i);
      }
      if (ost.PassLogFile && enc->stats_out) ff::my_fprintf(ost.PassLogFile.get(), "%s", enc->stats_out);
      // The encoders leave it empty; one tick of the encoder's time base is one picture, and
      // containers that end a track by its last packet's duration would drop that picture.
      if (packet->duration <= 0) packet->duration = 1;
      MendDecodingTime(ost, *packet);
    } else {
      AudioBytes += packet->size;
      packet->flags |= AV_PKT_FLAG_KEY;
    }
    ff::av_packet_rescale_ts(packet, enc->time_base, ost.Stream->time_base);
    WritePacket(ost, packet);
  }
  return lastSize;
}

}  // namespace mf
