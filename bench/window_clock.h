// What the benchmarks that drive a real window under a display share: a
// steady clock in milliseconds, letting the event loop run, and finding the
// «График и сходимость» window among the top-level ones.
//   Ms(std::chrono::milliseconds(3)) -> 3.0
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace bench_window {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Lets the event loop run for `ms`.
inline void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The plot window, once a main window has made it; null before.
inline QWidget* PlotWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("EstimateWindow")) return window;
  return nullptr;
}

}  // namespace bench_window
