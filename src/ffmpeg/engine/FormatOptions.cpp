/*
 * Resolves a format name to the library's demuxer and muxer descriptions, mapping the pgmyuv alias
 * to image2 first. SetFormat succeeds when either side is known, so a name known only as an output
 * leaves InputFormat null; the input and output setters change only their own side. An empty name
 * keeps the current choice, and an unknown one throws before anything is assigned.
 */
#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

// "pgmyuv" is an old alias of the image sequence format, kept with a compatibility flag.
std::string FormatAlias(TCustomFFmpeg& engine, const std::string& name) {
  if (name != "pgmyuv") return name;
  // FormatAlias sets this flag and never clears it; OpenInputFile reads it to force the PGMYUV
  // decoder id.
  engine.PgmyuvCompatibility = 1;
  engine.Log(TEngineLogLevel::Info, "pgmyuv format is deprecated, use image2");
  return "image2";
}

}  // namespace

void TCustomFFmpeg::SetFormat(const std::string& name) {
  if (name.empty()) return;
  RequireCodecLibraries();
  const std::string format = FormatAlias(*this, name);
  const AVInputFormat* input = ff::av_find_input_format(format.c_str());
  const AVOutputFormat* output = ff::av_guess_format(format.c_str(), nullptr, nullptr);
  // The throw needs both lookups to fail; otherwise the null side is stored too, dropping any
  // earlier choice for it.
  if (!input && !output) throw FFMpegException(FormatMessage("Unknown input or output format: %s", {format}));
  InputFormat = input;
  OutputFormat = output;
}

void TCustomFFmpeg::SetInputFormat(const std::string& name) {
  if (name.empty()) return;
  RequireCodecLibraries();
  const std::string format = FormatAlias(*this, name);
  const AVInputFormat* input = ff::av_find_input_format(format.c_str());
  if (!input) throw FFMpegException(FormatMessage("Unknown input format: %s", {format}));
  InputFormat = input;
}

void TCustomFFmpeg::SetOutputFormat(const std::string& name) {
  if (name.empty()) return;
  RequireCodecLibraries();
  const std::string format = FormatAlias(*this, name);
  const AVOutputFormat* output = ff::av_guess_format(format.c_str(), nullptr, nullptr);
  if (!output) throw FFMpegException(FormatMessage("Unknown output format: %s", {format}));
  OutputFormat = output;
}

}  // namespace mf
