// The batch conversion of the main window: Convert and Stop, the job of each checked row,
// and what the batch runner reports, shown in the rows, the status bar and the desktop.
//
// The runner (profiles/BatchRunner.h) converts the checked rows a few at a time on threads of
// its own: it prepares each file when a slot comes free, from the request the boxes made and
// the rows' source facts, both copied at Convert, so nothing of it reads a widget. Its events only
// copy their values into a queued call to this window and return; they never touch a widget
// and never wait for this thread. Each queued call carries the batch's serial and is ignored
// once a later batch has begun, so a late report of a stopped batch never lands in a row of
// the next. Posted calls to one object arrive in the order they were posted.
#include "shell/BatchController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <exception>
#include <memory>

#include "binding/ClockText.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"
#include "profiles/LoudnessChoice.h"
#include "profiles/PartTimes.h"
#include "profiles/RequestFromCaptions.h"
#include "shell/AdditionalOptions.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf {

namespace {

// The row's media a conversion takes in milliseconds (its part), from what the probe found; 0
// when the file did not tell.
int64_t RowDurationMs(const TFileListView& list, int row) {
  return std::max<int64_t>(PartLengthUs(list.RowPart(row), list.RowFacts(row).DurationUs) / 1000, 0);
}

}  // namespace

int64_t TimeLeftMs(int64_t doneMs, int64_t totalMs, int64_t elapsedMs) {
  // Under a second of either the speed is mostly start-up.
  if (doneMs < 1000 || elapsedMs < 1000 || totalMs <= 0) return -1;
  return std::max<int64_t>(totalMs - doneMs, 0) * elapsedMs / doneMs;
}

int64_t BatchTimeLeftMs(const std::vector<TRowPace>& converting, int64_t endedMs, int64_t queuedMs,
                        int64_t batchElapsedMs) {
  int64_t done = endedMs, remaining = queuedMs, longestRow = -1;
  for (const TRowPace& row : converting) {
    done += row.DoneMs;
    remaining += std::max<int64_t>(row.TotalMs - row.DoneMs, 0);
    longestRow = std::max(longestRow, TimeLeftMs(row.DoneMs, row.TotalMs, row.ElapsedMs));
  }
  return std::max(TimeLeftMs(done, done + remaining, batchElapsedMs), longestRow);
}

TProgressView ProgressView(int64_t currentDurationMs, int64_t totalOutputDurationMs) {
  if (totalOutputDurationMs <= 0) return {QString::fromStdString(ClockText(currentDurationMs)), -1};
  const int64_t percent = currentDurationMs * 100 / totalOutputDurationMs;
  const int shown = static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
  return {QString::number(shown) + QLatin1Char('%'), shown};
}

QString FramesCellText(int frameNumber) {
  return frameNumber == -1 ? QStringLiteral(" ") : QString::number(frameNumber);
}

