// Entry points bound from the loudness meter library, in binding order. Adding one is one row.
#pragma once

#define MF_EBUR128_ENTRIES(X) \
  X(ebur128_init) \
  X(ebur128_destroy) \
  X(ebur128_set_channel) \
  X(ebur128_add_frames_float) \
  X(ebur128_loudness_global) \
  X(ebur128_loudness_range) \
  X(ebur128_true_peak) \
  X(ebur128_sample_peak) \
  /* end */
