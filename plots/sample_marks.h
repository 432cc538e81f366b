// The press's samples drawn where a reader sees them whatever their number:
// a stick from the x axis (y = 0) up or down to f(xᵢ) for each of a few
// hundred, so that the mean of their heights is what the eye averages; for
// more, a band of their density along the foot of the plot, darker where
// more xᵢ fell, which no curve can hide. An item on the chart over its plot
// area, kept in place as the area moves; ClearChart removes it.
#pragma once

#include <QChart>
#include <QGraphicsObject>
#include <vector>

#include "gui/press/press_report.h"
#include "plots/plot_geometry.h"

namespace plots {

// Up to this many samples are drawn as sticks; beyond it, as a band.
inline constexpr std::size_t kMostSticks = 500;

class SampleMarks final : public QGraphicsObject {
  Q_OBJECT

 public:
  // `anchor` is a series on the plot's axes, which positions map through;
  // `view` is the y axis's range, which sticks are cut to.
  SampleMarks(QChart* chart, QAbstractSeries* anchor, std::vector<gui::PressTrace::Dot> dots, ValueRange view);

  bool Sticks() const { return dots_.size() <= kMostSticks; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QChart* chart_;
  QAbstractSeries* anchor_;
  std::vector<gui::PressTrace::Dot> dots_;
  ValueRange view_;
  // The plot area as last announced: what boundingRect says.
  QRectF area_;
};

}  // namespace plots