QString ByteCountText(int64_t bytes) {
  static const char* const units[] = {"kB", "MB", "GB", "TB"};
  if (bytes < 1000) return TMainWindow::tr("%1 Bytes").arg(std::max<int64_t>(bytes, 0));
  double value = static_cast<double>(bytes);
  int unit = -1;
  while (value >= 999.95 && unit < 3) {
    value /= 1000.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

QString BatchWrittenText(int64_t bytes) { return TMainWindow::tr("Written : %1").arg(ByteCountText(bytes)); }

QString BatchTotalText(int64_t bytes) { return TMainWindow::tr("Total Size : %1").arg(ByteCountText(bytes)); }

QString BatchStatusText(int atOnce, int converting, int started, int ended, int files, int64_t leftMs) {
  QString text = atOnce > 1 ? TMainWindow::tr("%1 converting, %2 of %3 done").arg(converting).arg(ended).arg(files)
                            : TMainWindow::tr("File %1 of %2").arg(started).arg(std::max(files, started));
  if (leftMs >= 0) text += TMainWindow::tr(", %1 left").arg(QString::fromStdString(ClockText(leftMs)));
  return text;
}

QString StoppedRowText(const QString& keptFile, int64_t stoppedAtMs, int64_t totalMs) {
  const QString at = QString::fromStdString(ClockText(std::max<int64_t>(stoppedAtMs, 0)));
  const QString kept = QFileInfo(keptFile).fileName();
  if (totalMs > 0) {
    const QString total = QString::fromStdString(ClockText(totalMs));
    if (keptFile.isEmpty()) return TMainWindow::tr("Stopped at %1 of %2, nothing was kept").arg(at, total);
    return TMainWindow::tr("Stopped: %1 of %2 kept in %3").arg(at, total, kept);
  }
  if (keptFile.isEmpty()) return TMainWindow::tr("Stopped at %1, nothing was kept").arg(at);
  return TMainWindow::tr("Stopped: %1 kept in %2").arg(at, kept);
}

QString DoneCellText(const TFileEnd& end) {
  // The notes of DoneNotes, in the user's language.
  QStringList notes;
  if (end.VideoCopied && end.AudioCopied)
    notes << TMainWindow::tr("video and audio copied");
  else if (end.VideoCopied)
    notes << TMainWindow::tr("video copied");
  else if (end.AudioCopied)
    notes << TMainWindow::tr("audio copied");
  if (end.CutStartUs < end.AskedStartUs)
    notes << TMainWindow::tr("cut at %1, the keyframe before %2")
                 .arg(QString::fromStdString(ClockTenthsText(end.CutStartUs / 1000)),
                      QString::fromStdString(PartTimeText(end.AskedStartUs)));
  if (end.LoudnessEvened && end.LoudnessPeakLimited)
    notes << TMainWindow::tr("reached %1: the peak allowed no more")
                 .arg(QString::fromStdString(LufsText(end.Loudness.IntegratedLufs + end.LoudnessGainDb)));
  const QString done = ListText(DoneCellWord);
  return notes.isEmpty() ? done : QStringLiteral("%1 (%2)").arg(done, notes.join(QStringLiteral("; ")));
}

QString BatchCountsText(int converted, int failed, int stopped) {
  QString text =
      converted == 1 ? TMainWindow::tr("1 file converted") : TMainWindow::tr("%1 files converted").arg(converted);
  if (failed > 0) text += TMainWindow::tr(", %1 failed").arg(failed);
  if (stopped > 0) text += TMainWindow::tr(", %1 stopped").arg(stopped);
  return text;
}

QString BatchEndHeadline(int failed, int stopped) {
  if (failed <= 0 && stopped <= 0) return TMainWindow::tr("All Conversions Completed");
  const QString failures = failed == 1 ? TMainWindow::tr("1 failure") : TMainWindow::tr("%1 failures").arg(failed);
  const QString stops =
      stopped == 1 ? TMainWindow::tr("1 file stopped") : TMainWindow::tr("%1 files stopped").arg(stopped);
  if (failed > 0 && stopped > 0) return TMainWindow::tr("Finished with %1 and %2").arg(failures, stops);
  return TMainWindow::tr("Finished with %1").arg(failed > 0 ? failures : stops);
}

QString BatchEndText(int converted, int failed, int stopped) {
  return BatchEndHeadline(failed, stopped) + QLatin1Char('\n') + BatchCountsText(converted, failed, stopped);
}

QString OutputFolderMissingText(const QString& folder) {
  return QCoreApplication::translate(
             "mf::TMainWindow",
             "The output folder \"%1\"\n\rdoes not exist or has been deleted!\n\rPlease choose a new output folder.")
      .arg(folder);
}

void TMainWindow::EnsureSlots(int count) {
  if (SlotConverters.empty()) SlotConverters.push_back(nullptr);  // slot 0 is Converter
  while (static_cast<int>(SlotConverters.size()) < count) {
    auto converter = std::make_unique<TMediaConverter>();
    // The libraries are loaded once for the process; this only connects the new component.
    converter->LoadCodecLibraries({}, true);
    converter->SetLogLevel(Converter.LogLevel());
    converter->SetProgressInterval(Converter.ProgressInterval());
    converter->ThreadPriority = Converter.ThreadPriority;
    SlotConverters.push_back(std::move(converter));
  }
}

std::vector<TCustomMediaConverter*> TMainWindow::BatchSlots(int count) {
  EnsureSlots(count);
  std::vector<TCustomMediaConverter*> converters{&Converter};
  for (int i = 1; i < count; ++i) converters.push_back(SlotConverters[static_cast<size_t>(i)].get());
  return converters;
}

int TMainWindow::ConversionsAtOnce() {
  const int chosen = OptionsDialog ? OptionsDialog->SimultaneousConversions() : 1;
  if (chosen > 0) return chosen;
  TOutputOptions job;
  job.Reset();
  try {
    AssembleProfileJob(RequestFromControls(*this), job);
  } catch (const std::exception&) {
    // Each row reports the failure when its turn comes.
  }
  return AutoConversionsAtOnce(job, QThread::idealThreadCount());
}

void TMainWindow::EndBatchRunner() {
  // Stops what still converts and waits for the runner's thread; its last reports are queued
  // with the old serial and ignored.
  Batch.reset();
  ++BatchSerial;
  BatchEndSeen = true;
  RunningRows.clear();
  // Tasks registered outside a batch go too.
  Converter.DropAllTasks();
  for (const auto& converter : SlotConverters)
    if (converter) converter->DropAllTasks();
}

void TMainWindow::ClearProgressCells() {
  for (int row = 0; row < FileList.RowCount(); ++row) {
    // "Error" is what the intake found of the file itself, not the result of a batch.
    if (FileList.SubItem(row, SubItemProgress) != ListText(UnreadableCellText))
      FileList.SetSubItem(row, SubItemProgress, QString());
    FileList.SetSubItem(row, SubItemFrames, QString());
    FileList.SetSubItem(row, SubItemTimeLeft, QString());
  }
}

void TMainWindow::ResetProgressBar() {
  BatchProgressBar.setRange(0, 100);  // ends a busy indicator
  BatchProgressBar.setValue(0);
}

// The whole batch: the rows that ended count whole, the rows converting by their share.
void TMainWindow::ShowBatchProgress() {
  int percents = 0;
  for (const auto& [file, running] : RunningRows) percents += running.Percent;
  const int converting = static_cast<int>(RunningRows.size());
  const int rows = std::max({BatchRows, BatchRowsEnded + converting, 1});
  BatchProgressBar.setRange(0, 100);
  BatchProgressBar.setValue(std::clamp((BatchRowsEnded * 100 + percents) / rows, 0, 100));
  // The last reports of a stopped batch must not bring its bar back on the task bar.
  if (Converting) Desktop.SetProgress(BatchProgressBar.value() / 100.0, std::max(BatchRows - BatchRowsEnded, 0));
}

// The row's time left in its cell; the batch's (BatchTimeLeftMs, the rows not started by the
// durations the probe found), with the file it is at, in the status bar.
void TMainWindow::ShowTimeLeft(const TRunningRow& running) {
  const int64_t now = BatchClock.elapsed();
  const int64_t rowLeft = TimeLeftMs(running.DoneMs, running.TotalMs, now - running.StartedMs);
  FileList.SetSubItem(running.Row, SubItemTimeLeft,
                      rowLeft < 0 ? QString() : QString::fromStdString(ClockText(rowLeft)));
  // A stopped batch's last reports leave its status as Stop set it.
  if (!Converting) return;
  std::vector<TRowPace> converting;
  for (const auto& [file, row] : RunningRows) converting.push_back({row.DoneMs, row.TotalMs, now - row.StartedMs});
  int64_t queuedMs = 0;
  for (size_t file = FilesStarted; file < BatchRowOfFile.size(); ++file)
    queuedMs += RowDurationMs(FileList, BatchRowOfFile[file]);
  BatchLeftMs = BatchTimeLeftMs(converting, EndedMediaMs, queuedMs, now);
  ShowBatchStatus();
}

void TMainWindow::ShowBatchStatus() {
  SetStatusPanelText(0, BatchStatusText(BatchSlotCount, static_cast<int>(RunningRows.size()), RowsStarted,
                                        BatchRowsEnded, BatchRows, BatchLeftMs));
}

int64_t TMainWindow::BatchBytesWritten() const {
  int64_t bytes = EndedBytes;
  for (const auto& [file, running] : RunningRows) bytes += running.SizeBytes;
  return bytes;
}

bool TMainWindow::OverwriteSetting() const { return OptionsDialog && OptionsDialog->CheckBoxOverWrite.isChecked(); }

void TMainWindow::SetControlsEnabled(bool enabled) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{&ButtonAddFile, &ButtonClear, &ButtonRemove, &ButtonConvert, &ComboOutputFormat,
                                       &ComboVideoSize, &ComboVideoBitrate, &ComboVideoFramerate, &ComboAudioBitrate,
                                       &ComboAudioChannels, &ComboVideoCodec, &ComboSamplingRate, &ComboAudioCodec,
                                       &VolumeSlider, &ComboAspectRatio, &ComboLetterBox, &CheckBoxBesideSource})
    control->setEnabled(enabled);
  ListPopupEnabled = enabled;
  // Help asks nothing of the batch: it stays at hand while files convert.
  for (QMenu* menu : {&FileMenu, &OptionsMenu}) menu->menuAction()->setEnabled(enabled);
  // The actions' keys work with their menu closed, so the actions themselves are switched.
  for (QAction* action :
       {&AddFilesAction, &AddFolderAction, &ConvertAction, &RemoveSelectedAction, &ClearAllAction, &EditPartAction})
    action->setEnabled(enabled);
  ButtonAddFolder.setEnabled(enabled);
  SetStopEnabled(!enabled);
  if (enabled) {
    FitVideoBoxesToProfile();
    LoudnessTargetChange();
  }
}

