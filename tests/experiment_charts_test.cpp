// The experiment's plots, filled from outcomes of a small table: a smooth
// integral, a diverging one, an experiment cancelled before its first
// repetition, one whose every repetition failed. The series and axes each
// one draws, and the numbers its description reads out.
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <functional>
#include <memory>

#include "core/errors.h"
#include "core/experiment/experiment_outcome.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/press_readout.h"
#include "plots/experiment_charts.h"
#include "trigquad/integrand.h"

namespace {

// The expected texts rest on these settings: a count of 1000 reads as "1", a no-break space, then
// "000", and a plain space in an expected string would not match.
const core::FormatSettings kComma{",", "\u00A0"};

// Runs the whole experiment on the integrand at index `row` of the trigonometric family. Seed and
// repetitions are fixed, so a test meets the same sample on each run and its counts of series do
// not drift. The reference lambda borrows this function's locals, so it must not be called once
// Run has returned.
core::ExperimentOutcome Run(std::size_t row, double A, double B, std::vector<std::int32_t> ladder) {
  const trigquad::Coefficients coefficients{1.0, 0.0};
  const auto& family = trigquad::kFamily[row];
  return core::RunWholeExperiment({.A = A, .B = B, .ladder = std::move(ladder), .repetitions = 200, .seed = 11},
                                  core::ExperimentIntegrand(family, coefficients),
                                  [&] { return core::RowReference(family, coefficients, A, B); });
}

// The ladder has three counts, so step 2 is N = 1000 and a curve over the ladder has three points.
core::ExperimentOutcome Smooth() { return Run(0, 0.0, 3.0, {10, 100, 1000}); }
// ctg on [−1, 2]: a pole at 0.
core::ExperimentOutcome Diverging() { return Run(3, -1.0, 2.0, {10, 1000}); }

// Builds by hand what a cancel leaves when no repetition was done: the ladder is planned, and
// steps and summaries exist for both counts but hold no estimates. A reference is present, so an
// empty chart can be put down to the missing estimates and not to a missing reference.
core::ExperimentOutcome CancelledWithNothing() {
  core::ExperimentOutcome outcome;
  outcome.plan.ladder = {10, 100};
  outcome.run.cancelled = true;
  for (const std::int32_t N : outcome.plan.ladder) {
    outcome.run.steps.push_back({.N = N, .repetitions = {}});
    // Summaries stay parallel to run.steps and to the ladder, because one step index selects in
    // all three.
    outcome.summaries.push_back(core::Summarise(N, {}, 1.0L));
  }
  outcome.reference = core::ReferenceValue{};
  return outcome;
}

// The integrand throws at whatever point it is asked for, so all 20 repetitions at both counts end
// in an error. Unlike the cancelled outcome, this one does hold repetitions, just none with an
// estimate.
core::ExperimentOutcome AllFailed() {
  const core::ExperimentIntegrand pole([](double) -> core::Extended {
    core::ThrowDivByZero();
    return 0.0L;
  });
  return core::RunWholeExperiment({.A = 0.0, .B = 1.0, .ladder = {10, 100}, .repetitions = 20, .seed = 1}, pole,
                                  [] { return core::ReferenceValue{}; });
}

// fromStdString decodes UTF-8, which the no-break spaces and Cyrillic in the core's texts need to
// survive the comparison.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot the rows of its namesake ending in
// _data. Filled draws one plot into chart_ and keeps its words in description_; Count, Find and
// AxesShown then read chart_, so they speak of the latest Filled call.
class ExperimentChartsTest : public QObject {
  Q_OBJECT

