// The part of the source a run converts: where it starts (the asked start, or the key frame at
// or before it when a picture stream of the source is copied, since a copy can only start at a
// key frame), where the source is read from to reach it (that key frame, from which the
// pictures decode), how long it is, and what the run tells of it afterwards.
#include <algorithm>
#include <vector>

#include "binding/ClockText.h"
#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

constexpr int64_t FirstStepBackUs = 5000000;

bool IsCover(const AVStream& stream) { return (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0; }

int64_t FileStartUs(const AVFormatContext& input) { return input.start_time != AV_NOPTS_VALUE ? input.start_time : 0; }

}  // namespace

int64_t TCustomFFmpeg::PartDurationMs(int64_t startUs, int64_t lengthUs) const {
  int64_t longestUs = -1;
  for (int file = 0; file < InputFileCount; ++file) {
    const AVFormatContext* input = InputFiles[file].get();
    if (input && input->duration != AV_NOPTS_VALUE)
      longestUs = std::max(longestUs, std::max<int64_t>(input->duration - startUs, 0));
  }
  if (longestUs < 0) return lengthUs == INT64_MAX ? -1 : lengthUs / 1000;
  return std::min(longestUs, lengthUs) / 1000;
}

bool TCustomFFmpeg::AfterPart(int64_t inputUs) const {
  return PartLengthUs != INT64_MAX && inputUs - PartClockShiftUs >= PartLengthUs;
}

int64_t TCustomFFmpeg::KeyFrameAtOrBefore(const TInputStreamState& ist, int64_t startUs, int64_t& readFromUs) {
  AVFormatContext* input = InputFiles[0].get();
  AVStream* stream = ist.Stream;
  const int64_t fileStartUs = FileStartUs(*input);
  const int64_t target = ff::av_rescale_q(startUs + fileStartUs, AV_TIME_BASE_Q, stream->time_base);
  // Only this stream is read while looking; the others keep what they were set to.
  std::vector<AVDiscard> discards;
  for (unsigned s = 0; s < input->nb_streams; ++s) {
    discards.push_back(input->streams[s]->discard);
    if (input->streams[s] != stream) input->streams[s]->discard = AVDISCARD_ALL;
  }
  const TScopeExit restore([&] {
    for (unsigned s = 0; s < input->nb_streams && s < discards.size(); ++s) input->streams[s]->discard = discards[s];
  });
  TPacketPtr packet(ff::av_packet_alloc());
  if (!packet) throw FFMpegException("Not enough memory to convert this file");
  // An index (Matroska's cues, MP4's sample table) puts the first seek on the key frame itself.
  // Without one the seek may land after it, or on pictures that are no key frame: the search
  // then starts further back, until it reaches the file's start.
  for (int64_t backUs = 0;; backUs = backUs == 0 ? FirstStepBackUs : 2 * backUs) {
    const int64_t fromUs = std::max<int64_t>(startUs - backUs, 0);
    readFromUs = fromUs;
    if (ff::av_seek_frame(input, stream->index,
                          ff::av_rescale_q(fromUs + fileStartUs, AV_TIME_BASE_Q, stream->time_base),
                          AVSEEK_FLAG_BACKWARD) < 0 &&
        fromUs > 0)
      continue;
    int64_t found = AV_NOPTS_VALUE;
    for (;;) {
      EnterStep(TStallSteps::Reading);
      if (StopRequested.load() || ff::av_read_frame(input, packet.get()) < 0) break;
      const TScopeExit unref([&packet] { ff::av_packet_unref(packet.get()); });
      if (packet->stream_index != stream->index) continue;
      if ((packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE && packet->pts <= target &&
          (found == AV_NOPTS_VALUE || packet->pts > found))
        found = packet->pts;
      // Packets come in decoding order: once one is decoded after the start, no key frame that
      // shows before it follows.
      const int64_t decodedAt = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
      if (decodedAt != AV_NOPTS_VALUE && decodedAt > target) break;
    }
    if (found != AV_NOPTS_VALUE)
      return std::max<int64_t>(ff::av_rescale_q(found, stream->time_base, AV_TIME_BASE_Q) - fileStartUs, 0);
    if (fromUs == 0 || StopRequested.load()) return startUs;
  }
}

void TCustomFFmpeg::DecidePart() {
  Summary = TRunSummary{};
  // The source's pictures the outputs take, copied ones first: the source is read from their
  // key frame before the start.
  const TInputStreamState* pictures = nullptr;
  bool picturesCopied = false;
  for (const auto& ost : OutputStreams) {
    if (ost->Cover) continue;
    const TInputStreamState& ist = *InputStreams[ost->SourceIndex];
    switch (ist.Stream->codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO:
        if (IsCover(*ist.Stream)) break;
        if (ost->StreamCopy) Summary.VideoCopied = true;
        if (ist.FileIndex == 0 && (!pictures || (ost->StreamCopy && !picturesCopied))) {
          pictures = &ist;
          picturesCopied = ost->StreamCopy;
        }
        break;
      case AVMEDIA_TYPE_AUDIO:
        if (ost->StreamCopy) Summary.AudioCopied = true;
        break;
      default: break;
    }
  }
  const int64_t askedUs = std::max<int64_t>(StartTime, 0);
  Summary.AskedStartUs = askedUs;
  int64_t cutUs = askedUs;
  if (askedUs > 0 && InputFileCount > 0) {
    AVFormatContext* input = InputFiles[0].get();
    const int64_t fileStartUs = FileStartUs(*input);
    if (pictures) {
      // The seek when the input was opened may land past the key frame where the source has no
      // index: the search finds where to read from.
      int64_t readFromUs = askedUs;
      const int64_t keyFrameUs = KeyFrameAtOrBefore(*pictures, askedUs, readFromUs);
      // Copied pictures can only start at a key frame: the whole output starts there, every
      // stream of it, and ends where it was asked to.
      if (picturesCopied) cutUs = keyFrameUs;
      const AVStream* stream = pictures->Stream;
      if (ff::av_seek_frame(input, stream->index,
                            ff::av_rescale_q(readFromUs + fileStartUs, AV_TIME_BASE_Q, stream->time_base),
                            AVSEEK_FLAG_BACKWARD) < 0 &&
          ff::av_seek_frame(input, -1, fileStartUs, AVSEEK_FLAG_BACKWARD) < 0)
        FailPreparation(
            FormatMessage("The source cannot be read from its key frame at %s", {ClockTenthsText(keyFrameUs / 1000)}));
      if (cutUs != askedUs)
        LogAt(TEngineLogLevel::Info, FormatMessage("The copied pictures start at their key frame at %s, before %s",
                                                   {ClockTenthsText(cutUs / 1000), ClockTenthsText(askedUs / 1000)}));
    }
    PartStartUs = cutUs + fileStartUs + InputFileTsOffsets[0];
  } else {
    PartStartUs = INT64_MIN;
  }
  Summary.CutStartUs = cutUs;
  // With copied timestamps the outputs keep the inputs' clock.
  PartClockShiftUs = CopyTimestamps || PartStartUs == INT64_MIN ? 0 : cutUs;
  PartLengthUs = RecordingTime > INT64_MAX - (askedUs - cutUs) ? INT64_MAX : RecordingTime + (askedUs - cutUs);
  TotalOutputDurationMs = PartDurationMs(cutUs, PartLengthUs);

  for (int file = 0; file < OutputFileCount; ++file) {
    if (!OutputKeepsChapters[file]) continue;
    try {
      CopySourceChapters(OutputFiles[file].get());
    } catch (const FFMpegException& e) {
      FailPreparation(e.what());
    }
  }
}

}  // namespace mf
