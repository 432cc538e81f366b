// The terminal's check of a history the window saved: under C.UTF-8 and
// ru_RU.UTF-8 (generated under the build), the real window presses the
// form description's presses from the tick, as a user would, its
// «График и сходимость» window saves the history as CSV, and the real
// executable, with no display, presses every row again: all agree. The
// same file with one estimate changed and one row's seed marked as having
// continued the previous sequence fails, naming both rows. The run's own
// journal checks as well. Built once per program, from the description of
// its window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "core/number/number_text.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/shell/application.h"
#include "gui/shell/estimate_link.h"
#include "plots/estimate_window.h"
#include "plots/press_history.h"
#include "platform/regional_settings.h"
#include "terminal/history_csv.h"

using gui_test::FormUnderTest;
using gui_test::PressTexts;

namespace {

// The locale's files under the build's locale folder, made once with
// localedef; the machine's own locales are left alone. Empty on failure.
QString LocalePath(const QString& name) {
  const QString folder = QStringLiteral(QUAD_LOCALE_DIR);
  const QString target = folder + QLatin1Char('/') + name;
  if (QFile::exists(target + QStringLiteral("/LC_NUMERIC"))) return folder;
  QDir().mkpath(folder);
  // Made beside and renamed, so that runs at the same time keep one whole copy.
  QTemporaryDir scratch(folder + QStringLiteral("/make-XXXXXX"));
  const QString built = scratch.path() + QStringLiteral("/locale");
  QProcess::execute(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), name.section(QLatin1Char('.'), 0, 0), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), built});
  if (!QFile::exists(built + QStringLiteral("/LC_NUMERIC"))) return {};
  QDir().rename(built, target);
  return QFile::exists(target + QStringLiteral("/LC_NUMERIC")) ? folder : QString();
}

// Every field quoted, quotes doubled.
QByteArray CsvOf(const terminal::CsvTable& table) {
  const auto line = [](const QStringList& fields) {
    QStringList quoted;
    for (QString field : fields) quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  };
  QString text = line(table.header);
  for (const QStringList& row : table.rows) text += line(row);
  return text.toUtf8();
}

struct Run {
  int status = -1;
  QString output;
};

}  // namespace

class HistoryCheckTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  static plots::EstimateWindow* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<plots::EstimateWindow*>(widget)) return window;
    }
    return nullptr;
  }

  // The executable's check of `path` under the locale, with no display.
  static Run Check(const QString& path, const QString& locale, const QString& locales) {
    QProcess terminal;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("LC_NUMERIC"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    // The check's lines as the English texts write them, in every locale.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    if (!locales.isEmpty()) environment.insert(QStringLiteral("LOCPATH"), locales);
    terminal.setProcessEnvironment(environment);
    terminal.start(QStringLiteral(QUAD_PROGRAM_EXE), {QStringLiteral("--check"), path});
    if (!terminal.waitForFinished(120000)) return {};
    return {terminal.exitCode(), QString::fromUtf8(terminal.readAllStandardOutput() + terminal.readAllStandardError())};
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    gui::UseLinkedEstimateWindow(&mcquad_make_press_viewer);
  }

  void aSavedHistoryChecksAgain_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("checkedUnder");
    QTest::newRow("C.UTF-8") << QStringLiteral("C.UTF-8") << QStringLiteral("C.UTF-8");
    QTest::newRow("ru_RU.UTF-8") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("ru_RU.UTF-8");
    // The separators found from the numbers saved beside the typed texts.
    QTest::newRow("saved under ru_RU.UTF-8, checked under C.UTF-8")
        << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("C.UTF-8");
  }

  void aSavedHistoryChecksAgain() {
    QFETCH(QString, locale);
    QFETCH(QString, checkedUnder);
    QString locales;
    if (locale != QLatin1String("C.UTF-8")) {
      locales = LocalePath(locale);
      QVERIFY2(!locales.isEmpty(), "localedef could not make the locale");
    }
    const QString checkLocales = checkedUnder == locale ? locales : QString();
    // The window's separators, as its program reads them from this
    // environment at start-up. Both are one character, which every
    // program's rules take as they are.
    const QByteArray oldLocale = qgetenv("LC_ALL");
    const QByteArray oldPath = qgetenv("LOCPATH");
    qputenv("LC_ALL", locale.toUtf8());
    if (!locales.isEmpty()) qputenv("LOCPATH", locales.toUtf8());
    const core::FormatSettings settings = core::GetFormatSettings(platform::HostRegionalSettings(), core::NumberRules{});
    qputenv("LC_ALL", oldLocale);
    if (oldPath.isEmpty()) qunsetenv("LOCPATH");
    else qputenv("LOCPATH", oldPath);
    QCOMPARE(settings.DecimalSeparator, std::string(locale == QLatin1String("C.UTF-8") ? "." : ","));

    QVERIFY(fixture_.Open(settings));
    const gui_test::FormDescription& form = FormUnderTest();
    std::vector<PressTexts> presses{form.converging, form.diverging};
    for (const gui_test::MeaningRow& meaning : form.meanings) presses.push_back(meaning.texts);
    for (const gui_test::NamedPress& press : form.rows) presses.push_back(press.texts);
    // A limit typed with the locale's decimal separator.
    PressTexts fraction = form.converging;
    fraction[form.InputIndex(QStringLiteral("B"))] = QStringLiteral("1") + QString::fromStdString(settings.DecimalSeparator) +
                                                     QStringLiteral("5");
    presses.push_back(fraction);
    for (const PressTexts& texts : presses) fixture_.Press(texts);
    plots::EstimateWindow* window = Window();
    QVERIFY(window != nullptr);
    const int rows = window->History().rowCount();
    QVERIFY2(rows >= 5, qPrintable(QString::number(rows)));

    QTemporaryDir scratch;
    const QString saved = scratch.filePath(QStringLiteral("история.csv"));
    QVERIFY(window->SaveHistory(saved));
    fixture_.Close();

    const Run agreed = Check(saved, checkedUnder, checkLocales);
    QVERIFY2(agreed.status == 0, qPrintable(agreed.output));
    QCOMPARE(agreed.output.contains(QStringLiteral("read with the decimal separator ','")),
             checkedUnder != locale);
    QCOMPARE(agreed.output.count(QRegularExpression(QStringLiteral("^row \\d+ \\(line \\d+, [^)]*\\): same: "),
                                                    QRegularExpression::MultilineOption)),
             rows);

    // Row 2's estimate changed in its last digits, row 3's seed marked as
    // having gone on with the previous sequence.
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    std::optional<terminal::CsvTable> table = terminal::ReadCsv(file.readAll(), &error);
    QVERIFY2(table.has_value(), qPrintable(error));
    const qsizetype estimate = table->Column(QStringLiteral("Оценка")).value_or(-1);
    const qsizetype fresh = table->Column(QStringLiteral("Свежее зерно")).value_or(-1);
    QVERIFY(estimate >= 0 && fresh >= 0);
    const double was = table->rows[1][estimate].toDouble();
    table->rows[1][estimate] = QString::number(was * (1 + 1e-9) + 1e-12, 'g', 17);
    table->rows[2][fresh] = QStringLiteral("0");
    const QString edited = scratch.filePath(QStringLiteral("изменённая.csv"));
    QFile out(edited);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(CsvOf(*table));
    out.close();

    const Run flagged = Check(edited, checkedUnder, checkLocales);
    QVERIFY2(flagged.status == 3, qPrintable(flagged.output));
    QVERIFY2(flagged.output.contains(QRegularExpression(QStringLiteral("^row 2 \\(line 3, [^)]*\\): differs: saved "),
                                                        QRegularExpression::MultilineOption)),
             qPrintable(flagged.output));
    QVERIFY2(flagged.output.contains(QRegularExpression(
                 QStringLiteral("^row 3 \\(line 4, [^)]*\\): not checkable: .*previous sequence"),
                 QRegularExpression::MultilineOption)),
             qPrintable(flagged.output));
    QVERIFY2(flagged.output.contains(QStringLiteral("%1 rows: %2 the same, 1 different, 1 not checkable").arg(rows).arg(rows - 2)),
             qPrintable(flagged.output));

    // The estimates as a spreadsheet saves them «as shown», rounded to 15
    // or 12 significant digits: the same, to those digits; one digit
    // changed in row 2: it differs.
    for (const int digits : {15, 12}) {
      file.seek(0);
      std::optional<terminal::CsvTable> rounded = terminal::ReadCsv(file.readAll(), &error);
      QVERIFY(rounded.has_value());
      for (QStringList& row : rounded->rows) {
        if (!row[estimate].isEmpty()) row[estimate] = QString::number(row[estimate].toDouble(), 'g', digits);
      }
      const QString roundedPath = scratch.filePath(QStringLiteral("округлённая-%1.csv").arg(digits));
      const auto write = [&](const QString& path) {
        QFile copy(path);
        return copy.open(QIODevice::WriteOnly) && copy.write(CsvOf(*rounded)) > 0;
      };
      QVERIFY(write(roundedPath));
      const Run same = Check(roundedPath, checkedUnder, checkLocales);
      QVERIFY2(same.status == 0, qPrintable(same.output));
      QVERIFY2(same.output.contains(QStringLiteral("(to the %1 significant digit").arg(digits)), qPrintable(same.output));

      // The last digit of row 2's estimate, one up or down.
      QString& changed = rounded->rows[1][estimate];
      const qsizetype last = changed.lastIndexOf(QRegularExpression(QStringLiteral("[0-9](?=(e|$))")));
      QVERIFY(last >= 0);
      const int digit = changed[last].digitValue();
      changed[last] = QChar(u'0' + (digit == 9 ? 8 : digit + 1));
      QVERIFY(write(roundedPath));
      const Run differs = Check(roundedPath, checkedUnder, checkLocales);
      QVERIFY2(differs.status == 3, qPrintable(differs.output));
      QVERIFY2(differs.output.contains(QRegularExpression(QStringLiteral("^row 2 \\(line 3, [^)]*\\): differs: saved "),
                                                          QRegularExpression::MultilineOption)),
               qPrintable(differs.output));
    }
  }

  // The run's journal, written as the presses end, is a history the check
  // reads: every row of it the same, while the run is still going.
  void theRunsJournalChecksToo() {
    const QString folder = plots::JournalFolder();
    QVERIFY(!folder.isEmpty());
    QDir(folder).removeRecursively();
    QVERIFY(fixture_.Open(core::FormatSettings{".", ","}));
    const gui_test::FormDescription& form = FormUnderTest();
    std::vector<PressTexts> presses{form.converging, form.diverging};
    for (const gui_test::NamedPress& press : form.rows) presses.push_back(press.texts);
    for (const PressTexts& texts : presses) fixture_.Press(texts);
    fixture_.DeliverPresses();
    const int rows = Window()->History().rowCount();
    QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const Run agreed = Check(QDir(folder).filePath(files.front()), QStringLiteral("C.UTF-8"), QString());
    fixture_.Close();
    QVERIFY2(agreed.status == 0, qPrintable(agreed.output));
    QCOMPARE(agreed.output.count(QRegularExpression(QStringLiteral("^row \\d+ \\(line \\d+, [^)]*\\): same: "),
                                                    QRegularExpression::MultilineOption)),
             rows);
  }
};

int main(int argc, char** argv) {
  // The program's own application object: its title and default font.
  gui::Application application(argc, argv);
  HistoryCheckTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "history_check_test.moc"
