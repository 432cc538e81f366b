/*
 * Gathers each plot's title, names, file suffix, chart filler and description function into one
 * constant table, so that callers can handle the plots alike through a read-only span.
 */
#include "plots/convergence_plot.h"
#include "plots/error_plot.h"
#include "plots/integrand_plot.h"
#include "plots/plot.h"

namespace plots {
namespace {

constexpr Plot kPlots[] = {
    {IntegrandTitle, "IntegrandPlot", "График подынтегральной функции", FillIntegrandChart, DescribeIntegrand,
     "-функция"},
    {ConvergenceTitle, "ConvergencePlot", "График сходимости", FillConvergenceChart, DescribeConvergence,
     "-сходимость"},
    {ErrorTitle, "ErrorPlot", "График ошибки", FillErrorChart, DescribeError, "-ошибка"},
};

}  // namespace

std::span<const Plot> EstimatePlots() { return kPlots; }

}  // namespace plots
