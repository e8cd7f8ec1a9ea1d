/*
 * Decodes the picture of a file's first non-cover video stream at a given time and scales it to
 * packed RGB within a box. ReadFramePicture opens the file, picks the stream with
 * FirstMovingPictures, opens a decoder for it, discards every other stream, seeks back to a key
 * frame before the time and decodes forward until a frame's timestamp reaches it. FitInBox then
 * chooses an output size from the frame's shape, and libswscale converts the frame into the
 * caller's buffer. The file, decoder, packet, frames and scaler are held in the engine's owning
 * pointers, so each early return releases them.
 */
#include "component/FramePicture.h"

#include <algorithm>
#include <cmath>

#include "binding/CodecLibraries.h"
#include "engine/EnginePointers.h"
#include "engine/MediaOpening.h"

namespace mf {

namespace {

// A damaged index could make the search for one picture read the whole file: it gives up after
// this many packets of the stream, showing what it decoded last.
constexpr int MostPacketsRead = 3000;

// Streams marked as attached pictures (cover art) are skipped; null when the file has none other.
const AVStream* FirstMovingPictures(const AVFormatContext& input) {
  for (unsigned s = 0; s < input.nb_streams; ++s) {
    const AVStream* stream = input.streams[s];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
      return stream;
  }
  return nullptr;
}

// The size within the box in the shape the picture is shown at, in even numbers of pixels.
void FitInBox(const AVFrame& frame, AVRational sampleAspect, int maxWidth, int maxHeight, int& width, int& height) {
  // Example: 720 x 576 with sample aspect 16/15 shows at 1.333; a 320 x 240 box gives 320 x 240, a
  // 320 x 180 box is too short, so height becomes 180 and width lround(180 * 1.333) = 240. A
  // sample aspect that is not positive is ignored, taking pixels as square.
  double shown = static_cast<double>(frame.width) / frame.height;
  if (sampleAspect.num > 0 && sampleAspect.den > 0) shown *= static_cast<double>(sampleAspect.num) / sampleAspect.den;
  width = maxWidth;
  height = static_cast<int>(std::lround(maxWidth / shown));
  if (height > maxHeight) {
    height = maxHeight;
    width = static_cast<int>(std::lround(maxHeight * shown));
  }
  // Clearing the low bit rounds down to even (241 becomes 240); the floor of 2 keeps a very thin
  // picture at least 2 pixels across.
  width = std::max(2, width & ~1);
  height = std::max(2, height & ~1);
}

}  // namespace

bool ReadFramePicture(const std::string& fileName, int64_t timeUs, int maxWidth, int maxHeight, TFramePicture& picture,
                      std::string& error) {
  picture = {};
  // FitInBox never goes below 2 pixels, so a smaller box could not hold its result.
  if (maxWidth < 2 || maxHeight < 2) {
    error = "The picture has no room";
    return false;
  }
  TMediaOpenRequest request;
  request.FileName = fileName;
  TInputFormatContextPtr input = OpenMediaFile(std::move(request), error);
  if (!input) return false;
  const AVStream* stream = FirstMovingPictures(*input);
  if (stream == nullptr) {
    error = "The file holds no pictures";
    return false;
  }
  const AVCodec* codec = ff::avcodec_find_decoder(stream->codecpar->codec_id);
  TCodecContextPtr decoder(ff::avcodec_alloc_context3(codec));
  // The context is allocated before the decoder is checked; one test refuses a missing decoder, a
  // failed allocation, a failed parameter copy or a failed open alike.
  if (codec == nullptr || !decoder || ff::avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
      ff::avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    error = "The pictures of the file cannot be decoded";
    return false;
  }
  // The demuxer may skip the other streams' packets; the stream_index test in the loop still
  // filters any that arrive.
  for (unsigned s = 0; s < input->nb_streams; ++s)
    if (static_cast<int>(s) != stream->index) input->streams[s]->discard = AVDISCARD_ALL;

  // Negative times count as 0; seeking on stream -1 takes absolute AV_TIME_BASE microseconds, so
  // the file's start is added: 5,000,000 with a start of 1,400,000 gives 6,400,000.
  int64_t target = std::max<int64_t>(timeUs, 0);
  if (input->start_time != AV_NOPTS_VALUE) target += input->start_time;
  // Backward: the key frame at or before the time, from which the decoder reaches it. A file
  // that cannot seek is read from its start.
  if (ff::av_seek_frame(input.get(), -1, target, AVSEEK_FLAG_BACKWARD) < 0)
    ff::av_seek_frame(input.get(), -1, input->start_time == AV_NOPTS_VALUE ? 0 : input->start_time,
                      AVSEEK_FLAG_BACKWARD);
  // The decoded frames carry timestamps in the stream's time base: with 1/90000 the 6,400,000
  // microseconds above become 576,000.
  const int64_t targetInStream = ff::av_rescale_q(target, AV_TIME_BASE_Q, stream->time_base);

  TPacketPtr packet(ff::av_packet_alloc());
  TFramePtr decoded(ff::av_frame_alloc()), shown(ff::av_frame_alloc());
  if (!packet || !decoded || !shown) {
    error = "Not enough memory for the picture";
    return false;
  }
  bool reached = false, draining = false;
  // Only packets of the chosen stream count toward the limit; reaching it ends the search with the
  // frame last decoded.
  for (int packets = 0; !reached && packets < MostPacketsRead;) {
    if (!draining) {
      const int read = ff::av_read_frame(input.get(), packet.get());
      if (read < 0) {
        draining = true;
        // A null packet flushes the decoder, which then hands back its buffered frames and finally
        // AVERROR_EOF.
        ff::avcodec_send_packet(decoder.get(), nullptr);
      } else {
        const bool ours = packet->stream_index == stream->index;
        if (ours) ++packets;
        const int sent = ours ? ff::avcodec_send_packet(decoder.get(), packet.get()) : 0;
        ff::av_packet_unref(packet.get());
        // A damaged packet is passed over like a player would.
        if (sent < 0 && sent != AVERROR(EAGAIN)) continue;
      }
    }
    int received = 0;
    // Each frame received replaces the one kept in shown, so a search that ends without reaching
    // the target (end of file or the packet limit) shows the last frame decoded.
    while ((received = ff::avcodec_receive_frame(decoder.get(), decoded.get())) >= 0) {
      ff::av_frame_unref(shown.get());
      const int kept = ff::av_frame_ref(shown.get(), decoded.get());
      ff::av_frame_unref(decoded.get());
      if (kept < 0) {
        error = "Not enough memory for the picture";
        return false;
      }
      const int64_t at = shown->best_effort_timestamp;
      // A frame with no timestamp never ends the search.
      if (at != AV_NOPTS_VALUE && at >= targetInStream) {
        reached = true;
        break;
      }
    }
    if (draining && received == AVERROR_EOF) break;
  }
  // A zero size means no frame was decoded at all, since shown has only ever been reset.
  if (shown->width <= 0 || shown->height <= 0 || shown->format < 0) {
    error = "No picture could be decoded there";
    return false;
  }

  int width = 0, height = 0;
  const AVRational sampleAspect =
      shown->sample_aspect_ratio.num > 0 ? shown->sample_aspect_ratio : stream->codecpar->sample_aspect_ratio;
  FitInBox(*shown, sampleAspect, maxWidth, maxHeight, width, height);
  TSwsContextPtr scaler(ff::sws_getContext(shown->width, shown->height, static_cast<AVPixelFormat>(shown->format),
                                           width, height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) {
    error = "The picture cannot be scaled";
    return false;
  }
  // Example: 320 x 240 takes 230,400 bytes; a stride of width * 3 leaves no padding between rows.
  picture.Rgb.resize(static_cast<size_t>(width) * height * 3);
  uint8_t* planes[4] = {picture.Rgb.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 3, 0, 0, 0};
  // sws_scale returns the number of output rows written; anything but the full height counts as
  // failure and empties the buffer.
  if (ff::sws_scale(scaler.get(), shown->data, shown->linesize, 0, shown->height, planes, strides) != height) {
    picture.Rgb.clear();
    error = "The picture cannot be scaled";
    return false;
  }
  picture.Width = width;
  picture.Height = height;
  return true;
}

}  // namespace mf
