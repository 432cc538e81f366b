// The run's history kept in a journal of its own: rows that outlive a
// kill -9 of a real process, complete or absent, each run in its own file;
// the newest finished run offered when the window next opens, a torn line
// and the runs still going left out, the old ones removed; and the offer's
// open, save and delete on the offscreen platform.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "plots/estimate_window.h"
#include "plots/history_journal.h"
#include "plots/last_run_offer.h"

namespace {

// A journal writer running in a process of its own.
class Writer {
 public:
  Writer(const QString& folder, int rows) {
    process_.start(QStringLiteral(QUAD_JOURNAL_WRITER), {folder, QString::number(rows)});
  }
  ~Writer() {
    process_.kill();
    process_.waitForFinished();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Waits until it has printed `line`, or the last count it printed
  // reaches `rows`; the last count printed.
  int WaitFor(int rows, const QString& line = QString()) {
    while (process_.state() != QProcess::NotRunning) {
      while (process_.canReadLine()) {
        const QString got = QString::fromUtf8(process_.readLine()).trimmed();
        if (!line.isEmpty() && got == line) return last_;
        last_ = got.toInt();
        if (line.isEmpty() && last_ >= rows) return last_;
      }
      process_.waitForReadyRead(5000);
    }
    return last_;
  }

  // SIGKILL: the process ends at once, as the error dialog's Cancel ends a
  // program, with no destructor run.
  void KillNine() {
    process_.kill();
    process_.waitForFinished();
  }
  // The last count it printed before it died.
  int LastPrinted() {
    while (process_.canReadLine()) {
      const int got = QString::fromUtf8(process_.readLine()).trimmed().toInt();
      if (got > 0) last_ = got;
    }
    return last_;
  }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
  int last_ = 0;
};

// A finished journal by hand: `name` in `folder` with `rows` rows of
// «функция» `tag`, written by a journal of this process and renamed.
QString FinishedJournal(const QString& folder, const QString& name, int rows, const QString& tag) {
  QString written;
  {
    plots::HistoryJournal journal(folder);
    for (int i = 1; i <= rows; ++i) {
      gui::PressReport r;
      r.inputs = {{"A", "0"}, {"B", "1"}, {"функция", tag}, {"N", "100"}};
      r.numbers = {{"A", 0.0}, {"B", 1.0}, {"N", 100.0}};
      r.summary.N = 100;
      r.summary.seed = static_cast<std::uint32_t>(i);
      r.summary.estimate = 0.25 * i;
      r.finished = QDateTime::currentDateTime();
      journal.Append(r);
    }
    written = journal.File();
  }
  const QString file = QDir(folder).filePath(name);
  if (written.isEmpty()) {
    // No rows: the header alone, as a run cut off after it would leave.
    QFile header(file);
    if (header.open(QIODevice::WriteOnly)) header.write("Время,A\r\n");
    return file;
  }
  QFile::rename(written, file);
  return file;
}

QByteArray Bytes(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace

class HistoryJournalTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
  }

  // Hard: killed with SIGKILL mid-stream, its rows are all whole, and the
  // next start offers them.
  void rowsOutliveAKillNine() {
    Writer writer(folder_.path(), 0);
    writer.WaitFor(300);
    writer.KillNine();
    const int printed = writer.LastPrinted();
    const std::optional<plots::LastRun> run = plots::FindLastRun(folder_.path());
    QVERIFY(run.has_value());
    // The row printed is on disk; one more may be, never half of one.
    QVERIFY2(run->rows == printed || run->rows == printed + 1, qPrintable(QString::number(run->rows)));
    QCOMPARE(Bytes(run->file), run->csv);
    QCOMPARE(plots::JournalReports(run->csv).size(), std::size_t(run->rows));
  }

  // Two runs at once: each its own file, none of the other's rows; the one
  // still going is never offered, the one before it is.
  void runsAtOnceDoNotMixAndTheOneGoingIsNotOffered() {
    Writer first(folder_.path(), 37);
    Writer second(folder_.path(), 12);
    QCOMPARE(first.WaitFor(0, QStringLiteral("done")), 37);
    QCOMPARE(second.WaitFor(0, QStringLiteral("done")), 12);
    QVERIFY(!plots::FindLastRun(folder_.path()).has_value());
    second.KillNine();
    std::optional<plots::LastRun> run = plots::FindLastRun(folder_.path());
    QVERIFY(run.has_value());
    QCOMPARE(run->rows, 12);
    first.KillNine();
    // Both finished: the one started last, by its name.
    const QStringList files = QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    run = plots::FindLastRun(folder_.path());
    QVERIFY(run.has_value());
    QCOMPARE(run->file, QDir(folder_.path()).filePath(files.back()));
    // Each file holds its own process's rows alone.
    for (const QString& name : files) {
      const QString pid = name.section(QLatin1Char('-'), 2).chopped(4);
      const std::vector<gui::PressReport> reports = plots::JournalReports(Bytes(QDir(folder_.path()).filePath(name)));
      QVERIFY(reports.size() == 37 || reports.size() == 12);
      for (const gui::PressReport& r : reports) QCOMPARE(r.inputs[2].second, QStringLiteral("p") + pid);
    }
  }

