// Which outputs keep a source's cover picture, and how. Plain names only (the muxer's and the
// picture codec's, as the libraries spell them), so the layers above can ask before they pick.
#pragma once

#include <string>

namespace mf {

// How a container keeps its cover.
enum class TCoverWay {
  None,            // it cannot
  PictureStream,   // a picture stream of the attached-picture kind, its one packet written once
  Attachment,      // an attachment whose data is the image (Matroska)
  PictureComment,  // a FLAC picture block, base64, in the Vorbis comment (Ogg); no stream
};

TCoverWay CoverWayOf(const std::string& muxerName);

// Why an output of muxerName cannot keep a cover picture of pictureCodec ("mjpeg", "png", ...)
// in words, or empty when it can.
std::string CoverRefusal(const std::string& muxerName, const std::string& pictureCodec);

}  // namespace mf
