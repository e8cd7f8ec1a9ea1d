// Which codecs a container stores as they are, by the library's own names: what the layers
// above ask before they copy a stream into an output instead of encoding it.
#pragma once

#include <string>

namespace mf {

// True when the library's muxer muxerName ("mp4", "matroska") writes streams of codecName
// ("h264", "dts") as they are, without asking for experimental features; false for a muxer or
// codec the library does not know. Throws FFMpegException when a codec library is not loaded.
bool MuxerStoresCodec(const std::string& muxerName, const std::string& codecName);

}  // namespace mf
