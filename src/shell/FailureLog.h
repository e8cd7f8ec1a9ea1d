// The details pane under the file list: every reason a file could not be read or converted,
// kept for the whole session (a row's tooltip shows only its latest), shown and hidden by the
// "Show Details" toggle.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace mf {

class TFailureLog final : public QPlainTextEdit {
 public:
  explicit TFailureLog(QWidget* parent = nullptr);

  // Adds "file: reason", with the time it happened before it on the pane, and under it the
  // libraries' own words when the reason is plainer than theirs.
  void Add(const QString& file, const QString& reason, const QString& details = {});
  // What was added, "file: reason", oldest first.
  const QStringList& Entries() const { return Added; }

 private:
  QStringList Added;
};

}  // namespace mf
