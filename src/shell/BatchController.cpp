// The batch conversion controller of TForm1: Convert and Stop, the preparation of each checked
// row, the converters' progress and end reports, and the timer that starts the next rows.
//
// Slots. A batch converts up to ActiveSlots rows at once, each in a slot of its own with its
// own component (slot 0 uses Converter); each component has at most one task. Rows start in
// list order, as slots come free.
//
// Threads. Everything here runs on the window's thread except the two lambdas installed in
// ConnectSlotEvents: a component raises OnProgress and OnTerminate on a task's thread while it
// holds its Lock. Those lambdas only copy the values into a queued call to this window and
// return; they never touch a widget or a batch field and never wait for this thread, which
// may itself be waiting for a Lock (Stop suspends and halts under it). Posted calls to one
// object are delivered in the order they were posted, and each component posts under its
// Lock, so the window sees each slot's reports in the order they were raised.
//
// A slot gets its next row only after its tasks were dropped, on this thread, once its
// all-ended notice arrived. Freeing a task joins its thread (and any thread reporting its
// end), and that thread ends only after the component's end processing has returned. So no
// row is registered in a slot while the previous task is still inside its component; the
// wait is never longer than the rest of that processing, which waits for nothing of ours.
#include "shell/BatchController.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <exception>

#include "binding/ClockText.h"
#include "component/SourceFacts.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"
#include "profiles/RequestFromCaptions.h"
#include "shell/AdditionalOptions.h"
#include "shell/MainWindow.h"

namespace mf {

namespace {

const QString AllConversionsCompleted = QStringLiteral("All Conversions Completed");
const QString UnreadableCell = QStringLiteral("Error");

}  // namespace

int64_t DurationCellMs(const QString& cell) {
  const QStringList parts = cell.trimmed().split(QLatin1Char(':'));
  if (parts.size() != 3) return -1;
  int64_t ms = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || value < 0) return -1;
    ms = ms * 60 + value;
  }
  return ms * 1000;
}

int64_t TimeLeftMs(int64_t doneMs, int64_t totalMs, int64_t elapsedMs) {
  // Under a second of either the speed is mostly start-up.
  if (doneMs < 1000 || elapsedMs < 1000 || totalMs <= 0) return -1;
  return std::max<int64_t>(totalMs - doneMs, 0) * elapsedMs / doneMs;
}

TProgressView ProgressView(int currentDurationMs, int totalOutputDurationMs) {
  if (totalOutputDurationMs <= 0) return {QString::fromStdString(ClockText(currentDurationMs)), -1};
  const int64_t percent = static_cast<int64_t>(currentDurationMs) * 100 / totalOutputDurationMs;
  const int shown = static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
  return {QString::number(shown) + QLatin1Char('%'), shown};
}

QString FramesCellText(int frameNumber) {
  return frameNumber == -1 ? QStringLiteral(" ") : QString::number(frameNumber);
}

