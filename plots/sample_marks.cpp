#include "plots/sample_marks.h"

#include "plots/chart_parts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plots {
namespace {

const QColor kStickColor(224, 123, 0, 120);
const QColor kBandColor(224, 123, 0);
// The band's height in pixels, and the width of one of its bins.
constexpr double kBandHeight = 14.0;
constexpr double kBinWidth = 3.0;

}  // namespace

SampleMarks::SampleMarks(QChart* chart, QAbstractSeries* anchor, std::vector<gui::PressTrace::Dot> dots,
                         ValueRange view)
    : QGraphicsObject(chart), chart_(chart), anchor_(anchor), dots_(std::move(dots)), view_(view) {
  setObjectName(QStringLiteral("SampleMarks"));
  // Over the series, so that the curve never hides them.
  setZValue(50);
  // The scene's index holds the rectangle given before each change: one
  // that moved under it would leave the item behind in the index once
  // deleted, for the next paint to find.
  area_ = chart->plotArea();
  connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
    prepareGeometryChange();
    area_ = area;
    update();
  });
}

QRectF SampleMarks::boundingRect() const { return area_; }

void SampleMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  const QRectF area = chart_->plotArea();
  if (area.isEmpty() || dots_.empty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The chart's scale step: a projector's sticks and band as thick as its lines.
  const double scale = ChartScale(ChartStep(chart_));
  const double bandHeight = kBandHeight * scale;
  const auto within = [&](double y) { return std::clamp(y, view_.low, view_.high); };
  if (Sticks()) {
    QPen pen(kStickColor, scale);
    pen.setCosmetic(true);
    painter->setPen(pen);
    const double base = within(0.0);
    for (const gui::PressTrace::Dot& dot : dots_) {
      const QPointF foot = chart_->mapToPosition(QPointF(dot.x, base), anchor_);
      const QPointF head = chart_->mapToPosition(QPointF(dot.x, within(dot.y)), anchor_);
      if (foot.x() < area.left() - 0.5 || foot.x() > area.right() + 0.5) continue;
      painter->drawLine(foot, head);
    }
  } else {
    // How many xᵢ fell in each bin of the x axis, drawn as the bin's
    // darkness at the foot of the plot.
    const int bins = std::max(1, static_cast<int>(area.width() / kBinWidth));
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    for (const gui::PressTrace::Dot& dot : dots_) {
      const double at = chart_->mapToPosition(QPointF(dot.x, view_.low), anchor_).x();
      const int bin = static_cast<int>((at - area.left()) / area.width() * bins);
      if (bin >= 0 && bin < bins) ++counts[static_cast<std::size_t>(bin)];
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    const double top = area.bottom() - bandHeight;
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < bins; ++i) {
      const int count = counts[static_cast<std::size_t>(i)];
      if (count == 0) continue;
      QColor color = kBandColor;
      color.setAlphaF(static_cast<float>(0.15 + 0.85 * static_cast<double>(count) / most));
      painter->setBrush(color);
      painter->drawRect(QRectF(area.left() + area.width() * i / bins, top, area.width() / bins, bandHeight));
    }
    QPen edge(kBandColor, scale);
    edge.setCosmetic(true);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(area.left(), top, area.width(), bandHeight));
  }
  painter->restore();
}

}  // namespace plots