void TMainWindow::SetStopEnabled(bool enabled) {
  for (QWidget* stop : std::initializer_list<QWidget*>{&ButtonStopConvert, &ButtonStopSmall}) stop->setEnabled(enabled);
  StopAction.setEnabled(enabled);
}

void TMainWindow::DisableControls() { SetControlsEnabled(false); }

void TMainWindow::EnableControls() {
  SetControlsEnabled(true);
  // The outputs written may now take the names the rows planned.
  QueueOutputPlan();
}

void TMainWindow::ButtonConvertClick() {
  if (AddingFiles) return;
  ClearProgressCells();
  if (FileList.RowCount() == 0) {
    Prompt.Information(this, tr("Please Add Files To Convert!"));
    return;
  }
  std::vector<int> rows;
  for (int row = 0; row < FileList.RowCount(); ++row)
    if (FileList.Checked(row)) rows.push_back(row);
  // Nothing would be converted, and "All Conversions Completed" would say otherwise.
  if (rows.empty()) {
    Prompt.Information(this, tr("No files are checked."));
    return;
  }
  const QString folder = EditOutputFolder.text();
  const bool besideSources = CheckBoxBesideSource.isChecked();
  if (!besideSources && folder.isEmpty()) {
    Prompt.Information(this, tr("Please select an output folder!"));
    ButtonBrowseForFolderClick();
    return;
  }
  if (!besideSources && !QFileInfo(folder.trimmed()).isDir()) {
    Prompt.Information(this, OutputFolderMissingText(folder));
    ButtonBrowseForFolderClick();
    return;
  }
  // A stopped batch may still be finishing its halted rows: it ends before this one begins.
  EndBatchRunner();
  // Every file of the list is an input of this run: no output may take its place.
  TRunFiles runFiles;
  for (int row = 0; row < FileList.RowCount(); ++row) runFiles.AddInput(FileList.Caption(row).trimmed().toStdString());
  BatchRowOfFile = rows;
  BatchRows = static_cast<int>(rows.size());
  BatchRowsEnded = 0;
  BatchConverted = 0;
  BatchFailed = 0;
  BatchStopped = 0;
  FilesStarted = 0;
  BatchClock.start();
  EndedMediaMs = 0;
  RowsStarted = 0;
  SetStatusPanelText(1, QString());
  DisableControls();
  const int slotCount = std::max(1, ConversionsAtOnce());
  BatchSlotCount = slotCount;
  BatchLeftMs = -1;
  EndedBytes = 0;
  ResetProgressBar();
  Desktop.InhibitSleep(tr("Converting video and audio files"));
  Desktop.SetProgress(0.0, BatchRows);
  Converting = true;
  // The rows' pictures wait: the batch has the cores.
  FileList.SetPicturesHeld(true);
  BatchEndSeen = false;
  Batch = std::make_unique<TBatchRunner>(BatchSlots(slotCount));
  std::vector<std::string> inputs;
  for (int row : rows) inputs.push_back(FileList.Caption(row).trimmed().toStdString());
  Batch->Start(std::move(inputs), std::move(runFiles), BatchPreparation(), BatchEvents());
  // Until it ends, the saved list says which rows the batch has yet to convert.
  QueueListSave();
}