  void aTornLastLineIsLeftOut_data() {
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("cut in a field") << QByteArray("2027-01-04T20:00:00.000+00:00,0,1,p");
    QTest::newRow("cut inside quotes") << QByteArray("2027-01-04T20:00:00.000+00:00,0,1,\"a,\r\n");
    QTest::newRow("cut between CR and LF") << QByteArray("2027-01-04T20:00:00.000+00:00,0,1,sin,100\r");
  }
  void aTornLastLineIsLeftOut() {
    QFETCH(QByteArray, tail);
    const QString file = FinishedJournal(folder_.path(), QStringLiteral("20270104-200000000-1.csv"), 3, "sin");
    const QByteArray whole = Bytes(file);
    QFile out(file);
    QVERIFY(out.open(QIODevice::Append));
    out.write(tail);
    out.close();
    const std::optional<plots::LastRun> run = plots::FindLastRun(folder_.path());
    QVERIFY(run.has_value());
    QCOMPARE(run->rows, 3);
    QCOMPARE(run->csv, whole);
  }

  // The newest offered; beyond the five newest with rows, and every one
  // without a row, removed.
  void theNewestIsOfferedAndTheOldRemoved() {
    for (int i = 1; i <= 7; ++i)
      FinishedJournal(folder_.path(), QStringLiteral("20270104-20000%1-1.csv").arg(i * 1000), i, QString::number(i));
    FinishedJournal(folder_.path(), QStringLiteral("20270104-200008000-1.csv"), 0, "empty");
    const std::optional<plots::LastRun> run = plots::FindLastRun(folder_.path());
    QVERIFY(run.has_value());
    QCOMPARE(run->rows, 7);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files),
             QStringList({"20270104-200003000-1.csv", "20270104-200004000-1.csv", "20270104-200005000-1.csv",
                          "20270104-200006000-1.csv", "20270104-200007000-1.csv"}));
  }

  void theCountAgrees_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "История прошлого запуска: 1 вычисление";
    QTest::newRow("3") << 3 << "История прошлого запуска: 3 вычисления";
    QTest::newRow("11") << 11 << "История прошлого запуска: 11 вычислений";
    QTest::newRow("21") << 21 << "История прошлого запуска: 21 вычисление";
    QTest::newRow("37") << 37 << "История прошлого запуска: 37 вычислений";
    QTest::newRow("104") << 104 << "История прошлого запуска: 104 вычисления";
  }
  void theCountAgrees() {
    QFETCH(int, rows);
    QFETCH(QString, text);
    QCOMPARE(plots::LastRunText(rows), text);
  }

  // Hard: the window's first opening after a killed run offers its rows;
  // open puts them under this run's, save writes the history's CSV, delete
  // removes the file.
  void theWindowOffersTheLastRun() {
    const QString folder = plots::JournalFolder();
    QVERIFY(!folder.isEmpty());
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    {
      Writer writer(folder, 37);
      QCOMPARE(writer.WaitFor(0, QStringLiteral("done")), 37);
      writer.KillNine();
    }
    plots::EstimateWindow window(core::FormatSettings{",", "\u00A0"});
    window.Open();
    auto* offer = window.findChild<plots::LastRunOffer*>(QStringLiteral("LastRunOffer"));
    QVERIFY(offer != nullptr);
    QVERIFY(offer->isVisible());
    QCOMPARE(offer->findChild<QLabel*>(QStringLiteral("LastRunText"))->text(),
             QStringLiteral("История прошлого запуска: 37 вычислений —"));

    offer->findChild<QPushButton*>(QStringLiteral("OpenLastRunButton"))->click();
    QCOMPARE(window.History().rowCount(), 37);
    QVERIFY(window.History().FromLastRun(0));
    QVERIFY(window.History().data(window.History().index(0, 0)).toString().endsWith(QStringLiteral(", прошлый запуск")));
    // Newest first, as the history shows its rows.
    QCOMPARE(window.History().Report(0).summary.seed, 37u);
    QCOMPARE(window.History().Report(36).summary.seed, 1u);

    const QTemporaryDir saves;
    const QString saved = saves.filePath(QStringLiteral("история.csv"));
    QCOMPARE(offer->SaveTo(saved), QString());
    const QByteArray csv = Bytes(saved);
    QCOMPARE(csv.count("\r\n"), 38);
    QVERIFY(csv.startsWith("Время,A,B,функция,N,Количество,Зерно,Свежее зерно,Оценка"));
    QCOMPARE(plots::JournalReports(csv).front().summary.seed, 37u);

    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    offer->findChild<QPushButton*>(QStringLiteral("DeleteLastRunButton"))->click();
    QVERIFY(!QFile::exists(QDir(folder).filePath(files.front())));
    QTRY_VERIFY(window.findChild<plots::LastRunOffer*>(QStringLiteral("LastRunOffer")) == nullptr);
  }

  // A window of this run writes its presses as they come.
  void theWindowJournalsItsPresses() {
    const QString folder = plots::JournalFolder();
    QDir(folder).removeRecursively();
    {
      plots::EstimateWindow window(core::FormatSettings{",", "\u00A0"});
      gui::PressReport r;
      r.inputs = {{"A", "0"}, {"B", "1"}, {"функция", "sin"}, {"N", "100"}};
      r.summary.N = 100;
      r.finished = QDateTime::currentDateTime();
      window.ShowPress(r);
      window.ShowPress(r);
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QCOMPARE(Bytes(QDir(folder).filePath(files.front())).count("\r\n"), 3);
    QDir(folder).removeRecursively();
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  HistoryJournalTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "history_journal_test.moc"
