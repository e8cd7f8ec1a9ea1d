// The first half of a transcode: the tables, the choice of a source for every output stream,
// the parameters of copied and encoded streams, the codecs and the headers.
#include <algorithm>
#include <cstring>

#include "binding/LibraryErrors.h"
#include "binding/MessageFormat.h"
#include "binding/TextCase.h"
#include "engine/ContainerFamily.h"
#include "engine/EncoderLimits.h"
#include "engine/FFmpeg.h"
#include "engine/OpenErrors.h"
#include "engine/VideoColour.h"

namespace mf {

namespace {

// Returns the tag the copied stream keeps: the source's, unless the container has a table that
// knows the codec under other tags only. A tag the table gives to another codec is dropped too:
// this library's muxers refuse a stream whose tag names another codec than its own (an MPEG-TS
// stream type of 3 is IEEE float to the Matroska muxer).
uint32_t CopiedCodecTag(const AVOutputFormat* format, const AVCodecParameters* source) {
  // Apple's players open HEVC in the ISO family only under "hvc1", which says the parameter
  // sets are in the stream's header; the muxer's own choice is "hev1". A stream without a
  // header keeps its sets in its packets, and so the muxer's tag.
  if (source->codec_id == AV_CODEC_ID_HEVC && source->extradata_size > 0 && IsMp4Family(format, true))
    return MKTAG('h', 'v', 'c', '1');
  if (!format->codec_tag) return source->codec_tag;
  if (ff::av_codec_get_id(format->codec_tag, source->codec_tag) == source->codec_id) return source->codec_tag;
  if (ff::av_codec_get_tag(format->codec_tag, source->codec_id) == 0) return source->codec_tag;
  return 0;
}

// The decoder's unit of time: one frame of video, one sample of audio. The decoder contexts of
// this library generation carry no time base of their own, so the stream's rates stand in.
AVRational DecoderTimeBase(const AVCodecContext* decoder, const AVStream* stream) {
  if (decoder && decoder->time_base.num > 0 && decoder->time_base.den > 0) return decoder->time_base;
  const AVCodecParameters* par = stream->codecpar;
  if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
    AVRational rate = stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0) return av_inv_q(rate);
  } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->sample_rate > 0) {
    return AVRational{1, par->sample_rate};
  }
  return AVRational{0, 1};
}

// A copied stream keeps the input stream's time base, unless that is a fine clock (below a
// millisecond) and the decoder's unit is coarser: containers that count frames (AVI) would
// otherwise fill every tick between two frames with an empty one.
AVRational CopiedTimeBase(const AVCodecContext* decoder, const AVStream* stream) {
  const AVRational decoderBase = DecoderTimeBase(decoder, stream);
  const AVRational streamBase = stream->time_base;
  if (decoderBase.num > 0 && av_cmp_q(decoderBase, streamBase) > 0 && av_q2d(streamBase) < 0.001) return decoderBase;
  return streamBase;
}

// The threads a codec opens with: the task's count (0: as many as the library finds cores
// for) and every kind of threading, of which the library keeps what the codec can do: frames
// for the H.264 and MPEG-4 decoders, slices for the MPEG-4 and MPEG-1/2 encoders, libx264's
// own threads. Codecs that cannot thread (the audio ones, H.263, WMV2, libxvid here) are
// brought to one by the library before they start, so none refuses to open over a count, and
// what the slice encoders write (MPEG-4 with data partitioning too) decodes as cleanly as
// their one-thread streams: no encoder needs holding to one thread here. Settled when the
// codec opens, not when its context is made: a count set with the output's options reaches
// the input's decoders too, and a second run starts again from the count rather than from
// what the first opening made of it.
void SetCodecThreads(AVCodecContext* context, int threadCount) {
  context->thread_count = threadCount;
  context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
}

}  // namespace

void TCustomFFmpeg::FailPreparation(const std::string& message, TFailureCode code, std::string words) {
  CloseOpenCodecs();
  ReleaseTranscodeState();
  throw FFMpegException(message, code, std::move(words));
}

int TCustomFFmpeg::FindProgramStream(AVMediaType type) {
  for (int file = 0; file < InputFileCount; ++file) {
    const AVFormatContext* input = InputFiles[file].get();
    for (unsigned p = 0; p < input->nb_programs; ++p) {
      const AVProgram* program = input->programs[p];
      if (program->id != ProgramId) continue;
      for (unsigned k = 0; k < program->nb_stream_indexes; ++k) {
        const int index = InputFileStates[file].FirstStream + static_cast<int>(program->stream_index[k]);
        if (index >= static_cast<int>(InputStreams.size())) continue;
        const TInputStreamState& ist = *InputStreams[index];
        if (ist.Discard && ist.Stream->codecpar->codec_type == type) return index;
      }
    }
  }
  return -1;
}

