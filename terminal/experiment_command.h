// `--experiment`: the experiment tab's run from the terminal, with no
// display. The press's texts NAME=TEXT are pressed once, as the window's
// button would with the seed S (or the tick); the tab's engine then repeats
// it M times at each count of the ladder with the experiment seed S, judges
// the repetitions against the reference value, runs the rules and the three
// methods beside it (core/experiment/sampling_methods.h), and prints:
//
//   text  the tab's readout for the last count of the ladder, a paragraph a
//         line, then a line per method at that count;
//   tsv   a header row, then a row per count and method ("mean-value",
//         "hit-or-miss", "stratified", "antithetic"): repetitions, estimated,
//         failed, rms_error, mean_standard_error, coverage, coverage_low,
//         coverage_high; numbers with "." and every digit, empty where none;
//   json  one object on one line: seed, repetitions, ladder, reference,
//         reference_outcome, cancelled, and under "steps" per count the same
//         figures per method (null where none) and the rules' errors.
//
// `--repetitions-csv FILE` writes every mean-value repetition as the tab's
// «Сохранить CSV…» does (core/readout/experiment_csv.h), byte for byte; a
// repetition's seed given to `--press --seed` at its N gives its estimate.
// Ctrl+C stops the run with what is done, prints and writes that, and ends
// with status 130.
//
//   trigquad --experiment A=0 B=1 K=1 M=0 function=sin N=1000 --repetitions 200 --seed 5 --format json
//     -> {"seed":5,"repetitions":200,"ladder":[10,100,1000],…,"steps":[{"N":10,"mean-value":{…},…}]}
//   --ladder "10;100;1000"   -> 10, 100, 1000;   --ladder "1000; 10; 10" -> 10, 1000
//   --ladder "0" / "x" / ""  -> status 2, why
//   --repetitions 0          -> status 2: "give 1 to 1000000"
//   a press that ends with an error -> its message, status 1
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/number/number_text.h"
#include "terminal/press_output.h"
#include "terminal/press_words.h"
#include "terminal/terminal.h"

namespace terminal {

struct ExperimentOptions {
  std::int32_t repetitions = 200;                   // M, the tab's default
  std::optional<std::vector<std::int32_t>> ladder;  // empty: the decades up to the press's N
  std::optional<std::uint32_t> seed;                // empty: the tick
  OutputFormat format = OutputFormat::Text;
  QString csvPath;  // empty: no file
};

// The counts of "10;100;1000", ascending and each once, or why it is no
// ladder (set in `error`).
std::optional<std::vector<std::int32_t>> ParseLadderOption(const QString& text, QString* error);

// M of "--repetitions", or why it is none.
std::optional<std::int32_t> ParseRepetitionsOption(const QString& text, QString* error);

// Runs the experiment and prints it; the exit status. `interrupted` is
// asked while it runs: true stops it with what is done.
int RunExperimentCommand(const Program& program, const core::NumberFormat& number, const PressTexts& texts,
                         const ExperimentOptions& options, const std::function<bool()>& interrupted);

}  // namespace terminal
