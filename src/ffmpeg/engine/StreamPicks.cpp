// An output made of the streams its caller picked: one stream per pick, in the picks' order,
// each fed by the input stream the pick names.
#include <algorithm>
#include <optional>

#include "binding/MessageFormat.h"
#include "engine/ContainerFamily.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

const char* KindName(AVMediaType type) {
  switch (type) {
    case AVMEDIA_TYPE_VIDEO: return "video";
    case AVMEDIA_TYPE_AUDIO: return "audio";
    case AVMEDIA_TYPE_SUBTITLE: return "subtitle";
    case AVMEDIA_TYPE_ATTACHMENT: return "attachment";
    case AVMEDIA_TYPE_DATA: return "data";
    default: return "unknown";
  }
}

std::optional<std::string> TextOf(const TAvText& text) {
  return text ? std::optional<std::string>(text.get()) : std::nullopt;
}

}  // namespace

const AVStream* TCustomFFmpeg::PickedSource(const TStreamPick& pick) const {
  if (pick.File < 0 || pick.File >= InputFileCount) return nullptr;
  const AVFormatContext* input = InputFiles[pick.File].get();
  if (pick.Stream < 0 || static_cast<unsigned>(pick.Stream) >= input->nb_streams) return nullptr;
  return input->streams[pick.Stream];
}

void TCustomFFmpeg::AddPickedStreams(AVFormatContext* output) {
  // Each stream creator resets its kind's codec, copy flag and language once it has used them:
  // every pick starts again from what the output was given.
  const std::optional<std::string> videoCodec = TextOf(VideoCodecName), audioCodec = TextOf(AudioCodecName);
  const bool videoCopy = VideoStreamCopy != 0, audioCopy = AudioStreamCopy != 0;
  const std::string audioLanguage = AudioLanguage;
  std::vector<TOutputStreamSetup>& setups = SetupsOf(output);

  // A cover alone would make a file without sound or pictures.
  if (std::all_of(StreamPicks.begin(), StreamPicks.end(),
                  [](const TStreamPick& pick) { return pick.Use == TPickUse::Cover; }))
    throw FFMpegException("A cover picture alone makes no output");
  for (const TStreamPick& pick : StreamPicks) {
    const AVStream* source = PickedSource(pick);
    if (!source) throw FFMpegException(FormatMessage("The source has no stream #%d.%d", {pick.File, pick.Stream}));
    const AVMediaType type = source->codecpar->codec_type;
    const bool copy = pick.Use == TPickUse::Copy;
    if (pick.Use == TPickUse::Cover) {
      // Its own stream, an attachment or no stream at all (CoverArt.cpp).
      NewCoverStream(output, pick);
      continue;
    }
    if (type == AVMEDIA_TYPE_VIDEO) {
      VideoCodecName = videoCodec ? DupText(*videoCodec) : nullptr;
      VideoStreamCopy = copy || (videoCopy && !videoCodec);
      NewVideoStream(output);
    } else if (type == AVMEDIA_TYPE_AUDIO) {
      AudioCodecName = audioCodec ? DupText(*audioCodec) : nullptr;
      AudioStreamCopy = copy || (audioCopy && !audioCodec);
      AudioLanguage = audioLanguage;
      NewAudioStream(output);
    } else if (type == AVMEDIA_TYPE_SUBTITLE) {
      SubtitleCodecName = copy || pick.Codec.empty() ? nullptr : DupText(pick.Codec);
      SubtitleStreamCopy = copy || pick.Codec.empty();
      NewSubtitleStream(output);
    } else {
      throw FFMpegException(FormatMessage("Stream #%d.%d holds %s, which an output cannot take",
                                          {pick.File, pick.Stream, KindName(type)}));
    }
    TOutputStreamSetup& setup = setups.back();
    setup.SourceFile = pick.File;
    setup.SourceStream = pick.Stream;
    // What tells the tracks apart in a player's menu goes with them: the language (the pick's,
    // else the source's, later) and the title.
    AVStream* stream = output->streams[output->nb_streams - 1];
    if (!pick.Language.empty()) ff::av_dict_set(&stream->metadata, "language", pick.Language.c_str(), 0);
    if (const AVDictionaryEntry* title = ff::av_dict_get(source->metadata, "title", nullptr, 0)) {
      ff::av_dict_set(&stream->metadata, "title", title->value, 0);
      // MP4 and QuickTime players name a track by its handler.
      if (IsMp4Family(output->oformat, true)) ff::av_dict_set(&stream->metadata, "handler_name", title->value, 0);
    }
  }
}

}  // namespace mf