QString FileSizeText(int64_t bytes) {
  static const char* const units[] = {"kB", "MB", "GB", "TB"};
  if (bytes < 1000) return QStringLiteral("File Size : %1 Bytes").arg(std::max<int64_t>(bytes, 0));
  double value = static_cast<double>(bytes);
  int unit = -1;
  while (value >= 999.95 && unit < 3) {
    value /= 1000.0;
    ++unit;
  }
  return QStringLiteral("File Size : %1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

QString BatchCountsText(int converted, int failed) {
  QString text =
      converted == 1 ? QStringLiteral("1 file converted") : QStringLiteral("%1 files converted").arg(converted);
  if (failed > 0) text += QStringLiteral(", %1 failed").arg(failed);
  return text;
}

QString OutputFolderMissingText(const QString& folder) {
  return QStringLiteral("The output folder \"") + folder +
         QStringLiteral("\"\n\rdoes not exist or has been deleted!\n\rPlease choose a new output folder.");
}

void TForm1::ConnectConverterEvents() {
  connect(&TimerConvertAgain, &QTimer::timeout, this, &TForm1::TimerConvertAgainTimer);
  Slots.push_back(std::make_unique<TConversionSlot>());
  Slots[0]->Converter = &Converter;
  ConnectSlotEvents(0);
}

void TForm1::ConnectSlotEvents(int slotIndex) {
  TConversionSlot& slot = *Slots[static_cast<size_t>(slotIndex)];
  // On a task's thread, under the component's Lock: copy, post, return.
  slot.Converter->OnProgress = [this, slotIndex, &slot](int, int frameNumber, int fps, int currentDuration,
                                                        float quality, float bitRate, int64_t currentSize,
                                                        int totalOutputDuration) {
    const unsigned serial = slot.Serial.load();
    QMetaObject::invokeMethod(
        this,
        [=, this, &slot] {
          if (serial == slot.Serial.load())
            ConverterProgress(slotIndex, frameNumber, fps, currentDuration, quality, bitRate, currentSize,
                              totalOutputDuration);
        },
        Qt::QueuedConnection);
  };
  slot.Converter->OnTerminate = [this, slotIndex, &slot](int index, bool finished, bool exception,
                                                         const std::string& message) {
    const unsigned serial = slot.Serial.load();
    const QString text = QString::fromStdString(message);
    QMetaObject::invokeMethod(
        this,
        [=, this, &slot] {
          if (serial == slot.Serial.load()) ConverterTerminate(slotIndex, index, finished, exception, text);
        },
        Qt::QueuedConnection);
  };
}

void TForm1::EnsureSlots(int count) {
  while (static_cast<int>(Slots.size()) < count) {
    auto converter = std::make_unique<TMediaConverter>();
    // The libraries are loaded once for the process; this only connects the new component.
    converter->LoadCodecLibraries({}, true);
    converter->SetLogLevel(Converter.LogLevel());
    converter->SetProgressInterval(Converter.ProgressInterval());
    converter->ThreadPriority = Converter.ThreadPriority;
    Slots.push_back(std::make_unique<TConversionSlot>());
    Slots.back()->Converter = converter.get();
    SlotConverters.push_back(std::move(converter));
    ConnectSlotEvents(static_cast<int>(Slots.size()) - 1);
  }
}

int TForm1::ConversionsAtOnce() {
  const int chosen = Form4 ? Form4->SimultaneousConversions() : 1;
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

void TForm1::DropSlotTasks(TConversionSlot& slot) {
  // Joins the tasks' threads: whatever they posted is already queued, and is now stale.
  slot.Converter->DropAllTasks();
  ++slot.Serial;
}

void TForm1::DropConverterTasks() {
  for (auto& slot : Slots) DropSlotTasks(*slot);
}

bool TForm1::AnySlotConverting() const {
  return std::any_of(Slots.begin(), Slots.end(), [](const auto& slot) { return slot->Row >= 0; });
}

void TForm1::ClearProgressCells() {
  for (int row = 0; row < ListView1.RowCount(); ++row) {
    // "Error" is what the intake found of the file itself, not the result of a batch.
    if (ListView1.SubItem(row, SubItemProgress) != UnreadableCell)
      ListView1.SetSubItem(row, SubItemProgress, QString());
    ListView1.SetSubItem(row, SubItemFrames, QString());
    ListView1.SetSubItem(row, SubItemTimeLeft, QString());
  }
}

void TForm1::ResetProgressBar() {
  ProgressBar1.setRange(0, 100);  // ends a busy indicator
  ProgressBar1.setValue(0);
}

// The whole batch: the rows that ended count whole, the rows converting by their share.
void TForm1::ShowBatchProgress() {
  int converting = 0, percents = 0;
  for (const auto& slot : Slots) {
    if (slot->Row < 0) continue;
    ++converting;
    percents += slot->Percent;
  }
  const int rows = std::max({BatchRows, BatchRowsEnded + converting, 1});
  ProgressBar1.setRange(0, 100);
  ProgressBar1.setValue(std::clamp((BatchRowsEnded * 100 + percents) / rows, 0, 100));
  // The last reports of a stopped batch must not bring its bar back on the task bar.
  if (TimerConvertAgain.isActive())
    Desktop.SetProgress(ProgressBar1.value() / 100.0, std::max(BatchRows - BatchRowsEnded, 0));
}

// The row's time left in its cell; the batch's, with the file it is at, in the status bar:
// the media still to convert (the rows converting, then the checked rows not started, by
// their "Duration" cells) at the speed the batch has had so far.
void TForm1::ShowTimeLeft(TConversionSlot& slot) {
  const int64_t now = BatchClock.elapsed();
  const int64_t rowLeft = TimeLeftMs(slot.DoneMs, slot.TotalMs, now - slot.StartedMs);
  ListView1.SetSubItem(slot.Row, SubItemTimeLeft, rowLeft < 0 ? QString() : QString::fromStdString(ClockText(rowLeft)));
  int64_t done = EndedMediaMs, remaining = 0;
  for (const auto& running : Slots) {
    if (running->Row < 0) continue;
    done += running->DoneMs;
    remaining += std::max<int64_t>(running->TotalMs - running->DoneMs, 0);
  }
  for (int row = NextRow; row < ListView1.RowCount(); ++row)
    if (ListView1.Checked(row))
      remaining += std::max<int64_t>(DurationCellMs(ListView1.SubItem(row, SubItemDuration)), 0);
  // A stopped batch's last reports leave its status as Stop set it.
  if (!TimerConvertAgain.isActive()) return;
  const int64_t batchLeft = TimeLeftMs(done, done + remaining, now);
  QString text = QStringLiteral("File %1 of %2").arg(RowsStarted).arg(std::max(BatchRows, RowsStarted));
  if (batchLeft >= 0) text += QStringLiteral(", %1 left").arg(QString::fromStdString(ClockText(batchLeft)));
  SetStatusPanelText(0, text);
}

bool TForm1::OverwriteSetting() const { return Form4 && Form4->CheckBoxOverWrite.isChecked(); }

void TForm1::SetControlsEnabled(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           &ButtonAddFile, &ButtonClear, &ButtonRemove, &ButtonConvert, &ComboOutputFormat, &ComboVideoSize,
           &ComboVideoBitrate, &ComboVideoFramerate, &ComboAudioBitrate, &ComboAudioChannels, &ComboVideoCodec,
           &ComboSamplingRate, &ComboAudioCodec, &TrackBar1, &ComboAspectRatio, &ComboLetterBox})
    control->setEnabled(enabled);
  ListPopupEnabled = enabled;
  for (QMenu* menu : {&File1, &Options1, &Help1}) menu->menuAction()->setEnabled(enabled);
  // The actions' keys work with their menu closed, so the actions themselves are switched.
  for (QAction* action : {&AddFiles1, &AddFolder1, &Convert1, &RemoveSelectedItem1, &ClearAllItems1})
    action->setEnabled(enabled);
  ButtonAddFolder.setEnabled(enabled);
  for (QWidget* stop : std::initializer_list<QWidget*>{&ButtonStopConvert, &ButtonStopSmall})
    stop->setEnabled(!enabled);
  StopConversion1.setEnabled(!enabled);
  if (enabled) FitVideoBoxesToProfile();
}

void TForm1::DisableControls() { SetControlsEnabled(false); }

void TForm1::EnableControls() { SetControlsEnabled(true); }

void TForm1::ButtonConvertClick() {
  if (AddingFiles) return;
  ClearProgressCells();
  if (ListView1.RowCount() == 0) {
    Prompt.Information(this, QStringLiteral("Please Add Files To Convert!"));
    return;
  }
  BatchRows = 0;
  for (int row = 0; row < ListView1.RowCount(); ++row)
    if (ListView1.Checked(row)) ++BatchRows;
  // Nothing would be converted, and "All Conversions Completed" would say otherwise.
  if (BatchRows == 0) {
    Prompt.Information(this, QStringLiteral("No files are checked."));
    return;
  }
  const QString folder = EditOutputFolder.text();
  if (folder.isEmpty()) {
    Prompt.Information(this, QStringLiteral("Please select an output folder!"));
    ButtonBrowseForFolderClick();
    return;
  }
  if (!QFileInfo(folder.trimmed()).isDir()) {
    Prompt.Information(this, OutputFolderMissingText(folder));
    ButtonBrowseForFolderClick();
    return;
  }
  // Every file of the list is an input of this run: no output may take its place.
  RunFiles = TRunFiles();
  for (int row = 0; row < ListView1.RowCount(); ++row)
    RunFiles.AddInput(ListView1.Caption(row).trimmed().toStdString());
  BatchRowsEnded = 0;
  BatchConverted = 0;
  BatchFailed = 0;
  BatchDone = false;
  NextRow = 0;
  BatchClock.start();
  EndedMediaMs = 0;
  RowsStarted = 0;
  SetStatusPanelText(1, QString());
  DisableControls();
  DropConverterTasks();
  for (auto& slot : Slots) slot->Row = -1;
  ActiveSlots = std::max(1, ConversionsAtOnce());
  EnsureSlots(ActiveSlots);
  ResetProgressBar();
  Desktop.InhibitSleep(QStringLiteral("Converting video and audio files"));
  Desktop.SetProgress(0.0, BatchRows);
  Converting = true;
  TimerConvertAgain.start();
  StartRows();
}

// Gives every idle slot of the batch the next checked row; rows that cannot be converted are
// marked and passed over. BatchDone once no row is left.
void TForm1::StartRows() {
  StartingRows = true;
  for (int i = 0; i < ActiveSlots && !BatchDone; ++i) {
    TConversionSlot& slot = *Slots[static_cast<size_t>(i)];
    if (slot.Row >= 0) continue;
    for (;;) {
      while (NextRow < ListView1.RowCount() && !ListView1.Checked(NextRow)) ++NextRow;
      if (NextRow >= ListView1.RowCount()) {
        BatchDone = true;
        break;
      }
      if (StartRow(slot, NextRow++)) break;
      ++BatchRowsEnded;
    }
  }
  Converting = AnySlotConverting();
  StartingRows = false;
}

bool TForm1::StartRow(TConversionSlot& slot, int row) {
  DropSlotTasks(slot);
  slot.IdleTicks = 0;
  slot.Percent = 0;
  if (!PrepareRow(slot, row)) return false;
  slot.Row = row;
  slot.StartedMs = BatchClock.elapsed();
  slot.DoneMs = 0;
  slot.TotalMs = std::max<int64_t>(DurationCellMs(ListView1.SubItem(row, SubItemDuration)), 0);
  ++RowsStarted;
  SetStatusPanelText(0, QStringLiteral("File %1 of %2").arg(RowsStarted).arg(std::max(BatchRows, RowsStarted)));
  try {
    slot.Converter->RunTasks(1);
  } catch (const std::exception&) {
    slot.Converter->HaltAllTasks();
  }
  return true;
}

// Registers the row's task in the slot's component and gives it its output. False when the
// row cannot be converted; it is then marked, or the user told.
bool TForm1::PrepareRow(TConversionSlot& slot, int row) {
  ListView1.SetFailureReason(row, {});
  ListView1.SetWarning(row, {});
  ListView1.SetOutputFile(row, {});
  TConversionRequest request;
  try {
    request = RequestFromControls(*this);
  } catch (const std::exception&) {
    // A box whose caption means nothing: the boxes' fault, not the row's.
    ++BatchFailed;
    Prompt.Information(this, QStringLiteral("Fail to add file to list!"));
    return false;
  }
  request.VolumePercent = VolumePercent;
  request.LetterBox = ComboLetterBox.currentIndex() == 1;
  request.Overwrite = OverwriteSetting();
  // The folder as Convert checked it.
  request.OutputFolder = EditOutputFolder.text().trimmed().toStdString();
  // lead: row facts
  TSourceFacts facts;
  std::string unreadable;
  bool probed = false;
  try {
    probed = ProbeSource(ListView1.Caption(row).trimmed().toStdString(), facts, unreadable);
  } catch (const std::exception& e) {
    unreadable = e.what();
  }
  TPreparedFileJob prepared;
  if (probed)
    prepared = PrepareFileJob(*slot.Converter, request, facts, RunFiles);
  else
    prepared.Error = unreadable;
  if (prepared.Index >= 0) {
    slot.OutputFile = QString::fromStdString(prepared.Output);
    return true;
  }
  ++BatchFailed;
  if (prepared.Raised)
    Prompt.Information(this, QStringLiteral("Fail to add file to list!"));
  else
    MarkRowFailed(row, QString::fromStdString(prepared.Error));
  return false;
}

void TForm1::MarkRowFailed(int row, const QString& reason) {
  if (ListView1.SubItem(row, SubItemProgress) != UnreadableCell)
    ListView1.SetSubItem(row, SubItemProgress, QStringLiteral("Fail"));
  ListView1.SetFailureReason(row, reason);
}

void TForm1::ConverterProgress(int slotIndex, int frameNumber, int /*fps*/, int currentDuration, float /*quality*/,
                               float /*bitRate*/, int64_t currentSize, int totalOutputDuration) {
  TConversionSlot& slot = *Slots[static_cast<size_t>(slotIndex)];
  if (slot.Row < 0) return;
  ListView1.MakeVisible(slot.Row);
  const TProgressView view = ProgressView(currentDuration, totalOutputDuration);
  ListView1.SetSubItem(slot.Row, SubItemProgress, view.Cell);
  SetStatusPanelText(1, FileSizeText(currentSize));
  ListView1.SetSubItem(slot.Row, SubItemFrames, FramesCellText(frameNumber));
  if (view.Percent < 0) {
    ProgressBar1.setRange(0, 0);
  } else {
    slot.Percent = view.Percent;
    ShowBatchProgress();
  }
  slot.DoneMs = currentDuration;
  if (totalOutputDuration > 0) slot.TotalMs = totalOutputDuration;
  ShowTimeLeft(slot);
}

void TForm1::ConverterTerminate(int slotIndex, int index, bool finished, bool exception, const QString& message) {
  TConversionSlot& slot = *Slots[static_cast<size_t>(slotIndex)];
  if (index >= 0 && slot.Row >= 0) {
    ListView1.SetSubItem(slot.Row, SubItemTimeLeft, QString());
    // The cell has room for one word; the reason (a finished file's warning, what a stopped
    // file kept) is there when the pointer rests on the row.
    if (exception) {
      ++BatchFailed;
      MarkRowFailed(slot.Row, message);
    } else if (!finished) {
      ListView1.SetSubItem(slot.Row, SubItemProgress, QStringLiteral("Abort"));
      ListView1.SetFailureReason(slot.Row, message);
    } else {
      ++BatchConverted;
      ListView1.SetSubItem(slot.Row, SubItemProgress, QStringLiteral("Done"));
      ListView1.SetWarning(slot.Row, message);
      ListView1.SetOutputFile(slot.Row, slot.OutputFile);
    }
  }
  if (index < 0) {
    if (slot.Row >= 0) {
      ++BatchRowsEnded;
      EndedMediaMs += std::max(slot.TotalMs, slot.DoneMs);
    }
    DropSlotTasks(slot);
    slot.Row = -1;
    slot.Percent = 0;
    slot.IdleTicks = 0;
    // A stopped batch (its timer off) stays stopped while its halted rows report their end.
    Converting = TimerConvertAgain.isActive() && AnySlotConverting();
    if (BatchDone && !Converting)
      ResetProgressBar();
    else if (!BatchDone)
      ShowBatchProgress();
  }
}

void TForm1::TimerConvertAgainTimer() {
  if (StartingRows) return;
  if (BatchDone) {
    if (AnySlotConverting()) return;
    TimerConvertAgain.stop();
    DropConverterTasks();
    SetStatusPanelText(0, QStringLiteral("Ready"));
    EndBatch(true);
    Prompt.Information(this,
                       AllConversionsCompleted + QStringLiteral("\n") + BatchCountsText(BatchConverted, BatchFailed));
    ResetProgressBar();
    EnableControls();
    Converting = false;
    return;
  }
  // A slot that came free gets its next row two ticks later.
  bool due = false;
  for (int i = 0; i < ActiveSlots; ++i) {
    TConversionSlot& slot = *Slots[static_cast<size_t>(i)];
    if (slot.Row < 0 && ++slot.IdleTicks >= 2) due = true;
  }
  if (due) StartRows();
}

void TForm1::EndBatch(bool notify) {
  Desktop.ClearProgress();
  Desktop.ReleaseSleep();
  if (notify && !isActiveWindow())
    Desktop.Notify(AllConversionsCompleted, BatchCountsText(BatchConverted, BatchFailed));
}

void TForm1::ButtonStopConvertClick() {
  if (Converting) {
    for (auto& slot : Slots) slot->Converter->SuspendAllTasks();
    // The batch holds while the user is asked: no next row may start behind the question,
    // whose answer could be to stop.
    const bool timerWasRunning = TimerConvertAgain.isActive();
    TimerConvertAgain.stop();
    if (!Prompt.Confirmation(this, QStringLiteral("Confirmation"), QStringLiteral("Stop all conversions?"))) {
      if (timerWasRunning) TimerConvertAgain.start();
      for (auto& slot : Slots) slot->Converter->ResumeAllTasks();
      // A row may have ended while the question was open.
      Converting = AnySlotConverting();
      return;
    }
  }
  BatchDone = true;
  TimerConvertAgain.stop();
  SetStatusPanelText(0, QStringLiteral("Ready"));
  EndBatch(false);
  for (auto& slot : Slots) slot->Converter->HaltAllTasks();
  ResetProgressBar();
  EnableControls();
  Converting = false;
}

}  // namespace mf