TConversionRequest TMainWindow::BatchRequest(std::string& refused) const {
  TConversionRequest request;
  refused.clear();
  try {
    request = RequestFromControls(*this);
  } catch (const std::exception& e) {
    refused = e.what();
  }
  request.VolumePercent = VolumePercent;
  request.LetterBox = ComboLetterBox.currentIndex() == 1;
  request.Overwrite = OverwriteSetting();
  // The folder as Convert checked it; none for outputs beside their sources.
  if (!CheckBoxBesideSource.isChecked()) request.OutputFolder = EditOutputFolder.text().trimmed().toStdString();
  if (OptionsDialog) {
    const std::string problem = OptionsDialog->AudioTracks(request.AudioTracks);
    if (refused.empty()) refused = problem;
    request.CopyWhenFits = OptionsDialog->CheckBoxCopyStreams.isChecked();
    request.LoudnessTargetLufs = OptionsDialog->LoudnessTargetLufs();
    request.ReplayGainTags = OptionsDialog->CheckBoxReplayGain.isChecked();
  }
  return request;
}

TBatchRunner::TPrepare TMainWindow::BatchPreparation() {
  // The request the controls make now, and the rows' facts: the runner prepares on its own
  // thread, where no widget may be read, and the controls stay disabled until the batch ends.
  // A choice that means nothing is the controls' fault, told for each row as it comes.
  std::string boxesRefused;
  const TConversionRequest request = BatchRequest(boxesRefused);
  std::vector<TSourceFacts> sources;
  std::vector<TFilePart> parts;
  for (int row : BatchRowOfFile) {
    parts.push_back(FileList.RowPart(row));
    TSourceFacts facts = FileList.RowFacts(row);
    // A file the intake could not read has no facts; the component's own refusal of it, when
    // its turn comes, says why.
    if (facts.FileName.empty()) facts.FileName = FileList.Caption(row).trimmed().toStdString();
    sources.push_back(std::move(facts));
  }
  return [request, boxesRefused, sources = std::move(sources), parts = std::move(parts)](
             TCustomMediaConverter& converter, size_t file, TRunFiles& run) {
    if (!boxesRefused.empty()) return TPreparedFileJob{.Error = boxesRefused, .Raised = true};
    return PrepareFileJob(converter, request, sources[file], run, parts[file]);
  };
}

