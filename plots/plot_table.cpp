/*
 * Ties each plot's titles, fill and describe functions and file suffix together in one constant
 * table, handed out as a span.
 */
#include <QtGlobal>

#include "plots/convergence_plot.h"
#include "plots/error_plot.h"
#include "plots/integrand_plot.h"
#include "plots/plot.h"

namespace plots {
namespace {

// The accessible names are translated where a view takes them (ChartViewFor).
constexpr Plot kPlots[] = {
    {IntegrandTitle, "IntegrandPlot", QT_TRANSLATE_NOOP("plots", "График подынтегральной функции"), FillIntegrandChart, DescribeIntegrand,
     "-функция"},
    {ConvergenceTitle, "ConvergencePlot", QT_TRANSLATE_NOOP("plots", "График сходимости"), FillConvergenceChart, DescribeConvergence,
     "-сходимость"},
    {ErrorTitle, "ErrorPlot", QT_TRANSLATE_NOOP("plots", "График ошибки"), FillErrorChart, DescribeError, "-ошибка"},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and may be kept.
std::span<const Plot> EstimatePlots() { return kPlots; }

}  // namespace plots
