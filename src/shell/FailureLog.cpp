/*
 * A read-only, non-wrapping text pane, capped at about five lines high, that Add fills with
 * timestamped failure lines while keeping the untimed entries for Entries.
 */
#include "shell/FailureLog.h"

#include <QCoreApplication>

#include <QFontMetrics>
#include <QTime>

namespace mf {

TFailureLog::TFailureLog(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setPlaceholderText(QCoreApplication::translate(
      "mf::TFailureLog", "Files that cannot be read or converted are listed here, with the reason."));
  // A few lines high; the list above keeps the room it had.
  setMaximumHeight(fontMetrics().lineSpacing() * 5 + 2 * frameWidth() + 8);
}

void TFailureLog::Add(const QString& file, const QString& reason, const QString& details) {
  const QString entry = file + QStringLiteral(": ") + reason;
  // Entries keeps the text without the time the pane puts before it.
  Added << entry;
  appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + entry);
  // Details go on their own indented line, folded onto one line by simplified().
  if (!details.isEmpty())
    appendPlainText(QStringLiteral("          ") +
                    QCoreApplication::translate("mf::TFailureLog", "details: %1").arg(details.simplified()));
}

}  // namespace mf
