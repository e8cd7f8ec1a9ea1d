/*
 * Opens a media file into a format context kept by the probe, counts its video, audio and subtitle
 * streams and notes the first index of each kind, then answers file-level and per-video-stream
 * questions from that context. Open must succeed before GetFileInfo or GetVideoInfo report
 * anything; without a context they log a line and leave their output at its defaults. Close
 * releases the context and puts every count and first index back to -1, and Open calls it first,
 * so a reused probe starts clean. A failed Open leaves no context and the reason in LastError and
 * LastFailure.
 */
#include "component/AVProbe.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "binding/CodecLibraries.h"
#include "binding/MessageFormat.h"
#include "engine/EncoderLimits.h"
#include "engine/EnginePointers.h"
#include "engine/FFMpegException.h"
#include "engine/MediaOpening.h"

namespace mf {

namespace {

// Copies the container-level tag key into out, cut to N - 1 characters with av_strlcpy's
// terminator; a missing tag or one without a value leaves out as it was, which GetFileInfo relies
// on to try a second key.
template <size_t N>
void CopyTag(const AVFormatContext* context, const char* key, std::array<char, N>& out) {
  const AVDictionaryEntry* entry = ff::av_dict_get(context->metadata, key, nullptr, 0);
  if (entry && entry->value) ff::av_strlcpy(out.data(), entry->value, N);
}

// std::atoi reads only the leading digits, so a date tag "2004-05-01" gives 2004; a missing tag
// gives 0, not the -1 default of the info fields.
int32_t IntTag(const AVFormatContext* context, const char* key) {
  const AVDictionaryEntry* entry = ff::av_dict_get(context->metadata, key, nullptr, 0);
  return entry && entry->value ? std::atoi(entry->value) : 0;
}

// The text goes through "%s", so a '%' inside it is printed as it stands rather than read as a
// format directive.
void Log(int level, const std::string& text) { ff::av_log(nullptr, level, "%s", text.c_str()); }

}  // namespace

bool TAVProbe::Open(const std::string& fileName, const std::string& formatName) {
  if (!LibAVCodecLoaded()) throw FFMpegException("LibAVCodec not loaded.");
  if (!LibAVFormatLoaded()) throw FFMpegException("LibAVFormat not loaded.");
  if (!LibAVUtilLoaded()) throw FFMpegException("LibAVUtil not loaded.");
  if (!LibSwScaleLoaded()) throw FFMpegException("LibSwScale not loaded.");
  // Close sets the First*Stream fields back to -1, which the stream loop below needs: it records a
  // first index only while it is still negative.
  Close();

  const AVInputFormat* format = nullptr;
  // With no name the format stays null for OpenMediaFile; a name the library does not know is
  // refused here, before any file is touched.
  if (!formatName.empty()) {
    format = ff::av_find_input_format(formatName.c_str());
    if (!format) {
      LastError = FormatMessage("Unknown input format: %s", {formatName});
      LastFailure = TFailureCode::RequestRefused;
      return false;
    }
  }
  TMediaOpenRequest request;
  request.FileName = fileName;
  request.Format = format;
  // OpenMediaFile is given LastError and LastFailure; a null context means failure, and since
  // Close already ran, the probe stays closed.
  Context = OpenMediaFile(std::move(request), LastError, &LastFailure);
  if (!Context) return false;
  StreamCount = static_cast<int>(Context->nb_streams);
  ProgramCount = static_cast<int>(Context->nb_programs);
  // Close left these at -1, so they are brought to 0 before counting; a file with no video reports
  // 0 here but keeps FirstVideoStream at -1.
  AudioStreamCount = VideoStreamCount = SubtitleStreamCount = 0;
  for (int i = 0; i < StreamCount; ++i) {
    switch (Context->streams[i]->codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO:
        ++VideoStreamCount;
        if (FirstVideoStream < 0) FirstVideoStream = i;
        break;
      case AVMEDIA_TYPE_AUDIO:
        ++AudioStreamCount;
        if (FirstAudioStream < 0) FirstAudioStream = i;
        break;
      case AVMEDIA_TYPE_SUBTITLE:
        ++SubtitleStreamCount;
        if (FirstSubtitleStream < 0) FirstSubtitleStream = i;
        break;
      default: break;
    }
  }
  // The requested name, empty when none was given, not the name of the format the file turned out
  // to have.
  FormatName = formatName;
  return true;
}

void TAVProbe::Close() {
  FormatName.clear();
  Context.reset();
  // -1 marks a closed probe, apart from an open file that holds 0 streams or programs.
  StreamCount = ProgramCount = -1;
  AudioStreamCount = VideoStreamCount = SubtitleStreamCount = -1;
  FirstAudioStream = FirstVideoStream = FirstSubtitleStream = -1;
}

void TAVProbe::GetFileInfo(TAVFileInfo& info) const {
  // Reset first so every field the file does not supply keeps its default (-1, or an empty
  // string).
  info = TAVFileInfo{};
  if (!Context) {
    Log(AV_LOG_INFO, "file not loaded.\n");
    return;
  }
  const AVFormatContext* c = Context.get();
  info.StartTime = c->start_time;
  info.Duration = c->duration;
  info.BitRate = static_cast<int32_t>(c->bit_rate);
  const AVDictionaryEntry* created = ff::av_dict_get(c->metadata, "creation_time", nullptr, 0);
  int64_t timestamp = 0;
  // av_parse_time with duration 0 reads the value as a date and gives microseconds since the
  // epoch; a missing tag or one it cannot parse gives 0.
  if (created && created->value && ff::av_parse_time(&timestamp, created->value, 0) >= 0)
    info.Timestamp = timestamp;
  else
    info.Timestamp = 0;
  CopyTag(c, "title", info.Title);
  CopyTag(c, "artist", info.Author);
  // The author tag is read only when artist is missing or empty.
  if (!info.Author[0]) CopyTag(c, "author", info.Author);
  CopyTag(c, "copyright", info.Copyright);
  CopyTag(c, "comment", info.Comment);
  CopyTag(c, "album", info.Album);
  info.Year = IntTag(c, "date");
  info.Track = IntTag(c, "track");
  CopyTag(c, "genre", info.Genre);
}

// A negative streamIndex means the first video stream; an index out of range, or one of a stream
// that is not video, is logged and leaves info at its defaults.
void TAVProbe::GetVideoInfo(int streamIndex, TAVVideoInfo& info) const {
  info = TAVVideoInfo{};
  if (!Context) {
    Log(AV_LOG_INFO, "file not loaded.\n");
    return;
  }
  if (streamIndex < 0) {
    streamIndex = FirstVideoStream;
    if (streamIndex < 0) {
      Log(AV_LOG_ERROR, "no video stream.\n");
      return;
    }
  }
  if (streamIndex >= StreamCount) {
    Log(AV_LOG_ERROR, FormatMessage("stream index #%d is invalid.\n", {streamIndex}));
    return;
  }
  const AVStream* stream = Context->streams[streamIndex];
  const AVCodecParameters* par = stream->codecpar;
  if (par->codec_type != AVMEDIA_TYPE_VIDEO) {
    Log(AV_LOG_ERROR, FormatMessage("stream #%d is not video stream.\n", {streamIndex}));
    return;
  }
  const AVDictionaryEntry* language = ff::av_dict_get(stream->metadata, "language", nullptr, 0);
  // Language has room for a three-letter code and its terminator; a longer tag is cut to three
  // characters.
  if (language && language->value) ff::av_strlcpy(info.Language.data(), language->value, info.Language.size());
  ff::av_strlcpy(info.CodecName.data(), ff::avcodec_get_name(par->codec_id), info.CodecName.size());
  info.StartTime = stream->start_time;
  info.Duration = stream->duration;
  info.BitRate = static_cast<int32_t>(par->bit_rate);
  info.Height = par->height;
  info.Width = par->width;
  // The caller tells an unknown aspect (NaN: no size, or a 0/0 sample aspect) from a known one
  // by it; an unknown sample aspect of a known size (0/1) gives 0. Nothing is divided by zero.
  const AVRational sar = par->sample_aspect_ratio;
  if (par->width <= 0 || par->height <= 0 || sar.den <= 0 || sar.num < 0)
    info.DisplayAspectRatio = std::numeric_limits<float>::quiet_NaN();
  else
    info.DisplayAspectRatio = static_cast<float>(par->width * (static_cast<double>(sar.num) / sar.den) / par->height);
  info.PixelFormat = par->format;
  // 0/0 when the stream says nothing usable, which callers take as "unknown".
  const AVRational rate = StreamFrameRate(*stream);
  info.FrameRateNum = rate.num;
  info.FrameRateDen = rate.den;
}

}  // namespace mf
