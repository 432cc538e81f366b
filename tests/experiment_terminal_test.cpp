// The terminal's experiment against the tab's, for the same press and seed:
// `trigquad --experiment … --repetitions-csv FILE` writes the bytes the
// tab's «Сохранить CSV…» writes, repetition for repetition, a converging
// integral and one with a pole inside alike.
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/integral/integrand_family.h"
#include "gui/press/press_report.h"
#include "plots/experiment_tab.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"
#include "trigquad_press_report.h"

namespace {

// trigquad's press, as tests/trigquad_press_report.h makes it.
gui::PressReport Press(int row, double A, double B, std::int32_t N, std::uint32_t seed) {
  return gui_test::TrigquadPress(row, A, B, N, seed);
}

// A file that cannot be opened gives an empty array, not a failure of its own; the count of line
// ends at the end of the test keeps two empty results from passing as equal.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each row runs one experiment twice, first through the tab inside this process, then through the
// program as a child process, and compares the two CSVs byte by byte.
class ExperimentTerminalTest : public QObject {
  Q_OBJECT

 private slots:
  void theTerminalWritesTheTabsCsv_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("A");
    QTest::addColumn<double>("B");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("M");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QString>("ladder");  // as typed into the tab, null: the default
    QTest::newRow("sin over [0, 1], the default ladder, seed 5") << 0 << 0.0 << 1.0 << 1000 << 200 << 5u << QString();
    // The pole of tg at π/2 ≈ 1.571 lies inside [0, 3], so the integral diverges, yet both sides
    // still have to write the same repetitions.
    QTest::newRow("tg over [0, 3], a pole inside") << 2 << 0.0 << 3.0 << 100 << 50 << 9u << QStringLiteral("10; 100");
    // The seed is the largest 32-bit unsigned value, 2^32 − 1, so a side that passed it through a
    // signed 32-bit type would show here.
    QTest::newRow("N = 1, no standard error") << 0 << 0.0 << 1.0 << 1 << 10 << 4294967295u << QStringLiteral("1");
  }

  void theTerminalWritesTheTabsCsv() {
    QFETCH(int, row);
    QFETCH(double, A);
    QFETCH(double, B);
    QFETCH(int, N);
    QFETCH(int, M);
    QFETCH(uint, seed);
    QFETCH(QString, ladder);
    plots::ExperimentTab tab(core::FormatSettings{",", "\u00A0"});
    tab.SetSubject(Press(row, A, B, N, seed));
    tab.show();
    tab.findChild<QSpinBox*>(QStringLiteral("RepetitionsBox"))->setValue(M);
    if (!ladder.isNull()) tab.findChild<QLineEdit*>(QStringLiteral("LadderBox"))->setText(ladder);
    // A spy records only signals emitted after it is connected, so it has to stand before Start().
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    QVERIFY(tab.Start());
    QVERIFY(finished.wait(120000));

    // The directory and the CSV in it are removed when the test function returns, so the file has
    // to be read before that.
    const QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("повторы.csv"));
    // A string_view promises no terminating zero, which is why its size goes along with its data
    // below.
    const std::string_view keyword = trigquad::kFamily[row].keyword;
    // These inputs have to describe the same press that SetSubject was given. "M=0" is an input of
    // the press; the local M is the number of repetitions and goes to --repetitions. QString::arg
    // writes the doubles with a point whatever the locale.
    QStringList arguments{QStringLiteral("--experiment"),
                          QStringLiteral("A=%1").arg(A),
                          QStringLiteral("B=%1").arg(B),
                          QStringLiteral("K=1"),
                          QStringLiteral("M=0"),
                          QStringLiteral("function=") + QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size())),
                          QStringLiteral("N=%1").arg(N),
                          QStringLiteral("--repetitions"),
                          QString::number(M),
                          QStringLiteral("--seed"),
                          QString::number(seed),
                          QStringLiteral("--format=json"),
                          QStringLiteral("--repetitions-csv"),
                          csv};
    // Null, unlike an empty text, leaves the option out, so that each side takes its own default
    // ladder.
    if (!ladder.isNull()) arguments << QStringLiteral("--ladder") << ladder;
    QProcess program;
    program.start(QStringLiteral(QUAD_PROGRAM_EXE), arguments);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(FileBytes(csv), tab.Csv());
    // More than M line ends means at least one line beyond one per repetition, so the equality
    // above cannot have been met by two empty texts.
    QVERIFY(tab.Csv().count("\r\n") > M);
  }
};

QTEST_MAIN(ExperimentTerminalTest)
#include "experiment_terminal_test.moc"
