#include "shell/DialogPrompt.h"
#include "shell/Translation.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>

namespace mf {

namespace {

// A message box sizes itself to the widest item of its layout each time it is shown or its
// text changes, and overrides any size set on it; so the title's room is an item of the
// layout, under the buttons, and the text keeps the width it needs. (A minimum width on the
// text's label would replace the width the text needs, and cut a longer text off.)
class TTitleRoom {
 public:
  explicit TTitleRoom(QMessageBox& box)
      : Layout(qobject_cast<QGridLayout*>(box.layout())),
        Room(TitleWidthNeeded(ShownWindowTitle(box.windowTitle()), box.font()), 0, QSizePolicy::Fixed,
             QSizePolicy::Minimum) {
    if (Layout) Layout->addItem(&Room, Layout->rowCount() - 1, 0, 1, Layout->columnCount());
  }
  // The layout would delete its items with the box: this one is ours.
  ~TTitleRoom() {
    if (Layout) Layout->removeItem(&Room);
  }
  TTitleRoom(const TTitleRoom&) = delete;
  TTitleRoom& operator=(const TTitleRoom&) = delete;

 private:
  QGridLayout* Layout;
  QSpacerItem Room;
};

}  // namespace

QString ShownWindowTitle(const QString& title) {
  // As Qt hands a title to the desktop: the program's name after it, unless it ends with it.
  const QString name = QGuiApplication::applicationDisplayName();
  if (name.isEmpty() || title.endsWith(name)) return title;
  return title.isEmpty() ? name : title + QStringLiteral(" \u2014 ") + name;
}

int TitleWidthNeeded(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  // The frame's icon and its three buttons, each about two lines of text high and square.
  const int controls = 4 * 2 * QFontMetrics(bold).height();
  return QFontMetrics(bold).horizontalAdvance(title) + controls;
}

void TDialogPrompt::Information(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Information, QCoreApplication::translate("mf::TDialogPrompt", "Information"), text,
                  QMessageBox::Ok, owner);
  const TTitleRoom room(box);
  box.exec();
}

bool TDialogPrompt::Confirmation(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::Yes);
  const TTitleRoom room(box);
  return box.exec() == QMessageBox::Yes;
}

bool TDialogPrompt::CountDown(QWidget* owner, const QString& title, const QString& text, int seconds) {
  QMessageBox box(QMessageBox::Warning, title, text.arg(seconds), QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Cancel);
  int left = seconds;
  bool ranOut = seconds <= 0;
  QTimer tick;
  tick.setInterval(1000);
  QObject::connect(&tick, &QTimer::timeout, &box, [&] {
    if (--left > 0) {
      box.setText(text.arg(left));
      return;
    }
    ranOut = true;
    box.done(0);
  });
  if (ranOut) return true;
  tick.start();
  const TTitleRoom room(box);
  box.exec();
  return ranOut;
}

QStringList TDialogPrompt::OpenFiles(QWidget* owner, const TOpenDialogSettings& dialog) {
  QFileDialog fileDialog(owner);
  fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Qt's dialogs only ever open files that exist, and are always resizable; a read-only
  // check box, which HideReadOnly would hide, does not exist here.
  fileDialog.setFileMode(dialog.AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  fileDialog.setOption(QFileDialog::HideNameFilterDetails);
  fileDialog.setNameFilters(NameFiltersFromDialogFilter(dialog.Filter));
  if (!dialog.Folder.isEmpty() && QDir(dialog.Folder).exists()) fileDialog.setDirectory(dialog.Folder);
  if (fileDialog.exec() != QDialog::Accepted) return {};
  return fileDialog.selectedFiles();
}

bool TDialogPrompt::BrowseForFolder(QWidget* owner, TFolderPickerSettings& picker) {
  // Until the user has chosen a folder, Folder holds a prompt text rather than a path.
  const QString start = QDir(picker.Folder).exists() ? picker.Folder : QDir::homePath();
  QFileDialog::Options options = QFileDialog::DontResolveSymlinks;
  if (picker.DirectoriesOnly) options |= QFileDialog::ShowDirsOnly;
  const QString chosen = QFileDialog::getExistingDirectory(owner, picker.Headline, start, options);
  if (chosen.isEmpty()) return false;
  picker.Folder = QDir::toNativeSeparators(chosen);
  return true;
}

QStringList NameFiltersFromDialogFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const qsizetype open = description.indexOf(QLatin1Char('('));
    if (open >= 0) description = description.left(open).trimmed();
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (!pattern.trimmed().isEmpty()) patterns << pattern.trimmed();
    if (description.isEmpty() || patterns.isEmpty()) continue;
    // The kind of files in the user's language; the patterns as they are.
    filters << ShownCaption(description.toStdString()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters;
}

}  // namespace mf