void TCustomFFmpeg::PrepareTranscode() {
  // Whatever an earlier run left is closed and released before its tables are replaced.
  ReleaseTranscodeState();
  MeasureStopped = false;
  BuildInputTables();
  CheckStreamMaps();
  BuildOutputTables();
  DecidePart();
  for (size_t index = 0; index < OutputStreams.size(); ++index)
    SetStreamParameters(*OutputStreams[index], static_cast<int>(index));
  // Before the codecs open and the headers are written: the gain and the tags come from it.
  if (!MeasureLoudnessAsked()) {
    MeasureStopped = true;
    return;
  }
  // The outputs' descriptions.
  for (int file = 0; file < OutputFileCount; ++file)
    ff::av_dump_format(OutputFiles[file].get(), file, OutputFiles[file]->url, 1);
  LogStreamMapping();
  OpenCodecs();
  PrepareSubtitleBurn();
  for (const auto& ist : InputStreams) {
    ist->Pts = 0;
    ist->NextPts = AV_NOPTS_VALUE;
    ist->IsStart = true;
  }
  ApplyMetaDataMaps();
  WriteHeaders();
  WriteCovers();
  // The main loop's first progress report counts from here.
  TranscodeStartTime = ff::av_gettime_relative();
}

void TCustomFFmpeg::BuildInputTables() {
  InputFileStates.assign(static_cast<size_t>(InputFileCount), TInputFileState{});
  InputStreams.clear();
  for (int file = 0; file < InputFileCount; ++file) {
    AVFormatContext* input = InputFiles[file].get();
    InputFileStates[file].FirstStream = static_cast<int>(InputStreams.size());
    InputFileStates[file].StreamCount = static_cast<int>(input->nb_streams);
    for (unsigned s = 0; s < input->nb_streams; ++s) {
      auto ist = std::make_unique<TInputStreamState>();
      ist->FileIndex = file;
      ist->StreamIndex = static_cast<int>(s);
      ist->Stream = input->streams[s];
      ist->Decoder = s < InputDecoders[file].size() ? InputDecoders[file][s].get() : nullptr;
      if (InputRateEmulation[file]) ist->RateStart = ff::av_gettime_relative();
      InputStreams.push_back(std::move(ist));
    }
  }
}

void TCustomFFmpeg::CheckStreamMaps() {
  int total = 0;
  for (int file = 0; file < OutputFileCount; ++file) {
    const int count = static_cast<int>(OutputFiles[file]->nb_streams);
    if (count == 0) FailPreparation("Output file does not contain any stream");
    total += count;
  }
  if (StreamMapCount > 0 && StreamMapCount != total)
    FailPreparation("Number of stream maps must match number of output streams");

  for (int m = 0; m < StreamMapCount; ++m) {
    const TStreamMap& map = StreamMaps[m];
    auto exists = [&](int file, int stream) {
      return file >= 0 && file < InputFileCount && stream >= 0 && stream < InputFileStates[file].StreamCount;
    };
    if (!exists(map.FileIndex, map.StreamIndex))
      FailPreparation(FormatMessage("Could not find input stream #%d.%d", {map.FileIndex, map.StreamIndex}));
    if (!exists(map.SyncFileIndex, map.SyncStreamIndex))
      FailPreparation(FormatMessage("Could not find sync stream #%d.%d", {map.SyncFileIndex, map.SyncStreamIndex}));
  }
}

void TCustomFFmpeg::BuildOutputTables() {
  OutputStreams.clear();
  for (int file = 0; file < OutputFileCount; ++file) {
    AVFormatContext* output = OutputFiles[file].get();
    for (unsigned s = 0; s < output->nb_streams; ++s) {
      auto ost = std::make_unique<TOutputStreamState>();
      ost->FileIndex = file;
      ost->StreamIndex = static_cast<int>(s);
      ost->Stream = output->streams[s];
      if (s < OutputStreamSetups[file].size()) {
        TOutputStreamSetup& setup = OutputStreamSetups[file][s];
        ost->Encoder = setup.Encoder.get();
        ost->StreamCopy = setup.StreamCopy;
        ost->Cover = setup.Cover;
      }
      if (!ost->Encoder) FailPreparation("invalid codec_type of output stream");
      const int globalIndex = static_cast<int>(OutputStreams.size());
      const int source = ChooseSource(*ost, globalIndex);
      ost->SourceIndex = source;
      // A cover's picture is its stream's attached packet, at hand without reading the stream.
      if (!ost->Cover) InputStreams[source]->Discard = false;
      if (StreamMapCount > 0) {
        const TStreamMap& map = StreamMaps[globalIndex];
        ost->SyncSource = InputStreams[InputFileStates[map.SyncFileIndex].FirstStream + map.SyncStreamIndex].get();
      } else {
        ost->SyncSource = InputStreams[source].get();
      }
      OutputStreams.push_back(std::move(ost));
    }
  }
}

