// Entry points bound from the subtitle renderer library, in binding order. Adding one is one row.
#pragma once

#define MF_ASS_ENTRIES(X) \
  X(ass_library_init) \
  X(ass_library_done) \
  X(ass_set_message_cb) \
  X(ass_renderer_init) \
  X(ass_renderer_done) \
  X(ass_set_frame_size) \
  X(ass_set_storage_size) \
  X(ass_set_pixel_aspect) \
  X(ass_set_fonts) \
  X(ass_new_track) \
  X(ass_free_track) \
  X(ass_process_codec_private) \
  X(ass_process_chunk) \
  X(ass_render_frame) \
  /* end */
