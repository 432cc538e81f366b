// Writes the CSV the estimate window saves, for a few presses typed in a
// locale: the presses of a student in ru_RU ("3,14159", "1,5") or in C,
// a cancelled one and one that diverged among them.
//   history_csv_sample comma|point PATH
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>

#include "plots/press_history.h"

namespace {

// Builds four reports by hand, adds them to a plots::PressHistory made with comma or point
// settings, and writes the bytes of its Csv() to the given path. Press fills what the reports
// share and keeps each typed text beside its number, so "3,14159" goes with 3.14159. main then
// adjusts single reports before adding them. The exit code is 2 for bad arguments, 1 when the file
// cannot be opened or written in full, and 0 otherwise.
gui::PressReport Press(const QString& a, double A, const QString& b, double B, const QString& k, double K,
                       std::int32_t N) {
  gui::PressReport r;
  r.finished = QDateTime::currentDateTime();
  r.seconds = 0.004;
  r.inputs = {{"A", a}, {"B", b}, {"K", k}, {"M", "0"}, {"функция", "sin"}, {"N", QString::number(N)}};
  r.numbers = {{"N", N}, {"A", A}, {"B", B}, {"K", K}, {"M", 0.0}};
  r.summary.A = A;
  r.summary.B = B;
  r.summary.N = N;
  r.summary.seed = 4242;
  r.summary.estimate = 2.0091;
  r.summary.standardError = 0.0097L;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "comma") != 0 && std::strcmp(argv[1], "point") != 0)) {
    std::fprintf(stderr, "usage: %s comma|point PATH\n", argv[0]);
    return 2;
  }
  const bool comma = std::strcmp(argv[1], "comma") == 0;
  const core::FormatSettings settings = comma ? core::FormatSettings{",", "\u00A0"} : core::FormatSettings{".", ","};
  const QString pi = comma ? QStringLiteral("3,14159") : QStringLiteral("3.14159");
  const QString half = comma ? QStringLiteral("1,5") : QStringLiteral("1.5");
  plots::PressHistory history(settings);
  history.Add(Press("0", 0, pi, 3.14159, "1", 1, 10000));
  gui::PressReport referenced = Press("-1", -1, half, 1.5, half, 1.5, 300);
  // The serial ties this report to the SetReference call below, which passes the same 7; the other
  // reports keep their default serial.
  referenced.serial = 7;
  history.Add(referenced);
  core::ReferenceValue exact;
  exact.value = 2.0L;
  exact.error = 1e-18L;
  history.SetReference(7, exact);
  gui::PressReport cancelled = Press("0", 0, "1", 1, "1", 1, 2000000000);
  cancelled.cancelled = true;
  cancelled.summary.summed = false;
  history.Add(cancelled);
  gui::PressReport diverged = Press("1", 1, "4", 4, "1", 1, 1000);
  // The pole, about 3.14159, lies inside this press's limits 1 and 4.
  diverged.summary.pole = 3.141592653589793;
  history.Add(diverged);

  QFile file(QString::fromLocal8Bit(argv[2]));
  const QByteArray csv = history.Csv();
  // The write is tried only once the file is open, and a short count is a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size()) return 1;
  return 0;
}
