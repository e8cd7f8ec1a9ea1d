/*
 * Draws overlay pixels, each with its own opacity, into pictures of planar 8-bit YUV formats.
 * BlendRefusal vets a format before any drawing, and FullRangeFormat tells which sample range
 * OverlayColor must convert colours into. BlendOverlay then mixes the converted pixels into the
 * luma plane and, when the format has chroma, into its subsampled chroma planes. Nothing is kept
 * between calls.
 */
#include "engine/PictureBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "binding/CodecLibraries.h"
#include "binding/MessageFormat.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace mf {

std::string BlendRefusal(AVPixelFormat format) {
  const AVPixFmtDescriptor* desc = ff::av_pix_fmt_desc_get(format);
  const char* name = desc ? desc->name : "unknown";
  const std::string refusal =
      FormatMessage("Subtitles cannot be drawn into pictures of the %s format: only planar 8-bit YUV ones", {name});
  if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM |
                               AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BAYER | AV_PIX_FMT_FLAG_FLOAT)))
    return refusal;
  // Luma alone, luma and two chroma planes, each of these with an alpha plane (left as it is).
  if (desc->nb_components != 1 && desc->nb_components != 3 && desc->nb_components != 4) return refusal;
  // Each component must be a whole byte alone in the plane of its own index. NV12 keeps U and V
  // together in plane 1, so it is refused, as is any format deeper than 8 bits.
  for (int c = 0; c < desc->nb_components; ++c) {
    const AVComponentDescriptor& component = desc->comp[c];
    if (component.plane != c || component.depth != 8 || component.step != 1 || component.shift != 0 ||
        component.offset != 0)
      return refusal;
  }
  return "";
}

bool FullRangeFormat(AVPixelFormat format) {
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
    case AV_PIX_FMT_GRAY8: return true;
    default: return false;
  }
}

TOverlayPixel OverlayColor(int red, int green, int blue, int opacity, bool fullRange) {
  const double r = std::clamp(red, 0, 255), g = std::clamp(green, 0, 255), b = std::clamp(blue, 0, 255);
  const double y = 0.299 * r + 0.587 * g + 0.114 * b;
  // u and v are the colour differences, scaled to about -127.5..127.5: pure blue gives y 29.07 and
  // u 127.5.
  const double u = (b - y) / 1.772, v = (r - y) / 1.402;
  const auto sample = [](double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
  TOverlayPixel pixel;
  pixel.A = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
  if (fullRange) {
    pixel.Y = sample(y);
    pixel.U = sample(128 + u);
    pixel.V = sample(128 + v);
  } else {
    // Studio range maps luma into 16-235 and chroma into 16-240. White becomes Y 235 with U and V
    // 128, and pure blue becomes U 240, where full range clamps the rounded 256 to 255.
    pixel.Y = sample(16 + y * 219.0 / 255.0);
    pixel.U = sample(128 + u * 224.0 / 255.0);
    pixel.V = sample(128 + v * 224.0 / 255.0);
  }
  return pixel;
}

void BlendOverlay(const TBlendPicture& picture, int x, int y, int width, int height, const TOverlayPixel* pixels,
                  int stride) {
  const AVPixFmtDescriptor* desc = ff::av_pix_fmt_desc_get(picture.Format);
  if (!desc || width <= 0 || height <= 0) return;
  // The part of the overlay inside the picture, in picture coordinates.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, picture.Width), bottom = std::min(y + height, picture.Height);
  if (left >= right || top >= bottom) return;
  // Maps picture coordinates back into the overlay, whose rows are stride pixels apart; only
  // points inside the clipped rectangle reach it.
  const auto at = [&](int px, int py) -> const TOverlayPixel& {
    return pixels[static_cast<ptrdiff_t>(py - y) * stride + (px - x)];
  };

  for (int py = top; py < bottom; ++py) {
    uint8_t* row = picture.Data[0] + static_cast<ptrdiff_t>(py) * picture.Linesize[0];
    for (int px = left; px < right; ++px) {
      const TOverlayPixel& pixel = at(px, py);
      if (pixel.A == 0) continue;
      // Rounded mix by A out of 255: old 100 under Y 200 at A 128 gives (12700 + 25600 + 127) /
      // 255 = 150.
      row[px] = static_cast<uint8_t>((row[px] * (255 - pixel.A) + pixel.Y * pixel.A + 127) / 255);
    }
  }
  // Grey pictures stop here, and an alpha plane is never written.
  if (desc->nb_components < 3) return;

  const int shiftW = desc->log2_chroma_w, shiftH = desc->log2_chroma_h;
  const int blockPixels = 1 << (shiftW + shiftH);
  // Visits each chroma sample whose block of luma samples meets the clipped rectangle. In 4:2:0
  // with luma rows 3 to 5 covered, cy runs from 1 to 2, and for cy 1 only row 3 counts.
  for (int cy = top >> shiftH; cy <= (bottom - 1) >> shiftH; ++cy) {
    uint8_t* rowU = picture.Data[1] + static_cast<ptrdiff_t>(cy) * picture.Linesize[1];
    uint8_t* rowV = picture.Data[2] + static_cast<ptrdiff_t>(cy) * picture.Linesize[2];
    const int fromY = std::max(cy << shiftH, top), toY = std::min((cy + 1) << shiftH, bottom);
    for (int cx = left >> shiftW; cx <= (right - 1) >> shiftW; ++cx) {
      const int fromX = std::max(cx << shiftW, left), toX = std::min((cx + 1) << shiftW, right);
      // Luma samples of the block outside the overlay count as transparent.
      int64_t opacity = 0, weightedU = 0, weightedV = 0;
      for (int py = fromY; py < toY; ++py)
        for (int px = fromX; px < toX; ++px) {
          const TOverlayPixel& pixel = at(px, py);
          opacity += pixel.A;
          weightedU += pixel.A * pixel.U;
          weightedV += pixel.A * pixel.V;
        }
      if (opacity == 0) continue;
      const int64_t whole = 255LL * blockPixels;
      // whole is the opacity of a fully opaque block, so the old chroma keeps whatever weight the
      // overlay leaves. Two opaque pixels of U 200 in a 4:2:0 block over U 100 give (51000 +
      // 102000 + 510) / 1020 = 150.
      rowU[cx] = static_cast<uint8_t>((rowU[cx] * (whole - opacity) + weightedU + whole / 2) / whole);
      rowV[cx] = static_cast<uint8_t>((rowV[cx] * (whole - opacity) + weightedV + whole / 2) / whole);
    }
  }
}

}  // namespace mf
