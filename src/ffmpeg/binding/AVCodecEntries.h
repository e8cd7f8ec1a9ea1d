// Entry points bound from this library, in binding order. Adding one is one row.
#pragma once

// X-macro list: each row expands through the macro passed as X. MF_DECLARE_ENTRY declares one
// entry per name in ff, and MF_ENTRY_ROW makes the module's table, both in this order. The end
// comment lets every row, the last one included, end with a backslash.
#define MF_AVCODEC_ENTRIES(X) \
  X(avcodec_alloc_context3) \
  X(avcodec_find_encoder_by_name) \
  X(avcodec_find_decoder_by_name) \
  X(avcodec_free_context) \
  X(avcodec_find_encoder) \
  X(avcodec_parameters_from_context) \
  X(avcodec_parameters_to_context) \
  X(avcodec_parameters_copy) \
  X(av_packet_alloc) \
  X(av_packet_free) \
  X(av_packet_unref) \
  X(av_packet_ref) \
  X(av_packet_rescale_ts) \
  X(av_packet_get_side_data) \
  X(avcodec_send_packet) \
  X(avcodec_receive_frame) \
  X(avcodec_decode_subtitle2) \
  X(avsubtitle_free) \
  X(av_bsf_get_by_name) \
  X(av_bsf_alloc) \
  X(av_bsf_init) \
  X(av_bsf_send_packet) \
  X(av_bsf_receive_packet) \
  X(av_bsf_free) \
  X(avcodec_send_frame) \
  X(avcodec_receive_packet) \
  X(avcodec_encode_subtitle) \
  X(av_get_bits_per_sample) \
  X(av_get_exact_bits_per_sample) \
  X(avcodec_get_name) \
  X(avcodec_descriptor_get) \
  X(avcodec_descriptor_get_by_name) \
  X(av_codec_iterate) \
  X(av_codec_is_encoder) \
  X(av_codec_is_decoder) \
  X(avcodec_get_class) \
  X(avcodec_open2) \
  X(avcodec_find_decoder) \
  X(avcodec_flush_buffers) \
  X(avcodec_string) \
  X(avcodec_close) \
  X(av_shrink_packet) \
  X(av_new_packet) \
  /* end */
