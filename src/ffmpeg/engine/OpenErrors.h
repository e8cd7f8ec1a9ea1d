// Texts for the failures of opening and writing media files.
#pragma once

#include <string>

#include "binding/FailureCode.h"
#include "engine/FFMpegException.h"

namespace mf {

// The kinds of open failure the user is told about, numbered as the messages have always
// been keyed (and as callers that store codes may rely on).
enum TOpenError : int {
  oeNoSuchFile = -2,
  oeIo = -5,
  oeNoMemory = -12,
  oeBadHeader = -22,
  oeBadImageName = -33,
  oeUnknownFormat = -42,
  oeOther = -1,  // anything else: the generic text
};

// The message for Code (a TOpenError, or anything else for the generic text).
std::string OpenErrorText(const std::string& fileName, int code);

// Classifies a library result by what it means. A file that no demuxer claims and a file
// whose demuxer fails on the header both come back as "invalid data"; formatRecognised tells
// them apart. A result of no listed meaning is oeOther, never passed on: this library's codes
// are negated system error numbers, some of which equal the keys above by accident.
int OpenErrorCode(int libraryResult, bool formatRecognised);

// The text for a failed open of an input: the result classified by meaning, looking at the
// file again only when an unknown format has to be told from a damaged header. A refusal of
// the name itself (a loop of links, no permission, too long) is given in the system's words.
// code, when given, gets what kind of failure it is.
std::string OpenFailureText(const std::string& fileName, int libraryResult, bool formatForced,
                            TFailureCode* code = nullptr);

// What kind of failure an open failure of that key (TOpenError) is.
TFailureCode OpenErrorFailureCode(int openError);

// The system's own words for a library result ("No space left on device", "Permission
// denied"); the library's text for its own codes.
std::string LibraryErrorReason(int libraryResult);

// The message for a failure while writing an output: the system's reason first, then the call
// that failed. A write error is never the input's fault, so this never uses the input texts.
std::string WriteErrorText(const std::string& call, int libraryResult);

// The exception of a failed write: WriteErrorText's message, its kind, and for a full disk or a
// refused write the same in plain words.
FFMpegException WriteFailure(const std::string& call, int libraryResult);

// Whether a demuxer recognises fileName's content with some confidence; used only on the failure path
// to tell an unknown format from a damaged header. Needs the bound libraries.
bool ProbeRecognisesFormat(const std::string& fileName);

}  // namespace mf
