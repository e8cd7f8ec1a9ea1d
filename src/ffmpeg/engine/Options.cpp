/*
 * Engine helpers for text, logging, option state and capacity checks. DupText copies text into
 * buffers from the library allocator, and logging goes through an optional handler, filtered by
 * verbosity. ResetOptions clears the whole option state and then rebuilds the option contexts that
 * hold library options, while the smaller resets restore per-file or per-stream settings. The
 * Check functions throw before a table of maps or files overflows.
 */
#include <cstring>
#include <new>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

// A string_view need not end in a terminator, so one is written after the copied bytes.
TAvText DupText(std::string_view text) {
  TAvText copy(static_cast<char*>(ff::av_malloc(text.size() + 1)));
  // Throwing here means callers never receive a null copy.
  if (!copy) throw std::bad_alloc();
  std::memcpy(copy.get(), text.data(), text.size());
  copy.get()[text.size()] = '\0';
  return copy;
}

void TCustomFFmpeg::RequireCodecLibraries() {
  if (!CodecLibrariesBound()) throw FFMpegException("The codec libraries are not loaded");
}

void TCustomFFmpeg::Log(TEngineLogLevel level, const std::string& text) {
  // Without a handler the message is dropped.
  if (LogHandler) LogHandler(this, static_cast<int>(level), text);
}

void TCustomFFmpeg::LogAt(TEngineLogLevel shownFrom, const std::string& text, TEngineLogLevel level) {
  // The text is shown only once the verbosity reaches shownFrom, and is then logged at level.
  if (VerbosityReaches(shownFrom)) Log(level, text);
}

void TCustomFFmpeg::ResetOptions() {
  // Without the codec libraries, neither Cleanup nor the context allocation can run, so the state
  // is left as it is.
  if (!CodecLibrariesBound()) return;
  // Releases, through each owner, the files, contexts, matrices, codec names, texts, the
  // statistics file and every video hook instance; the defaults come with it.
  Cleanup();
  Running = false;
  StopRequested = false;
  FinishedNormally = false;
  Terminated = false;
  TerminateReported = false;
  TotalOutputDurationMs = -1;
  VideoBytes = AudioBytes = HeaderBytes = 0;
  DuplicatedFrames = DroppedFrames = 0;
  QpCounts = {};
  HookFrameCounter = 0;
  HookAction = haContinue;
  // This comes last because Cleanup released the contexts; it throws if any of them cannot be
  // made.
  AllocateOptionContexts();
}

void TCustomFFmpeg::AllocateOptionContexts() {
  for (int type = 0; type < CodecOptionContextCount; ++type) {
    TCodecContextPtr context(ff::avcodec_alloc_context3(nullptr));
    if (!context) throw FFMpegException("Could not allocate the option contexts");
    // Each context gets its media type, which is also its index in CodecOptionContexts.
    context->codec_type = static_cast<AVMediaType>(type);
    CodecOptionContexts[type] = std::move(context);
  }
  FormatOptionContext.reset(ff::avformat_alloc_context());
  // A small fixed YUV420P conversion context; only the scaler options stored in it matter here.
  ScalerOptionContext.reset(
      ff::sws_getContext(16, 16, AV_PIX_FMT_YUV420P, 16, 16, AV_PIX_FMT_YUV420P, SwsFlags, nullptr, nullptr, nullptr));
  if (!FormatOptionContext || !ScalerOptionContext) throw FFMpegException("Could not allocate the option contexts");
}

void TCustomFFmpeg::ResetInputFileOptions() {
  InputFormat = nullptr;
  OutputFormat = nullptr;
  VideoChannel = 0;
  RateEmulation = 0;
  VideoCodecName.reset();
  AudioCodecName.reset();
  SubtitleCodecName.reset();
}

void TCustomFFmpeg::ResetOutputFileOptions() {
  OutputFormat = nullptr;
  InputFormat = nullptr;
  StreamPicks.clear();
  KeepSourceTags = false;
  KeepSourceChapters = false;
}

void TCustomFFmpeg::ResetVideoStreamOptions() {
  VideoDisable = 0;
  VideoCodecName.reset();
  VideoStreamCopy = 0;
}

void TCustomFFmpeg::ResetAudioStreamOptions() {
  AudioDisable = 0;
  AudioCodecName.reset();
  AudioStreamCopy = 0;
  AudioLanguage.clear();
}

void TCustomFFmpeg::ResetSubtitleStreamOptions() {
  SubtitleDisable = 0;
  SubtitleCodecName.reset();
  SubtitleStreamCopy = 0;
  SubtitleLanguage.clear();
}

void TCustomFFmpeg::CheckStreamMapRoom() const {
  // The check is >=, so it throws once the count already equals the maximum.
  if (StreamMapCount >= MaxStreamMaps)
    throw FFMpegException(FormatMessage("Too many stream maps (at most %d)", {MaxStreamMaps}));
}

void TCustomFFmpeg::CheckMetaDataMapRoom() const {
  if (MetaDataMapCount >= MaxMetaDataMaps)
    throw FFMpegException(FormatMessage("Too many meta data maps (at most %d)", {MaxMetaDataMaps}));
}

void TCustomFFmpeg::CheckInputFileRoom() const {
  if (InputFileCount >= MaxFiles) throw FFMpegException(FormatMessage("Too many input files (at most %d)", {MaxFiles}));
}

void TCustomFFmpeg::CheckOutputFileRoom() const {
  if (OutputFileCount >= MaxFiles)
    throw FFMpegException(FormatMessage("Too many output files (at most %d)", {MaxFiles}));
}

}  // namespace mf
