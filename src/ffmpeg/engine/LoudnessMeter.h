// The loudness of a file's sound (EBU R128 / ITU-R BS.1770, through libebur128): a read of its
// own, from the file's name, that decodes one sound stream over a part and measures it. It
// takes nothing of a conversion's state, so a conversion can run it before it writes anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mf {

struct TLoudness {
  double IntegratedLufs = 0;  // -HUGE_VAL for silence
  double RangeLu = 0;
  double TruePeakDbtp = 0;  // the highest of the channels' true peaks; -HUGE_VAL for silence
  double SamplePeak = 0;    // linear, 1.0 = full scale
};

struct TLoudnessRead {
  std::string FileName;
  int StreamIndex = -1;
  // The part, on the file's clock counted from its start (its start_time taken off).
  int64_t StartUs = 0;
  int64_t LengthUs = INT64_MAX;
  // The channels the conversion mixes the sound into (0: as many as it has): the mix is
  // measured, mixed as the conversion mixes it.
  int OutputChannels = 0;
  // Called every packet with how far the read is into the part; false stops the read.
  std::function<bool(int64_t doneUs)> KeepGoing;
};

// True with the figures, false with errorText in words (the library missing, a stream that
// cannot be decoded, a stop: errorText empty). Needs the bound libraries.
bool MeasureLoudness(const TLoudnessRead& read, TLoudness& loudness, std::string& errorText);

// The gain in dB that brings integratedLufs to targetLufs with the true peak at most at
// ceilingDbtp; limited says the ceiling decided. No gain for silence.
double LoudnessGainDb(const TLoudness& loudness, double targetLufs, double ceilingDbtp, bool& limited);

}  // namespace mf
