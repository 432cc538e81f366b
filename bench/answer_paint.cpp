// Click to answer painted, as the trigquad window shows a press, with
// «График и сходимость» closed and then open: each click is run by the
// event loop (Button1 clicked from a zero timer), and timed from its start
// to the answer box's first paint after it, and to the last paint of the
// estimate window after it (its plots drawn). The first press, which loads
// the module and makes the window, is timed apart: click to answer painted,
// and click to the window made. Under whatever display the environment
// gives (Xvfb with openbox for the real window; scripts and README).
//
//   answer_paint [N = 10000] [repetitions = 40]
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Unit1.h"
#include "core/number/number_text.h"
#include "platform/regional_settings.h"
#include "trigquad/number_rules.h"
#include "window_clock.h"

namespace {

using bench_window::Clock;
using bench_window::Ms;
using bench_window::PlotWindow;
using bench_window::Settle;

// Notes the answer box's first paint after a click, and the estimate
// window's last.
class PaintClock final : public QObject {
 public:
  explicit PaintClock(QWidget* answer) : answer_(answer) {}

  void Arm() {
    clicked.reset();
    answerPainted.reset();
    windowPainted.reset();
  }
  std::optional<Clock::time_point> clicked, answerPainted, windowPainted;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && clicked) {
      const auto now = Clock::now();
      if (watched == answer_ && !answerPainted) answerPainted = now;
      auto* widget = qobject_cast<QWidget*>(watched);
      QWidget* estimate = PlotWindow();
      if (widget != nullptr && estimate != nullptr && widget->window() == estimate) windowPainted = now;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* answer_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int N = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 40;
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  TForm1 form(settings);
  form.show();
  const auto box = [&](const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  box("Edit7")->setText(QString::number(N));
  box("Edit1")->setText(QStringLiteral("0"));
  box("Edit2")->setText(QStringLiteral("3"));
  box("Edit6")->setText(QStringLiteral("2"));
  box("Edit5")->setText(QStringLiteral("1"));
  box("Edit4")->setText(QStringLiteral("sin"));
  QLineEdit* answer = box("Edit3");
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));
  PaintClock clock(answer);
  application.installEventFilter(&clock);
  Settle(500);

  // One press: the answer emptied and painted first, so that every press
  // paints it again.
  const auto press = [&] {
    answer->setText(QString());
    Settle(30);
    clock.Arm();
    QTimer::singleShot(0, [&] {
      clock.clicked = Clock::now();
      button->click();
    });
  };

  press();
  std::optional<Clock::time_point> made;
  for (int i = 0; i < 2000 && !made; ++i) {
    QApplication::processEvents();
    if (PlotWindow() != nullptr) made = Clock::now();
    else Settle(1);
  }
  Settle(200);
  if (!clock.answerPainted || !made) {
    std::fprintf(stderr, "answer_paint: the first press painted no answer or made no window\n");
    return 1;
  }
  std::printf("N = %d, platform %s; first press: click to answer painted %.1f ms, to the window made %.1f ms\n", N,
              qPrintable(QApplication::platformName()), Ms(*clock.answerPainted - *clock.clicked),
              Ms(*made - *clock.clicked));

  const auto run = [&](const char* what) {
    std::vector<double> toAnswer, toPlots;
    for (int r = 0; r < repetitions; ++r) {
      press();
      Settle(150);
      if (clock.answerPainted) toAnswer.push_back(Ms(*clock.answerPainted - *clock.clicked));
      if (clock.windowPainted) toPlots.push_back(Ms(*clock.windowPainted - *clock.clicked));
    }
    std::printf("%s: click to answer painted, median %.1f ms (min %.1f, max %.1f, %zu of %d)", what,
                Median(toAnswer), toAnswer.empty() ? 0.0 : *std::min_element(toAnswer.begin(), toAnswer.end()),
                toAnswer.empty() ? 0.0 : *std::max_element(toAnswer.begin(), toAnswer.end()), toAnswer.size(),
                repetitions);
    if (!toPlots.empty())
      std::printf("; to the window's last paint, median %.1f ms (max %.1f)", Median(toPlots),
                  *std::max_element(toPlots.begin(), toPlots.end()));
    std::printf("\n");
  };
  run("window closed");
  for (QShortcut* shortcut : form.findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_G)) emit shortcut->activated();
  Settle(500);
  run("window open");
  return 0;
}
