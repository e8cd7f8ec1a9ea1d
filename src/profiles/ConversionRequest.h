// What one conversion is asked for, as typed values: the profile, the choices its option boxes
// offer, the window's further choices and where the outputs go. The window fills it from its
// boxes through the caption translation (RequestFromCaptions.h), the command line from its
// options; the profiles make each file's job from it and the file's facts
// (component/SourceFacts.h), and never see a caption, a list cell or a widget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Which of the source's audio tracks the output keeps.
struct TAudioTracks {
  enum TRule {
    ProfileChooses,  // every track on the modern profiles, the default one on the others
    All,
    DefaultTrack,  // the track flagged default, else the first
    OfLanguages,   // the tracks of these languages, in this order; the default one when none is there
  };
  TRule Rule = ProfileChooses;
  std::vector<std::string> Languages;  // three-letter codes ("eng") or two ("en")

  bool operator==(const TAudioTracks&) const = default;
};

// A subtitle track drawn into the picture.
struct TSubtitleBurn {
  enum TRule { None, ByLanguage, ByNumber };
  TRule Rule = None;
  std::string Language;  // ByLanguage: the first subtitle track of it
  int Number = 0;        // ByNumber: the n-th subtitle track from 1, the file's own first, then the files beside it

  bool operator==(const TSubtitleBurn&) const = default;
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
  // An output of the planned name that reads back whole (ExistingOutputProblem) is kept and
  // its file not converted; one that does not is replaced. Names are planned as with Overwrite,
  // so that a rerun looks for the names the last run gave.
  bool SkipExisting = false;
  // With SkipExisting: an output older than its source (modification time) is not kept, being
  // made of what the source held before. A watched folder asks it, where a file replaced in
  // place is the common change; a plain rerun keeps whole outputs whatever their times, which
  // copying or restoring a library changes.
  bool SkipOnlyNewerOutputs = false;
  std::string OutputFolder{};  // empty: each output beside its source
  TAudioTracks AudioTracks{};
  TSubtitleBurn BurnSubtitles{};
  // A source stream that already is what the profile makes is copied, not encoded again (the
  // modern profiles only; the older ones always encode).
  bool CopyWhenFits = true;
  // The integrated loudness each file's sound is evened out to with one gain (LUFS, below 0),
  // measured by a read before the conversion; 0: unchanged. While a target is set the volume is
  // not applied: the two never act together.
  double LoudnessTargetLufs = 0;
  // The measured gain and peak written as tags (ReplayGain; R128_TRACK_GAIN in Opus), the
  // samples left as they are.
  bool ReplayGainTags = false;

  bool operator==(const TConversionRequest&) const = default;
};

}  // namespace mf
