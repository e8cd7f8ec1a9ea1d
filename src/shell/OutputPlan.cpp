// TMainWindow: what each row will become, shown before a batch: the output's name as the batch
// would plan it ("-1" when the name is taken), its picture size and about how large it will be.
#include <QFileInfo>

#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/OutputEstimate.h"
#include "profiles/PartTimes.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf {

void TMainWindow::UpdateOutputPlan() {
  // A batch's rows show its progress; the plan comes back when it has ended. An intake makes
  // the plan once, when its last file is in.
  if (Converting || AddingFiles) return;
  std::string refused;
  const TConversionRequest request = BatchRequest(refused);
  const TProfileRow* profile = FindProfileById(request.ProfileId);
  if (profile == nullptr) return;
  const std::string extension =
      "." + QString::fromLatin1(profile->Extension.data(), profile->Extension.size()).toLower().toStdString();
  // A dry run: the names are claimed in this copy of the batch's files only, so nothing is
  // taken from the batch that will plan them again.
  TRunFiles run;
  for (int row = 0; row < FileList.RowCount(); ++row) run.AddInput(FileList.Caption(row).trimmed().toStdString());
  const auto plan = [&](int row, TRunFiles& names) {
    const std::string input = FileList.Caption(row).trimmed().toStdString();
    // Without a folder the name alone: where it would go is not known yet.
    if (request.OutputFolder.empty())
      return QFileInfo(FileList.Caption(row)).completeBaseName() + QString::fromStdString(extension);
    return QString::fromStdString(PlanOutputName(input, request.OutputFolder, extension, request.Overwrite, names));
  };
  // The checked rows in order, as the batch takes them; an unchecked row shows the name it
  // would get if it were checked last.
  std::vector<QString> planned(static_cast<size_t>(FileList.RowCount()));
  for (int row = 0; row < FileList.RowCount(); ++row)
    if (FileList.Checked(row)) planned[row] = plan(row, run);
  for (int row = 0; row < FileList.RowCount(); ++row) {
    if (FileList.Checked(row)) continue;
    TRunFiles names = run;
    planned[row] = plan(row, names);
  }

  for (int row = 0; row < FileList.RowCount(); ++row) {
    // A file the intake could not read will not come out as anything.
    if (FileList.SubItem(row, SubItemProgress) == QLatin1String(UnreadableCellText)) {
      for (int subItem : {SubItemOutput, SubItemResolution, SubItemEstimate}) FileList.SetSubItem(row, subItem, {});
      FileList.SetOutputNote(row, {});
      continue;
    }
    FileList.SetSubItem(row, SubItemOutput, QFileInfo(planned[row]).fileName());
    const TSourceFacts& facts = FileList.RowFacts(row);
    QString resolution, size, note = tr("Will be written to %1").arg(planned[row]);
    const TJobPreview preview = refused.empty() && !facts.FileName.empty()
                                    ? PreviewFileJob(request, facts, FileList.RowPart(row))
                                    : TJobPreview{};
    if (!refused.empty() || !preview.Error.empty()) {
      note = ShownReason(refused.empty() ? preview.Error : refused);
    } else if (!facts.FileName.empty()) {
      const TOutputEstimate estimate =
          EstimateOutput(preview.Job, request, facts, PartLengthUs(FileList.RowPart(row), facts.DurationUs));
      resolution =
          estimate.Width > 0 ? QStringLiteral("%1x%2").arg(estimate.Width).arg(estimate.Height) : QStringLiteral(" ");
      size = estimate.Bytes >= 0 ? QString::fromStdString(EstimatedSizeText(estimate.Bytes)) : QStringLiteral("?");
    }
    FileList.SetSubItem(row, SubItemResolution, resolution);
    FileList.SetSubItem(row, SubItemEstimate, size);
    // A converted row's note tells what came out; the plan is for the next batch.
    if (!FileList.SubItem(row, SubItemProgress).startsWith(ListText(DoneCellWord))) FileList.SetOutputNote(row, note);
  }
}

}  // namespace mf
