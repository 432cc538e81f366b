/*
 * Writes an experiment's repetitions as CSV, a row for each under a fixed header whose seven
 * columns the field array must follow in order.
 */
#include "core/readout/experiment_csv.h"

#include <optional>

#include "core/experiment/experiment_outcome.h"
#include "core/readout/csv_line.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/history_csv.h"

namespace core {

std::string ExperimentCsvHeader() { return "N,Повтор,Зерно,Оценка,Стандартная ошибка,Интервал накрыл,Ошибка\r\n"; }

std::string ExperimentCsv(const ExperimentOutcome& outcome) {
  std::string csv = ExperimentCsvHeader();
  const std::optional<Extended> reference = outcome.KnownReference();
  for (const ExperimentStep& step : outcome.run.steps) {
    for (const Repetition& r : step.repetitions) {
      // Without a known reference this stays empty and so does its field, which keeps "not judged"
      // apart from the 0 of a miss.
      std::optional<bool> held;
      if (reference) held = r.Holds(*reference);
      // The index is widened before 1 is added, so it cannot wrap. Estimate and error stay empty
      // for a repetition that gave no estimate.
      const std::string fields[] = {
          std::to_string(step.N), std::to_string(static_cast<std::uint64_t>(r.index) + 1), std::to_string(r.seed),
          r.Estimated() ? CsvNumber(r.estimate) : std::string(),
          r.Estimated() && r.standardError ? CsvNumber(static_cast<double>(*r.standardError)) : std::string(),
          held ? (*held ? "1" : "0") : "", std::string(FailureName(r.failure))};
      csv += CsvLine(fields);
      csv += "\r\n";
    }
  }
  return csv;
}

}  // namespace core