int TCustomFFmpeg::ChooseSource(const TOutputStreamState& ost, int globalIndex) {
  const AVMediaType type = ost.Encoder->codec_type;
  int source = -1;
  const TOutputStreamSetup& setup = OutputStreamSetups[ost.FileIndex][ost.StreamIndex];
  if (setup.SourceFile >= 0) {
    // Picked when the output was created, from an input that was open then.
    source = InputFileStates[setup.SourceFile].FirstStream + setup.SourceStream;
  } else if (StreamMapCount > 0) {
    const TStreamMap& map = StreamMaps[globalIndex];
    source = InputFileStates[map.FileIndex].FirstStream + map.StreamIndex;
    if (InputStreams[source]->Stream->codecpar->codec_type != type)
      FailPreparation(FormatMessage("Codec type mismatch for mapping #%d.%d -> #%d.%d",
                                    {map.FileIndex, map.StreamIndex, ost.FileIndex, ost.StreamIndex}));
  } else if (ProgramId != 0) {
    source = FindProgramStream(type);
  } else {
    for (size_t i = 0; i < InputStreams.size() && source < 0; ++i)
      if (InputStreams[i]->Discard && InputStreams[i]->Stream->codecpar->codec_type == type)
        source = static_cast<int>(i);
    // One input stream may feed several outputs: fall back to the last one of the type.
    for (size_t i = InputStreams.size(); i-- > 0 && source < 0;)
      if (InputStreams[i]->Stream->codecpar->codec_type == type) source = static_cast<int>(i);
  }
  if (source < 0) {
    AVFormatContext* output = OutputFiles[ost.FileIndex].get();
    ff::av_dump_format(output, ost.FileIndex, output->url, 1);
    FailPreparation(
        FormatMessage("Could not find input stream matching output stream #%d.%d", {ost.FileIndex, ost.StreamIndex}));
  }
  return source;
}

void TCustomFFmpeg::SetStreamParameters(TOutputStreamState& ost, int globalIndex) {
  // A cover got its parameters when it was created.
  if (ost.Cover) return;
  TInputStreamState& ist = *InputStreams[ost.SourceIndex];
  if (!ff::av_dict_get(ost.Stream->metadata, "language", nullptr, 0)) {
    const AVDictionaryEntry* language = ff::av_dict_get(ist.Stream->metadata, "language", nullptr, 0);
    if (language) ff::av_dict_set(&ost.Stream->metadata, "language", language->value, 0);
  }
  // Pictures made from a cover are a film like any other: with the cover's mark, the MP4 and
  // MP3 muxers take them for a cover, refuse them when their codec is none a cover has, and
  // keep only the first picture otherwise.
  ost.Stream->disposition = ist.Stream->disposition & ~AV_DISPOSITION_ATTACHED_PIC;
  if (ost.StreamCopy)
    SetCopiedStreamParameters(ost, ist);
  else
    PrepareEncodedStream(ost, ist, globalIndex);
}

void TCustomFFmpeg::SetCopiedStreamParameters(TOutputStreamState& ost, const TInputStreamState& ist) {
  const AVCodecParameters* dec = ist.Stream->codecpar;
  const AVOutputFormat* format = OutputFiles[ost.FileIndex]->oformat;
  const uint32_t forcedTag = ost.Encoder->codec_tag;
  if (ff::avcodec_parameters_copy(ost.Stream->codecpar, dec) < 0)
    FailPreparation("Not enough memory to convert this file");
  ost.Stream->codecpar->codec_tag = forcedTag ? forcedTag : CopiedCodecTag(format, dec);
  ost.Stream->time_base = CopiedTimeBase(ist.Decoder, ist.Stream);
  switch (dec->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
      if (AudioVolume != 256) FailPreparation("-acodec copy and -vol are incompatible (frames are not decoded)");
      if (LoudnessTargetLufs < 0)
        FailPreparation("The loudness of copied sound cannot be evened out (its samples are not decoded)");
      if ((ost.Stream->codecpar->block_align == 1 && dec->codec_id == AV_CODEC_ID_MP3) ||
          dec->codec_id == AV_CODEC_ID_AC3)
        ost.Stream->codecpar->block_align = 0;
      break;
    case AVMEDIA_TYPE_VIDEO:
      if (CustomHookHandler) FailPreparation("-vcodec copy and CustomHook are incompatible (frames are not decoded)");
      if (UsingVideoHooks) FailPreparation("-vcodec copy and -vhook are incompatible (frames are not decoded)");
      break;
    case AVMEDIA_TYPE_SUBTITLE: break;
    default: FailPreparation("invalid codec_type of output stream");
  }
}

