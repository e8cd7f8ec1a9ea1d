// Reading a written output back: does it hold the planned streams and what was converted?
#pragma once

#include <string>
#include <vector>

#include "binding/CodecLibraries.h"

namespace mf {

struct TPlannedStream {
  AVMediaType Type = AVMEDIA_TYPE_UNKNOWN;
  // What the stream was given: the end of its last packet, and the sum of its packets'
  // durations (they differ where the source had a gap; containers without timestamps close it).
  double EndSeconds = 0.0;
  double WrittenSeconds = 0.0;
  // Of audio: raw sample formats carry no header, their reader must be told.
  int SampleRate = 0;
  int Channels = 0;
  double ToleranceSeconds = 0.1;  // a frame or an audio packet plus the container's rounding
  // The length the source declares for the stream that feeds this one, from where the run
  // started it to where a recording time ends it; 0 when unknown or when the run was cut
  // short otherwise (a frame or size limit).
  double SourceSeconds = 0.0;
  // The source's stream gave no packet while the rest of the source did (a placeholder sound
  // track): its output may stay empty too.
  bool EmptyInSource = false;
  // A still picture kept as the cover: it must be there, read back as a stream of the
  // attached-picture kind whatever the container stores it as, and it has no length.
  bool Cover = false;
};

// The demuxer that reads what the named muxer writes, or null when none reads it from a file
// (network streams, checksum texts): such outputs are not read back.
const AVInputFormat* ReaderOfMuxer(const char* muxerName);

// The same for a file written by the named muxer or, when muxerName is empty, by the one its
// name's extension chooses (as a job without a format is written).
const AVInputFormat* ReaderOfOutput(const std::string& fileName, const std::string& muxerName);

// The file read back packet by packet with reader (no decoding). Empty when it holds the
// planned streams (covers counted apart: a reader may show a cover that is no stream of the
// file, such as an Ogg comment's) and, when checkDuration, sound and pictures where they were
// planned and as much as was converted; otherwise the reason in words. When checkDuration and
// the file passes, a length far from the source's (under 90% or over 110%, and more than a
// frame and half a second off) is described in lengthWarning, which is cleared otherwise.
std::string CheckResultFile(const std::string& fileName, const AVInputFormat* reader,
                            const std::vector<TPlannedStream>& planned, bool checkDuration,
                            std::string* lengthWarning = nullptr);

}  // namespace mf
