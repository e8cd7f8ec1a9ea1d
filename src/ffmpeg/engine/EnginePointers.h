// Owners of the library objects the engine and the component hold: each pointer frees its
// object through the bound free function of the library that allocated it. The deleters are
// defined in EnginePointers.cpp, so this header needs no library header and a header that only
// holds such a pointer can forward-declare the library's type.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

struct AVBSFContext;
struct AVCodecContext;
struct AVDictionary;
struct AVFifo;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;
struct ass_library;
struct ass_renderer;
struct ass_track;

namespace mf {

// Anything from av_malloc, av_mallocz or av_strdup.
struct TAvFreeDeleter {
  void operator()(void* p) const;
};
template <typename T>
using TAvPtr = std::unique_ptr<T, TAvFreeDeleter>;

// A zero-terminated text allocated by the library; null means "not given".
using TAvText = TAvPtr<char>;

// A library-allocated copy of text. Throws std::bad_alloc when the library has no memory.
TAvText DupText(std::string_view text);

struct TCodecContextDeleter {
  void operator()(AVCodecContext* c) const;
};
using TCodecContextPtr = std::unique_ptr<AVCodecContext, TCodecContextDeleter>;

// A format context that was never opened as an input or given a file.
struct TFormatContextDeleter {
  void operator()(AVFormatContext* c) const;
};
using TFormatContextPtr = std::unique_ptr<AVFormatContext, TFormatContextDeleter>;

// An input opened by avformat_open_input: closing it closes its file too.
struct TInputFormatContextDeleter {
  void operator()(AVFormatContext* c) const;
};
using TInputFormatContextPtr = std::unique_ptr<AVFormatContext, TInputFormatContextDeleter>;

// An output closes its file (when its format writes one) before the context goes.
struct TOutputFormatContextDeleter {
  void operator()(AVFormatContext* c) const;
};
using TOutputFormatContextPtr = std::unique_ptr<AVFormatContext, TOutputFormatContextDeleter>;

// An I/O context opened by avio_open2 on its own, without a format context around it.
struct TIoContextDeleter {
  void operator()(AVIOContext* c) const;
};
using TIoContextPtr = std::unique_ptr<AVIOContext, TIoContextDeleter>;

struct TDictionaryDeleter {
  void operator()(AVDictionary* d) const;
};
using TDictionaryPtr = std::unique_ptr<AVDictionary, TDictionaryDeleter>;

struct TSwsContextDeleter {
  void operator()(SwsContext* c) const;
};
using TSwsContextPtr = std::unique_ptr<SwsContext, TSwsContextDeleter>;

struct TSwrContextDeleter {
  void operator()(SwrContext* s) const;
};
using TSwrContextPtr = std::unique_ptr<SwrContext, TSwrContextDeleter>;

struct TBsfContextDeleter {
  void operator()(AVBSFContext* c) const;
};
using TBsfContextPtr = std::unique_ptr<AVBSFContext, TBsfContextDeleter>;

struct TFrameDeleter {
  void operator()(AVFrame* f) const;
};
using TFramePtr = std::unique_ptr<AVFrame, TFrameDeleter>;

struct TPacketDeleter {
  void operator()(AVPacket* p) const;
};
using TPacketPtr = std::unique_ptr<AVPacket, TPacketDeleter>;

struct TFifoDeleter {
  void operator()(AVFifo* f) const;
};
using TFifoPtr = std::unique_ptr<AVFifo, TFifoDeleter>;

// A file opened with the support library's my_fopen.
struct TMyFileCloser {
  void operator()(FILE* f) const;
};
using TMyFilePtr = std::unique_ptr<FILE, TMyFileCloser>;

// The state of the AMR narrow-band library's encoder (Encoder_Interface_init).
struct TAmrNbStateDeleter {
  void operator()(void* state) const;
};
using TAmrNbStatePtr = std::unique_ptr<void, TAmrNbStateDeleter>;

// The text subtitle renderer's objects (libass). A track and a renderer belong to their
// library: they are declared after it, so that they go first.
struct TAssLibraryDeleter {
  void operator()(ass_library* library) const;
};
using TAssLibraryPtr = std::unique_ptr<ass_library, TAssLibraryDeleter>;

struct TAssRendererDeleter {
  void operator()(ass_renderer* renderer) const;
};
using TAssRendererPtr = std::unique_ptr<ass_renderer, TAssRendererDeleter>;

struct TAssTrackDeleter {
  void operator()(ass_track* track) const;
};
using TAssTrackPtr = std::unique_ptr<ass_track, TAssTrackDeleter>;

// Runs its action when the scope ends, on every way out (return or exception). For what is
// not the release of one owned object: settings that go back to their defaults whatever an
// operation's outcome, the reference a reused packet drops between reads, the contents of a
// structure that lives on the stack.
template <typename TAction>
class TScopeExit {
 public:
  explicit TScopeExit(TAction action) : Action(std::move(action)) {}
  ~TScopeExit() { Action(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  TAction Action;
};

}  // namespace mf