void TCustomFFmpeg::PrepareEncodedStream(TOutputStreamState& ost, TInputStreamState& ist, int globalIndex) {
  AVCodecContext* enc = ost.Encoder;
  // A damaged source can leave its stream's format, size, rate or channels unknown; the
  // scaler and the resampler abort the whole process when given such a stream, so it is
  // refused here, by name, before anything is made for it.
  if (const std::string defect = SourceDefect(*ist.Stream->codecpar); !defect.empty())
    FailPreparation(
        FormatMessage("Stream #%d.%d: %s (the file may be damaged)", {ist.FileIndex, ist.StreamIndex, defect}));
  switch (enc->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
      ost.SampleFifo.reset(ff::av_fifo_alloc2(1024, 1, AV_FIFO_FLAG_AUTO_GROW));
      if (!ost.SampleFifo) FailPreparation("Not enough memory to convert this file");
      ost.AudioResample = enc->sample_rate != ist.Decoder->sample_rate || AudioSyncMethod > 1;
      PrepareAudioSamples(ost, ist);
      break;
    case AVMEDIA_TYPE_VIDEO:
      PrepareVideoGeometry(ost, ist);
      DescribeVideoColour(*enc, *ist.Stream->codecpar);
      break;
    case AVMEDIA_TYPE_SUBTITLE: break;
    default: FailPreparation("invalid codec_type of output stream");
  }
  ost.EncodingNeeded = true;
  ist.DecodingNeeded = true;
  if (enc->flags & (AV_CODEC_FLAG_PASS1 | AV_CODEC_FLAG_PASS2)) PreparePassLogFile(ost, globalIndex);
}

void TCustomFFmpeg::LogStreamMapping() {
  // Which input stream feeds which output stream.
  if (!Logs(TEngineLogLevel::Error)) return;
  Log(TEngineLogLevel::Info, "Stream mapping:");
  for (const auto& ost : OutputStreams) {
    const TInputStreamState& source = *InputStreams[ost->SourceIndex];
    Log(TEngineLogLevel::Info, FormatMessage("  Stream #%d.%d -> #%d.%d",
                                             {source.FileIndex, source.StreamIndex, ost->FileIndex, ost->StreamIndex}));
    if (ost->SyncSource != &source)
      Log(TEngineLogLevel::Info,
          FormatMessage(" [sync #%d.%d]", {ost->SyncSource->FileIndex, ost->SyncSource->StreamIndex}));
  }
}

void TCustomFFmpeg::OpenCodecs() {
  // Decoders first: a source that cannot be decoded fails before any encoder (and its threads)
  // has been made for it.
  for (const auto& istPtr : InputStreams)
    if (istPtr->DecodingNeeded) OpenDecoder(*istPtr);
  for (const auto& ostPtr : OutputStreams) {
    TOutputStreamState& ost = *ostPtr;
    if (!ost.EncodingNeeded) continue;
    if (ost.Encoder->codec_type == AVMEDIA_TYPE_SUBTITLE && !ost.Encoder->subtitle_header) LendSubtitleHeader(ost);
    OpenEncoder(ost);
  }
}

void TCustomFFmpeg::LendSubtitleHeader(TOutputStreamState& ost) {
  // Text subtitle encoders refuse to open without the style header that their source's
  // decoder makes when it opens: that decoder opens first and lends them a copy.
  AVCodecContext* enc = ost.Encoder;
  TInputStreamState& source = *InputStreams[ost.SourceIndex];
  OpenDecoder(source);
  const AVCodecContext* dec = source.Decoder;
  if (dec->subtitle_header && dec->subtitle_header_size > 0) {
    // Freed by the encoder context.
    enc->subtitle_header = static_cast<uint8_t*>(ff::av_mallocz(static_cast<size_t>(dec->subtitle_header_size) + 1));
    if (!enc->subtitle_header) FailPreparation("Not enough memory to convert this file");
    std::memcpy(enc->subtitle_header, dec->subtitle_header, static_cast<size_t>(dec->subtitle_header_size));
    enc->subtitle_header_size = dec->subtitle_header_size;
  }
}

