#include "engine/VideoColour.h"

#include "binding/AVUtilHlpr.h"

namespace mf {

namespace {

bool Stated(AVColorPrimaries value) {
  return value != AVCOL_PRI_UNSPECIFIED && value != AVCOL_PRI_RESERVED && value != AVCOL_PRI_RESERVED0 &&
         value < AVCOL_PRI_NB;
}
bool Stated(AVColorTransferCharacteristic value) {
  return value != AVCOL_TRC_UNSPECIFIED && value != AVCOL_TRC_RESERVED && value != AVCOL_TRC_RESERVED0 &&
         value < AVCOL_TRC_NB;
}
bool Stated(AVColorSpace value) {
  return value != AVCOL_SPC_UNSPECIFIED && value != AVCOL_SPC_RESERVED && value < AVCOL_SPC_NB;
}

bool IsRgb(const AVPixFmtDescriptor* format) {
  return format && (format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL));
}

// The formats that say full range by themselves; the scaler takes them as full range and every
// other YUV format as limited, whatever a stream states.
bool IsJpegFormat(AVPixelFormat format) {
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P: return true;
    default: return false;
  }
}

}  // namespace

TVideoColour EncodedVideoColour(const AVCodecParameters& source, AVPixelFormat outputFormat) {
  TVideoColour colour;
  const AVPixFmtDescriptor* output = ff::av_pix_fmt_desc_get(outputFormat);
  const AVPixFmtDescriptor* input = ff::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(source.format));
  // A YUV description on RGB samples would be read as a matrix to undo.
  if (!output || IsRgb(output)) return colour;
  // Tone mapping is not done here: 8-bit pictures of a PQ or HLG source say nothing rather
  // than call themselves HDR; deeper pictures keep the source's values, which they still are.
  if (source.color_trc == AVCOL_TRC_SMPTE2084 || source.color_trc == AVCOL_TRC_ARIB_STD_B67) {
    if (output->comp[0].depth < 10) return colour;
    colour.Primaries = source.color_primaries;
    colour.Transfer = source.color_trc;
    colour.Matrix = source.color_space;
    colour.Range = source.color_range;
    return colour;
  }
  // The scaler keeps the sample values between YUV formats: it converts neither one matrix into
  // another nor the primaries unless told to, so a 1080p BT.709 source scaled to a phone's
  // 480x320 still holds BT.709 values, and its description stays the source's. Only what the
  // source leaves unsaid is guessed, and from the source's size, as its players would: BT.709
  // from 720 lines or 1280 columns up, else SMPTE 170M (BT.601), which 576-line sources get
  // too, since an untagged one may come from either side of the ocean and the matrix is the
  // same.
  const bool hd = source.height >= 720 || source.width >= 1280;
  colour.Primaries = Stated(source.color_primaries) ? source.color_primaries
                     : hd                           ? AVCOL_PRI_BT709
                                                    : AVCOL_PRI_SMPTE170M;
  colour.Transfer = Stated(source.color_trc) ? source.color_trc : hd ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
  colour.Matrix = Stated(source.color_space) ? source.color_space : hd ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
  // RGB pictures are made YUV by the scaler with its own default matrix, BT.601, at any size.
  const bool fromRgb = IsRgb(input);
  if (fromRgb) colour.Matrix = AVCOL_SPC_SMPTE170M;
  // The range is what the scaler produced: full in a JPEG format; limited when it converted
  // from RGB or from a JPEG format; otherwise the values are the source's, and so is the range.
  if (IsJpegFormat(outputFormat))
    colour.Range = AVCOL_RANGE_JPEG;
  else if (fromRgb || IsJpegFormat(static_cast<AVPixelFormat>(source.format)))
    colour.Range = AVCOL_RANGE_MPEG;
  else
    colour.Range = source.color_range == AVCOL_RANGE_JPEG ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
  return colour;
}

}  // namespace mf
