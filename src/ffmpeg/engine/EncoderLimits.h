// What an encoder is known to refuse, said before it is opened and in words a user of the
// choices understands. The library's own refusal names its internal terms ("bitrate 40 is not
// allowed in mp2"); this names the choice and what would be taken instead.
#pragma once

#include <string>

#include "binding/AVCodecHlpr.h"
#include "binding/AVFormatHlpr.h"

namespace mf {

// Why codec will refuse to open with enc's parameters; empty when nothing we know of stands in
// the way (the library may still refuse, in its own words).
std::string EncoderRefusal(const AVCodec& codec, const AVCodecContext& enc);

// A codec's name as a user knows it ("H.264", "Alliance for Open Media AV1"), without the
// library's longer qualifiers.
std::string CodecTitle(const AVCodec& codec, AVCodecID id);

// True for an encoder whose end of stream, and so its close, waits for good when it never took
// a picture (the AV1 encoder's library up to at least 1.4 does): it is given one blank picture
// before it is closed.
bool CloseWaitsForAPicture(const AVCodec& codec);

// What a decoded stream lacks for its pictures or sound to be converted: an unknown picture
// or sample format, no picture size, no sample rate, no channels. A damaged header leaves
// these unknown, and the scaler and resampler abort (not fail) when given them. Empty when
// the stream's parameters are usable; otherwise words such as "the picture format of the
// source is unknown".
std::string SourceDefect(const AVCodecParameters& par);

// A stream's picture rate: its real base rate, else its average (a damaged header can leave
// the first 0/0 while the second is known), else 0/0 for unknown.
AVRational StreamFrameRate(const AVStream& stream);

}  // namespace mf
