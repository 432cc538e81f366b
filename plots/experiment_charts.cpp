#include "plots/experiment_charts.h"

namespace plots {
namespace {

void FillNothing(QChart* chart, const core::ExperimentOutcome&, std::size_t, const core::FormatSettings&) {
  chart->removeAllSeries();
}
QString DescribeNothing(const core::ExperimentOutcome&, std::size_t, const core::FormatSettings&) { return {}; }

constexpr ExperimentPlot kPlots[] = {
    {"ScatterPlot", "Разброс оценок", FillNothing, DescribeNothing, "-разброс"},
    {"ErrorLawPlot", "Ошибка в зависимости от N", FillNothing, DescribeNothing, "-закон-ошибки"},
    {"CoveragePlot", "Доля накрытий", FillNothing, DescribeNothing, "-накрытие"},
};

}  // namespace

std::span<const ExperimentPlot> ExperimentPlots() { return kPlots; }

}  // namespace plots
