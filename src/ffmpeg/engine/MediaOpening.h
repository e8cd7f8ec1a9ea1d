// Opening a media file for reading: the one way both a conversion's input and the probe of a
// file are opened, so they accept and refuse the same files with the same words.
#pragma once

#include <functional>
#include <string>

#include "binding/FailureCode.h"
#include "engine/EnginePointers.h"

struct AVInputFormat;

namespace mf {

struct TMediaOpenRequest {
  std::string FileName;
  // A demuxer the caller forces; null: the content decides.
  const AVInputFormat* Format = nullptr;
  // Options for the demuxer; the file-only protocol list is added to them.
  TDictionaryPtr Options;
  // A context the caller prepared (codec ids, stored options); null: a fresh one.
  TFormatContextPtr Context;
  // Runs between the opening and the stream probe, e.g. to discard programs the probe
  // should not read.
  std::function<void(AVFormatContext& input)> BeforeStreamProbe;
};

// Refuses what is not a regular file (a pipe or a device would hold the caller), opens the
// file with the file protocol alone and finds its streams' parameters. A stream probe that
// fails is a failure like a failed opening. Returns the open input, or null with errorText
// saying why in words and, when code is given, what kind of failure it is; on failure nothing
// stays open and the prepared context is freed. Needs the bound libraries.
TInputFormatContextPtr OpenMediaFile(TMediaOpenRequest request, std::string& errorText, TFailureCode* code = nullptr);

}  // namespace mf
