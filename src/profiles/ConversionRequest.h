// What one conversion is asked for, as typed values: the profile, the choices its option boxes
// offer, the window's further choices and where the outputs go. The window fills it from its
// boxes through the caption translation (RequestFromCaptions.h), the command line from its
// options; the profiles make each file's job from it and the file's facts
// (component/SourceFacts.h), and never see a caption, a list cell or a widget.
#pragma once

#include <cstdint>
#include <string>

#include "component/SourceFacts.h"
#include "profiles/Codecs.h"

namespace mf {

// The three quality steps the modern profiles offer in place of a bit rate, best first.
enum class TQualityStep { High = 0, Good = 1, SmallFile = 2 };

// How the picture's size is chosen.
struct TPictureSize {
  enum TRule { KeepSource, Exact, AtMost };
  TRule Rule = KeepSource;
  int Width = 0, Height = 0;  // Exact
  // AtMost: within a 16:9 frame of this many lines, either way round; never scaled up.
  int Lines = 0;

  static constexpr TPictureSize Source() { return {}; }
  static constexpr TPictureSize Of(int width, int height) { return {Exact, width, height, 0}; }
  static constexpr TPictureSize LinesAtMost(int lines) { return {AtMost, 0, 0, lines}; }
  bool operator==(const TPictureSize&) const = default;
};

// How the video's bit rate is chosen.
struct TVideoRate {
  enum TRule { Fixed, Quality, FileSize };
  TRule Rule = Fixed;
  int32_t BitsPerSecond = 0;               // Fixed
  TQualityStep Step = TQualityStep::Good;  // Quality: the encoder's constant-quality mode
  int64_t TargetBytes = 0;                 // FileSize: the whole file at most this, in two passes

  static constexpr TVideoRate Bits(int32_t bitsPerSecond) { return {Fixed, bitsPerSecond, TQualityStep::Good, 0}; }
  static constexpr TVideoRate Steps(TQualityStep step) { return {Quality, 0, step, 0}; }
  static constexpr TVideoRate FileOf(int64_t bytes) { return {FileSize, 0, TQualityStep::Good, bytes}; }
  bool operator==(const TVideoRate&) const = default;
};

// The shape the picture is shown at: the source's own, or one chosen.
enum class TAspect { Original, FourThree, SixteenNine };

struct TConversionRequest {
  int ProfileId = -1;  // the catalogue's id (Catalogue.h)
  TVideoCodec VideoCodec = TVideoCodec::None;
  TVideoRate VideoRate{};
  TPictureSize Size{};
  TRatio FrameRate{};  // pictures a second; 0/0 (not Known()) is "Auto"
  TAudioCodec AudioCodec = TAudioCodec::None;
  int32_t AudioBitRate = 0;  // bits a second; 0: the encoder's own (lossless sound)
  int32_t SampleRate = 0;    // hertz; 0: the source's
  int Channels = 2;
  int VolumePercent = 100;  // 100: the samples as they are
  TAspect Aspect = TAspect::Original;
  bool LetterBox = false;  // keep the picture's shape inside a fixed frame, with black bars
  bool Overwrite = false;  // replace existing outputs (PlanOutputName)
  std::string OutputFolder{};
  // To come, each a field of its own: the source's tracks to take, subtitles, the source's
  // metadata kept or changed, a trim, streams copied as they are.

  bool operator==(const TConversionRequest&) const = default;
};

}  // namespace mf
