// How far a running transcode has got, for the host; the final byte statistics; the optional
// per-frame video statistics file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

// Decibels from an error already divided by the peak-squared sample count; 0.001 gives 30, and a
// zero error gives infinity.
double PsnrOf(double d) { return -10.0 * std::log10(d); }

// Appends with C formatting, cut to the room the fixed line has left.
template <typename... Args>
void Append(char* line, size_t size, const char* format, Args... args) {
  // Once only the terminator's byte is left, further appends are dropped; snprintf keeps the line
  // terminated when it cuts.
  const size_t used = std::strlen(line);
  if (used + 1 >= size) return;
  ff::my_snprintf(line + used, size - used, format, args...);
}

}  // namespace

// Bytes written so far: the I/O size, or the current position when the size is unknown. Returns 0
// for a missing file or context, or an index past the count.
int64_t TCustomFFmpeg::OutputFileSize(int file) const {
  if (file >= OutputFileCount || !OutputFiles[file] || !OutputFiles[file]->pb) return 0;
  AVIOContext* pb = OutputFiles[file]->pb;
  int64_t size = ff::avio_size(pb);
  if (size < 0) size = ff::avio_seek(pb, 0, SEEK_CUR);
  return size < 0 ? 0 : size;
}

// Frame, fps and PSNR come from the first non-cover video stream. Later video streams add only
// their q. Time is the smallest positive output time among non-cover streams. The line goes to
// ProgressHandler if one is set, otherwise to the log.
void TCustomFFmpeg::ReportProgress(bool last) {
  const int64_t totalSize = OutputFileSize(0);
  char line[1024] = {};
  double time = 1e10;
  int frameNumber = -1, fps = -1;
  float quality = -1.0f;
  bool videoSeen = false;
  for (const auto& ostPtr : OutputStreams) {
    const TOutputStreamState& ost = *ostPtr;
    if (ost.Cover) continue;
    const bool video = ost.Stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    // Quality in quantizer units (lambda over FF_QP2LAMBDA), or -1 when the stream is not encoded
    // or no quality is known yet.
    const float q = ost.EncodingNeeded && ost.CodedQuality >= 0 ? ost.CodedQuality / FF_QP2LAMBDA : -1.0f;
    if (video && videoSeen) Append(line, sizeof line, "q=%2.1f ", q);
    if (video && !videoSeen) {
      videoSeen = true;
      const double elapsed = static_cast<double>(ff::av_gettime_relative() - TranscodeStartTime) / 1000000.0;
      frameNumber = ost.FrameNumber;
      // Nothing is reported before the first picture is out.
      if (frameNumber < 1) return;
      // Rounded to the nearest integer and 0 during the first second; 250 frames after 10.2 s
      // gives 25.
      fps = elapsed > 1.0 ? static_cast<int>(frameNumber / elapsed + 0.5) : 0;
      quality = q;
      Append(line, sizeof line, "frame=%5d fps=%3d q=%3.1f ", frameNumber, fps, static_cast<double>(quality));
      if (last) Append(line, sizeof line, "L");
      // Each call counts the rounded quality once. Each of the 32 bins then prints as one hex
      // digit of log2(count+1), so a bin with 7 hits shows 3.
      if (QpHistogram) {
        const long qp = std::lrint(quality);
        if (qp >= 0 && qp < static_cast<long>(QpCounts.size())) ++QpCounts[static_cast<size_t>(qp)];
        for (int j = 0; j < 32; ++j)
          Append(line, sizeof line, "%X",
                 static_cast<unsigned>(std::lrint(std::log2(QpCounts[static_cast<size_t>(j)] + 1))));
      }
      const AVCodecContext* enc = ost.Encoder;
      if (ost.EncodingNeeded && (enc->flags & AV_CODEC_FLAG_PSNR)) {
        Append(line, sizeof line, "PSNR=");
        // Chroma planes count a quarter of the luma samples. On the last report the encoder's
        // totals cover every frame, so the scale is multiplied by the frame count.
        const double scale = static_cast<double>(enc->width) * enc->height * 255.0 * 255.0 * (last ? frameNumber : 1);
        double errorSum = 0, scaleSum = 0;
        const char letters[3] = {'Y', 'U', 'V'};
        for (int j = 0; j < 3; ++j) {
          const double error = static_cast<double>(last ? enc->error[j] : ost.CodedError[j]);
          const double planeScale = j == 0 ? scale : scale / 4;
          errorSum += error;
          scaleSum += planeScale;
          Append(line, sizeof line, "%c:%2.2f ", letters[j], PsnrOf(error / planeScale));
        }
        Append(line, sizeof line, "*:%2.2f ", PsnrOf(errorSum / scaleSum));
      }
    }
    const double outputTime = static_cast<double>(ost.CurrentPts) * av_q2d(ost.Stream->time_base);
    if (outputTime > 0 && outputTime < time) time = outputTime;
  }
  // Nothing written yet (no stream has a positive time) counts as the shortest time, not as
  // the starting value of the search.
  if (time < 0.01 || time >= 1e10) time = 0.01;

  if (ProgressHandler || VerbosityReaches(TEngineLogLevel::Info) || last) {
    // 1,250,000 bytes over 10 s gives 1000 kbit/s.
    const double bitRate = static_cast<double>(totalSize) * 8 / time / 1000;
    Append(line, sizeof line, "size=%8.0fkB time=%0.2f bitrate=%6.1fkbits/s", totalSize / 1024.0, time, bitRate);
    if (VerbosityReaches(TEngineLogLevel::Debug))
      Append(line, sizeof line, " dup=%d drop=%d", DuplicatedFrames, DroppedFrames);
    if (ProgressHandler) {
      // Capped at half of INT64_MAX milliseconds before it goes through TaskProgressMs and the
      // int64 cast.
      const double reportedMs = TaskProgressMs(std::min(time * 1000, static_cast<double>(INT64_MAX / 2)));
      ProgressHandler(this, frameNumber, fps, static_cast<int64_t>(reportedMs), quality, static_cast<float>(bitRate),
                      totalSize, TotalOutputDurationMs);
    } else
      LogAt(TEngineLogLevel::Error, line);
  }

  if (last && Logs(TEngineLogLevel::Error)) {
    const int64_t raw = VideoBytes + AudioBytes + HeaderBytes;
    // Nothing produced: no overhead to speak of, rather than a division by zero.
    const double overhead = raw > 0 ? 100.0 * static_cast<double>(totalSize - raw) / static_cast<double>(raw) : 0.0;
    Log(TEngineLogLevel::Info,
        FormatMessage("video:%1.0fkB audio:%1.0fkB global headers:%1.0fkB muxing overhead %f%%\r\n",
                      {VideoBytes / 1024.0, AudioBytes / 1024.0, HeaderBytes / 1024.0, overhead}));
  }
}