  // The chart after the plot of that object name drew the outcome at `step`.
  QChart* Filled(const char* objectName, const core::ExperimentOutcome& outcome, std::size_t step) {
    // An unknown name returns nullptr and leaves chart_ and description_ as they were, so the name
    // passed must match the plot table's spelling exactly.
    for (const plots::ExperimentPlot& plot : plots::ExperimentPlots()) {
      if (QLatin1String(plot.objectName) != QLatin1String(objectName)) continue;
      // The same chart is filled again and again within a test, so a plot's fill has to remove
      // what the previous plot drew. The description gets the same outcome, step and settings,
      // which keeps the two comparable.
      plot.fill(chart_.get(), outcome, step, kComma, {});
      description_ = plot.describe(outcome, step, kComma, {});
      return chart_.get();
    }
    return nullptr;
  }

  // Returns a number and not a yes or no because several series may share a name: the coverage
  // plot draws three called CoverageInterval.
  int Count(const char* name) const {
    int count = 0;
    for (QAbstractSeries* series : chart_->series()) count += series->objectName() == QLatin1String(name) ? 1 : 0;
    return count;
  }
  // Gives the first series of that name, or nullptr both when there is none and when it is of
  // another type. Callers use the result at once, so ask for a series the plot is certain to draw.
  template <typename Series>
  Series* Find(const char* name) const {
    for (QAbstractSeries* series : chart_->series())
      if (series->objectName() == QLatin1String(name)) return qobject_cast<Series*>(series);
    return nullptr;
  }
  // An empty list of axes counts as not shown; without that test all_of would be true for it. The
  // negated form therefore accepts both a chart stripped of its axes and one that hides them.
  bool AxesShown() const {
    const QList<QAbstractAxis*> axes = chart_->axes();
    return !axes.isEmpty() && std::all_of(axes.begin(), axes.end(), [](QAbstractAxis* a) { return a->isVisible(); });
  }

  std::unique_ptr<QChart> chart_;
  QString description_;

 private slots:
  // Called before each test function and each data row, so no series passes from one to the next.
  void init() { chart_ = std::make_unique<QChart>(); }

  void smoothIntegral() {
    const core::ExperimentOutcome outcome = Smooth();
    // Summaries follow the ladder 10, 100, 1000, so index 2 is the same step that is passed to
    // Filled below.
    const core::StepSummary& last = outcome.summaries[2];
    QVERIFY(outcome.reference && outcome.reference->Known());

    Filled("ScatterPlot", outcome, 2);
    QCOMPARE(Count("EstimateBars"), 1);
    // A known reference brings the normal curve and the reference line. With a diverging integral
    // both go and the median line appears, as divergingIntegral checks.
    QCOMPARE(Count("NormalDensity"), 1);
    QCOMPARE(Count("ReferenceLine"), 1);
    QCOMPARE(Count("MedianLine"), 0);
    QVERIFY(AxesShown());
    QVERIFY2(description_.contains(QStringLiteral("200 оценок при N\u00A0=\u00A01\u00A0000")), qPrintable(description_));
    // The expected number is formatted from the summary itself, so the test holds the wording to
    // the data without fixing a sampled value in the source.
    QVERIFY(description_.contains(Text(core::DigitsOnScreen(*last.meanStandardError, 2, kComma))));

    Filled("ErrorLawPlot", outcome, 2);
    // One point for each count of the ladder.
    QCOMPARE(Find<QLineSeries>("RmsError")->count(), 3);
    QCOMPARE(Find<QLineSeries>("MeanStandardError")->count(), 3);
    QCOMPARE(Count("SlopeGuide"), 1);
    // The guide drawn last, above the data, and named on the plot; the
    // decades as 10⁻⁶ is written, none as «1E−6».
    const QList<QAbstractSeries*> drawn = chart_->series();
    // The chart lists series in the order they were added, so the last two entries are the guide
    // and then its label.
    QCOMPARE(drawn.at(drawn.size() - 2)->objectName(), QStringLiteral("SlopeGuide"));
    QCOMPARE(drawn.last()->objectName(), QStringLiteral("SlopeGuideLabel"));
    for (QAbstractAxis* axis : chart_->axes()) {
      for (const QString& label : qobject_cast<QCategoryAxis*>(axis)->categoriesLabels()) {
        QVERIFY2(!label.contains(QLatin1Char('E')), qPrintable(label));
        // The prefix also rules out a bare "1": that decade, too, has to be written as a power of
        // 10.
        QVERIFY2(label.startsWith(QStringLiteral("10")), qPrintable(label));
      }
    }
    for (const char* rule : {"RuleMidpoint", "RuleTrapezoid", "RuleSimpson", "RuleGauss", "RuleSobol"})
      QVERIFY2(Count(rule) == 1, rule);
    QVERIFY(!chart_->title().contains(QStringLiteral("расходится")));
    // The description is to name the error at both ends of the ladder: N = 10 here, N = 1000 two
    // lines on.
    QVERIFY2(description_.contains(Text(core::DigitsOnScreen(*outcome.summaries[0].rmsError, 2, kComma))),
             qPrintable(description_));
    QVERIFY(description_.contains(Text(core::DigitsOnScreen(*last.rmsError, 2, kComma))));
    QVERIFY(description_.contains(QStringLiteral("Симпсона")));

    Filled("CoveragePlot", outcome, 2);
    QCOMPARE(Find<QScatterSeries>("Coverage")->count(), 3);
    // Each interval is a series of its own, while the shares themselves are three points of a
    // single scatter series.
    QCOMPARE(Count("CoverageInterval"), 3);
    QCOMPARE(Count("Nominal95"), 1);
    QVERIFY2(description_.contains(Text(core::PercentText(*last.coverage, kComma))), qPrintable(description_));
  }

