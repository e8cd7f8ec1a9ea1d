// The part of one file a conversion takes: from a start to an end, both times in the source.
// Each file of a batch has its own (the window's per-row editor); the command line gives every
// file the same one.
#pragma once

#include <cstdint>

namespace mf {

struct TFilePart {
  int64_t StartUs = 0;  // from the source's start
  int64_t EndUs = -1;   // -1: the source's end
  // Cut exactly to the picture even where the pictures could be copied: they are then encoded,
  // since a copy can only start at a key frame.
  bool Exact = false;

  bool Whole() const { return StartUs == 0 && EndUs < 0; }
  bool operator==(const TFilePart&) const = default;
};

}  // namespace mf