void TCustomFFmpeg::OpenDecoder(TInputStreamState& ist) {
  // Once: a subtitle encoder may have opened it already for its style header.
  if (std::find(OpenDecoders.begin(), OpenDecoders.end(), &ist) != OpenDecoders.end()) return;
  const AVCodec* decoder = ist.Decoder ? ff::avcodec_find_decoder(ist.Decoder->codec_id) : nullptr;
  if (!decoder)
    FailPreparation(FormatMessage("Unsupported codec (id=%d) for input stream #%d.%d",
                                  {static_cast<int>(ist.Stream->codecpar->codec_id), ist.FileIndex, ist.StreamIndex}));
  ist.Decoder->pkt_timebase = ist.Stream->time_base;
  SetCodecThreads(ist.Decoder, ThreadCount);
  // Both passes of a two-pass encoder must see the same pictures: a decoder working on several
  // pictures at once conceals a damaged source's errors differently from run to run, so it
  // works on one picture at a time (its slices still in parallel).
  const bool passes = std::any_of(OutputStreams.begin(), OutputStreams.end(), [](const auto& ost) {
    return ost->EncodingNeeded && (ost->Encoder->flags & (AV_CODEC_FLAG_PASS1 | AV_CODEC_FLAG_PASS2));
  });
  if (passes) ist.Decoder->thread_type = FF_THREAD_SLICE;
  const std::string decoderTitle = CodecTitle(*decoder, ist.Decoder->codec_id);
  ist.StepName = "the " + decoderTitle + " decoder";
  EnterStep(ist.StepName);
  const int result = ff::avcodec_open2(ist.Decoder, decoder, nullptr);
  if (result >= 0) OpenDecoders.push_back(&ist);
  if (result < 0)
    FailPreparation(
        FormatMessage("Error while opening codec for input stream #%d.%d", {ist.FileIndex, ist.StreamIndex}),
        result == AVERROR_INVALIDDATA ? TFailureCode::SourceDamaged : TFailureCode::UnsupportedInput,
        FormatMessage("the %s decoder cannot read stream #%d.%d: the stream is damaged or of a kind it does not take",
                      {decoderTitle, ist.FileIndex, ist.StreamIndex}));
}

void TCustomFFmpeg::ApplyMetaDataMaps() {
  for (int m = 0; m < MetaDataMapCount; ++m) {
    const TMetaDataMap& map = MetaDataMaps[m];
    if (map.OutFile < 0 || map.OutFile >= OutputFileCount)
      FailPreparation(
          FormatMessage("Invalid output file index %d map_meta_data(%d,%d)", {map.OutFile, map.OutFile, map.InFile}));
    if (map.InFile < 0 || map.InFile >= InputFileCount)
      FailPreparation(
          FormatMessage("Invalid input file index %d map_meta_data(%d,%d)", {map.InFile, map.OutFile, map.InFile}));
    // The texts keep the lengths the tags have always had room for.
    static const struct {
      const char* Key;
      size_t Limit;
    } tags[] = {{"title", 511}, {"artist", 511}, {"author", 511}, {"copyright", 511}, {"comment", 511},
                {"album", 511}, {"date", 511},   {"track", 511},  {"genre", 31}};
    for (const auto& tag : tags) {
      const AVDictionaryEntry* entry = ff::av_dict_get(InputFiles[map.InFile]->metadata, tag.Key, nullptr, 0);
      if (entry)
        ff::av_dict_set(&OutputFiles[map.OutFile]->metadata, tag.Key,
                        std::string(entry->value).substr(0, tag.Limit).c_str(), 0);
    }
  }
}

void TCustomFFmpeg::WriteHeaders() {
  // The files are created only now, as part files beside their final names.
  if (const std::string failure = CreateOutputPartFiles(); !failure.empty()) FailPreparation(failure, ErrorCode);
  bool allRtp = OutputFileCount > 0;
  for (int file = 0; file < OutputFileCount; ++file) {
    AVFormatContext* output = OutputFiles[file].get();
    TLibraryErrorCollector libraryReason;
    int result = ff::avformat_init_output(output, nullptr);
    if (result >= 0) {
      NameWritingApplication(output);
      result = ff::avformat_write_header(output, nullptr);
    }
    // The muxer refuses what it cannot store (a stream too many, a codec it does not take).
    if (result < 0)
      FailPreparation(libraryReason.Explained(FormatMessage(
                          "Could not write header for output file #%d (incorrect codec parameters ?)", {file})),
                      FailureCodeOfSystemResult(result, TFailureCode::RequestRefused));
    if (std::strcmp(output->oformat->name, "rtp") != 0) allRtp = false;
  }
  if (allRtp) LogSessionDescription();
}

void TCustomFFmpeg::LogSessionDescription() {
  if (!LogHandler) return;
  std::vector<AVFormatContext*> outputs;
  for (int file = 0; file < OutputFileCount; ++file) outputs.push_back(OutputFiles[file].get());
  char sdp[2048] = {};
  ff::av_sdp_create(outputs.data(), static_cast<int>(outputs.size()), sdp, sizeof sdp);
  Log(TEngineLogLevel::Info, "SDP: " + std::string(Trim(sdp)));
}

