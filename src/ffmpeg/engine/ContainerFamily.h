// Muxers that write their tags their own way.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>

#include "binding/CodecLibraries.h"

namespace mf {

// The ISO media muxers (MP4, M4A, 3GP, PSP, ...), QuickTime's own with withMov.
inline bool IsMp4Family(const AVOutputFormat* format, bool withMov) {
  static const char* const names[] = {"mp4", "ipod", "psp", "3gp", "3g2", "ismv", "f4v"};
  if (!format) return false;
  if (withMov && std::strcmp(format->name, "mov") == 0) return true;
  return std::any_of(std::begin(names), std::end(names),
                     [format](const char* name) { return std::strcmp(format->name, name) == 0; });
}

}  // namespace mf
