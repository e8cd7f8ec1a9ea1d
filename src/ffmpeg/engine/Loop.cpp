// The transcode: preparation, then the loop that reads the input furthest behind, corrects
// its timestamps and hands each packet on; then the drain, the trailers and the last report.
#include <algorithm>
#include <cmath>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"
#include "engine/OpenErrors.h"

namespace mf {

namespace {

// How far ahead of the pictures the subtitles drawn into them are read: a picture comes out of
// its decoder a little after its packet was read, and its time is the input's, not the output's.
constexpr double BurnReadAheadSeconds = 1.0;

int MediaTypeIndex(AVMediaType type) {
  switch (type) {
    case AVMEDIA_TYPE_VIDEO: return 0;
    case AVMEDIA_TYPE_AUDIO: return 1;
    case AVMEDIA_TYPE_DATA: return 2;
    case AVMEDIA_TYPE_SUBTITLE: return 3;
    default: return -1;
  }
}

}  // namespace

void TCustomFFmpeg::Transcode() {
  FinishedNormally = false;
  Summary = TRunSummary{};
  WarningMessage.clear();
  ResultCheckUs = 0;
  DecodeErrorCount = 0;
  InputReadEndUs.assign(static_cast<size_t>(InputFileCount), -1);
  StopOutcome.clear();
  StopKeptFile.clear();
  StoppedAtMs = -1;
  bool stopped = false;
  try {
    EnterStep(TStallSteps::Preparing);
    // Subtitles that cannot be drawn are refused before anything is read or written.
    if (const std::string refusal = SubtitleBurnRefusal(); !refusal.empty())
      throw FFMpegException(refusal, TFailureCode::RequestRefused);
    if (!RunFirstPass()) {
      StopOutcome = "stopped in the first of the two passes, nothing was kept";
      return;
    }
    PrepareTranscode();
    if (MeasureStopped) {
      // Nothing was created yet: the part files come with the headers.
      ReleaseTranscodeState();
      StopOutcome = "stopped while measuring the loudness, nothing was kept";
      return;
    }
    RunTranscodeLoop();
    CloseOpenCodecs();
    // The check reads the tables (what each stream was given): before they go.
    stopped = PublishOutputs();
  } catch (...) {
    // A failure leaves no trailer and no file: what the run opened goes with its tables, and
    // its part files are removed.
    ReleaseTranscodeState();
    DiscardOutputParts();
    throw;
  }
  FinishedNormally = !stopped;
  WarningMessage = RunWarnings();
  PicturesEncoded.clear();
  for (const auto& ost : OutputStreams)
    PicturesEncoded.push_back(ost->EncodingNeeded && ost->Encoder->codec_type == AVMEDIA_TYPE_VIDEO ? ost->FramesTaken
                                                                                                    : -1);
  ReleaseTranscodeState();
}

void TCustomFFmpeg::WritePacket(TOutputStreamState& ost, AVPacket* packet) {
  AVFormatContext* output = OutputFiles[ost.FileIndex].get();
  packet->stream_index = ost.StreamIndex;
  if (packet->duration > 0) ost.WrittenDuration += packet->duration;
  if (packet->pts != AV_NOPTS_VALUE) {
    const int64_t end = packet->pts + (packet->duration > 0 ? packet->duration : 0);
    if (end > ost.CurrentPts) ost.CurrentPts = end;
  } else if (packet->dts != AV_NOPTS_VALUE && packet->dts > ost.CurrentPts) {
    ost.CurrentPts = packet->dts;
  }
  EnterStep(TStallSteps::Writing);
  // The muxer takes the packet's reference, whatever the result.
  const int result = ff::av_interleaved_write_frame(output, packet);
  if (result < 0) throw WriteFailure("av_interleaved_write_frame()", result);
}

void TCustomFFmpeg::RunTranscodeLoop() {
  TPacketPtr packet(ff::av_packet_alloc());
  if (!packet) throw FFMpegException("Not enough memory to convert this file");
  int64_t lastReport = TranscodeStartTime;

  while (!StopRequested.load(std::memory_order_relaxed)) {
    WaitWhilePaused();
    // The input furthest behind.
    double inputMin = 1e100, outputMin = 1e100;
    int chosen = -1;
    for (const auto& ostPtr : OutputStreams) {
      const TOutputStreamState& ost = *ostPtr;
      if (ost.Cover) continue;  // written once, before the loop
      const TInputStreamState& ist = *InputStreams[ost.SourceIndex];
      // A stream whose source has passed the part's end has all it will get: what the output
      // holds of it stops at the end and never reaches past it.
      if (AfterPart(ist.Pts)) continue;
      const AVMediaType type = ost.Stream->codecpar->codec_type;
      const double outputTime = type == AVMEDIA_TYPE_VIDEO && ost.EncodingNeeded
                                    ? static_cast<double>(ost.SyncOpts) * av_q2d(ost.Encoder->time_base)
                                    : static_cast<double>(ost.CurrentPts) * av_q2d(ost.Stream->time_base);
      const double inputTime = static_cast<double>(ist.Pts);
      if (!InputFileStates[ist.FileIndex].EofReached) {
        if (inputTime < inputMin) {
          inputMin = inputTime;
          if (InputSync) chosen = ist.FileIndex;
        }
        if (outputTime < outputMin) {
          outputMin = outputTime;
          if (!InputSync) chosen = ist.FileIndex;
        }
      }
      const int typeIndex = MediaTypeIndex(type);
      if (typeIndex >= 0 && ost.FrameNumber >= MaxFrames[typeIndex]) {
        chosen = -1;
        break;
      }
    }
    // The subtitles drawn into the pictures, from a file no output reads, are read a little
    // ahead of the pictures, so that each is there before the first picture it shows on.
    if (chosen >= 0 && Burner && ReadsForBurnOnly(BurnSubtitles.File) &&
        !InputFileStates[BurnSubtitles.File].EofReached &&
        static_cast<double>(Burner->ReadUpToUs()) / 1000000.0 <= outputMin + BurnReadAheadSeconds)
      chosen = BurnSubtitles.File;
    // Every input read, a frame limit, the recording time, the file size.
    if (chosen < 0) break;
    if (static_cast<double>(PartLengthUs) / 1000000.0 <= outputMin) break;
    if (LimitFileSize != 0 && OutputFiles[0]->pb && ff::avio_seek(OutputFiles[0]->pb, 0, SEEK_CUR) > LimitFileSize)
      break;

    // One packet.
    AVFormatContext* input = InputFiles[chosen].get();
    EnterStep(TStallSteps::Reading);
    if (ff::av_read_frame(input, packet.get()) < 0) {
      InputFileStates[chosen].EofReached = true;
      if (Shortest && !ReadsForBurnOnly(chosen)) break;
      continue;
    }
    // The packet is reused: its reference is dropped on every way out of this iteration.
    const TScopeExit unref([&packet] { ff::av_packet_unref(packet.get()); });
    if (PacketDump)
      ff::av_pkt_dump_log2(nullptr, AV_LOG_DEBUG, packet.get(), HexDump, input->streams[packet->stream_index]);

    if (Burner && chosen == BurnSubtitles.File && packet->stream_index == BurnSubtitles.Stream)
      FeedSubtitleBurn(*packet);

    // How far the input really goes, against the length its container declares.
    if (const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts; at != AV_NOPTS_VALUE) {
      const AVRational readBase = input->streams[packet->stream_index]->time_base;
      int64_t end = ff::av_rescale_q(at + std::max<int64_t>(packet->duration, 0), readBase, AV_TIME_BASE_Q);
      if (input->start_time != AV_NOPTS_VALUE) end -= input->start_time;
      if (end > InputReadEndUs[chosen]) InputReadEndUs[chosen] = end;
    }

    // Streams that appeared late, or that feed nothing, are dropped.
    const TInputFileState& fileState = InputFileStates[chosen];
    if (packet->stream_index >= fileState.StreamCount) continue;
    const int istIndex = fileState.FirstStream + packet->stream_index;
    TInputStreamState& ist = *InputStreams[istIndex];
    if (ist.Discard) continue;
    ++ist.PacketsRead;

    // Offset and scale.
    const AVRational tb = ist.Stream->time_base;
    const int64_t offset = ff::av_rescale_q(InputFileTsOffsets[chosen], AV_TIME_BASE_Q, tb);
    if (packet->dts != AV_NOPTS_VALUE) packet->dts += offset;
    if (packet->pts != AV_NOPTS_VALUE) packet->pts += offset;
    const double scale = packet->stream_index < MaxStreams ? InputFileTsScales[chosen][packet->stream_index] : 0.0;
    if (scale != 0.0) {
      if (packet->pts != AV_NOPTS_VALUE) packet->pts = std::llrint(static_cast<double>(packet->pts) * scale);
      if (packet->dts != AV_NOPTS_VALUE) packet->dts = std::llrint(static_cast<double>(packet->dts) * scale);
    }

    // Discontinuities.
    if (packet->dts != AV_NOPTS_VALUE && ist.NextPts != AV_NOPTS_VALUE && !CopyTimestamps) {
      const int64_t packetDts = ff::av_rescale_q(packet->dts, tb, AV_TIME_BASE_Q);
      const int64_t delta = packetDts - ist.NextPts;
      if (static_cast<double>(std::llabs(delta)) > static_cast<double>(DtsDeltaThreshold) * 1000000.0 ||
          packetDts + 1 < ist.Pts) {
        InputFileTsOffsets[chosen] -= delta;
        LogAt(TEngineLogLevel::All,
              FormatMessage("timestamp discontinuity %d, new offset= %d", {delta, InputFileTsOffsets[chosen]}));
        const int64_t shift = ff::av_rescale_q(delta, AV_TIME_BASE_Q, tb);
        packet->dts -= shift;
        if (packet->pts != AV_NOPTS_VALUE) packet->pts -= shift;
      }
    }

    // Decode and hand on.
    if (ProcessPacket(ist, istIndex, packet.get()) < 0) {
      ++DecodeErrorCount;
      LogAt(TEngineLogLevel::Error,
            FormatMessage("Error while decoding stream #%d.%d", {ist.FileIndex, ist.StreamIndex}));
      continue;
    }

    // Progress, at most once per interval.
    const int64_t now = ff::av_gettime_relative();
    if (now - lastReport > ReportInterval) {
      lastReport = now;
      ReportProgress(false);
    }
  }

  // Drain, trailers, last report.
  for (size_t i = 0; i < InputStreams.size(); ++i)
    if (InputStreams[i]->DecodingNeeded) ProcessPacket(*InputStreams[i], static_cast<int>(i), nullptr);
  // The trailer flushes what the muxer still buffers: a full disk may only show here.
  int trailerResult = 0;
  for (int file = 0; file < OutputFileCount; ++file) {
    const int result = ff::av_write_trailer(OutputFiles[file].get());
    if (result < 0 && trailerResult == 0) trailerResult = result;
  }
  if (trailerResult < 0) throw WriteFailure("av_write_trailer()", trailerResult);
  ReportProgress(true);
}

}  // namespace mf
