#include "component/SourceFacts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "binding/CodecLibraries.h"
#include "binding/LibraryErrors.h"
#include "binding/TextCase.h"
#include "component/AVProbe.h"
#include "component/ProbeFailureWords.h"
#include "component/SubtitleFilesBeside.h"
#include "engine/EncoderLimits.h"

namespace mf {

namespace {

std::string DictValue(const AVDictionary* dictionary, const char* key) {
  const AVDictionaryEntry* entry = ff::av_dict_get(dictionary, key, nullptr, 0);
  return entry && entry->value ? entry->value : "";
}

TStreamKind KindOf(AVMediaType type) {
  switch (type) {
    case AVMEDIA_TYPE_VIDEO: return TStreamKind::Video;
    case AVMEDIA_TYPE_AUDIO: return TStreamKind::Audio;
    case AVMEDIA_TYPE_SUBTITLE: return TStreamKind::Subtitle;
    case AVMEDIA_TYPE_DATA: return TStreamKind::Data;
    case AVMEDIA_TYPE_ATTACHMENT: return TStreamKind::Attachment;
    default: return TStreamKind::Unknown;
  }
}

std::string ProfileName(AVCodecID codec, int profile) {
  if (profile == FF_PROFILE_UNKNOWN) return "";
  const AVCodecDescriptor* descriptor = ff::avcodec_descriptor_get(codec);
  if (descriptor == nullptr || descriptor->profiles == nullptr) return "";
  for (const AVProfile* p = descriptor->profiles; p->profile != FF_PROFILE_UNKNOWN; ++p)
    if (p->profile == profile) return p->name ? p->name : "";
  return "";
}

TRatio Reduced(AVRational r) {
  if (r.num <= 0 || r.den <= 0) return {};
  int num = 0, den = 0;
  ff::av_reduce(&num, &den, r.num, r.den, 1 << 30);
  return {num, den};
}

void ReadPictureFacts(const AVStream& stream, TStreamFacts& facts) {
  const AVCodecParameters& par = *stream.codecpar;
  facts.Width = std::max(par.width, 0);
  facts.Height = std::max(par.height, 0);
  if (par.format >= 0) {
    const auto format = static_cast<AVPixelFormat>(par.format);
    if (const char* name = ff::av_get_pix_fmt_name(format)) facts.PixelFormat = name;
    if (const AVPixFmtDescriptor* descriptor = ff::av_pix_fmt_desc_get(format); descriptor && descriptor->nb_components)
      facts.BitDepth = descriptor->comp[0].depth;
  }
  facts.SampleAspect = Reduced(par.sample_aspect_ratio);
  if (facts.Width > 0 && facts.Height > 0) {
    const TRatio pixel = facts.SampleAspect.Known() ? facts.SampleAspect : TRatio{1, 1};
    facts.DisplayAspect = Reduced({static_cast<int>(std::min<int64_t>(int64_t{facts.Width} * pixel.Num, INT32_MAX)),
                                   static_cast<int>(std::min<int64_t>(int64_t{facts.Height} * pixel.Den, INT32_MAX))});
  }
  facts.FrameRate = Reduced(StreamFrameRate(stream));
}

void ReadSoundFacts(const AVCodecParameters& par, TStreamFacts& facts) {
  facts.SampleRate = std::max(par.sample_rate, 0);
  facts.Channels = std::max(par.ch_layout.nb_channels, 0);
  char layout[128] = {};
  if (facts.Channels > 0 && ff::av_channel_layout_describe(&par.ch_layout, layout, sizeof layout) > 0)
    facts.ChannelLayout = layout;
}

// The library's words when the stream's decoder will not open with the set-up the file gives
// it; empty when it opens. A conversion of the stream would fail at the same place, after the
// profile has planned an output with it: known here, the stream is left out with a word
// instead. Only sound and subtitles are tried: their decoders open in a moment on this thread,
// while a picture decoder may start threads, and a source without its pictures has nothing to
// give a video anyway.
std::string DecoderRefusal(const AVStream& stream) {
  const AVCodecParameters& par = *stream.codecpar;
  if (par.codec_type != AVMEDIA_TYPE_AUDIO && par.codec_type != AVMEDIA_TYPE_SUBTITLE) return "";
  // No decoder here at all: a copy needs none, so the conversion decides.
  const AVCodec* decoder = ff::avcodec_find_decoder(par.codec_id);
  if (decoder == nullptr) return "";
  const TCodecContextPtr context(ff::avcodec_alloc_context3(decoder));
  if (!context || ff::avcodec_parameters_to_context(context.get(), &par) < 0) return "";
  context->pkt_timebase = stream.time_base;
  context->thread_count = 1;
  const TLibraryErrorCollector libraryReason;
  const int result = ff::avcodec_open2(context.get(), decoder, nullptr);
  if (result >= 0) return "";
  if (const std::string words(Trim(libraryReason.Text())); !words.empty()) return words;
  char words[AV_ERROR_MAX_STRING_SIZE] = {};
  ff::av_strerror(result, words, sizeof words);
  return words;
}

TStreamFacts ReadStreamFacts(const AVStream& stream) {
  const AVCodecParameters& par = *stream.codecpar;
  TStreamFacts facts;
  facts.Index = stream.index;
  facts.Kind = KindOf(par.codec_type);
  if (const char* name = ff::avcodec_get_name(par.codec_id)) facts.Codec = name;
  facts.Profile = ProfileName(par.codec_id, par.profile);
  facts.Level = par.level >= 0 ? par.level : -1;
  facts.BitRate = std::max<int64_t>(par.bit_rate, 0);
  facts.Language = DictValue(stream.metadata, "language");
  facts.Title = DictValue(stream.metadata, "title");
  facts.Default = (stream.disposition & AV_DISPOSITION_DEFAULT) != 0;
  facts.Forced = (stream.disposition & AV_DISPOSITION_FORCED) != 0;
  facts.AttachedPicture = (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
  if (facts.Kind == TStreamKind::Video) ReadPictureFacts(stream, facts);
  if (facts.Kind == TStreamKind::Audio) ReadSoundFacts(par, facts);
  facts.DecoderRefusal = DecoderRefusal(stream);
  return facts;
}

// The subtitle files named after the source, each with its first subtitle stream. The same
// probe opens them one after the other (the source is closed by then); a file that cannot be
// read as subtitles is left out and never fails the source.
void ReadSubtitleFilesBeside(TAVProbe& probe, TSourceFacts& facts) {
  for (TSubtitleFileName& file : SubtitleFilesBeside(facts.FileName)) {
    if (!probe.Open(file.FileName) || probe.FirstSubtitleStream < 0) continue;
    TStreamFacts stream = ReadStreamFacts(*probe.FormatContext()->streams[probe.FirstSubtitleStream]);
    facts.SubtitleFiles.push_back({std::move(file.FileName), std::move(file.Language), std::move(stream)});
  }
  probe.Close();
}

}  // namespace

const TStreamFacts* TSourceFacts::FirstVideo() const {
  for (const TStreamFacts& stream : Streams)
    if (stream.Kind == TStreamKind::Video && !stream.AttachedPicture) return &stream;
  return nullptr;
}

const TStreamFacts* TSourceFacts::FirstAudio() const {
  for (const TStreamFacts& stream : Streams)
    if (stream.Kind == TStreamKind::Audio) return &stream;
  return nullptr;
}

std::string TSourceFacts::Tag(std::string_view key) const {
  const std::string wanted = AsciiLowerCase(key);
  for (const auto& [name, value] : Tags)
    if (AsciiLowerCase(name) == wanted) return value;
  return "";
}

bool ProbeSource(const std::string& fileName, TSourceFacts& facts, std::string& error, std::string* inWords,
                 TFailureCode* code) {
  facts = TSourceFacts{};
  facts.FileName = fileName;
  TAVProbe probe;
  bool opened = false;
  std::string libraryLines;
  {
    const TLibraryErrorCollector libraryReason;
    opened = probe.Open(fileName);
    libraryLines = libraryReason.Text();
  }
  if (!opened) {
    error = probe.LastError;
    if (inWords || code) {
      std::error_code unknown;
      const std::uintmax_t size = std::filesystem::file_size(fileName, unknown);
      const TProbeFailure failure{fileName, error, libraryLines, unknown ? int64_t{-1} : static_cast<int64_t>(size),
                                  probe.LastFailure};
      if (inWords) *inWords = ProbeFailureInWords(failure);
      if (code) *code = ProbeFailureCode(failure);
    }
    return false;
  }
  const AVFormatContext& context = *probe.FormatContext();
  if (context.iformat && context.iformat->name) facts.Container = context.iformat->name;
  if (context.duration != AV_NOPTS_VALUE && context.duration >= 0) facts.DurationUs = context.duration;
  facts.BitRate = std::max<int64_t>(context.bit_rate, 0);
  for (const AVDictionaryEntry* entry = nullptr;
       (entry = ff::av_dict_get(context.metadata, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr;)
    facts.Tags.emplace_back(entry->key, entry->value ? entry->value : "");
  for (unsigned i = 0; i < context.nb_chapters; ++i) {
    const AVChapter& chapter = *context.chapters[i];
    // A damaged header can give a chapter no time base; its times then say nothing.
    if (chapter.time_base.num <= 0 || chapter.time_base.den <= 0) continue;
    const AVRational microseconds{1, 1000000};
    facts.Chapters.push_back({ff::av_rescale_q(chapter.start, chapter.time_base, microseconds),
                              ff::av_rescale_q(chapter.end, chapter.time_base, microseconds),
                              DictValue(chapter.metadata, "title")});
  }
  for (unsigned i = 0; i < context.nb_streams; ++i) facts.Streams.push_back(ReadStreamFacts(*context.streams[i]));
  ReadSubtitleFilesBeside(probe, facts);
  return true;
}

}  // namespace mf
