// The parameter strip of «График и сходимость» as a person drags a slider:
// the trigquad window pressed once, its plot window shown with «Параметры»,
// then the slider of A moved one step at a time, each step timed from the
// slider's new value to the plots drawn with that step's press (the
// convergence plot holds new series, and every plot's view has painted
// after that), the next step only then: the frames a second the picture follows a drag with. For
// N = 10^3, 10^4, 10^5 by default. Under whatever display the environment
// gives (Xvfb for the real window: scripts/strip_frames.sh).
//
//   strip_frames [steps = 60] [N ...]
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QEventLoop>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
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

// Which views have painted since the plots were last redrawn.
class Watch final : public QObject {
 public:
  bool redrawn = false;
  std::set<QObject*> painted;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && redrawn) painted.insert(watched);
    return QObject::eventFilter(watched, event);
  }
};

// The convergence plot's first series: a redraw makes them anew.
QAbstractSeries* FirstSeries(QChartView* view) {
  const QList<QAbstractSeries*> series = view->chart()->series();
  return series.isEmpty() ? nullptr : series.first();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int steps = argc > 1 ? std::atoi(argv[1]) : 60;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1000, 10000, 100000};
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  TForm1 form(settings);
  form.show();
  const auto box = [&](const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  box("Edit1")->setText(QStringLiteral("0"));
  box("Edit2")->setText(QStringLiteral("3"));
  box("Edit6")->setText(QStringLiteral("2"));
  box("Edit5")->setText(QStringLiteral("1"));
  box("Edit4")->setText(QStringLiteral("sin"));
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));
  std::printf("platform %s, %d steps a count\n", qPrintable(QApplication::platformName()), steps);
  std::printf("| N | step to plots drawn, median | mean | slowest | frames a second (1 / mean) |\n|---|---|---|---|---|\n");

  Watch watch;
  for (const int N : counts) {
    box("Edit7")->setText(QString::number(N));
    button->click();
    for (int i = 0; i < 2000 && PlotWindow() == nullptr; ++i) Settle(1);
    QWidget* window = PlotWindow();
    if (window == nullptr) {
      std::fprintf(stderr, "strip_frames: no plot window was made\n");
      return 1;
    }
    window->show();
    Settle(300);
    auto* toggle = window->findChild<QPushButton*>(QStringLiteral("StripToggle"));
    auto* slider = window->findChild<QSlider*>(QStringLiteral("StripSlider A"));
    auto* convergence = window->findChild<QChartView*>(QStringLiteral("ConvergencePlot"));
    if (toggle == nullptr || slider == nullptr || convergence == nullptr) {
      std::fprintf(stderr, "strip_frames: the window has no strip\n");
      return 1;
    }
    toggle->setChecked(true);
    Settle(300);
    std::vector<QWidget*> views;
    for (QGraphicsView* view : window->findChildren<QGraphicsView*>()) {
      if (!view->isVisible() || view->visibleRegion().isEmpty()) continue;
      views.push_back(view->viewport());
      view->viewport()->installEventFilter(&watch);
    }
    slider->setSliderDown(true);
    std::vector<double> frames;
    for (int s = 0; s < steps; ++s) {
      QAbstractSeries* before = FirstSeries(convergence);
      watch.redrawn = false;
      watch.painted.clear();
      const Clock::time_point start = Clock::now();
      // A drag to the right, a slider step (1/1000 of A's range) a frame.
      slider->setValue(300 + s);
      bool drawn = false;
      while (!drawn && Clock::now() - start < std::chrono::seconds(10)) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!watch.redrawn && FirstSeries(convergence) != before) watch.redrawn = true;
        drawn = watch.redrawn && watch.painted.size() == views.size();
      }
      if (!drawn) {
        std::fprintf(stderr, "strip_frames: step %d of N = %d was not drawn in 10 s\n", s, N);
        return 1;
      }
      frames.push_back(Ms(Clock::now() - start));
      if (std::getenv("STRIP_FRAMES_EACH") != nullptr) std::fprintf(stderr, "%d %.1f\n", slider->value(), frames.back());
    }
    slider->blockSignals(true);
    slider->setSliderDown(false);
    slider->blockSignals(false);
    for (QWidget* view : views) view->removeEventFilter(&watch);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0.0;
    for (const double f : frames) mean += f;
    mean /= static_cast<double>(frames.size());
    std::printf("| %d | %.1f ms | %.1f ms | %.1f ms | %.0f |\n", N, sorted[sorted.size() / 2], mean, sorted.back(),
                1000.0 / mean);
    std::fflush(stdout);
  }
  return 0;
}
