/*
 * A flat Qt table model keeps one TRow per listed file and answers each role from it: the file
 * name or sub-item text, a tooltip joined from the row's notes, part and track summary, a frame or
 * placeholder before the name, and the check box. TFileListView owns that model and a TRowPictures
 * reader, passes the shell's row-and-sub-item calls through to the model, and asks for a frame
 * whenever a row's facts or part change, dropping answers that no longer fit the row. Setters that
 * change a kept value emit CheckStateRole or ToolTipRole, which the window's list keeping turns
 * into a save; progress text emits only DisplayRole. Drops of local files go to FilesDropped, and
 * column widths follow the font and the window's width.
 */
#include "shell/FileList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "profiles/TrackSummary.h"
#include "shell/PartEditor.h"
#include "shell/Translation.h"

namespace mf {

// The context must match the one the QT_TRANSLATE_NOOP markers of the captions and cell words use,
// or those words are never found in the translation.
QString ListText(const char* source) { return QCoreApplication::translate("mf::TFileListView", source); }

namespace {

// Sub-items run 0 to 8; sub-item i is shown in column i + 1.
bool ValidSubItem(int subItem) { return subItem >= 0 && subItem < SubItemCount; }

// The local paths of a drop, or none when it carries anything but local files: a web
// address or a remote file has no path the probe could open.
QStringList LocalPaths(const QMimeData* data) {
  // A drop without URLs, such as plain text, yields no paths, so the list refuses it.
  if (data == nullptr || !data->hasUrls()) return {};
  QStringList paths;
  for (const QUrl& url : data->urls()) {
    // One non-local URL refuses the whole drop: a drop of two files and a web link yields no paths
    // at all, not two.
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
    paths << url.toLocalFile();
  }
  return paths;
}

// The column indexes ListColumns directly, so it must lie in 0..SubItemCount.
Qt::Alignment ColumnAlignment(int column) {
  return (ListColumns[column].Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// A valid parent has no children: the model is a flat table.
int TFileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TFileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ListColumns.size());
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TRow& row = Rows[index.row()];
  const int column = index.column();
  switch (role) {
    // Column 0 shows only the file name of the full path in Caption; column 3, for example, shows
    // SubItems[2], the duration.
    case Qt::DisplayRole: return column == 0 ? QFileInfo(row.Caption).fileName() : row.SubItems[column - 1];
    case Qt::ToolTipRole: {
      // The file's name (on its own cell), what its last conversion left to say, what it holds.
      QStringList lines;
      if (column == 0) lines << row.Caption;
      // Where the output goes, or what came out: on the name and on the output's own cells.
      const bool outputCell = column == 0 || column == SubItemOutput + 1 || column == SubItemResolution + 1 ||
                              column == SubItemEstimate + 1;
      if (outputCell && !row.OutputNote.isEmpty()) lines << row.OutputNote;
      // A failure reason hides the warning, so at most one of the two is ever listed.
      const QString& note = row.FailureReason.isEmpty() ? row.Warning : row.FailureReason;
      if (!note.isEmpty()) lines << note;
      if (const QString part = PartDescription(row.Part); !part.isEmpty()) lines << part;
      if (!row.TrackSummary.isEmpty()) lines << row.TrackSummary;
      return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
    }
    case Qt::DecorationRole:
      if (column == 0) {
        if (!row.Picture.isNull()) return row.Picture;
        // A file the probe could not read has no streams, so it gets the empty box, not the sound
        // icon.
        const bool sound = row.Facts.FirstVideo() == nullptr && !row.Facts.Streams.empty();
        return NoPictureBox(sound);
      }
      // The warning icon sits only in the "Progress" column, column 7, beside the result word.
      if (column == SubItemProgress + 1 && !row.Warning.isEmpty())
        return QIcon::fromTheme(QStringLiteral("dialog-warning"),
                                QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
      return {};
    case Qt::CheckStateRole: return column == 0 ? QVariant(row.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole: return QVariant(ColumnAlignment(column));
    default: return {};
  }
}

// Only the check box of column 0 can change through the view; going through SetChecked means an
// unchanged state emits nothing and queues no save.
bool TFileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // No ItemIsEditable flag: cell text changes only through SetSubItem.
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return ListText(ListColumns[section].Caption);
  if (role == Qt::TextAlignmentRole) return QVariant(ColumnAlignment(section));
  return {};
}

// NextId only ever grows, and neither DeleteRow nor Clear resets it, so an Id is never given twice
// and RowOfId can tell a removed row from a later one.
int TFileListModel::AddRow(const QString& caption, bool checked) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  TRow added;
  added.Caption = caption;
  added.Checked = checked;
  added.Id = NextId++;
  Rows.push_back(std::move(added));
  endInsertRows();
  return row;
}

void TFileListModel::SetFacts(int row, TSourceFacts facts) {
  TRow& changed = Rows.at(static_cast<size_t>(row));
  // The summary is made before facts is moved from, since the move leaves facts unspecified.
  changed.TrackSummary = ShownTrackSummary(TrackSummary(facts));
  changed.Facts = std::move(facts);
  // Only the tooltip changes here; the cells made from the facts are written by the caller through
  // SetSubItem.
  emit dataChanged(index(row, 0), index(row, SubItemCount), {Qt::ToolTipRole});
}

void TFileListModel::SetPart(int row, const TFilePart& part) {
  if (row < 0 || row >= rowCount()) return;
  Rows[row].Part = part;
  emit dataChanged(index(row, 0), index(row, SubItemCount), {Qt::ToolTipRole});
}

// Later rows move up by one, so row numbers kept elsewhere go stale; the row's Id is what stays
// valid.
void TFileListModel::DeleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  Rows.erase(Rows.begin() + row);
  endRemoveRows();
}

void TFileListModel::Clear() {
  beginResetModel();
  Rows.clear();
  endResetModel();
}

void TFileListModel::SetSubItem(int row, int subItem, const QString& text) {
  if (row < 0 || row >= rowCount() || !ValidSubItem(subItem)) return;
  Rows[row].SubItems[subItem] = text;
  const QModelIndex cell = index(row, subItem + 1);
  // DisplayRole alone, so progress updates do not queue a list save.
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void TFileListModel::SetFailureReason(int row, const QString& reason) {
  // Returning on an equal reason sends no dataChanged, so setting the same reason again queues no
  // save.
  if (row < 0 || row >= rowCount() || Rows[row].FailureReason == reason) return;
  Rows[row].FailureReason = reason;
  emit dataChanged(index(row, 0), index(row, SubItemCount), {Qt::ToolTipRole});
}

void TFileListModel::SetWarning(int row, const QString& warning) {
  if (row < 0 || row >= rowCount() || Rows[row].Warning == warning) return;
  Rows[row].Warning = warning;
  emit dataChanged(index(row, 0), index(row, SubItemCount), {Qt::ToolTipRole, Qt::DecorationRole});
}

void TFileListModel::SetOutputFile(int row, const QString& file) {
  // No signal: the output file shows in no cell and no tooltip.
  if (row >= 0 && row < rowCount()) Rows[row].OutputFile = file;
}

void TFileListModel::SetOutputNote(int row, const QString& note) {
  if (row < 0 || row >= rowCount() || Rows[row].OutputNote == note) return;
  Rows[row].OutputNote = note;
  emit dataChanged(index(row, 0), index(row, SubItemCount), {Qt::ToolTipRole});
}

void TFileListModel::SetPicture(int row, const QPixmap& picture) {
  if (row < 0 || row >= rowCount()) return;
  Rows[row].Picture = picture;
  const QModelIndex cell = index(row, 0);
  emit dataChanged(cell, cell, {Qt::DecorationRole});
}

void TFileListModel::SetPictureUs(int row, int64_t timeUs) {
  // No signal: PictureUs only records which frame the row is waiting for, and PictureArrived
  // compares against it.
  if (row >= 0 && row < rowCount()) Rows[row].PictureUs = timeUs;
}

int TFileListModel::RowOfId(uint64_t id) const {
  // A linear search over the rows.
  const auto found = std::find_if(Rows.begin(), Rows.end(), [id](const TRow& row) { return row.Id == id; });
  return found == Rows.end() ? -1 : static_cast<int>(found - Rows.begin());
}

QPixmap TFileListModel::NoPictureBox(bool sound) const {
  // The two boxes are built once, on first use, and cached; they are mutable so the const data()
  // can fill them.
  QPixmap& box = sound ? SoundBox : EmptyBox;
  if (!box.isNull()) return box;
  box = QPixmap(RowPictureWidth, RowPictureHeight);
  box.fill(Qt::transparent);
  if (sound) {
    const QIcon icon = QIcon::fromTheme(QStringLiteral("audio-x-generic"),
                                        QApplication::style()->standardIcon(QStyle::SP_MediaVolume));
    constexpr int IconSize = 22;
    QPainter painter(&box);
    // The icon is drawn centred in the box: with IconSize 22, its left edge is (RowPictureWidth -
    // 22) / 2.
    icon.paint(&painter, (RowPictureWidth - IconSize) / 2, (RowPictureHeight - IconSize) / 2, IconSize, IconSize);
  }
  return box;
}

void TFileListModel::SetChecked(int row, bool checked) {
  // An unchanged check sends no signal, which SetAllChecked relies on to avoid a signal per row.
  if (row < 0 || row >= rowCount() || Rows[row].Checked == checked) return;
  Rows[row].Checked = checked;
  const QModelIndex cell = index(row, 0);
  emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

TFileListView::TFileListView(QWidget* parent)
    : QTableView(parent), Pictures([this](uint64_t rowId, const QString& file, int64_t timeUs, const QImage& picture) {
        PictureArrived(rowId, file, timeUs, picture);
      }) {
  setModel(&Model);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setAlternatingRowColors(true);
  setWordWrap(false);
  // A long name keeps its start and its end, where numbers and extensions are.
  setTextElideMode(Qt::ElideMiddle);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  // The rows' height is fitted before the columns, both from the font the view has now.
  FitRowHeight();
  QHeaderView* header = horizontalHeader();
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  FitColumns();
  connect(header, &QHeaderView::sectionResized, this, [this](int column) {
    // FitFileNameColumn itself resizes column 0; skipping column 0 keeps that resize from calling
    // it again.
    if (column > 0) FitFileNameColumn();
  });
  // The view's own drag and drop moves rows of its model; here a drop only brings files in,
  // handled by the overrides below, and the viewport is what a drag passes over.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
}

bool TFileListView::TakesDrop(const QStringList& paths) const {
  // An unset DropsAllowed counts as allowing every drop of at least one local file.
  return !paths.isEmpty() && (!DropsAllowed || DropsAllowed());
}

void TFileListView::dragEnterEvent(QDragEnterEvent* event) {
  // Checked again at every move as well, so the cursor shows the refusal if DropsAllowed changes
  // during the drag.
  if (TakesDrop(LocalPaths(event->mimeData())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileListView::dragMoveEvent(QDragMoveEvent* event) {
  if (TakesDrop(LocalPaths(event->mimeData())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileListView::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalPaths(event->mimeData());
  // DropsAllowed may have changed since the last move, so the drop is checked once more.
  if (!TakesDrop(paths)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (FilesDropped) FilesDropped(paths);
}

int TFileListView::RowCount() const { return Model.rowCount(); }

int TFileListView::AddRow(const QString& caption, bool checked) { return Model.AddRow(caption, checked); }

void TFileListView::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // The pending picture request is forgotten while Model.Row(row) still gives the row's Id.
  Pictures.Forget(Model.Row(row).Id);
  Model.DeleteRow(row);
}

void TFileListView::Clear() {
  // Every pending request is forgotten before the rows go, so no picture comes back for a row that
  // is gone.
  Pictures.ForgetAll();
  Model.Clear();
}

QString TFileListView::Caption(int row) const {
  return row >= 0 && row < RowCount() ? Model.Row(row).Caption : QString();
}

QString TFileListView::SubItem(int row, int subItem) const {
  if (row < 0 || row >= RowCount() || !ValidSubItem(subItem)) return {};
  return Model.Row(row).SubItems[subItem];
}

void TFileListView::SetSubItem(int row, int subItem, const QString& text) { Model.SetSubItem(row, subItem, text); }

void TFileListView::SetFailureReason(int row, const QString& reason) { Model.SetFailureReason(row, reason); }

void TFileListView::SetWarning(int row, const QString& warning) { Model.SetWarning(row, warning); }

void TFileListView::SetOutputFile(int row, const QString& file) { Model.SetOutputFile(row, file); }

void TFileListView::SetOutputNote(int row, const QString& note) { Model.SetOutputNote(row, note); }

QString TFileListView::OutputFile(int row) const {
  return row >= 0 && row < Model.rowCount() ? Model.Row(row).OutputFile : QString();
}

QString TFileListView::Warning(int row) const {
  return row >= 0 && row < Model.rowCount() ? Model.Row(row).Warning : QString();
}

QString TFileListView::FailureReason(int row) const {
  return row >= 0 && row < Model.rowCount() ? Model.Row(row).FailureReason : QString();
}

QString TFileListView::OutputNote(int row) const {
  return row >= 0 && row < Model.rowCount() ? Model.Row(row).OutputNote : QString();
}

// The row must exist: Row goes through Rows.at, which throws std::out_of_range otherwise.
const TSourceFacts& TFileListView::RowFacts(int row) const { return Model.Row(row).Facts; }

void TFileListView::SetRowFacts(int row, TSourceFacts facts) {
  Model.SetFacts(row, std::move(facts));
  // The facts decide whether there is video at all and how long the file is, so the frame is asked
  // for after they are set.
  RequestPicture(row);
}

const TFilePart& TFileListView::RowPart(int row) const { return Model.Row(row).Part; }

void TFileListView::SetRowPart(int row, const TFilePart& part) {
  Model.SetPart(row, part);
  // A new part moves the frame's time, since the picture is taken inside the part.
  RequestPicture(row);
}

QImage TFileListView::RowPicture(int row) const {
  return row >= 0 && row < RowCount() ? Model.Row(row).Picture.toImage() : QImage();
}

void TFileListView::SetPicturesHeld(bool held) { Pictures.SetHeld(held); }

bool TFileListView::PicturesPending() const { return Pictures.Busy(); }

void TFileListView::RequestPicture(int row) {
  if (row < 0 || row >= RowCount()) return;
  const TFileListModel::TRow& listed = Model.Row(row);
  // Without video the row forgets any pending request, wants no frame (-1) and clears its picture,
  // so data() shows the placeholder box.
  if (listed.Facts.FirstVideo() == nullptr) {
    Pictures.Forget(listed.Id);
    Model.SetPictureUs(row, -1);
    Model.SetPicture(row, {});
    return;
  }
  const int64_t timeUs = RowPictureTimeUs(listed.Part.StartUs, listed.Part.EndUs, listed.Facts.DurationUs);
  // The row already has, or is already waiting for, the frame at this time.
  if (listed.PictureUs == timeUs) return;
  // The wanted time is recorded before the request, so PictureArrived can match the answer against
  // it.
  Model.SetPictureUs(row, timeUs);
  // The same file on another row may show this frame already.
  for (int other = 0; other < RowCount(); ++other) {
    const TFileListModel::TRow& shown = Model.Row(other);
    // Rows are matched by caption text and time, and only a row whose picture has already arrived
    // is copied.
    if (other != row && !shown.Picture.isNull() && shown.PictureUs == timeUs && shown.Caption == listed.Caption) {
      Pictures.Forget(listed.Id);
      Model.SetPicture(row, shown.Picture);
      return;
    }
  }
  Pictures.Request(listed.Id, listed.Caption, timeUs);
}

void TFileListView::PictureArrived(uint64_t rowId, const QString& file, int64_t timeUs, const QImage& picture) {
  const int row = Model.RowOfId(rowId);
  // The row wants another frame now, or another file was put in its place.
  if (row < 0 || Model.Row(row).PictureUs != timeUs || Model.Row(row).Caption != file) return;
  // A null image clears the picture, so the row falls back to the placeholder box.
  Model.SetPicture(row, picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

bool TFileListView::Checked(int row) const { return row >= 0 && row < RowCount() && Model.Row(row).Checked; }

void TFileListView::SetChecked(int row, bool checked) { Model.SetChecked(row, checked); }

void TFileListView::SetAllChecked(bool checked) {
  // Each row whose check does not change emits nothing.
  for (int row = 0; row < RowCount(); ++row) Model.SetChecked(row, checked);
}

int TFileListView::SelectedRow() const {
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

std::vector<int> TFileListView::SelectedRows() const {
  std::vector<int> rows;
  // selectedRows lists only rows whose every column is selected, which SelectRows behaviour gives
  // each selected row; the sort puts them in list order whatever order they were clicked in.
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TFileListView::SelectRow(int row) {
  // A row out of range, -1 included, clears the selection.
  if (row < 0 || row >= RowCount())
    clearSelection();
  else
    selectRow(row);
}

void TFileListView::MakeVisible(int row) {
  if (row >= 0 && row < RowCount()) scrollTo(Model.index(row, 0));
}

int TFileListView::WidthShowingEveryColumn() const {
  // The file name column at its opening width, the frame on both sides and the room of a vertical
  // scroll bar, plus the current width of each other column.
  int width =
      FileNameWidthAtOpening + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int column = 1; column < static_cast<int>(ListColumns.size()); ++column) width += columnWidth(column);
  return width;
}

void TFileListView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // A new font changes text heights and widths, so rows and columns are fitted again; other
  // changes keep the current sizes.
  if (event->type() != QEvent::FontChange) return;
  FitRowHeight();
  FitColumns();
}

void TFileListView::FitRowHeight() {
  // The taller of a text line plus 8 and the picture box plus 4, so both the name and the frame
  // fit.
  verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 8, RowPictureHeight + 4));
}

void TFileListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitFileNameColumn();
}

void TFileListView::FitFileNameColumn() {
  // Room for the vertical scroll bar is kept, so rows arriving later change nothing here.
  const int available = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  int others = 0;
  for (int column = 1; column < static_cast<int>(ListColumns.size()); ++column) others += columnWidth(column);
  // The name column never falls below 160 pixels: with 880 available and 620 taken by the others
  // it gets 260, with 800 taken it gets 160 and the list scrolls sideways.
  constexpr int MinFileNameWidth = 160;
  setColumnWidth(0, std::max(MinFileNameWidth, available - others));
}

// The designed widths suit a small font. A column is widened when its caption or its usual
// text would not fit, and the file name column takes the rest, so the list needs no
// horizontal scrolling. The user may resize any column; the window's width then goes to the
// file name.
void TFileListView::FitColumns() {
  const QFontMetrics metrics(font());
  const int cellPadding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 10;
  const int headerPadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 6;
  for (std::size_t column = 1; column < ListColumns.size(); ++column) {
    const TListColumn& designed = ListColumns[column];
    // Column 0 is skipped by the loop; it gets whatever FitFileNameColumn leaves it.
    int widest = metrics.horizontalAdvance(ListText(designed.WidestText));
    // Which state word is the longest depends on the language.
    if (column == SubItemProgress + 1)
      for (const char* word : {DoneCellWord, FailedCellText, UnreadableCellText})
        widest = std::max(widest, metrics.horizontalAdvance(ListText(word)));
    // Each column takes the largest of its designed width, its caption with header padding and its
    // widest usual text with cell padding.
    setColumnWidth(static_cast<int>(column),
                   std::max({designed.Width, metrics.horizontalAdvance(ListText(designed.Caption)) + headerPadding,
                             widest + cellPadding}));
  }
  // The other columns' widths have changed, so the name column is fitted to what they leave.
  FitFileNameColumn();
}

void TFileListView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // The hint is painted over the table's own painting only while the list has no rows.
  if (RowCount() > 0) return;
  // An empty list says what to do first.
  QPainter painter(viewport());
  QColor hint = palette().color(QPalette::PlaceholderText);
  painter.setPen(hint);
  painter.drawText(viewport()->rect(), Qt::AlignCenter,
                   ListText(QT_TRANSLATE_NOOP("mf::TFileListView", "Add Files to Convert")));
}

}  // namespace mf
