#include "plots/history_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/readout/history_csv.h"
#include "core/readout/press_readout.h"
#include "plots/press_history.h"
#include "plots/ui_language.h"
#include "plots/user_folders.h"

namespace plots {
namespace {

QString Column(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

const QRegularExpression& JournalName() {
  static const QRegularExpression name(QStringLiteral("^\\d{8}-\\d{9}-(\\d+)(-\\d+)?\\.csv$"));
  return name;
}

// The records of a CSV text that end with CR LF outside quotes, each as its
// fields; what follows the last of them (a torn line) is left out.
// `complete` is the number of bytes they take.
std::vector<QStringList> Records(const QString& text, qsizetype* complete) {
  std::vector<QStringList> records;
  QStringList fields;
  QString field;
  bool quoted = false;
  *complete = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c != QLatin1Char('"')) {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      fields.append(std::exchange(field, QString()));
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      fields.append(std::exchange(field, QString()));
      records.push_back(std::exchange(fields, QStringList()));
      ++i;
      *complete = i + 1;
    } else {
      field += c;
    }
  }
  return records;
}

// The file's header and complete rows, and their count; nothing where it
// holds no complete row under a header.
LastRun ReadJournal(const QString& file, int fd) {
  QFile in;
  LastRun run{file, {}, 0};
  if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return run;
  const QString text = QString::fromUtf8(in.read(kMostJournalBytes));
  qsizetype complete = 0;
  const std::vector<QStringList> records = Records(text, &complete);
  if (records.size() < 2) return run;
  const qsizetype columns = records.front().size();
  // Whole rows only: one of another width is no row of this file.
  int rows = 0;
  for (std::size_t i = 1; i < records.size(); ++i) rows += records[i].size() == columns ? 1 : 0;
  if (rows == 0) return run;
  run.csv = text.left(complete).toUtf8();
  run.rows = rows;
  return run;
}

// The journals in `folder`, newest first, each with a descriptor under a
// shared lock, or -1 for a run still going.
struct Journal {
  QString name;
  QString file;
  int fd = -1;
};

std::vector<Journal> Journals(const QString& folder) {
  const QDir dir(folder);
  std::vector<Journal> journals;
  for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name | QDir::Reversed)) {
    if (!JournalName().match(name).hasMatch()) continue;
    Journal journal{name, dir.filePath(name), ::open(QFile::encodeName(dir.filePath(name)).constData(),
                                                      O_RDONLY | O_CLOEXEC)};
    // Held: a run still going, here or in another program.
    if (journal.fd >= 0 && ::flock(journal.fd, LOCK_SH | LOCK_NB) != 0) {
      ::close(journal.fd);
      journal.fd = -1;
    }
    if (journal.fd >= 0) journals.push_back(journal);
  }
  return journals;
}

// Finished journals beyond the kKeptRuns newest go: unread, so that a run
// whose window never opens still keeps the folder small.
void RemoveOldJournals(const QString& folder) {
  int finished = 0;
  for (const Journal& journal : Journals(folder)) {
    if (++finished > kKeptRuns) QFile::remove(journal.file);
    ::close(journal.fd);
  }
}

}  // namespace

QString JournalFolder() {
  const QString data = UserFolder(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return QString();
  return data + QStringLiteral("/mcquad/") + QCoreApplication::applicationName();
}

HistoryJournal::HistoryJournal(QString folder) : folder_(std::move(folder)) {}

HistoryJournal::~HistoryJournal() {
  // The lock goes with the descriptor.
  if (fd_ >= 0) ::close(fd_);
}

bool HistoryJournal::Open(const PressReport& first) {
  if (folder_.isEmpty() || !QDir().mkpath(folder_)) return false;
  // Named by the start and the process: sorted by name, sorted by start.
  // A second journal of the process in the same millisecond takes a number.
  const QString stem = QDir(folder_).filePath(
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + QLatin1Char('-') +
      QString::number(QCoreApplication::applicationPid()));
  QString file;
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    file = stem + (n == 0 ? QString() : QLatin1Char('-') + QString::number(n)) + QStringLiteral(".csv");
    fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  file_ = file;
  RemoveOldJournals(folder_);
  QStringList inputNames;
  for (const auto& input : first.inputs) inputNames.append(input.first);
  inputs_ = inputNames.size();
  numberNames_ = NumberNames({first});
  return WriteWhole(HistoryCsvLine(HistoryCsvHeader(inputNames, numberNames_)).toUtf8());
}

bool HistoryJournal::WriteWhole(const QByteArray& bytes) {
  // One call: a row is in the file whole or not at all, however the
  // program ends after it.
  ssize_t written = -1;
  do {
    written = ::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size()));
  } while (written < 0 && errno == EINTR);
  if (written == bytes.size()) return true;
  failed_ = true;
  return false;
}