void TCustomFFmpeg::OpenEncoder(TOutputStreamState& ost) {
  AVCodecContext* enc = ost.Encoder;
  const TOutputStreamSetup& setup = OutputStreamSetups[ost.FileIndex][ost.StreamIndex];
  const std::string openFailure = FormatMessage(
      "Error while opening codec for output stream #%d.%d - maybe incorrect parameters such as bit_rate, rate, width "
      "or height",
      {ost.FileIndex, ost.StreamIndex});
  if (setup.EngineAmrNb) {
    // The engine's own encoder takes narrow-band speech only, as the library's did.
    if (enc->sample_rate != TAmrNbEncoder::SampleRate || enc->ch_layout.nb_channels != 1)
      FailPreparation(openFailure + " (AMR-NB takes " + std::to_string(TAmrNbEncoder::SampleRate) +
                          " Hz mono sound only, not " + std::to_string(enc->sample_rate) + " Hz with " +
                          std::to_string(enc->ch_layout.nb_channels) + " channels)",
                      TFailureCode::EncoderRefused);
    ost.AmrNb = std::make_unique<TAmrNbEncoder>();
    if (!ost.AmrNb->Open(enc->bit_rate)) FailPreparation(openFailure, TFailureCode::EncoderRefused);
    enc->frame_size = TAmrNbEncoder::FrameSamples;
    enc->bit_rate = ost.AmrNb->BitRate();
    enc->time_base = AVRational{1, TAmrNbEncoder::SampleRate};
    AVCodecParameters* par = ost.Stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_AUDIO;
    par->codec_id = AV_CODEC_ID_AMR_NB;
    par->sample_rate = TAmrNbEncoder::SampleRate;
    ff::av_channel_layout_default(&par->ch_layout, 1);
    par->frame_size = TAmrNbEncoder::FrameSamples;
    par->bit_rate = enc->bit_rate;
    par->format = AV_SAMPLE_FMT_S16;
    ost.Stream->time_base = enc->time_base;
    return;
  }
  const AVCodec* codec = enc->codec ? enc->codec : ff::avcodec_find_encoder(enc->codec_id);
  if (!codec)
    FailPreparation(FormatMessage("Unsupported codec for output stream #%d.%d", {ost.FileIndex, ost.StreamIndex}));
  // The long message stays the first words of every refusal; the reason follows in brackets,
  // ours when we know the encoder's limits, else the library's own when it logged one.
  const std::string encoderTitle = CodecTitle(*codec, enc->codec_id);
  if (const std::string reason = EncoderRefusal(*codec, *enc); !reason.empty())
    FailPreparation(openFailure + " (" + reason + ")", TFailureCode::EncoderRefused, reason);
  SetCodecThreads(enc, ThreadCount);
  ost.StepName = "the " + encoderTitle + " encoder";
  EnterStep(ost.StepName);
  TLibraryErrorCollector libraryReason;
  const int result = ff::avcodec_open2(enc, codec, nullptr);
  if (result >= 0) OpenEncoders.push_back(&ost);
  if (result < 0)
    FailPreparation(libraryReason.Explained(openFailure), TFailureCode::EncoderRefused,
                    FormatMessage("the %s encoder refused the settings for this file", {encoderTitle}));
  HeaderBytes += enc->extradata_size;
  if (ff::avcodec_parameters_from_context(ost.Stream->codecpar, enc) < 0)
    FailPreparation("Not enough memory to convert this file");
  ost.Stream->time_base = enc->time_base;
}

namespace {

// Sound with more than 16 bits in each sample: a decoder that says so, or samples wide enough
// to hold more (32-bit, float) from a source stored deeper than 16 bits.
bool DeeperThan16Bits(const AVCodecContext& dec, const AVCodecParameters& par) {
  if (dec.bits_per_raw_sample > 16) return true;
  switch (dec.sample_fmt) {
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP:
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_DBLP: return par.bits_per_raw_sample > 16 || par.bits_per_coded_sample > 16;
    default: return false;
  }
}

bool Takes(const AVCodec* codec, AVSampleFormat format) {
  if (!codec || !codec->sample_fmts) return true;
  for (const AVSampleFormat* taken = codec->sample_fmts; *taken != AV_SAMPLE_FMT_NONE; ++taken)
    if (*taken == format) return true;
  return false;
}

}  // namespace

