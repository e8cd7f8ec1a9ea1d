// FileList, the check-box list of the files to convert: one row per file, the file's path
// as the row caption (its name shown, the whole path in the tooltip) and nine sub-items ("Video Size" ... "Frames", "Time Left"). The rows live in a plain
// table model, so the shell reads and writes cells by row and sub-item index.
#pragma once

#include <QAbstractTableModel>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <array>
#include <functional>
#include <vector>

#include "component/SourceFacts.h"
#include "profiles/FilePart.h"
#include "shell/RowPictures.h"

namespace mf {

// Sub-item indexes: column 0 is the caption, sub-item i is column i + 1.
enum TSubItem : int {
  SubItemVideoSize = 0,
  SubItemFrameRate = 1,
  SubItemDuration = 2,
  SubItemOutput = 3,      // the planned output file's name
  SubItemResolution = 4,  // the output's picture size
  SubItemEstimate = 5,    // about how large the output will be
  SubItemProgress = 6,
  SubItemFrames = 7,
  SubItemTimeLeft = 8,
};
inline constexpr int SubItemCount = 9;

// The "Progress" of a row whose file the intake could not read; shown through ListText.
inline constexpr char UnreadableCellText[] = QT_TRANSLATE_NOOP("mf::TFileListView", "Error");
// The "Progress" of a converted row; what it copied may follow.
inline constexpr char DoneCellWord[] = QT_TRANSLATE_NOOP("mf::TFileListView", "Done");
inline constexpr char StoppedCellText[] = QT_TRANSLATE_NOOP("mf::TFileListView", "Stopped");
inline constexpr char FailedCellText[] = QT_TRANSLATE_NOOP("mf::TFileListView", "Fail");

// A caption or cell word of the list in the user's language.
QString ListText(const char* source);

// One column of the list as designed: caption, width in pixels, centred or left, and the
// widest text it usually shows.
struct TListColumn {
  const char* Caption;
  int Width;
  bool Centred;
  const char* WidestText;
};
inline constexpr std::array<TListColumn, 1 + SubItemCount> ListColumns = {{
    {QT_TRANSLATE_NOOP("mf::TFileListView", "File"), 300, false, ""},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Video Size"), 90, true, "1920x1080"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "FrameRate"), 90, true, "29.97"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Duration"), 60, true, "00:00:00"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Output"), 65, false, "Holiday 2026-1.mp4"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Resolution"), 70, true, "1920x1080"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Est. Size"), 60, true, "~999 MB"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Progress"), 57, true, StoppedCellText},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Frames"), 60, true, "999999"},
    {QT_TRANSLATE_NOOP("mf::TFileListView", "Time Left"), 70, true, "0:00:00"},
}};

class TFileListModel final : public QAbstractTableModel {
 public:
  struct TRow {
    QString Caption;
    bool Checked = true;
    std::array<QString, SubItemCount> SubItems;
    // Why the row's last conversion failed; the tooltip of its cells, empty otherwise.
    QString FailureReason;
    // What the user should know of a result that was converted all the same (a damaged
    // source): the tooltip, and a warning icon beside "Done".
    QString Warning;
    // The file the row was converted to, once it is "Done".
    QString OutputFile;
    // Where the output goes, or went and what came out: the tooltip's line after the name.
    QString OutputNote;
    // What the probe found when the file was added; the cells show text made from it, and
    // conversions decide from it, never from the cells.
    TSourceFacts Facts;
    // What the file holds in a few words, made from Facts once: the last line of the tooltip.
    QString TrackSummary;
    // The part of the file a conversion takes (the "Start and End" window); the whole by default.
    TFilePart Part;
    // Names the row for the pictures read in the background, whatever its place by then.
    uint64_t Id = 0;
    // The frame shown before the name, fitted into the row's picture box; null while it is
    // read, for a file without pictures and when none could be read. PictureUs: where in the
    // file the row wants it taken (-1: nowhere).
    QPixmap Picture;
    int64_t PictureUs = -1;
  };

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int AddRow(const QString& caption, bool checked);
  void DeleteRow(int row);
  void SetFacts(int row, TSourceFacts facts);
  void SetPart(int row, const TFilePart& part);
  void Clear();
  const TRow& Row(int row) const { return Rows.at(row); }
  void SetSubItem(int row, int subItem, const QString& text);
  void SetChecked(int row, bool checked);
  void SetFailureReason(int row, const QString& reason);
  void SetWarning(int row, const QString& warning);
  void SetOutputFile(int row, const QString& file);
  void SetOutputNote(int row, const QString& note);
  void SetPicture(int row, const QPixmap& picture);
  void SetPictureUs(int row, int64_t timeUs);
  // The row's place now, or -1 once it is gone.
  int RowOfId(uint64_t id) const;

