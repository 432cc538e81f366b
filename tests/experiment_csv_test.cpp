// The repetitions' CSV, row for row: a held interval, an error, no
// standard error without a reference, the header alone.
#include "core/readout/experiment_csv.h"

#include <gtest/gtest.h>

#include "core/experiment/experiment_outcome.h"

namespace {

// A repetition that ended without a failure. Passing std::nullopt as the standard error leaves
// that cell of the CSV empty, and the verdict on the interval with it.
core::Repetition Estimated(std::uint32_t index, std::uint32_t seed, double estimate,
                           std::optional<core::Extended> standardError) {
  return {.index = index, .seed = seed, .estimate = estimate, .standardError = standardError};
}

TEST(ExperimentCsv, WritesARowPerRepetition) {
  const std::string header = "N,Повтор,Зерно,Оценка,Стандартная ошибка,Интервал накрыл,Ошибка\r\n";
  core::ExperimentOutcome outcome;
  // An outcome without steps still gives the header line, its CRLF included.
  EXPECT_EQ(core::ExperimentCsv(outcome), header);
  EXPECT_EQ(core::ExperimentCsvHeader(), header);

  // Indices count from 0 and the CSV from 1, so index 2 is written as 3. Against the reference
  // 0.5, the estimate 0.5 ± 0.01 is held (1) and 3.0 ± 0.1 is not (0). The seed 4294967295 is the
  // largest 32-bit value and would come out negative if written as signed.
  outcome.run.steps = {{.N = 10, .repetitions = {{.index = 0, .seed = 9, .failure = core::MathFailure::kOverflow}}},
                       {.N = 100,
                        .repetitions = {Estimated(2, 7, 0.5, 0.01L), Estimated(3, 8, 3.0, 0.1L),
                                        Estimated(4, 4294967295u, 0.1, std::nullopt)}}};
  outcome.reference = core::ReferenceValue{.outcome = core::ReferenceValue::Outcome::Exact, .value = 0.5L};
  EXPECT_EQ(core::ExperimentCsv(outcome), header +
                                              "10,1,9,,,,переполнение\r\n"
                                              "100,3,7,0.5,0.01,1,\r\n"
                                              "100,4,8,3.0,0.1,0,\r\n"
                                              "100,5,4294967295,0.1,,,\r\n");
  // Nothing to hold: no judgement.
  outcome.reference.reset();
  // Dropping the reference empties the verdict column alone; estimates and standard errors stay.
  EXPECT_EQ(core::ExperimentCsv(outcome), header +
                                              "10,1,9,,,,переполнение\r\n"
                                              "100,3,7,0.5,0.01,,\r\n"
                                              "100,4,8,3.0,0.1,,\r\n"
                                              "100,5,4294967295,0.1,,,\r\n");
}

}  // namespace
