// The batch conversion controller: the checked rows of the list converted one after another.
// It is part of TMainWindow (BatchController.cpp); this header holds the texts it shows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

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

// A size in readable units: "999 Bytes", "12.4 MB" (kB, MB, GB and TB of 1000).
QString ByteCountText(int64_t bytes);

// The second status-bar panel: what the batch has written so far, its outputs and the files
// converting together ("Written : 12.4 MB"); once it ended, what its outputs hold in all
// ("Total Size : 48.0 MB").
QString BatchWrittenText(int64_t bytes);
QString BatchTotalText(int64_t bytes);

// The first status-bar panel during a batch: the file it is at ("File 3 of 5"), or with
// several at once what converts and what is done ("2 converting, 3 of 5 done"); then the time
// left when it can be said.
QString BatchStatusText(int atOnce, int converting, int started, int ended, int files, int64_t leftMs);

// The note of a stopped row: what was kept of the file and where it stops, "Stopped: 0:00:05
// of 0:00:40 kept in holiday (stopped at 0-00-05).mp4", or that nothing was. totalMs and
// stoppedAtMs below 0 are not known.
QString StoppedRowText(const QString& keptFile, int64_t stoppedAtMs, int64_t totalMs);

// What is left of a conversion at the speed measured so far: doneMs of totalMs of media in
// elapsedMs of wall time. -1 when nothing can be said yet.
int64_t TimeLeftMs(int64_t doneMs, int64_t totalMs, int64_t elapsedMs);

// What a batch has left: the media still to convert (what the rows converting have left and
// queuedMs of files not started) at the speed the batch has had since it started across all
// its slots (endedMs and the rows' DoneMs converted in batchElapsedMs), and never less than
// what a row converting still needs at its own speed. -1 when nothing can be said yet.
struct TRowPace {
  int64_t DoneMs;
  int64_t TotalMs;
  int64_t ElapsedMs;  // since the row started
};
int64_t BatchTimeLeftMs(const std::vector<TRowPace>& converting, int64_t endedMs, int64_t queuedMs,
                        int64_t batchElapsedMs);

// The message for an output folder that is not there; the folder text as typed, the line
// breaks as line feed then carriage return.
QString OutputFolderMissingText(const QString& folder);

// The "Progress" cell of a done file: "Done", or what it copied, "Done (video copied)".
QString DoneCellText(const TFileEnd& end);

// The counts a finished batch reports: "5 files converted, 1 failed, 1 stopped".
QString BatchCountsText(int converted, int failed, int stopped = 0);

// The first line of a batch's end: "All Conversions Completed" only when every file was
// converted, else what went wrong ("Finished with 1 failure", "Finished with 2 failures and 1
// file stopped").
QString BatchEndHeadline(int failed, int stopped);

// The box at the end of a batch that ran to its end: the headline, then the counts.
QString BatchEndText(int converted, int failed, int stopped);

}  // namespace mf
