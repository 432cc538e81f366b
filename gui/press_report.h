// What a press that ended with an answer leaves for the window that plots
// it and keeps its history: the inputs as typed, what was read from them,
// the seed, the answer and what it means, and what the sum saw on its way.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace gui {

struct PressReport {
  // When the press ended, and the wall time it took.
  QDateTime finished;
  double seconds = 0.0;

  // Every input box in the window's order, as the short name the history's
  // header shows ("A", "B", "K1", "K2", "M", "функция", "N") and the text as
  // typed: fracquad has seven, trigquad six.
  std::vector<std::pair<QString, QString>> inputs;

  // What the press read from them.
  double A = 0.0;
  double B = 0.0;
  std::int32_t N = 0;
  QString keyword;

  // The tick the press seeded from. False where that tick equalled the
  // complement of the last seed (OldRandSeed), so that the previous
  // sequence went on: the seed alone then does not give these samples.
  std::uint32_t seed = 0;
  bool freshSeed = true;

  // The answer: INT, the text the answer box shows, its standard error
  // (empty below two samples), and the pole check's nearest pole in [A, B]
  // for an integral that diverges.
  double estimate = 0.0;
  QString answerText;
  std::optional<long double> standardError;
  std::optional<double> pole;

  // Every pole in [A, B], ascending, at which the integrand's curve breaks;
  // the first ones only where there are very many.
  std::vector<double> poles;

  // The press's own abscissae and summands, taken evenly by sample index.
  struct Dot {
    double x = 0.0;
    double y = 0.0;
  };
  std::vector<Dot> dots;

  // The running estimate (B - A) * S_n / n at log-spaced n, the last one
  // at n = N, with the half width of its 95 % interval (empty below two
  // samples).
  struct Checkpoint {
    std::int64_t n = 0;
    double estimate = 0.0;
    std::optional<double> halfWidth95;
  };
  std::vector<Checkpoint> checkpoints;

  // f(x) as the press computes its summand; empty where that raises an
  // error. Empty as a whole in a report kept only for the history.
  std::function<std::optional<double>(double)> integrand;
};

}  // namespace gui

// Carried by the estimate window's repeat signal.
Q_DECLARE_METATYPE(gui::PressReport)