TBatchRunner::TEvents TMainWindow::BatchEvents() {
  const unsigned serial = BatchSerial;
  // Each on a thread of the runner's: copy, post, return.
  const auto post = [this, serial](auto work) {
    QMetaObject::invokeMethod(
        this,
        [this, serial, work = std::move(work)] {
          if (serial == BatchSerial) work();
        },
        Qt::QueuedConnection);
  };
  TBatchRunner::TEvents events;
  events.Started = [post, this](size_t file, const std::string& output) {
    post([this, file, output = QString::fromStdString(output)] { BatchFileStarted(file, output); });
  };
  events.Progress = [post, this](size_t file, const TFileProgress& progress) {
    post([this, file, progress] { BatchFileProgress(file, progress); });
  };
  events.Ended = [post, this](size_t file, const TFileEnd& end) {
    post([this, file, end] { BatchFileEnded(file, end); });
  };
  events.Finished = [post, this] { post([this] { BatchFinished(); }); };
  return events;
}

void TMainWindow::BatchFileStarted(size_t file, const QString& output) {
  const int row = BatchRowOfFile[file];
  FilesStarted = std::max(FilesStarted, file + 1);
  FileList.SetFailureReason(row, {});
  FileList.SetWarning(row, {});
  FileList.SetOutputFile(row, {});
  TRunningRow& running = RunningRows[file];
  running.Row = row;
  running.StartedMs = BatchClock.elapsed();
  running.TotalMs = RowDurationMs(FileList, row);
  running.OutputFile = output;
  ++RowsStarted;
  if (Converting) ShowBatchStatus();
  QueueListSave();
}

void TMainWindow::BatchFileProgress(size_t file, const TFileProgress& progress) {
  const auto found = RunningRows.find(file);
  if (found == RunningRows.end()) return;
  TRunningRow& running = found->second;
  FileList.MakeVisible(running.Row);
  const TProgressView view = ProgressView(progress.DoneMs, progress.TotalMs);
  FileList.SetSubItem(running.Row, SubItemProgress, view.Cell);
  running.SizeBytes = progress.SizeBytes;
  if (Converting) SetStatusPanelText(1, BatchWrittenText(BatchBytesWritten()));
  FileList.SetSubItem(running.Row, SubItemFrames, FramesCellText(progress.FrameNumber));
  if (view.Percent < 0) {
    BatchProgressBar.setRange(0, 0);
  } else {
    running.Percent = view.Percent;
    ShowBatchProgress();
  }
  running.DoneMs = progress.DoneMs;
  if (progress.TotalMs > 0) running.TotalMs = progress.TotalMs;
  ShowTimeLeft(running);
}

