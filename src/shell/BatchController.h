// The batch conversion controller: the checked rows of the list converted one after another.
// It is part of TMainWindow (BatchController.cpp); this header holds the texts it shows.
#pragma once

#include <QString>

#include <cstdint>

#include "profiles/BatchRunner.h"

namespace mf {

// What a progress report shows in the "Progress" cell and the bar. With a known total: the
// percentage written, cut toward zero and kept within 0..100. Without one (an input of unknown
// or zero length): the output time written so far as h:mm:ss, and Percent -1, which runs the
// bar as a busy indicator.
struct TProgressView {
  QString Cell;
  int Percent;
};
TProgressView ProgressView(int64_t currentDurationMs, int64_t totalOutputDurationMs);

// The "Frames" cell: one blank when the report has no frame count (-1).
QString FramesCellText(int frameNumber);

// The second status-bar panel during a conversion: the output's size in readable units
// ("File Size : 12.4 MB"; kB, MB and GB of 1000).
QString FileSizeText(int64_t bytes);

// What is left of a conversion at the speed measured so far: doneMs of totalMs of media in
// elapsedMs of wall time. -1 when nothing can be said yet.
int64_t TimeLeftMs(int64_t doneMs, int64_t totalMs, int64_t elapsedMs);

// The message for an output folder that is not there; the folder text as typed, the line
// breaks as line feed then carriage return.
QString OutputFolderMissingText(const QString& folder);

// The "Progress" cell of a done file: "Done", or what it copied, "Done (video copied)".
QString DoneCellText(const TFileEnd& end);

// The counts a finished batch reports: "5 files converted, 1 failed".
QString BatchCountsText(int converted, int failed);

}  // namespace mf
