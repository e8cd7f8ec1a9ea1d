// One picture of a file at a time, small, for people to see where they cut: the window's
// editor of a file's part shows the frames at its start and at its end. Plain values, no
// library types, so the window needs no codec header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mf {

struct TFramePicture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;  // three bytes a pixel, rows one after the other without padding
};

// The picture the first moving picture stream of fileName (a cover is no such stream) shows
// at timeUs from the file's start (its last one when timeUs is past the end), scaled to fit
// within maxWidth x maxHeight in the shape it is shown at. False with the reason in words in
// error; the file is closed again either way. Needs the codec libraries loaded; safe on any
// thread, each call on its own objects.
bool ReadFramePicture(const std::string& fileName, int64_t timeUs, int maxWidth, int maxHeight, TFramePicture& picture,
                      std::string& error);

}  // namespace mf
