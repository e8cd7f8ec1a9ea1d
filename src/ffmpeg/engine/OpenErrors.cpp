#include "engine/OpenErrors.h"

#include <cerrno>
#include <memory>

#include "binding/AVFormatHlpr.h"
#include "binding/AVUtilHlpr.h"
#include "binding/MessageFormat.h"
#include "engine/EnginePointers.h"
#include "engine/FileUrls.h"

namespace mf {

std::string OpenErrorText(const std::string& fileName, int code) {
  const char* format;
  switch (code) {
    case oeUnknownFormat: format = "%s: Unknown format"; break;
    case oeBadImageName:
      format =
          "%s: Incorrect image filename syntax.\r\nUse '%%d' to specify the image number:\r\n"
          "  for img1.jpg, img2.jpg, ..., use 'img%%d.jpg';\r\n  for img001.jpg, img002.jpg, ..., use 'img%%03d.jpg'.";
      break;
    case oeBadHeader: format = "%s: Error while parsing header"; break;
    case oeNoMemory: format = "%s: memory allocation error occurred"; break;
    case oeIo:
      format = "%s: I/O error occurred\r\nUsually that means that input file is truncated and/or corrupted.";
      break;
    case oeNoSuchFile: format = "%s: no such file or directory"; break;
    default: format = "%s: Error while opening file"; break;
  }
  return FormatMessage(format, {fileName});
}

int OpenErrorCode(int libraryResult, bool formatRecognised) {
  if (libraryResult == AVERROR(ENOENT) || libraryResult == AVERROR(ENOTDIR)) return oeNoSuchFile;
  if (libraryResult == AVERROR(EIO) || libraryResult == AVERROR_EOF || libraryResult == AVERROR(ENOSPC) ||
      libraryResult == AVERROR(EFBIG) || libraryResult == AVERROR(EPIPE))
    return oeIo;
  if (libraryResult == AVERROR(ENOMEM)) return oeNoMemory;
  if (libraryResult == AVERROR_DEMUXER_NOT_FOUND) return oeUnknownFormat;
  if (libraryResult == AVERROR_INVALIDDATA) return formatRecognised ? oeBadHeader : oeUnknownFormat;
  return oeOther;
}

TFailureCode OpenErrorFailureCode(int openError) {
  switch (openError) {
    case oeNoSuchFile: return TFailureCode::NotFound;
    case oeUnknownFormat: return TFailureCode::NotMedia;
    case oeIo: return TFailureCode::SourceIncomplete;
    case oeBadHeader: return TFailureCode::SourceDamaged;
    case oeBadImageName: return TFailureCode::RequestRefused;
    case oeNoMemory: return TFailureCode::Internal;
    default: break;
  }
  return TFailureCode::SourceDamaged;
}

std::string OpenFailureText(const std::string& fileName, int libraryResult, bool formatForced, TFailureCode* code) {
  // The system's reasons that say what is wrong with the name itself, in its words.
  for (int reason : {ELOOP, EACCES, EPERM, ENAMETOOLONG})
    if (libraryResult == AVERROR(reason)) {
      if (code) *code = FailureCodeOfSystemResult(libraryResult, TFailureCode::NotFound);
      return FormatMessage("%s: %s", {fileName, LibraryErrorReason(libraryResult)});
    }
  const bool recognised = formatForced || (libraryResult == AVERROR_INVALIDDATA && ProbeRecognisesFormat(fileName));
  const int openError = OpenErrorCode(libraryResult, recognised);
  if (code) *code = OpenErrorFailureCode(openError);
  return OpenErrorText(fileName, openError);
}

std::string LibraryErrorReason(int libraryResult) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (ff::av_strerror(libraryResult, text, sizeof text) < 0 || text[0] == '\0')
    return FormatMessage("Error number %d occurred", {libraryResult});
  return text;
}

std::string WriteErrorText(const std::string& call, int libraryResult) {
  return FormatMessage("%s (%s: error while writing the output file)", {LibraryErrorReason(libraryResult), call});
}

FFMpegException WriteFailure(const std::string& call, int libraryResult) {
  const TFailureCode code = FailureCodeOfSystemResult(libraryResult, TFailureCode::OutputFailed);
  const char* words = code == TFailureCode::DiskFull     ? "the output's disk is full"
                      : code == TFailureCode::Permission ? "the output may not be written there (no permission)"
                                                         : "";
  return FFMpegException(WriteErrorText(call, libraryResult), code, words);
}

bool ProbeRecognisesFormat(const std::string& fileName) {
  AVIOContext* io = nullptr;
  AVDictionary* options = nullptr;
  AllowFileProtocolOnly(&options);
  // The call replaces the dictionary with the options it did not take; that one is ours too.
  const int opened = ff::avio_open2(&io, FileUrl(fileName).c_str(), AVIO_FLAG_READ, nullptr, &options);
  const TDictionaryPtr unused(options);
  if (opened < 0) return false;
  // The probe owns nothing of the I/O context; it is closed here whatever the probe says.
  const TIoContextPtr input(io);
  const AVInputFormat* format = nullptr;
  // At the end of a short file the library settles for any match at all, down to a score of
  // 1 ("misdetection possible"), which plain text earns from some demuxers; only a score the
  // library would not probe further for counts as recognised.
  const int score = ff::av_probe_input_buffer2(input.get(), &format, fileName.c_str(), nullptr, 0, 0);
  return format != nullptr && score >= AVPROBE_SCORE_RETRY;
}

}  // namespace mf
