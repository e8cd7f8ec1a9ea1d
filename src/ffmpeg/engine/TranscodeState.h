// The state of one run of Transcode: the three tables, built by the preparation and released
// as a whole when the run ends or fails, and the working buffers the run's steps reuse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AmrNbEncoder.h"
#include "engine/EnginePointers.h"
#include "engine/HookBitmap.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mf {

struct TInputFileState {
  bool EofReached = false;
  int FirstStream = 0;  // index in InputStreams of the file's stream 0
  int StreamCount = 0;  // streams that appear later are ignored
};

struct TInputStreamState {
  int FileIndex = 0;
  int StreamIndex = 0;
  AVStream* Stream = nullptr;
  AVCodecContext* Decoder = nullptr;  // owned by the option state's InputDecoders
  bool Discard = true;
  bool DecodingNeeded = false;
  int64_t RateStart = 0;  // microseconds of wall clock
  unsigned RateFrames = 0;
  int64_t NextPts = AV_NOPTS_VALUE;  // microseconds
  int64_t Pts = 0;                   // microseconds
  bool IsStart = true;
  float Quality = 0.0f;  // of the last decoded picture, in lambda units
  // Decoded audio of another sample format is brought to the outputs' working format here.
  TSwrContextPtr ToWorking;
  int ToWorkingFrom = -1, ToWorkingTo = -1, ToWorkingRate = 0, ToWorkingChannels = 0;
  bool DecoderDrained = false;
  std::string StepName;     // "the H.264 decoder", as a stall of the task names it
  int64_t PacketsRead = 0;  // of this run, dropped ones included
};

struct TOutputStreamState {
  int FileIndex = 0;
  int StreamIndex = 0;
  int SourceIndex = -1;
  AVStream* Stream = nullptr;
  AVCodecContext* Encoder = nullptr;  // owned by the option state's OutputStreamSetups
  bool StreamCopy = false;
  // A still picture kept as the file's cover: its one packet is written after the headers,
  // and it takes no part in the loop, the progress or the file's length.
  bool Cover = false;
  bool EncodingNeeded = false;
  int FrameNumber = 0;
  TInputStreamState* SyncSource = nullptr;
  int64_t SyncOpts = 0;  // encoder time-base units: frames for video, samples for audio
  // Video geometry.
  bool VideoResample = false;
  TFramePtr TempPicture;
  TSwsContextPtr ScaleContext;
  int ResampleHeight = 0;
  int ScaleWidth = 0, ScaleHeight = 0, ScaleFormat = -1;  // the source the scaler was made for
  bool VideoCrop = false;
  int BandTop = 0, BandLeft = 0;
  bool VideoPad = false;
  int PaddingTop = 0, PaddingBottom = 0, PaddingLeft = 0, PaddingRight = 0;
  // Audio, interleaved samples of SampleFormat from the decoder to the encoder's format.
  AVSampleFormat SampleFormat = AV_SAMPLE_FMT_S16;
  int SampleBytes = 2;
  bool AudioResample = false;
  TSwrContextPtr Resampler;                          // channels and rate, working format to working format
  int ResamplerInRate = 0, ResamplerInChannels = 0;  // the source the resampler was made for
  bool AudioClockStarted = false;                    // SyncOpts holds a time of sound already handed on
  TSwrContextPtr ToEncoderFormat;                    // working format to the encoder's sample format
  TFifoPtr SampleFifo;                               // working-format bytes waiting for a whole frame
  TFramePtr AudioFrame;                              // the frame handed to the encoder, reused
  std::unique_ptr<TAmrNbEncoder> AmrNb;
  // Two-pass statistics.
  TMyFilePtr PassLogFile;
  TAvText Pass2Stats;
  // What the muxer has been given: end of the last packet, in the stream's time base.
  int64_t CurrentPts = 0;
  // Sum of the durations of those packets, in the same time base: what a container without
  // timestamps holds when the source had a gap.
  int64_t WrittenDuration = 0;
  float CodedQuality = -1.0f;  // lambda of the last coded picture
  int CodedPictureType = 0;
  uint64_t CodedError[3] = {0, 0, 0};
  bool EncoderFlushed = false;
  // Frames the encoder took: one that took none is never sent an end of stream (there is
  // nothing to drain, and some encoders wait for good on an end that has no picture before it).
  int64_t FramesTaken = 0;
  // Pictures: the first and last times the encoder took (its time base), and the decoding time
  // of the last packet it gave, which the next one's must follow.
  int64_t FirstTakenPts = AV_NOPTS_VALUE, LastTakenPts = AV_NOPTS_VALUE;
  int64_t LastPacketDts = AV_NOPTS_VALUE;
  std::string StepName;  // "the H.264 encoder", as a stall of the task names it
};

// Buffers of a run, grown on demand and kept from run to run, so steady-state work allocates
// nothing. Only the task's thread touches them, while it runs; Cleanup releases them all at
// once by assigning a fresh value.
struct TRunBuffers {
  std::vector<uint8_t> HookBuffer;
  std::vector<uint8_t> RgbBuffer;
  std::unique_ptr<THookBitmap> HookBitmap;
  TSwsContextPtr ToRgbContext;
  TSwsContextPtr FromRgbContext;
  TFramePtr DecodedFrame;
  TFramePtr EncoderInput;
  TPacketPtr EncodedPacket;
  std::vector<uint8_t> DecodedAudioBuffer;
  std::vector<uint8_t> ResampledAudioBuffer;
  std::vector<uint8_t> FrameAudioBuffer;
  std::vector<uint8_t> SilenceBuffer;
  std::vector<uint8_t> SubtitleBuffer;
};

}  // namespace mf
