// A run of the experiment that would take long is asked about before it
// starts: a ladder up to 2^31 − 1 with 10 000 repetitions is a few clicks
// away and would hold the machine for years. The time is guessed from the
// press the experiment is made of: its N over the seconds it took, where
// it took long enough to tell (its reading, trace and plots make the guess
// err long, never short); else a rate a thread sums at least.
//
//   SamplesPerSecond(N 10^7 in 0.5 s, 8 threads)   → 2·10^7 (the press summed on the threads itself)
//   SamplesPerSecond(N 100 in 0.0001 s, 8 threads) → 8 · kAssumedThreadRate (too short to tell)
//   EstimatedSeconds(M 20, ladder 10; 100, 110/s)  → 20
//   AboutText(20)                                  → «около 20 с»
//   AboutText(3930)                                → «около 1 ч 6 мин»
//   AboutText(289 278 000)                         → «около 80 355 ч»
//   MayStartRun(window, 3600)                      → true, nothing asked
//   MayStartRun(window, 3601)                      → the question; true only for «Запустить»
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "core/experiment/experiment_runner.h"
#include "core/number/number_text.h"

namespace plots {

// Runs guessed longer than this are asked about.
inline constexpr double kAskBeyondSeconds = 3600.0;
// A press shorter than this tells nothing of the rate.
inline constexpr double kMeasurableSeconds = 0.05;
// Samples a second one thread sums at the least, for the cheapest row.
inline constexpr double kAssumedThreadRate = 3e7;

double SamplesPerSecond(std::int32_t N, double seconds, int threads);

// M × (the sum of the ladder's counts) over `samplesPerSecond`.
double EstimatedSeconds(const core::ExperimentPlan& plan, double samplesPerSecond);

// The guess as the question says it: the one duration text
// (core/readout/duration_text.h), after «около».
QString AboutText(double seconds, const core::FormatSettings& settings);

// True where the run may start: at once up to kAskBeyondSeconds, else as
// the user answers a question over `parent` (Escape and the close box say
// no, and so does Enter: «Не запускать» is the default).
bool MayStartRun(QWidget* parent, double seconds, const core::FormatSettings& settings);

}  // namespace plots