void TCustomFFmpeg::PrepareAudioSamples(TOutputStreamState& ost, const TInputStreamState& ist) {
  AVCodecContext* enc = ost.Encoder;
  // The engine works in 16-bit samples, as every encoder of the profiles takes them; only
  // lossless FLAC of a deeper source would lose what the source has, so it gets 32-bit ones,
  // which it writes as 24 bits (its deepest here).
  const bool deep = enc->codec_id == AV_CODEC_ID_FLAC && Takes(enc->codec, AV_SAMPLE_FMT_S32) &&
                    DeeperThan16Bits(*ist.Decoder, *ist.Stream->codecpar);
  ost.SampleFormat = deep ? AV_SAMPLE_FMT_S32 : AV_SAMPLE_FMT_S16;
  ost.SampleBytes = ff::av_get_bytes_per_sample(ost.SampleFormat);
  if (deep) enc->bits_per_raw_sample = 24;
  // The encoder takes the engine's samples as they are when it can; else they are converted
  // to its first format just before encoding.
  enc->sample_fmt = Takes(enc->codec, ost.SampleFormat) ? ost.SampleFormat : enc->codec->sample_fmts[0];
}

void TCustomFFmpeg::PrepareVideoGeometry(TOutputStreamState& ost, const TInputStreamState& ist) {
  const AVCodecContext* enc = ost.Encoder;
  const AVCodecParameters* dec = ist.Stream->codecpar;
  ost.VideoCrop = CropTop + CropBottom + CropLeft + CropRight != 0;
  ost.VideoPad = PadTop + PadBottom + PadLeft + PadRight != 0;
  ost.VideoResample = enc->width + CropLeft + CropRight != dec->width + PadLeft + PadRight ||
                      enc->height + CropTop + CropBottom != dec->height + PadTop + PadBottom ||
                      enc->pix_fmt != static_cast<AVPixelFormat>(dec->format);
  if (ost.VideoCrop) {
    ost.BandTop = CropTop;
    ost.BandLeft = CropLeft;
  }
  // What the pictures are expected to look like once cropped; the video path rebuilds the
  // scaler when they arrive otherwise.
  ost.ScaleWidth = dec->width - CropLeft - CropRight;
  ost.ScaleHeight = dec->height - CropTop - CropBottom;
  ost.ScaleFormat = dec->format;
  if (ost.VideoPad) {
    ost.PaddingTop = PadTop;
    ost.PaddingBottom = PadBottom;
    ost.PaddingLeft = PadLeft;
    ost.PaddingRight = PadRight;
  }
  // Subtitles are drawn into a picture of the engine's own, never into the decoder's, which
  // the decoder may still read from for the pictures after it.
  if (ost.VideoPad || ost.VideoResample || BurnSubtitles.Active()) {
    ost.TempPicture.reset(ff::av_frame_alloc());
    bool allocated = false;
    if (ost.TempPicture) {
      ost.TempPicture->format = enc->pix_fmt;
      ost.TempPicture->width = enc->width;
      ost.TempPicture->height = enc->height;
      allocated = ff::av_frame_get_buffer(ost.TempPicture.get(), 0) >= 0;
    }
    if (!allocated)
      FailPreparation(ost.VideoResample
                          ? "Not enough memory for the scaled pictures, or their pixel format cannot be scaled"
                          : "Not enough memory for the pictures");
  }
  if (ost.VideoResample) {
    // The scaler aborts rather than fails on sizes it cannot scale: crops that leave nothing of
    // the picture, or pads that leave nothing of the frame, are refused in words first.
    const int sourceWidth = dec->width - CropLeft - CropRight, sourceHeight = dec->height - CropTop - CropBottom;
    const int targetWidth = enc->width - PadLeft - PadRight, targetHeight = enc->height - PadTop - PadBottom;
    if (sourceWidth <= 0 || sourceHeight <= 0)
      FailPreparation(FormatMessage("Stream #%d.%d: the crop leaves nothing of the %dx%d picture",
                                    {ist.FileIndex, ist.StreamIndex, dec->width, dec->height}));
    if (targetWidth <= 0 || targetHeight <= 0)
      FailPreparation(FormatMessage("Output stream #%d.%d: the padding leaves nothing of the %dx%d frame",
                                    {ost.FileIndex, ost.StreamIndex, enc->width, enc->height}));
    int64_t flags = SwsFlags;
    if (ScalerOptionContext) ff::av_opt_get_int(ScalerOptionContext.get(), "sws_flags", 0, &flags);
    ost.ScaleContext.reset(ff::sws_getContext(dec->width - CropLeft - CropRight, dec->height - CropTop - CropBottom,
                                              static_cast<AVPixelFormat>(dec->format), enc->width - PadLeft - PadRight,
                                              enc->height - PadTop - PadBottom, enc->pix_fmt, static_cast<int>(flags),
                                              nullptr, nullptr, nullptr));
    if (!ost.ScaleContext) FailPreparation("Cannot get resampling context");
    ost.ResampleHeight = dec->height - CropTop - CropBottom;
  }
}

