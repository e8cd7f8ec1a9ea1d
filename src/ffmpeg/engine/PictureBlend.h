// Drawing pixels with their own opacity over a picture of a planar 8-bit YUV format, the
// formats the encoders take: the subtitles drawn into the pictures go through here, whether
// libass rendered them or they came as palette bitmaps.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace mf {

// One pixel drawn over the picture: A 0 leaves the picture as it is, 255 covers it.
struct TOverlayPixel {
  uint8_t A = 0, Y = 0, U = 128, V = 128;
};

// A picture lent for the call: the planes of Format, Width x Height luma samples.
struct TBlendPicture {
  uint8_t* const* Data = nullptr;
  const int* Linesize = nullptr;
  AVPixelFormat Format = AV_PIX_FMT_NONE;
  int Width = 0, Height = 0;
};

// Empty when pixels can be drawn into pictures of format; otherwise why not, in words.
std::string BlendRefusal(AVPixelFormat format);

// Whether the format's samples use the full 0-255 range (the JPEG formats) rather than the
// studio range (16-235, 16-240).
bool FullRangeFormat(AVPixelFormat format);

// A colour (8-bit red, green, blue) with its opacity as a pixel of a picture of that range,
// by the BT.601 coefficients.
TOverlayPixel OverlayColor(int red, int green, int blue, int opacity, bool fullRange);

// Blends width x height pixels (rows stride pixels apart) with their top left corner at (x, y)
// of the picture; what falls outside the picture is left out. A chroma sample takes the mean
// of the pixels over the luma samples it covers, weighted by their opacity. The format must
// be one BlendRefusal accepts.
void BlendOverlay(const TBlendPicture& picture, int x, int y, int width, int height, const TOverlayPixel* pixels,
                  int stride);

}  // namespace mf
