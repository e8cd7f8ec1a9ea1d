// The window's list kept on disk while the program runs, so that a crash, a killed session or
// a logout loses nothing: one JSON file in the user's state folder, replaced whole on each
// save (written beside it, then renamed over it). A clean exit removes it, and so does
// emptying the list; whatever file is left at start-up was left by a run that did not end
// normally, and the window offers it back.
//
// One program at a time owns the file: the first to take its lock. A second window started
// meanwhile neither offers the list nor saves its own.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "profiles/FilePart.h"

namespace mf {

// Where a row stood in a batch that was running when the list was saved.
enum class TRowBatchState {
  None,        // no batch was running, or the row was not in it
  Waiting,     // checked for the batch, not started
  Converting,  // started, not ended
  Ended,       // the batch had its result
};

struct TSavedRow {
  QString File;
  bool Checked = true;
  TFilePart Part;
  TRowBatchState Batch = TRowBatchState::None;
  // The row's result as the list showed it: the "Progress" cell ("Done", "Fail", "Stopped"),
  // its reason, a finished file's warning, the output and the tooltip's line about it.
  QString Result;
  QString FailureReason;
  QString Warning;
  QString OutputFile;
  QString OutputNote;

  bool operator==(const TSavedRow&) const = default;
};

// $XDG_STATE_HOME/marrowfin (~/.local/state/marrowfin when unset or not absolute).
QString ListStateFolder();
QString ListStateFile();

// Writes rows through a temporary file renamed over the old one; an empty list removes the
// file. False (with the reason in words) when the folder or the file cannot be written.
bool WriteSavedList(const std::vector<TSavedRow>& rows, QString& error);
// The rows of the file; nothing when there is no file or it cannot be read as a list.
std::optional<std::vector<TSavedRow>> ReadSavedList();
void RemoveSavedList();

}  // namespace mf