namespace {

// "Converted to PATH: 24.1 MB in 0:00:12", the tooltip line of a row that is "Done".
QString ConvertedNote(const QString& output, const std::map<size_t, TMainWindow::TRunningRow>& running, size_t file,
                      const QElapsedTimer& batchClock) {
  const QString size = QLocale::c().formattedDataSize(QFileInfo(output).size(), 1, QLocale::DataSizeSIFormat);
  if (const auto row = running.find(file); row != running.end())
    return TMainWindow::tr("Converted to %1: %2 in %3")
        .arg(output, size,
             QString::fromStdString(ClockText(std::max<int64_t>(batchClock.elapsed() - row->second.StartedMs, 0))));
  return TMainWindow::tr("Converted to %1: %2").arg(output, size);
}

// "Loudness: −30.2 LUFS, range 4.1 LU, true peak −12.3 dBTP; evened out to −16.0 LUFS", as
// measured in the source; empty when nothing was measured.
QString LoudnessNote(const TFileEnd& end) {
  if (!end.LoudnessMeasured) return {};
  const TLoudness& measured = end.Loudness;
  if (!std::isfinite(measured.IntegratedLufs)) return TMainWindow::tr("Loudness: silent");
  const auto decibels = [](double value) { return QString::fromStdString(TenthsText(value)); };
  QString note =
      TMainWindow::tr("Loudness: %1 LUFS, range %2 LU, true peak %3 dBTP")
          .arg(decibels(measured.IntegratedLufs), decibels(measured.RangeLu), decibels(measured.TruePeakDbtp));
  if (end.LoudnessEvened)
    note += TMainWindow::tr("; evened out to %1 LUFS").arg(decibels(measured.IntegratedLufs + end.LoudnessGainDb));
  return note;
}

}  // namespace

void TMainWindow::MarkRowFailed(int row, const QString& reason) {
  if (FileList.SubItem(row, SubItemProgress) != ListText(UnreadableCellText))
    FileList.SetSubItem(row, SubItemProgress, ListText(FailedCellText));
  FileList.SetFailureReason(row, reason);
}

void TMainWindow::BatchFileEnded(size_t file, const TFileEnd& end) {
  if (end.Outcome == TFileOutcome::NotStarted) return;
  const int row = BatchRowOfFile[file];
  FilesStarted = std::max(FilesStarted, file + 1);
  // The reason or warning in the user's language, the libraries' own words as they are.
  const QString message = ShownReason(end.Message);
  FileList.SetSubItem(row, SubItemTimeLeft, QString());
  // The cell has room for one word; the reason (a finished file's warning, what a stopped
  // file kept) is there when the pointer rests on the row.
  switch (end.Outcome) {
    case TFileOutcome::Failed:
      ++BatchFailed;
      if (end.PreparationRaised) {
        FileList.SetFailureReason(row, {});
        FailureLog.Add(FileList.Caption(row), message.isEmpty() ? tr("Fail to add file to list!") : message);
        Prompt.Information(this, tr("Fail to add file to list!"));
      } else {
        MarkRowFailed(row, message);
        FailureLog.Add(FileList.Caption(row), message, QString::fromStdString(end.Details));
      }
      break;
    case TFileOutcome::Stopped: {
      ++BatchStopped;
      // What the conversion took of the file: the row's part, or the whole output it reported.
      int64_t totalMs = RowDurationMs(FileList, row);
      if (const auto running = RunningRows.find(file); running != RunningRows.end() && running->second.TotalMs > 0)
        totalMs = running->second.TotalMs;
      FileList.SetSubItem(row, SubItemProgress, ListText(StoppedCellText));
      FileList.SetFailureReason(row, StoppedRowText(QString::fromStdString(end.KeptFile), end.StoppedAtMs, totalMs));
      if (!end.KeptFile.empty()) EndedBytes += QFileInfo(QString::fromStdString(end.KeptFile)).size();
      break;
    }
    case TFileOutcome::Done:
      ++BatchConverted;
      EndedBytes += QFileInfo(QString::fromStdString(end.Output)).size();
      FileList.SetSubItem(row, SubItemProgress, DoneCellText(end));
      FileList.SetWarning(row, message);
      FileList.SetOutputFile(row, QString::fromStdString(end.Output));
      FileList.SetOutputNote(row, ConvertedNote(QString::fromStdString(end.Output), RunningRows, file, BatchClock) +
                                      (end.LoudnessMeasured ? QStringLiteral("\n") + LoudnessNote(end) : QString()));
      break;
    case TFileOutcome::NotStarted: break;
  }
  ++BatchRowsEnded;
  if (const auto running = RunningRows.find(file); running != RunningRows.end()) {
    EndedMediaMs += std::max(running->second.TotalMs, running->second.DoneMs);
    RunningRows.erase(running);
  }
  if (Converting) {
    ShowBatchProgress();
    ShowBatchStatus();
    SetStatusPanelText(1, BatchWrittenText(BatchBytesWritten()));
  } else {
    // A stopped batch's rows end after Stop: what they kept still counts.
    SetStatusPanelText(1, BatchTotalText(EndedBytes));
  }
  QueueListSave();
}