  // The stack of the first intervals: one bar each, the missed in red, the
  // title's verb agreeing with the count held. Intervals made by hand about
  // a reference 1: estimate 1 ± 0.1 with σ 0.1 holds, 2 with σ 0.1 misses.
  void theStackCountsTheIntervalsThatHeld_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("missed");
    QTest::addColumn<QString>("title");
    QTest::newRow("94 of 100") << 94 << 6 << "95-процентные интервалы: накрыли 94 из 100";
    QTest::newRow("21 of 30: one ends the number") << 21 << 9 << "95-процентные интервалы: накрыл 21 из 30";
    QTest::newRow("11 of 20: eleven is plural") << 11 << 9 << "95-процентные интервалы: накрыли 11 из 20";
    QTest::newRow("1 of 1") << 1 << 0 << "95-процентные интервалы: накрыл 1 из 1";
    QTest::newRow("first 100 of 150 only") << 140 << 10 << "95-процентные интервалы: накрыли 90 из 100";
  }
  void theStackCountsTheIntervalsThatHeld() {
    QFETCH(int, held);
    QFETCH(int, missed);
    QFETCH(QString, title);
    // Assembled without a run, so that the number of intervals that hold is exact and not a matter
    // of the seed.
    core::ExperimentOutcome outcome;
    outcome.plan.ladder = {10};
    outcome.reference = core::ReferenceValue{};
    outcome.reference->outcome = core::ReferenceValue::Outcome::Exact;
    outcome.reference->value = 1.0L;
    // Checked first, because without a known reference no interval could be called held or missed.
    QVERIFY(outcome.KnownReference());
    core::ExperimentStep step{.N = 10, .repetitions = {}};
    // The misses first, so that the first 100 of 150 hold 90.
    for (int r = 0; r < held + missed; ++r) {
      const bool holds = r >= missed;
      // An estimate of 1.05 lies half a standard error from the reference, and 2.0 lies ten away;
      // a 95% interval reaches about two either way, so neither case is near the border.
      step.repetitions.push_back({.index = static_cast<std::uint32_t>(r), .seed = 0, .estimate = holds ? 1.05 : 2.0,
                                  .standardError = 0.1L});
    }
    // Summarised before the step is moved into the outcome; after the move its repetitions could
    // no longer be relied on.
    outcome.summaries.push_back(core::Summarise(10, step.repetitions, 1.0L));
    outcome.run.steps.push_back(std::move(step));
    Filled("IntervalStackPlot", outcome, 0);
    QCOMPARE(chart_->title(), title);
    // The stack stops at 100 bars. For 140 held and 10 missed, 150 repetitions give 100 bars: the
    // 10 misses, which come first, and 90 that held.
    const int shown = std::min(held + missed, 100);
    QCOMPARE(Count("IntervalMissed"), std::min(missed, shown));
    QCOMPARE(Count("IntervalMissed") + Count("IntervalHeld"), shown);
    QCOMPARE(Count("ReferenceLine"), 1);
  }

