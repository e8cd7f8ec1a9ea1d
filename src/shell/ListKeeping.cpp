// The window's list kept on disk (ListState.h) while the program runs, and offered back at the
// next start after a crash, a killed session or a logout.
//
// Saving is coalesced: a change asks for a save a moment later, and every change until then
// rides on it; progress reports change no saved value and ask for none. Only what the user
// set and what a batch concluded is saved (the files, their checks and parts, each row's
// result, where each row stood in a running batch); what the probe finds is found again.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>

#include "profiles/PartTimes.h"
#include "shell/FileIntake.h"
#include "shell/ListState.h"
#include "shell/MainWindow.h"

namespace mf {

namespace {

constexpr int ListSaveDelayMs = 500;

// The "Progress" cells that are a batch's result; a percentage is a moment of one, and
// "Error" is the probe's, which the restored row finds again.
bool IsResultCell(const QString& cell) {
  return cell.startsWith(ListText(DoneCellWord)) || cell == ListText(FailedCellText) ||
         cell == ListText(StoppedCellText);
}

}  // namespace

void TMainWindow::ConnectListKeeping() {
  ListSaveTimer.setSingleShot(true);
  ListSaveTimer.setInterval(ListSaveDelayMs);
  connect(&ListSaveTimer, &QTimer::timeout, this, &TMainWindow::SaveListNow);
  QAbstractItemModel* rows = FileList.model();
  connect(rows, &QAbstractItemModel::rowsInserted, this, &TMainWindow::QueueListSave);
  connect(rows, &QAbstractItemModel::rowsRemoved, this, &TMainWindow::QueueListSave);
  connect(rows, &QAbstractItemModel::modelReset, this, &TMainWindow::QueueListSave);
  connect(rows, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // The tooltip changes with what is kept of a row (its part, its result's reason, a
            // warning, the output note); progress changes only displayed text.
            if (roles.contains(Qt::CheckStateRole) || roles.contains(Qt::ToolTipRole)) QueueListSave();
          });
  // The session is ending (logout): what a closing window would remove is written now and
  // kept, to be offered at the next login.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(application, &QGuiApplication::commitDataRequest, this, [this] { SaveListNow(); });
}

bool TMainWindow::OwnsListState() {
  if (!ListLock) {
    if (!QDir().mkpath(ListStateFolder())) return false;
    ListLock = std::make_unique<QLockFile>(ListStateFolder() + QStringLiteral("/file-list.lock"));
    // A lock whose process is gone (a crash) is taken over by tryLock.
    ListLock->tryLock(0);
  }
  return ListLock->isLocked();
}

void TMainWindow::QueueListSave() {
  if (!ListSaveTimer.isActive()) ListSaveTimer.start();
}

std::vector<TSavedRow> TMainWindow::SavedRows() const {
  std::vector<TSavedRow> rows(static_cast<size_t>(FileList.RowCount()));
  for (int row = 0; row < FileList.RowCount(); ++row) {
    TSavedRow& saved = rows[static_cast<size_t>(row)];
    saved.File = FileList.Caption(row);
    saved.Checked = FileList.Checked(row);
    saved.Part = FileList.RowPart(row);
    const QString cell = FileList.SubItem(row, SubItemProgress);
    if (IsResultCell(cell)) saved.Result = cell;
    saved.FailureReason = FileList.FailureReason(row);
    saved.Warning = FileList.Warning(row);
    saved.OutputFile = FileList.OutputFile(row);
    saved.OutputNote = FileList.OutputNote(row);
  }
  if (!Converting) return rows;
  // The runner takes the batch's files in order: those before FilesStarted have started, and
  // those of them not converting any more have ended.
  for (size_t file = 0; file < BatchRowOfFile.size(); ++file) {
    const auto row = static_cast<size_t>(BatchRowOfFile[file]);
    if (row >= rows.size()) continue;
    rows[row].Batch = RunningRows.count(file) ? TRowBatchState::Converting
                      : file < FilesStarted   ? TRowBatchState::Ended
                                              : TRowBatchState::Waiting;
  }
  return rows;
}

void TMainWindow::SaveListNow() {
  ListSaveTimer.stop();
  if (!OwnsListState()) return;
  QString error;
  if (WriteSavedList(SavedRows(), error)) {
    ++ListSaves;
    ListSaveError.clear();
    return;
  }
  // Said once, not at every change; the list itself is unharmed.
  if (error == ListSaveError) return;
  ListSaveError = error;
  SetStatusPanelText(0, tr("The list cannot be kept for the next start: %1").arg(error));
}

void TMainWindow::ForgetSavedList() {
  ListSaveTimer.stop();
  if (OwnsListState()) RemoveSavedList();
}

void TMainWindow::OfferSavedList() {
  if (!OwnsListState()) return;
  const std::optional<std::vector<TSavedRow>> saved = ReadSavedList();
  if (!saved) return;
  if (saved->empty()) {
    RemoveSavedList();
    return;
  }
  const int count = static_cast<int>(saved->size());
  const QString question =
      count == 1 ? tr("Restore the file from last time?") : tr("Restore the %1 files from last time?").arg(count);
  if (!Prompt.Confirmation(this, tr("Restore List"), question)) {
    // Forgotten only if nothing was added meanwhile; the list now shown is saved instead.
    if (FileList.RowCount() == 0)
      ForgetSavedList();
    else
      SaveListNow();
    return;
  }
  RestoreRows(*saved);
}

void TMainWindow::RestoreRows(const std::vector<TSavedRow>& rows) {
  // A batch that was running is restarted by Convert: its rows that had not ended are checked
  // and start over; those it had finished keep their result and are left unchecked.
  bool interrupted = false;
  for (const TSavedRow& row : rows)
    interrupted = interrupted || row.Batch == TRowBatchState::Converting || row.Batch == TRowBatchState::Waiting;
  RunGuardedIntake([this, &rows, interrupted] {
    for (const TSavedRow& saved : rows) {
      const int row = AddProbedRow(saved.File);
      const bool readable = !FileList.RowFacts(row).FileName.empty();
      if (readable && !saved.Part.Whole()) {
        FileList.SetRowPart(row, saved.Part);
        FileList.SetSubItem(row, SubItemDuration,
                            DurationCellText(PartLengthUs(saved.Part, FileList.RowFacts(row).DurationUs)));
      }
      const bool unfinished = saved.Batch == TRowBatchState::Converting || saved.Batch == TRowBatchState::Waiting;
      if (!unfinished && !saved.Result.isEmpty() && readable) {
        FileList.SetSubItem(row, SubItemProgress, saved.Result);
        FileList.SetFailureReason(row, saved.FailureReason);
        FileList.SetWarning(row, saved.Warning);
        FileList.SetOutputFile(row, saved.OutputFile);
        FileList.SetOutputNote(row, saved.OutputNote);
      }
      // A file that cannot be read any more stays unchecked, as the intake leaves it.
      const bool endedInBatch = interrupted && saved.Batch == TRowBatchState::Ended;
      if (readable) FileList.SetChecked(row, unfinished || (saved.Checked && !endedInBatch));
      QCoreApplication::processEvents();
    }
  });
  SaveListNow();
}

}  // namespace mf
