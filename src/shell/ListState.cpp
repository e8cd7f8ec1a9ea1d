/*
 * Keeps the window's file list as one versioned JSON document in the user's state folder, and
 * turns it back into rows. RowObject and RowOfObject convert a single row each way, and they share
 * the word table for batch states. WriteSavedList builds the whole document and writes it through
 * QSaveFile, so the old file is replaced only once the new one is complete. ReadSavedList refuses
 * a document of another version and skips rows that name no file.
 */
#include "shell/ListState.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <iterator>

namespace mf {

namespace {

constexpr int FormatVersion = 1;

// Stored as words, so a reordered enum never changes what an old file means.
constexpr const char* BatchStateWords[] = {"", "waiting", "converting", "ended"};

QString BatchWord(TRowBatchState state) { return QString::fromLatin1(BatchStateWords[static_cast<int>(state)]); }

// The search starts at 1, so a missing or unknown word reads as None.
TRowBatchState BatchStateOfWord(const QString& word) {
  for (size_t i = 1; i < std::size(BatchStateWords); ++i)
    if (word == QLatin1String(BatchStateWords[i])) return static_cast<TRowBatchState>(i);
  return TRowBatchState::None;
}

QJsonObject RowObject(const TSavedRow& row) {
  QJsonObject object{{QStringLiteral("file"), row.File}, {QStringLiteral("checked"), row.Checked}};
  // A part reported as whole and not exact is left out, and reading then keeps the default part.
  if (!row.Part.Whole() || row.Part.Exact)
    object.insert(QStringLiteral("part"),
                  QJsonObject{{QStringLiteral("start_us"), static_cast<qint64>(row.Part.StartUs)},
                              {QStringLiteral("end_us"), static_cast<qint64>(row.Part.EndUs)},
                              {QStringLiteral("exact"), row.Part.Exact}});
  const auto text = [&object](const char* key, const QString& value) {
    if (!value.isEmpty()) object.insert(QString::fromLatin1(key), value);
  };
  text("batch", BatchWord(row.Batch));
  text("result", row.Result);
  text("failure_reason", row.FailureReason);
  text("warning", row.Warning);
  text("output_file", row.OutputFile);
  text("output_note", row.OutputNote);
  return object;
}

std::optional<TSavedRow> RowOfObject(const QJsonObject& object) {
  TSavedRow row;
  row.File = object.value(QStringLiteral("file")).toString();
  if (row.File.isEmpty()) return std::nullopt;
  // A row without "checked" comes back checked, which is the struct's default.
  row.Checked = object.value(QStringLiteral("checked")).toBool(true);
  const QJsonObject part = object.value(QStringLiteral("part")).toObject();
  // A negative start is read as 0. A missing end reads as -1.
  row.Part.StartUs = std::max<qint64>(part.value(QStringLiteral("start_us")).toInteger(0), 0);
  row.Part.EndUs = part.value(QStringLiteral("end_us")).toInteger(-1);
  // An end at or before the start resets the part to its default; for example, start 5000000 and
  // end 3000000 do this. The "exact" flag is still read after the reset.
  if (row.Part.EndUs >= 0 && row.Part.EndUs <= row.Part.StartUs) row.Part = {};
  row.Part.Exact = part.value(QStringLiteral("exact")).toBool(false);
  row.Batch = BatchStateOfWord(object.value(QStringLiteral("batch")).toString());
  row.Result = object.value(QStringLiteral("result")).toString();
  row.FailureReason = object.value(QStringLiteral("failure_reason")).toString();
  row.Warning = object.value(QStringLiteral("warning")).toString();
  row.OutputFile = object.value(QStringLiteral("output_file")).toString();
  row.OutputNote = object.value(QStringLiteral("output_note")).toString();
  return row;
}

}  // namespace

QString ListStateFolder() {
  // The base directory specification: a relative XDG_STATE_HOME is to be ignored.
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
  return QDir::cleanPath(base + QStringLiteral("/marrowfin"));
}

QString ListStateFile() { return ListStateFolder() + QStringLiteral("/file-list.json"); }

bool WriteSavedList(const std::vector<TSavedRow>& rows, QString& error) {
  error.clear();
  // An empty list is kept as no file at all, never as an empty document.
  if (rows.empty()) {
    RemoveSavedList();
    return true;
  }
  if (!QDir().mkpath(ListStateFolder())) {
    error = QStringLiteral("cannot create the folder ") + ListStateFolder();
    return false;
  }
  QJsonArray list;
  for (const TSavedRow& row : rows) list.append(RowObject(row));
  const QJsonObject document{{QStringLiteral("version"), FormatVersion}, {QStringLiteral("rows"), list}};
  QSaveFile file(ListStateFile());
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  file.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
  // commit() also fails when the earlier write failed, so that unchecked write still reports here.
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

std::optional<std::vector<TSavedRow>> ReadSavedList() {
  QFile file(ListStateFile());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Text that is not JSON gives an empty object. Its version then reads as 0 and is refused.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  const QJsonObject top = document.object();
  // A later version's file may mean something else by the same words.
  if (top.value(QStringLiteral("version")).toInt() != FormatVersion) return std::nullopt;
  std::vector<TSavedRow> rows;
  for (const QJsonValue& value : top.value(QStringLiteral("rows")).toArray())
    if (std::optional<TSavedRow> row = RowOfObject(value.toObject())) rows.push_back(std::move(*row));
  return rows;
}

// A file that is already gone is no error: the result is not checked.
void RemoveSavedList() { QFile::remove(ListStateFile()); }

}  // namespace mf