// Opens the statistics file on the first call and keeps it open, throwing if it cannot be opened.
// Writes one line per video frame; for a non-video encoder it writes nothing.
void TCustomFFmpeg::WriteVideoStats(TOutputStreamState& ost, int frameSize) {
  if (!VstatsFile) {
    VstatsFile.reset(ff::my_fopen(VstatsFileName.get(), "w"));
    if (!VstatsFile) throw FFMpegException(std::string("fopen fail: ") + VstatsFileName.get());
  }
  const AVCodecContext* enc = ost.Encoder;
  if (enc->codec_type != AVMEDIA_TYPE_VIDEO) return;
  FILE* file = VstatsFile.get();
  ff::my_fprintf(file, "frame= %5d q= %2.1f ", ost.FrameNumber, static_cast<double>(ost.CodedQuality) / FF_QP2LAMBDA);
  if (enc->flags & AV_CODEC_FLAG_PSNR)
    ff::my_fprintf(file, "PSNR= %6.2f ",
                   PsnrOf(static_cast<double>(ost.CodedError[0]) /
                          (static_cast<double>(enc->width) * enc->height * 255.0 * 255.0)));
  ff::my_fprintf(file, "f_size= %6d ", frameSize);
  const double tb = av_q2d(enc->time_base);
  // The stream's sync counter in the encoder time base, floored at 10 ms so the average rate stays
  // finite.
  double t = static_cast<double>(ost.SyncOpts) * tb;
  if (t < 0.01) t = 0.01;
  ff::my_fprintf(file, "s_size= %8.0fkB time= %0.3f br= %7.1fkbits/s avg_br= %7.1fkbits/s ", VideoBytes / 1024.0, t,
                 frameSize * 8 / tb / 1000, VideoBytes * 8 / t / 1000);
  ff::my_fprintf(file, "type= %c\n", ff::av_get_picture_type_char(static_cast<AVPictureType>(ost.CodedPictureType)));
}

}  // namespace mf
