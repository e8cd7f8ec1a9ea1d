// What one probe of a source file says about it, as plain values: the front ends keep these
// for a file (the window in its row, the command line until the file's turn) and the profiles
// decide from them; nothing is read back from display text. No codec library type appears
// here, so the layers above need no library header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/FailureCode.h"

namespace mf {

// A fraction such as a frame rate (30000/1001) or an aspect (16/9); 0/0 when unknown.
struct TRatio {
  int Num = 0;
  int Den = 0;
  bool Known() const { return Num > 0 && Den > 0; }
  double Value() const { return Known() ? static_cast<double>(Num) / Den : 0.0; }
  bool operator==(const TRatio&) const = default;
};

enum class TStreamKind { Video, Audio, Subtitle, Data, Attachment, Unknown };

// One stream of the source; a field the file does not tell keeps its default.
struct TStreamFacts {
  int Index = -1;  // the stream's index in the file
  TStreamKind Kind = TStreamKind::Unknown;
  std::string Codec;     // the library's codec name: "h264", "aac", "subrip"
  std::string Profile;   // "High", "LC", "Main 10"; empty when the codec has none or it is unknown
  int Level = -1;        // the codec's level number (H.264: 41 for 4.1); -1 when unknown
  int64_t BitRate = 0;   // bits a second; 0 when unknown
  std::string Language;  // the stream's language tag ("eng"); empty when none
  std::string Title;
  bool Default = false, Forced = false;
  bool AttachedPicture = false;  // a cover picture, not a moving one
  // Sound and subtitles: the library's words when the stream's decoder refused its set-up (a
  // damaged header); empty when it took it, when the stream has no decoder here, and for
  // pictures, whose decoder is not tried.
  std::string DecoderRefusal;
  // Pictures.
  std::string PixelFormat;  // "yuv420p"; empty when unknown
  int BitDepth = 0;         // bits a sample of the pixel format's components; 0 when unknown
  int Width = 0, Height = 0;
  TRatio SampleAspect;   // a pixel's shape; 0/0 when unknown (taken as square)
  TRatio DisplayAspect;  // the picture's shape as shown; 0/0 when the size is unknown
  TRatio FrameRate;      // pictures a second; 0/0 when the file does not tell
  // Sound.
  int SampleRate = 0;
  int Channels = 0;
  std::string ChannelLayout;  // "stereo", "5.1(side)"; empty when unknown
};

struct TChapterFacts {
  int64_t StartUs = 0, EndUs = 0;
  std::string Title;
};

// A subtitle file beside the source that belongs to it by name: "film.srt", "film.en.srt",
// "film.fr.ass" for "film.mkv".
struct TSubtitleFileFacts {
  std::string FileName;
  std::string Language;  // from the name ("en" as "eng"); empty when the name gives none
  TStreamFacts Stream;   // the file's subtitle stream
};

struct TSourceFacts {
  std::string FileName;
  std::string Container;    // the demuxer's names: "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm"
  int64_t DurationUs = -1;  // -1 when the file does not tell
  int64_t BitRate = 0;
  std::vector<std::pair<std::string, std::string>> Tags;  // the file's global tags, in its order
  std::vector<TChapterFacts> Chapters;
  std::vector<TStreamFacts> Streams;
  std::vector<TSubtitleFileFacts> SubtitleFiles;  // in name order

  // The first stream of a kind that is not a cover picture; null when there is none.
  const TStreamFacts* FirstVideo() const;
  const TStreamFacts* FirstAudio() const;
  // The value of a global tag (the key compared without regard to case); empty when absent.
  std::string Tag(std::string_view key) const;
};

// Opens fileName with the component's probe, reads its facts and closes it again, then the
// subtitle files beside it (SubtitleFilesBeside.h) one after the other: the one probe of a file
// before its conversion. A subtitle file that cannot be read is left out. False with the reason in words in error when the
// file cannot be read as media, and when inWords is given, the reason in a few words for the
// file's row (ProbeFailureWords.h), when code is given, what kind of failure it is; throws
// FFMpegException when a codec library is not loaded.
bool ProbeSource(const std::string& fileName, TSourceFacts& facts, std::string& error, std::string* inWords = nullptr,
                 TFailureCode* code = nullptr);

}  // namespace mf