bool HistoryJournal::Append(const PressReport& report) {
  if (failed_) return false;
  if (fd_ < 0 && !Open(report)) {
    failed_ = true;
    return false;
  }
  return WriteWhole(HistoryCsvLine(HistoryCsvFields(report, inputs_, numberNames_)).toUtf8());
}

std::optional<LastRun> FindLastRun(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  std::optional<LastRun> newest;
  int kept = 0;
  for (const Journal& journal : Journals(folder)) {
    const QRegularExpressionMatch match = JournalName().match(journal.name);
    // This process's own, of a window closed before: no last run.
    if (match.captured(1).toLongLong() == QCoreApplication::applicationPid()) {
      ::close(journal.fd);
      continue;
    }
    LastRun run = kept < kKeptRuns ? ReadJournal(journal.file, journal.fd) : LastRun{};
    ::close(journal.fd);
    if (run.rows == 0) {
      QFile::remove(journal.file);
      continue;
    }
    ++kept;
    if (!newest) newest = std::move(run);
  }
  return newest;
}

std::vector<PressReport> JournalReports(const QByteArray& csv) {
  qsizetype complete = 0;
  const std::vector<QStringList> records = Records(QString::fromUtf8(csv), &complete);
  std::vector<PressReport> reports;
  if (records.empty()) return reports;
  const QStringList& header = records.front();
  const auto at = [&header](std::string_view name) { return header.indexOf(Column(name)); };
  const qsizetype count = at(core::kCountColumn);
  const qsizetype seed = at(core::kSeedColumn);
  const qsizetype fresh = at(core::kFreshSeedColumn);
  const qsizetype estimate = at(core::kEstimateColumn);
  const qsizetype error = at(core::kStandardErrorColumn);
  const qsizetype pole = at(core::kPoleColumn);
  const qsizetype seconds = at(core::kSecondsColumn);
  const qsizetype state = header.indexOf(kStateColumn);
  if (count < 1 || seed < 0 || fresh < 0 || estimate < 0 || error < 0 || pole < 0 || seconds < 0 || state < 0)
    return reports;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const QStringList& row = records[i];
    if (row.size() != header.size()) continue;
    PressReport r;
    r.finished = QDateTime::fromString(row[0], Qt::ISODateWithMs);
    for (qsizetype c = 1; c < count; ++c)
      r.inputs.emplace_back(header[c], QString::fromStdString(core::TypedText(row[c].toStdString())));
    for (qsizetype c = 0; c < header.size(); ++c) {
      if (!header[c].endsWith(kNumberSuffix) || row[c].isEmpty()) continue;
      const QString name = header[c].chopped(kNumberSuffix.size());
      const double value = row[c].toDouble();
      r.numbers.emplace_back(name, value);
      if (name == QLatin1String("A")) r.summary.A = value;
      if (name == QLatin1String("B")) r.summary.B = value;
    }
    core::PressSummary& s = r.summary;
    s.N = row[count].toInt();
    s.seed = row[seed].toUInt();
    s.freshSeed = row[fresh] == QLatin1String("1");
    r.cancelled = row[state] == kCancelledState;
    s.summed = row[state] != kNotSummedState && !r.cancelled;
    s.estimate = row[estimate].toDouble();
    if (!row[error].isEmpty()) s.standardError = static_cast<core::Extended>(row[error].toDouble());
    if (!row[pole].isEmpty()) s.pole = row[pole].toDouble();
    r.seconds = row[seconds].toDouble();
    reports.push_back(std::move(r));
  }
  return reports;
}

QByteArray NewestFirst(const QByteArray& csv) {
  qsizetype complete = 0;
  const std::vector<QStringList> records = Records(QString::fromUtf8(csv), &complete);
  if (records.empty()) return QByteArray();
  QString text = HistoryCsvLine(records.front());
  for (std::size_t i = records.size() - 1; i >= 1; --i) text += HistoryCsvLine(records[i]);
  return text.toUtf8();
}

QString LastRunText(int rows) {
  // The count's word agrees with it: by the Russian rule in Russian, by the
  // translation's own plural forms in English.
  if (UiLanguage() == core::Language::kRussian) {
    return QStringLiteral("История прошлого запуска: %1 %2")
        .arg(rows)
        .arg(QString::fromStdString(core::PluralRu(rows, "вычисление", "вычисления", "вычислений")));
  }
  return QCoreApplication::translate("plots", "History of the last run: %n press(es)", nullptr, rows);
}

}  // namespace plots