void TCustomFFmpeg::DescribeVideoColour(AVCodecContext& enc, const AVCodecParameters& source) {
  // Set before the encoder opens, so that it writes them into its bitstream and the muxer into
  // the container; what an option set already is left alone.
  const TVideoColour colour = EncodedVideoColour(source, enc.pix_fmt);
  if (enc.color_primaries == AVCOL_PRI_UNSPECIFIED) enc.color_primaries = colour.Primaries;
  if (enc.color_trc == AVCOL_TRC_UNSPECIFIED) enc.color_trc = colour.Transfer;
  if (enc.colorspace == AVCOL_SPC_UNSPECIFIED) enc.colorspace = colour.Matrix;
  if (enc.color_range == AVCOL_RANGE_UNSPECIFIED) enc.color_range = colour.Range;
}

void TCustomFFmpeg::PreparePassLogFile(TOutputStreamState& ost, int globalIndex) {
  std::string name = (PassLogFileName.empty() ? std::string("ffmpeg2pass") : PassLogFileName) + "-" +
                     std::to_string(globalIndex) + ".log";
  if (name.size() >= 1024) name.resize(1023);
  AVCodecContext* enc = ost.Encoder;
  // Encoders that keep their statistics in a file of their own (libx264) are given the same
  // name, so both passes find them where the engine's own text would be.
  if (enc->priv_data) ff::av_opt_set(enc->priv_data, "stats", name.c_str(), 0);
  if (enc->flags & AV_CODEC_FLAG_PASS1) {
    ost.PassLogFile.reset(ff::my_fopen(name.c_str(), "w"));
    if (!ost.PassLogFile) FailPreparation("creat file fail: " + name);
    return;
  }
  TMyFilePtr file(ff::my_fopen(name.c_str(), "r"));
  if (!file) FailPreparation("creat open fail: " + name);
  ff::my_fseek(file.get(), 0, SEEK_END);
  const long size = ff::my_ftell(file.get());
  ff::my_fseek(file.get(), 0, SEEK_SET);
  ost.Pass2Stats.reset(static_cast<char*>(ff::av_malloc(static_cast<size_t>(size < 0 ? 0 : size) + 1)));
  if (!ost.Pass2Stats) FailPreparation("Could not allocate log buffer");
  const size_t read = size > 0 ? ff::my_fread(ost.Pass2Stats.get(), 1, static_cast<size_t>(size), file.get()) : 0;
  ost.Pass2Stats.get()[read] = '\0';
  // The encoder borrows the text; it is taken back before the buffer goes.
  enc->stats_in = ost.Pass2Stats.get();
}

void TCustomFFmpeg::CloseOpenCodecs() {
  // No lock: a close waits for the encoder's own threads to finish what they hold.
  for (TOutputStreamState* ost : OpenEncoders) {
    NameStep(ost->StepName);
    if (ost->FramesTaken == 0 && CloseWaitsForAPicture(*ost->Encoder->codec)) EndWithBlankPicture(*ost);
    ost->Encoder->stats_in = nullptr;
    ost->Pass2Stats.reset();
    ff::avcodec_close(ost->Encoder);
  }
  OpenEncoders.clear();
  // The burner's decoder is its own, and so is the renderer: they go with the codecs.
  Burner.reset();
  for (TInputStreamState* ist : OpenDecoders) {
    NameStep(ist->StepName);
    ff::avcodec_close(ist->Decoder);
  }
  OpenDecoders.clear();
  LeaveSteps();
}

void TCustomFFmpeg::EndWithBlankPicture(TOutputStreamState& ost) {
  // What comes out is dropped: the output is failing or stopped, or had no picture to take.
  AVCodecContext* enc = ost.Encoder;
  TFramePtr picture(ff::av_frame_alloc());
  TPacketPtr packet(ff::av_packet_alloc());
  if (!picture || !packet) return;
  picture->format = enc->pix_fmt;
  picture->width = enc->width;
  picture->height = enc->height;
  if (ff::av_frame_get_buffer(picture.get(), 0) < 0) return;
  for (AVBufferRef* buffer : picture->buf)
    if (buffer) std::memset(buffer->data, 0, buffer->size);
  picture->pts = 0;
  if (ff::avcodec_send_frame(enc, picture.get()) < 0) return;
  ++ost.FramesTaken;
  if (ff::avcodec_send_frame(enc, nullptr) < 0) return;
  while (ff::avcodec_receive_packet(enc, packet.get()) >= 0) ff::av_packet_unref(packet.get());
}

void TCustomFFmpeg::ReleaseTranscodeState() {
  // The lists of open codecs point into the tables, and open encoders borrow the tables'
  // pass-2 texts: whatever is still open is closed before the tables go.
  CloseOpenCodecs();
  OutputStreams.clear();
  InputStreams.clear();
  InputFileStates.clear();
}

}  // namespace mf
