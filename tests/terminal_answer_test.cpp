// The terminal form answers as the window does: every press of the form
// description (its canned presses, the tooltip rows, the typed errors and
// its table of rows) is pressed in the real window with a seed, and the
// real executable presses the same texts with the same seed from its
// standard input, with no display; the answer box's text, or the error
// dialog's message, must be the terminal's answer, or its error, exactly.
// Built once per program, from the description of its window.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cstdint>
#include <vector>

#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/press/press.h"
#include "gui/shell/application.h"

using gui_test::FormUnderTest;
using gui_test::PressTexts;

namespace {

struct Row {
  QString name;
  PressTexts texts;
};

// Every press the description knows but those that run for minutes.
std::vector<Row> Rows() {
  const gui_test::FormDescription& form = FormUnderTest();
  std::vector<Row> rows{{QStringLiteral("quick"), form.quick},         {QStringLiteral("bad"), form.bad},
                        {QStringLiteral("diverging"), form.diverging}, {QStringLiteral("failing"), form.failing},
                        {QStringLiteral("converging"), form.converging}};
  for (const gui_test::MeaningRow& meaning : form.meanings) rows.push_back({meaning.name, meaning.texts});
  for (const gui_test::TypedErrorRow& typed : form.typedErrors) {
    PressTexts texts = form.quick;
    texts[form.InputIndex(typed.box)] = typed.typed;
    rows.push_back({typed.name, texts});
  }
  for (const gui_test::NamedPress& press : form.rows) rows.push_back({press.name, press.texts});
  return rows;
}

// A word the terminal's line reader gives back as it is: single-quoted,
// with each quote closed, escaped and opened again.
QString Quoted(QString text) {
  text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + text + QLatin1Char('\'');
}

std::uint32_t SeedOf(std::size_t row) { return 1000003u * static_cast<std::uint32_t>(row + 1); }

// What the window or the terminal said of a press: its answer, or the
// error's message as the dialog states it.
struct Said {
  QString answer;
  QString error;
  friend bool operator==(const Said&, const Said&) = default;
};

QString Describe(const Said& said) {
  return said.error.isEmpty() ? QStringLiteral("answer %1").arg(said.answer)
                              : QStringLiteral("error %1").arg(said.error);
}

}  // namespace

class TerminalAnswerTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  // The window's press of `texts` with `seed`.
  Said WindowSays(const PressTexts& texts, std::uint32_t seed) {
    fixture_.Fill(texts);
    fixture_.AnswerBox()->setText(QStringLiteral("before"));
    const gui_test::DialogSeen seen =
        gui_test::AnswerErrorDialogs([&] { gui::PressWithSeed(&fixture_.Form(), fixture_.Button(), seed); });
    if (seen.count != 0) return {QString(), seen.text.section(QStringLiteral("\n\n"), 0, 0)};
    return {fixture_.AnswerBox()->text(), QString()};
  }

  // The terminal's presses of every row, one line each, with the rows' seeds,
  // by line number; the executable's exit status in `status`.
  static std::vector<Said> TerminalSays(const std::vector<Row>& rows, const core::FormatSettings& settings,
                                        int* status) {
    QString lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      QStringList words{QStringLiteral("seed=%1").arg(SeedOf(i))};
      for (std::size_t box = 0; box < FormUnderTest().inputs.size(); ++box) {
        words << Quoted(FormUnderTest().inputs[box].name + QLatin1Char('=') +
                        rows[i].texts[static_cast<qsizetype>(box)]);
      }
      lines += words.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    QProcess terminal;
    // No display at all, and a window system that could not be reached:
    // a GUI application would abort.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    terminal.setProcessEnvironment(environment);
    terminal.start(QStringLiteral(QUAD_PROGRAM_EXE),
                   {QStringLiteral("--stdin"), QStringLiteral("--format=json"),
                    QStringLiteral("--decimal-separator"), QString::fromStdString(settings.DecimalSeparator),
                    QStringLiteral("--thousands-separator"), QString::fromStdString(settings.ThousandSeparator)});
    terminal.write(lines.toUtf8());
    terminal.closeWriteChannel();
    if (!terminal.waitForFinished(120000)) return {};
    *status = terminal.exitCode();
    std::vector<Said> said(rows.size());
    for (const QByteArray& line : terminal.readAllStandardOutput().split('\n')) {
      if (line.isEmpty()) continue;
      const QJsonObject object = QJsonDocument::fromJson(line).object();
      const auto at = static_cast<std::size_t>(object.value(QStringLiteral("line")).toInt()) - 1;
      if (at >= said.size()) continue;
      said[at] = {object.value(QStringLiteral("answer")).toString(), object.value(QStringLiteral("error")).toString()};
    }
    return said;
  }

 private slots:
  void everyPressAnswersAsInTheWindow_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::newRow("point") << QStringLiteral(".") << QStringLiteral(",");
    QTest::newRow("comma") << QStringLiteral(",") << QStringLiteral("\u00A0");
  }

  void everyPressAnswersAsInTheWindow() {
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    const core::FormatSettings settings{decimal.toStdString(), thousands.toStdString()};
    const std::vector<Row> rows = Rows();
    QVERIFY(rows.size() > 5);
    int status = -1;
    const std::vector<Said> terminal = TerminalSays(rows, settings, &status);
    QCOMPARE(terminal.size(), rows.size());
    QVERIFY(fixture_.Open(settings));
    bool anyError = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Said window = WindowSays(rows[i].texts, SeedOf(i));
      anyError = anyError || !window.error.isEmpty();
      QVERIFY2(window == terminal[i], qPrintable(QStringLiteral("%1: the window gives %2, the terminal %3")
                                                     .arg(rows[i].name, Describe(window), Describe(terminal[i]))));
    }
    fixture_.Close();
    // A press that ended with an error makes the run's status 1.
    QCOMPARE(status, anyError ? 1 : 0);
  }
};

int main(int argc, char** argv) {
  // The program's own application object: its title and default font.
  gui::Application application(argc, argv);
  TerminalAnswerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "terminal_answer_test.moc"
