// The codecs the profiles convert to, each decided once: the captions of the codec boxes that
// name it (compared without regard to letter case) and the encoder the engine opens for it.
// "libfaac" and "libamr_nb" are the engine's own names for AAC and AMR-NB, which the binding
// resolves to the best encoder of the codec this library build offers (binding/EncoderNames.cpp).
#pragma once

#include <string_view>

namespace mf {

enum class TVideoCodec { None, Mpeg4, H264, H263, Xvid, Mpeg1, Mpeg2, Wmv2, Hevc, Vp9, Av1 };
enum class TAudioCodec { None, Aac, Mp3, Mp2, Ac3, Pcm16, Wma2, AmrNb, Opus, Flac };

// The encoder's name as the engine takes it; "" for None.
std::string_view EncoderName(TVideoCodec codec);
std::string_view EncoderName(TAudioCodec codec);

// The codec a caption of a codec box names: "H264", "XVid", "mpeg4aac", "AAC"; the empty
// caption names None. False when the caption names no codec.
bool VideoCodecFromCaption(std::string_view caption, TVideoCodec& codec);
bool AudioCodecFromCaption(std::string_view caption, TAudioCodec& codec);

// The codec's first caption, the one the boxes show and messages name ("H264", "AAC"); "" for None.
std::string_view CodecCaption(TVideoCodec codec);
std::string_view CodecCaption(TAudioCodec codec);

}  // namespace mf
