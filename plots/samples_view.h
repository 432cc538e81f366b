// The choice over the integrand plot of how its samples are drawn
// (sample_marks.h): «Точки», a stick to each f(xᵢ), or «Прямоугольники»,
// a bar of width (B − A)/N to each, the estimate as their sum. Kept with
// the window's settings, as the charts' size is, and read back at the next
// run.
//   nothing saved                         → «Точки» checked, the chart in kPoints
//   «Прямоугольники» clicked              → the chart in kRectangles, drawn again, saved
//   the next window, «Прямоугольники» saved → «Прямоугольники» checked
#pragma once

#include <QChart>
#include <QWidget>
#include <functional>

#include "plots/sample_marks.h"

namespace plots {

// The view kept with the window's settings; kPoints where none is.
SamplesView SavedSamplesView();

// Two radio buttons, "SamplesAsPoints" and "SamplesAsRectangles", under the
// object name "SamplesViewChoice". They set `chart`'s view (the saved one to
// begin with) and call `redraw` when the user changes it.
QWidget* MakeSamplesViewChoice(QChart* chart, const std::function<void()>& redraw);

// The choice's buttons next after `previous` on the way of Tab, wherever
// they stand: the keys that reach `previous` from the plots stay as many.
void TabAfter(QWidget* choice, QWidget* previous);

}  // namespace plots
