#include "engine/MediaOpening.h"

#include "binding/CodecLibraries.h"
#include "binding/MessageFormat.h"
#include "engine/FileUrls.h"
#include "engine/OpenErrors.h"

namespace mf {

TInputFormatContextPtr OpenMediaFile(TMediaOpenRequest request, std::string& errorText, TFailureCode* code) {
  TFailureCode unused = TFailureCode::None;
  TFailureCode& failure = code != nullptr ? *code : unused;
  const std::string& fileName = request.FileName;
  if (std::string notMedia = NotAMediaFileReason(fileName); !notMedia.empty()) {
    errorText = std::move(notMedia);
    failure = TFailureCode::NotMedia;
    return nullptr;
  }
  AVDictionary* options = request.Options.release();
  AllowFileProtocolOnly(&options);
  AVFormatContext* opened = request.Context.release();
  // The call frees the context when it fails, and replaces the dictionary with the options
  // it did not take; that one is ours too.
  const int result = ff::avformat_open_input(&opened, FileUrl(fileName).c_str(), request.Format, &options);
  const TDictionaryPtr unusedOptions(options);
  if (result < 0) {
    errorText = OpenFailureText(fileName, result, request.Format != nullptr, &failure);
    return nullptr;
  }
  TInputFormatContextPtr input(opened);
  if (request.BeforeStreamProbe) request.BeforeStreamProbe(*input);
  // Under no lock: the probe reads and decodes for as long as the input takes.
  const int found = ff::avformat_find_stream_info(input.get(), nullptr);
  if (found < 0) {
    // -1 is the library's own "no stream's parameters were found", not the system error of
    // that number.
    const std::string reason = found == -1 ? "none of its streams could be read" : LibraryErrorReason(found);
    errorText = FormatMessage("%s: could not find codec parameters (%s)", {fileName, reason});
    failure = FailureCodeOfSystemResult(found, TFailureCode::SourceDamaged);
    return nullptr;
  }
  return input;
}

}  // namespace mf
