// Each repetition of an experiment is a press of the program's own button
// with the repetition's seed: for both programs, a sample of repetitions
// equals, text for text, the answer a press of Button1 writes through the
// press engine seeded afresh with that seed, and its standard error bit for
// bit; at a count summed on one thread and at one through the parallel sum
// (some repetitions side by side, the last through the sum); and so does the
// press that builds no record of its sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/experiment/experiment_runner.h"
#include "core/number/number_text.h"
#include "core/press/press_engine.h"
#include "core/sum/worker_pool.h"
#include "fracquad/number_rules.h"
#include "fracquad/press_steps.h"
#include "row_name.h"
#include "trigquad/number_rules.h"
#include "trigquad/press_steps.h"

namespace {

using Boxes = std::map<std::string, std::string, std::less<>>;

class Texts final : public core::BoxTexts {
 public:
  explicit Texts(const Boxes& boxes) : boxes_(boxes) {}
  std::string Text(std::string_view box) const override { return boxes_.find(box)->second; }

 private:
  const Boxes& boxes_;
};

// What an experiment of a program's inputs sums, read from its boxes as
// its press reads them.
struct Experiment {
  double A;
  double B;
  core::ExperimentIntegrand integrand;
};

double Number(const Boxes& boxes, std::string_view box, const core::NumberFormat& format) {
  return static_cast<double>(core::StrToFloat(boxes.find(box)->second, format));
}

template <typename Family>
const auto& RowOf(const Family& family, std::string_view keyword) {
  for (const auto& row : family)
    if (row.keyword == keyword) return row;
  throw std::invalid_argument("no row for the keyword");
}

Experiment FracquadExperiment(const Boxes& boxes, const core::NumberFormat& format) {
  const fracquad::Coefficients c{Number(boxes, "Edit3", format), Number(boxes, "Edit4", format),
                                 Number(boxes, "Edit5", format)};
  return {Number(boxes, "Edit1", format), Number(boxes, "Edit2", format),
          core::ExperimentIntegrand(RowOf(fracquad::kFamily, boxes.find("Edit6")->second), c)};
}

Experiment TrigquadExperiment(const Boxes& boxes, const core::NumberFormat& format) {
  const trigquad::Coefficients c{Number(boxes, "Edit6", format), Number(boxes, "Edit5", format)};
  return {Number(boxes, "Edit1", format), Number(boxes, "Edit2", format),
          core::ExperimentIntegrand(RowOf(trigquad::kFamily, boxes.find("Edit4")->second), c)};
}

struct ProgramRow {
  std::string name;
  Boxes boxes;  // without the count
  std::string countBox;
  core::NumberFormat format;
  void (*press)(core::PressEngine&);
  Experiment (*experiment)(const Boxes&, const core::NumberFormat&);
  bool parallel;  // N through the parallel sum, else on one thread
};

class PressOfItsSeed : public testing::TestWithParam<ProgramRow> {};

TEST_P(PressOfItsSeed, TextForText) {
  const ProgramRow& row = GetParam();
  const int threads = core::WorkerPool::UsableThreads();
  const std::int32_t N = row.parallel ? 200017 : 1000;
  const std::int32_t M = row.parallel ? 2 * threads + 1 : 40;
  if (row.parallel && threads > 1) {
    ASSERT_EQ(core::SideBySide(M, N, threads), M - 1);  // the last one through the parallel sum
  }
  Boxes boxes = row.boxes;
  boxes[row.countBox] = std::to_string(N);
  const Experiment experiment = row.experiment(boxes, row.format);
  const core::ExperimentPlan plan{.A = experiment.A, .B = experiment.B, .ladder = {N}, .repetitions = M, .seed = 2027};
  const core::ExperimentRun run = core::RunExperiment(plan, experiment.integrand);
  ASSERT_EQ(run.steps.at(0).repetitions.size(), static_cast<std::size_t>(M));

  const Texts texts(boxes);
  for (const std::int32_t r : {0, 1, M / 2, M - 1}) {
    const core::Repetition& repetition = run.steps[0].repetitions[static_cast<std::size_t>(r)];
    ASSERT_TRUE(repetition.Estimated());
    core::PressEngine press(texts, row.format, {.seed = repetition.seed, .fresh = true});
    row.press(press);
    EXPECT_EQ(press.AnswerText(), core::FloatToStr(repetition.estimate, row.format)) << "repetition " << r;
    ASSERT_TRUE(press.Summary().standardError && repetition.standardError);
    EXPECT_EQ(*press.Summary().standardError, *repetition.standardError) << "repetition " << r;
    EXPECT_EQ(press.Summary().seed, repetition.seed);
    EXPECT_TRUE(press.Record().has_value());

    // A press that builds no record (the terminal's) answers the same.
    core::PressEngine unrecorded(texts, row.format, {.seed = repetition.seed, .fresh = true});
    unrecorded.SetRecorded(false);
    row.press(unrecorded);
    EXPECT_FALSE(unrecorded.Record().has_value());
    EXPECT_EQ(unrecorded.AnswerText(), press.AnswerText()) << "repetition " << r;
    EXPECT_EQ(*unrecorded.Summary().standardError, *press.Summary().standardError) << "repetition " << r;
  }
}

const core::NumberFormat kFracquadComma{{",", "\u00A0"}, fracquad::kNumberRules};
const core::NumberFormat kTrigquadPoint{{".", ","}, trigquad::kNumberRules};

const Boxes kFracquadBoxes{{"Edit1", "0,1"}, {"Edit2", "1,4"}, {"Edit3", "1,25"},
                           {"Edit4", "0,75"}, {"Edit5", "0,5"}, {"Edit6", "sin"}};
const Boxes kFracquadTg{{"Edit1", "1,4"}, {"Edit2", "0,1"}, {"Edit3", "-2"}, {"Edit4", "0,75"}, {"Edit5", "0,5"},
                        {"Edit6", "tg"}};
const Boxes kTrigquadBoxes{{"Edit1", "-1"}, {"Edit2", "1.25"}, {"Edit6", "1.5"}, {"Edit5", "-0.25"}, {"Edit4", "cos"}};
const Boxes kTrigquadTg{{"Edit1", "0"}, {"Edit2", "1"}, {"Edit6", "3"}, {"Edit5", "0.125"}, {"Edit4", "tg"}};

INSTANTIATE_TEST_SUITE_P(
    Programs, PressOfItsSeed,
    testing::Values(ProgramRow{"fracquad_sin_one_thread", kFracquadBoxes, "Edit7", kFracquadComma,
                               fracquad::PressButton1, FracquadExperiment, false},
                    ProgramRow{"fracquad_tg_parallel", kFracquadTg, "Edit7", kFracquadComma, fracquad::PressButton1,
                               FracquadExperiment, true},
                    ProgramRow{"trigquad_cos_one_thread", kTrigquadBoxes, "Edit7", kTrigquadPoint,
                               trigquad::PressButton1, TrigquadExperiment, false},
                    ProgramRow{"trigquad_tg_parallel", kTrigquadTg, "Edit7", kTrigquadPoint, trigquad::PressButton1,
                               TrigquadExperiment, true}),
    RowName());

}  // namespace