 private:
  // What stands before the name of a row without a frame, as large as a frame's box so the
  // names line up: a sound icon for a file of sound only, nothing otherwise.
  QPixmap NoPictureBox(bool sound) const;

  std::vector<TRow> Rows;
  uint64_t NextId = 1;
  mutable QPixmap EmptyBox, SoundBox;
};

class TFileListView final : public QTableView {
 public:
  explicit TFileListView(QWidget* parent = nullptr);

  int RowCount() const;
  // Appends a row with empty sub-items; returns its index.
  int AddRow(const QString& caption, bool checked = true);
  void DeleteRow(int row);
  void Clear();

  QString Caption(int row) const;
  QString SubItem(int row, int subItem) const;
  void SetSubItem(int row, int subItem, const QString& text);
  // Shown when the pointer rests on the row's cells, above what the file holds (its tracks,
  // chapters and cover in a few words); an empty reason takes it away.
  void SetFailureReason(int row, const QString& reason);
  QString FailureReason(int row) const;
  // A warning icon in the "Progress" cell and the warning as the row's tooltip; an empty
  // warning takes both away.
  void SetWarning(int row, const QString& warning);
  QString Warning(int row) const;
  void SetOutputFile(int row, const QString& file);
  QString OutputFile(int row) const;
  // The output's line of the row's tooltip: where it will be written, or what came out.
  void SetOutputNote(int row, const QString& note);
  QString OutputNote(int row) const;
  // The source's facts as the probe found them when the row was added; empty facts (no
  // streams, DurationUs -1) for a file the probe could not read.
  const TSourceFacts& RowFacts(int row) const;
  void SetRowFacts(int row, TSourceFacts facts);
  // The part of the row's file a conversion takes; its description joins the tooltip.
  const TFilePart& RowPart(int row) const;
  void SetRowPart(int row, const TFilePart& part);
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  void SetAllChecked(bool checked);

  // The frame the row shows before its name (a frame 10% into the file, or into its part), or
  // a null image while there is none. The pictures are read one at a time in the background,
  // none while held (a batch converts); PicturesPending says some are still to come.
  QImage RowPicture(int row) const;
  void SetPicturesHeld(bool held);
  bool PicturesPending() const;

  // The selected row (the first of several), or -1.
  int SelectedRow() const;
  // Every selected row, in list order.
  std::vector<int> SelectedRows() const;
  void SelectRow(int row);
  // Scrolls so that the row is visible.
  void MakeVisible(int row);
  // The width that shows every column without scrolling sideways, the file name column
  // FileNameWidthAtOpening wide: a name of about 30 letters beside the row's picture.
  static constexpr int FileNameWidthAtOpening = 200 + RowPictureWidth;
  int WidthShowingEveryColumn() const;

  // Files and folders dropped on the list: the list takes a drop of local files only, and
  // only while DropsAllowed says so (unset: always). FilesDropped gets the paths in the
  // drop's order; it runs inside the drop, so it must not wait for the user.
  std::function<bool()> DropsAllowed;
  std::function<void(const QStringList&)> FilesDropped;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool TakesDrop(const QStringList& paths) const;
  // The file name column takes what the others leave of the list's width.
  void FitFileNameColumn();
  void FitRowHeight();
  void FitColumns();
  // Asks for the row's picture at the place its facts and part say, unless it has that one.
  void RequestPicture(int row);
  void PictureArrived(uint64_t rowId, const QString& file, int64_t timeUs, const QImage& picture);

  TFileListModel Model;
  // After the model: destroyed first, so no picture arrives at a model that is gone.
  TRowPictures Pictures;
};

}  // namespace mf