void TMainWindow::BatchFinished() {
  RunningRows.clear();
  BatchEndSeen = true;
  // While the user is asked whether to stop, the answer decides how the batch ends.
  if (AskingToStop) {
    FinishedWhileAsked = true;
    return;
  }
  // A stopped batch was ended for the user by Stop already.
  if (!Converting) return;
  Converting = false;
  QueueListSave();
  SetStatusPanelText(0, tr("Ready"));
  SetStatusPanelText(1, BatchTotalText(EndedBytes));
  EndBatch(true);
  ResetProgressBar();
  // Nothing runs any more: Stop is off while the box is open; the rest comes back after it.
  SetStopEnabled(false);
  // "When done" acts before the completion message, which waits for an OK nobody may be there
  // to give. Only here: a stopped batch never reaches this point.
  if (CarryOutWhenDone()) return;
  Prompt.Information(this, BatchEndText(BatchConverted, BatchFailed, BatchStopped));
  ResetProgressBar();
  EnableControls();
}

bool TMainWindow::CarryOutWhenDone() {
  const TWhenDone action = OptionsDialog ? OptionsDialog->WhenDone() : TWhenDone::Nothing;
  if (action == TWhenDone::Nothing) return false;
  if (action == TWhenDone::CloseProgram) {
    // As the user closes it: the settings are saved and the list is not offered again.
    EnableControls();
    if (close()) QCoreApplication::exit(0);
    return true;
  }
  const bool suspend = action == TWhenDone::Suspend;
  const QString text =
      BatchEndHeadline(BatchFailed, BatchStopped) + QLatin1Char('\n') +
      (suspend ? tr("The computer will be suspended in %1 s.") : tr("The computer will be powered off in %1 s."));
  if (!Prompt.CountDown(this, tr("When Done"), text, WhenDoneCountDownSeconds)) return false;
  Desktop.RequestSystemAction(
      suspend ? TDesktopSession::TSystemAction::Suspend : TDesktopSession::TSystemAction::PowerOff,
      [this](const QString& reason) { Prompt.Information(this, reason); });
  // The completion message follows: after a suspend, it is what the user finds.
  return false;
}

void TMainWindow::EndBatch(bool notify) {
  FileList.SetPicturesHeld(false);
  Desktop.ClearProgress();
  Desktop.ReleaseSleep();
  if (notify && !isActiveWindow())
    Desktop.Notify(BatchEndHeadline(BatchFailed, BatchStopped),
                   BatchCountsText(BatchConverted, BatchFailed, BatchStopped));
}

void TMainWindow::ButtonStopConvertClick() {
  if (Converting && Batch) {
    // The batch holds while the user is asked: no next row may start behind the question,
    // whose answer could be to stop.
    Batch->Suspend();
    AskingToStop = true;
    FinishedWhileAsked = false;
    const bool stop = Prompt.Confirmation(this, tr("Confirmation"), tr("Stop all conversions?"));
    AskingToStop = false;
    if (!stop) {
      Batch->Resume();
      // The last rows may have ended while the question was open.
      if (FinishedWhileAsked) BatchFinished();
      return;
    }
  }
  if (Batch) Batch->Stop();
  const bool wasConverting = Converting;
  Converting = false;
  QueueListSave();
  SetStatusPanelText(0, tr("Ready"));
  if (wasConverting) EndBatch(false);
  ResetProgressBar();
  EnableControls();
}

}  // namespace mf
