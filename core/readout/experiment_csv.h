// Every repetition of an experiment as CSV, as «Сохранить CSV…» saves it and
// `--experiment --repetitions-csv` writes it: a header row, then a row per
// repetition in the order of the ladder and of its index, fields
//   N, its number r + 1, seed, estimate, standard error, whether its 95 %
//   interval held the reference (1, 0, or empty where it cannot be judged),
//   the error that ended it (its name in the readout's words, or empty),
// numbers as CsvNumber writes them (every digit, "."), lines ended by CR LF,
// UTF-8. No field of it holds a comma, a quote or a line break.
//
//   header -> "N,Повтор,Зерно,Оценка,Стандартная ошибка,Интервал накрыл,Ошибка"
//   N 100, r 2, seed 7, 0.5, σ 0.01, held -> "100,3,7,0.5,0.01,1,"
//   N 10, r 0, seed 9, overflow           -> "10,1,9,,,,переполнение"
//   no reference, N 1 (no σ)              -> "1,1,9,0.25,,,"
//   no outcome                            -> the header alone
#pragma once

#include <string>

namespace core {

struct ExperimentOutcome;  // core/experiment/experiment_outcome.h

std::string ExperimentCsvHeader();
std::string ExperimentCsv(const ExperimentOutcome& outcome);

}  // namespace core
