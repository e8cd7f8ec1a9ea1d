// Opening an input: the demuxer, the stream information, the start position, and the
// stream properties an output without explicit settings inherits.
#include <algorithm>
#include <cmath>

#include "binding/MessageFormat.h"
#include "binding/TextCase.h"
#include "engine/EncoderLimits.h"
#include "engine/FFmpeg.h"
#include "engine/MediaOpening.h"
#include "engine/OpenErrors.h"

namespace mf {

namespace {

std::string LowerExtension(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return AsciiLowerCase(std::string_view(fileName).substr(dot));
}

}  // namespace

bool TCustomFFmpeg::OpenInputFile(const std::string& fileName) {
  RequireCodecLibraries();
  ErrorCode = TFailureCode::None;
  // The per-file settings go back to their defaults however this ends.
  const TScopeExit perFileReset([this] { ResetInputFileOptions(); });
  // A full table is refused like any other input that cannot be opened.
  try {
    CheckInputFileRoom();
  } catch (const FFMpegException& e) {
    ErrorMessage = e.what();
    return false;
  }
  TMediaOpenRequest request;
  request.FileName = fileName;
  request.Format = InputFormat;
  request.Context.reset(ff::avformat_alloc_context());
  if (!request.Context) {
    ErrorMessage = OpenErrorText(fileName, oeNoMemory);
    return false;
  }

  // What the demuxer may need to know of a raw input.
  AVDictionary* rawOptions = nullptr;
  if (FrameRate.num > 0 && FrameRate.den > 0)
    ff::av_dict_set(&rawOptions, "framerate", FormatMessage("%d/%d", {FrameRate.num, FrameRate.den}).c_str(), 0);
  ff::av_dict_set_int(&rawOptions, "sample_rate", AudioSampleRate, 0);
  ff::av_dict_set_int(&rawOptions, "channels", AudioChannels, 0);
  if (FrameWidth > 0 && FrameHeight > 0)
    ff::av_dict_set(&rawOptions, "video_size",
                    FormatMessage("%dx%d", {FrameWidth + PadLeft + PadRight, FrameHeight + PadTop + PadBottom}).c_str(),
                    0);
  if (FramePixelFormat >= 0)
    ff::av_dict_set(&rawOptions, "pixel_format", ff::av_get_pix_fmt_name(static_cast<AVPixelFormat>(FramePixelFormat)),
                    0);
  if (VideoChannel) ff::av_dict_set_int(&rawOptions, "channel", VideoChannel, 0);
  if (VideoStandard) ff::av_dict_set(&rawOptions, "standard", VideoStandard.get(), 0);
  if (LoopInput) ff::av_dict_set(&rawOptions, "loop", "1", 0);
  request.Options.reset(rawOptions);

  AVCodecID videoId = AV_CODEC_ID_NONE, audioId = AV_CODEC_ID_NONE, subtitleId = AV_CODEC_ID_NONE;
  if (!CheckCodecName(VideoCodecName.get(), AVMEDIA_TYPE_VIDEO, false, videoId) ||
      !CheckCodecName(AudioCodecName.get(), AVMEDIA_TYPE_AUDIO, false, audioId) ||
      !CheckCodecName(SubtitleCodecName.get(), AVMEDIA_TYPE_SUBTITLE, false, subtitleId))
    return false;
  if (PgmyuvCompatibility) videoId = AV_CODEC_ID_PGMYUV;
  AVFormatContext* prepared = request.Context.get();
  ApplyStoredOptions(prepared, FormatOptionContext.get(), AV_OPT_FLAG_DECODING_PARAM);
  prepared->video_codec_id = videoId;
  prepared->audio_codec_id = audioId;
  prepared->subtitle_codec_id = subtitleId;

  // The other programs' streams are left out of the probe as well as out of the run.
  if (ProgramId != 0)
    request.BeforeStreamProbe = [programId = ProgramId](AVFormatContext& opened) {
      for (unsigned p = 0; p < opened.nb_programs; ++p)
        if (opened.programs[p]->id != programId) opened.programs[p]->discard = AVDISCARD_ALL;
    };

  TInputFormatContextPtr input = OpenMediaFile(std::move(request), ErrorMessage, &ErrorCode);
  if (!input) return false;

  // The inputs' clock counts from the file's start; the start time is kept for the run, which
  // drops what comes before it. The source is sought to the key frame before it, so decoding
  // reaches the start from there; the files opened after it (subtitles beside it) are read from
  // their beginning and cut on the same clock.
  const int64_t fileStart = input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
  if (StartTime > 0 && InputFileCount == 0)
    ff::av_seek_frame(input.get(), -1, StartTime + fileStart, AVSEEK_FLAG_BACKWARD);

  TInputDecoders decoders;
  const bool rmvb = LowerExtension(fileName).rfind(".rmvb", 0) == 0;
  for (unsigned s = 0; s < input->nb_streams; ++s) {
    AVStream* stream = input->streams[s];
    AVCodecParameters* par = stream->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->format < 0 && rmvb) par->format = AV_PIX_FMT_YUV420P;
    TCodecContextPtr decoder(ff::avcodec_alloc_context3(nullptr));
    if (!decoder || ff::avcodec_parameters_to_context(decoder.get(), par) < 0) {
      ErrorMessage = OpenErrorText(fileName, oeNoMemory);
      return false;
    }
    switch (par->codec_type) {
      case AVMEDIA_TYPE_AUDIO:
        ApplyStoredOptions(decoder.get(), CodecOptionContexts[AVMEDIA_TYPE_AUDIO].get(),
                           AV_OPT_FLAG_DECODING_PARAM | AV_OPT_FLAG_AUDIO_PARAM);
        AudioChannels = par->ch_layout.nb_channels;
        AudioSampleRate = par->sample_rate;
        if (AudioDisable) stream->discard = AVDISCARD_ALL;
        break;
      case AVMEDIA_TYPE_VIDEO: {
        ApplyStoredOptions(decoder.get(), CodecOptionContexts[AVMEDIA_TYPE_VIDEO].get(),
                           AV_OPT_FLAG_DECODING_PARAM | AV_OPT_FLAG_VIDEO_PARAM);
        // A cover is one still picture beside the film, not its pictures: its size and rate
        // would otherwise become the output's.
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) break;
        FrameHeight = par->height;
        FrameWidth = par->width;
        if (par->width > 0 && par->height > 0) {
          const AVRational sar = par->sample_aspect_ratio;
          const double aspect = sar.den > 0 ? static_cast<double>(sar.num) / sar.den * par->width / par->height : 0.0;
          FrameAspectRatio = static_cast<float>(aspect);
          if (!(FrameAspectRatio > 0.0f) || std::isinf(FrameAspectRatio))
            SetAspectRatio(FormatMessage("%d:%d", {par->width, par->height}));
        } else {
          // A stream whose size the probe could not find has no aspect either; "w:0" would be
          // refused as an aspect text and fail an input that may still be usable.
          FrameAspectRatio = 0.0f;
        }
        FramePixelFormat = par->format;
        // Edge emulation and the decoders' motion-vector debug output have no counterpart to
        // set here: this library always emulates edges, and no encoder reuses decoded vectors.
        // A damaged header may give no rate, or 0/0: the output then gets its default rather
        // than a time base that divides by zero.
        FrameRate = StreamFrameRate(*stream);
        if (VideoDisable)
          stream->discard = AVDISCARD_ALL;
        else if (VideoDiscard)
          stream->discard = static_cast<AVDiscard>(VideoDiscard);
        break;
      }
      case AVMEDIA_TYPE_SUBTITLE:
        if (SubtitleDisable) stream->discard = AVDISCARD_ALL;
        break;
      case AVMEDIA_TYPE_DATA:
      case AVMEDIA_TYPE_ATTACHMENT:
      case AVMEDIA_TYPE_UNKNOWN: break;
      default: throw FFMpegException("invalid codec_type");
    }
    decoders.push_back(std::move(decoder));
  }

  const int index = InputFileCount;
  InputFileTsOffsets[index] = CopyTimestamps ? InputTsOffset : InputTsOffset - fileStart;
  InputRateEmulation[index] = RateEmulation != 0;
  InputDecoders[index] = std::move(decoders);
  if (VerbosityReaches(TEngineLogLevel::Error)) ff::av_dump_format(input.get(), index, fileName.c_str(), 0);
  InputFiles[index] = std::move(input);
  ++InputFileCount;
  // What the run will convert, as far as it is known now; the run settles it.
  TotalOutputDurationMs = PartDurationMs(StartTime, RecordingTime);
  return true;
}

}  // namespace mf
