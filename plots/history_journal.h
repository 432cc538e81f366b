// The run's history kept as it grows, in a file of its own, so that a run
// the error dialog's Cancel ends at once (or a kill, or a crash) leaves its
// presses behind: <data>/mcquad/<program>/<start>-<pid>.csv, <data> being
// $XDG_DATA_HOME, else ~/.local/share (none without a home: see
// user_folders.h). Its columns are the saved history's (press_history.h),
// its rows oldest first, so that the terminal's --check reads it.
//
// Each row is one write(2) to a descriptor opened for appending: once the
// call returns the row is the kernel's, and no way the process ends can cut
// it or lose it. No row is synced to the disk (a press a few milliseconds
// long would wait for it): a power cut may lose the last seconds' rows or
// tear the last one, and a torn last line is ignored on reading. A write
// that fails or falls short (a full disk) ends the journal there, so that a
// torn line stays the last one.
//
// Several programs may run at once: each writes its own file, and holds a
// lock on it (flock) for as long as it runs, which the system drops
// however the program ends. A file under a lock is a run still going: never
// offered, never removed.
//
//   HistoryJournal j(folder); j.Append(press) ×37; killed -9
//   FindLastRun(folder)                        → that file, rows 37
//   a file torn in its 38th row                → rows 37
//   a run still going (its lock held)          → not offered; the one before it is
//   7 finished runs                            → the newest offered, the 5 newest kept
//   JournalReports(csv)                        → the 37 presses, oldest first
//   LastRunText(37) → «История прошлого запуска: 37 вычислений»; 1 → «… 1 вычисление»; 3 → «… 3 вычисления»
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "gui/press/press_report.h"

namespace plots {

using gui::PressReport;

// The finished runs kept, newest first; older ones are removed.
inline constexpr int kKeptRuns = 5;
// A journal larger is read only this far.
inline constexpr qint64 kMostJournalBytes = qint64{64} << 20;

// <data>/mcquad/<the application's name>; empty without a home.
QString JournalFolder();

class HistoryJournal {
 public:
  // Nothing is made until the first row.
  explicit HistoryJournal(QString folder);
  ~HistoryJournal();
  HistoryJournal(const HistoryJournal&) = delete;
  HistoryJournal& operator=(const HistoryJournal&) = delete;

  // The press's row, after the header where it is the first. False where
  // the journal cannot be written (no folder, a full disk): then it writes
  // nothing more.
  bool Append(const PressReport& report);

  // The file, once the first row made it.
  QString File() const { return file_; }

 private:
  bool Open(const PressReport& first);
  bool WriteWhole(const QByteArray& bytes);

  QString folder_;
  QString file_;
  int fd_ = -1;
  bool failed_ = false;
  qsizetype inputs_ = 0;
  QStringList numberNames_;
};

struct LastRun {
  QString file;
  // The header and every complete row, as written.
  QByteArray csv;
  int rows = 0;
};

// The newest finished run's journal in `folder` with a row at least, of
// another process than this one (whose earlier windows are no last run).
// Finished journals beyond the kKeptRuns newest with rows, and those with
// none, are removed on the way.
std::optional<LastRun> FindLastRun(const QString& folder);

// A journal's CSV as the saved history has it: the header, then its rows
// newest first.
QByteArray NewestFirst(const QByteArray& csv);

// The presses of a journal's CSV, oldest first, as the history shows them.
std::vector<PressReport> JournalReports(const QByteArray& csv);

QString LastRunText(int rows);

}  // namespace plots
