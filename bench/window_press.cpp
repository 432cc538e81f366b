// The window's own press, timed as a person sees it: the trigquad window on
// the offscreen platform, its boxes typed, Button1 clicked, and the time
// until the answer box changes; beside it, in the same run, the machine's
// time for as many samples by both yardsticks (machine_figure.h) on as many
// workers as there are usable CPUs, the stricter of them the figure. The
// pool is told the usable CPUs as the programs' main() tells it, so that
// `taskset -c 7 window_press 20000000 5` presses on one thread. --load runs
// it all beside 15 busy loops (--load=K: K of them).
//
// The goal: the median press within 1.1 x the machine + 0.05 s quiet, and
// 1.25 x + 0.2 s beside the busy loops; on one CPU at least 0.9 of the
// machine's speed.
//
//   window_press [--load[=K]] [N = 50000000] [repetitions = 7]
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Unit1.h"
#include "core/number/number_text.h"
#include "core/sum/worker_pool.h"
#include "machine_figure.h"
#include "platform/regional_settings.h"
#include "platform/usable_cpus.h"
#include "trigquad/number_rules.h"

namespace {

using Clock = std::chrono::steady_clock;
// These values are both typed into the window's boxes and handed to the bare loop, so the two
// timings cover the same integral.
constexpr double kA = 0.0, kB = 3.0, kK = 2.0, kM = 1.0;

// On Linux, /proc/self/task holds one directory entry for each thread of the process, so counting
// entries counts threads.
int ThreadCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

// Takes its own copy, so the caller's list keeps the order of the repetitions. Needs at least one
// value; of an even number it returns the upper of the two middle ones: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int load = bench::TakeLoadOption(argc, argv);
  // As the programs' main() does: as many threads as the process may use.
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  const std::int64_t N = argc > 1 ? std::atoll(argv[1]) : 50000000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 7;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  QApplication application(argc, argv);
  TForm1 form(settings);
  form.show();
  const auto box = [&](const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  box("Edit7")->setText(QString::number(N));
  box("Edit1")->setText(QString::number(kA));
  box("Edit2")->setText(QString::number(kB));
  box("Edit6")->setText(QString::number(kK));
  box("Edit5")->setText(QString::number(kM));
  box("Edit4")->setText(QStringLiteral("sin"));
  QLineEdit* answer = box("Edit3");
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));
  Clock::time_point answered;
  QObject::connect(answer, &QLineEdit::textChanged, [&] { answered = Clock::now(); });

  const int threads = platform::UsableCpuCount();
  std::vector<double> window, machine, processes, balanced, windowCpu, machineCpu;
  std::vector<long> windowSwitches, windowInvoluntary;
  const bench::BusyLoops busy(load);
  application.processEvents();
  const int idleThreads = ThreadCount();
  int pressedThreads = 0;
  for (int r = 0; r < repetitions; ++r) {
    answer->setText(QString());
    application.processEvents();
    const bench::Cost before = bench::ProcessCost();
    const auto clicked = Clock::now();
    button->click();
    window.push_back(std::chrono::duration<double>(answered - clicked).count());
    const bench::Cost after = bench::ProcessCost();
    windowCpu.push_back(after.cpuSeconds - before.cpuSeconds);
    windowSwitches.push_back(after.contextSwitches - before.contextSwitches);
    windowInvoluntary.push_back(after.involuntary - before.involuntary);
    if (r == 0) pressedThreads = ThreadCount();
    const bench::MachineFigure figure = bench::MeasureMachine(bench::SinRow{kK, kM}, kA, kB, N, threads);
    processes.push_back(figure.processes.seconds);
    balanced.push_back(figure.threads.seconds);
    machine.push_back(figure.Stricter().seconds);
    machineCpu.push_back(figure.Stricter().cpuSeconds);
  }
  const double windowSeconds = Median(window);
  const double machineSeconds = Median(machine);
  const double factor = threads == 1 ? 1.0 / 0.9 : load > 0 ? 1.25 : 1.1;
  const double slack = threads == 1 ? 0.0 : load > 0 ? 0.2 : 0.05;
  const double limit = factor * machineSeconds + slack;
  std::printf("load: %d busy loops of ours; load average %s; in-order sum %s\n", load, bench::LoadAverage().c_str(),
              bench::SimdPath().c_str());
  std::printf("N = %lld, %d usable CPUs, pool of %d workers, median of %d: click to answer %.3f s (best %.3f), "
              "machine %.3f s (best %.3f): processes %.3f s, threads %.3f s; "
              "limit %.2f x machine + %.2f s = %.3f s: %s (%.2f of the machine's speed)\n",
              static_cast<long long>(N), threads, core::WorkerPool::Exists() ? core::WorkerPool::Shared().Workers() : 0,
              repetitions, windowSeconds, *std::min_element(window.begin(), window.end()), machineSeconds,
              *std::min_element(machine.begin(), machine.end()), Median(processes), Median(balanced), factor, slack,
              limit, windowSeconds <= limit ? "met" : "not met", machineSeconds / windowSeconds);
  std::printf("click to answer, each:");
  for (const double seconds : window) std::printf(" %.3f", seconds);
  std::printf("\nmachine (the stricter), each:");
  for (const double seconds : machine) std::printf(" %.3f", seconds);
  std::printf("\nprocesses, each:");
  for (const double seconds : processes) std::printf(" %.3f", seconds);
  std::printf("\nthreads on one counter, each:");
  for (const double seconds : balanced) std::printf(" %.3f", seconds);
  const auto median = [](std::vector<long> sorted) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  };
  std::printf("\nCPU seconds, median: the press %.3f, the machine %.3f (%.2fx); context switches of a press"
              " (getrusage, every thread), median %ld, of them involuntary %ld\n",
              Median(windowCpu), Median(machineCpu), Median(windowCpu) / Median(machineCpu), median(windowSwitches),
              median(windowInvoluntary));
  std::printf("threads: %d in the idle window, %d after a press\n", idleThreads, pressedThreads);
  std::printf("answer %s\n", answer->text().toStdString().c_str());
  return 0;
}