  void divergingIntegral() {
    const core::ExperimentOutcome outcome = Diverging();
    QVERIFY(outcome.reference && outcome.reference->outcome == core::ReferenceValue::Outcome::Diverges);
    // A rule's error is measured from the exact value, and here there is none.
    QVERIFY(outcome.rules.empty());

    Filled("ScatterPlot", outcome, 1);
    QCOMPARE(Count("EstimateBars"), 1);
    QCOMPARE(Count("MedianLine"), 1);
    QCOMPARE(Count("NormalDensity"), 0);
    QCOMPARE(Count("ReferenceLine"), 0);
    QVERIFY(chart_->title().contains(QStringLiteral("расходится")));
    // The bulk is shown, the far tails counted: a cotangent near its pole
    // gives estimates far beyond the quartiles.
    QVERIFY2(description_.contains(QStringLiteral("не показаны")), qPrintable(description_));
    QVERIFY(description_.contains(
        Text(core::WithScreenMinus(core::ShortNumber(*outcome.summaries[1].median, 3, kComma)))));

    Filled("ErrorLawPlot", outcome, 1);
    // With no exact value there is no root-mean-square error to plot, so the law is held against
    // the width between the quartiles.
    QCOMPARE(Count("QuartileWidth"), 1);
    QCOMPARE(Count("RmsError"), 0);
    QCOMPARE(Count("RuleMidpoint"), 0);
    QVERIFY(chart_->title().contains(QStringLiteral("расходится")));
    QVERIFY(description_.contains(QStringLiteral("не сужается")));

    Filled("CoveragePlot", outcome, 1);
    // Coverage has no meaning without a value to cover: the chart stays bare and the description
    // gives the reason.
    QVERIFY(chart_->series().isEmpty());
    QVERIFY(!AxesShown());
    QVERIFY(description_.contains(QStringLiteral("накрывать нечего")));
  }

  void nothingToShow_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("cancelled_before_the_first_repetition") << 0;
    QTest::newRow("every_repetition_failed") << 1;
  }

  void nothingToShow() {
    QFETCH(int, which);
    // Both outcomes have two counts, so step 1 exists in either, and step 5 further down in
    // neither.
    const core::ExperimentOutcome outcome = which == 0 ? CancelledWithNothing() : AllFailed();
    for (const plots::ExperimentPlot& plot : plots::ExperimentPlots()) {
      // A chart that showed something before is cleared.
      plots::ExperimentPlots()[0].fill(chart_.get(), Smooth(), 0, kComma, {});
      Filled(plot.objectName, outcome, 1);
      QVERIFY2(chart_->series().isEmpty(), plot.objectName);
      QVERIFY2(!AxesShown(), plot.objectName);
      QVERIFY2(!description_.isEmpty(), plot.objectName);
    }
    Filled("ScatterPlot", outcome, 1);
    QVERIFY(description_.contains(QStringLiteral("оценок нет")));
    // A step the outcome does not have.
    Filled("ScatterPlot", outcome, 5);
    QVERIFY(chart_->series().isEmpty());
  }
};

// Supplies main() with the application object that charts need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ExperimentChartsTest)
#include "experiment_charts_test.moc"
