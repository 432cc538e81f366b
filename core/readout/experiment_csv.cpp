#include "core/readout/experiment_csv.h"

#include <optional>

#include "core/experiment/experiment_outcome.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/history_csv.h"

namespace core {

std::string ExperimentCsvHeader() { return "N,Повтор,Зерно,Оценка,Стандартная ошибка,Интервал накрыл,Ошибка\r\n"; }

std::string ExperimentCsv(const ExperimentOutcome& outcome) {
  std::string csv = ExperimentCsvHeader();
  const std::optional<Extended> reference = outcome.KnownReference();
  for (const ExperimentStep& step : outcome.run.steps) {
    for (const Repetition& r : step.repetitions) {
      std::optional<bool> held;
      if (reference) held = r.Holds(*reference);
      csv += std::to_string(step.N);
      csv += ',';
      csv += std::to_string(static_cast<std::uint64_t>(r.index) + 1);
      csv += ',';
      csv += std::to_string(r.seed);
      csv += ',';
      if (r.Estimated()) csv += CsvNumber(r.estimate);
      csv += ',';
      if (r.Estimated() && r.standardError) csv += CsvNumber(static_cast<double>(*r.standardError));
      csv += ',';
      if (held) csv += *held ? '1' : '0';
      csv += ',';
      csv += FailureName(r.failure);
      csv += "\r\n";
    }
  }
  return csv;
}

}  // namespace core
