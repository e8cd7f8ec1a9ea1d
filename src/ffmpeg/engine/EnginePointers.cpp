/*
 * Defines the deleters declared in EnginePointers.h: each passes its object to the free function
 * of the library that allocated it, called through the ff binding, so only this file includes the
 * codec, AMR and ASS helper headers.
 */
#include "engine/EnginePointers.h"

#include "binding/AmrNbHlpr.h"
#include "binding/AssHlpr.h"
#include "binding/CodecLibraries.h"

namespace mf {

void TAvFreeDeleter::operator()(void* p) const { ff::av_free(p); }

void TCodecContextDeleter::operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }

void TFormatContextDeleter::operator()(AVFormatContext* c) const { ff::avformat_free_context(c); }

void TInputFormatContextDeleter::operator()(AVFormatContext* c) const { ff::avformat_close_input(&c); }

void TOutputFormatContextDeleter::operator()(AVFormatContext* c) const {
  // The file is closed only when the format writes one (AVFMT_NOFILE clear) and an I/O context was
  // opened; avio_closep also nulls pb, and avformat_free_context does not close it itself.
  if (c->oformat && !(c->oformat->flags & AVFMT_NOFILE) && c->pb) ff::avio_closep(&c->pb);
  ff::avformat_free_context(c);
}

void TIoContextDeleter::operator()(AVIOContext* c) const { ff::avio_closep(&c); }

void TDictionaryDeleter::operator()(AVDictionary* d) const { ff::av_dict_free(&d); }

void TSwsContextDeleter::operator()(SwsContext* c) const { ff::sws_freeContext(c); }

void TSwrContextDeleter::operator()(SwrContext* s) const { ff::swr_free(&s); }

void TBsfContextDeleter::operator()(AVBSFContext* c) const { ff::av_bsf_free(&c); }

void TFrameDeleter::operator()(AVFrame* f) const { ff::av_frame_free(&f); }

void TPacketDeleter::operator()(AVPacket* p) const { ff::av_packet_free(&p); }

void TFifoDeleter::operator()(AVFifo* f) const { ff::av_fifo_freep2(&f); }

void TMyFileCloser::operator()(FILE* f) const { ff::my_fclose(f); }

void TAmrNbStateDeleter::operator()(void* state) const {
  // The exit call is made only for a state that exists.
  if (state) ff::Encoder_Interface_exit(state);
}

void TAssLibraryDeleter::operator()(ass_library* library) const { ff::ass_library_done(library); }

void TAssRendererDeleter::operator()(ass_renderer* renderer) const { ff::ass_renderer_done(renderer); }

void TAssTrackDeleter::operator()(ass_track* track) const { ff::ass_free_track(track); }

}  // namespace mf
