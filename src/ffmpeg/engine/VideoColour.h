// The colour description an encoded picture stream states: its primaries, transfer, matrix and
// range, which the encoders write into the bitstream and the muxers into the container.
#pragma once

#include "binding/AVCodecHlpr.h"

namespace mf {

struct TVideoColour {
  AVColorPrimaries Primaries = AVCOL_PRI_UNSPECIFIED;
  AVColorTransferCharacteristic Transfer = AVCOL_TRC_UNSPECIFIED;
  AVColorSpace Matrix = AVCOL_SPC_UNSPECIFIED;
  AVColorRange Range = AVCOL_RANGE_UNSPECIFIED;
};

// What the pictures encoded in outputFormat from a source of these parameters are, as far as
// the engine's scaler leaves them: the source's stated values, else BT.709 for a source of HD
// size and SMPTE 170M for a smaller one; everything unspecified where saying anything would
// mislead (pictures stored as RGB or a palette, an HDR source made 8-bit).
TVideoColour EncodedVideoColour(const AVCodecParameters& source, AVPixelFormat outputFormat);

}  // namespace mf
