#include "plots/sample_marks.h"

#include "plots/chart_parts.h"

#include <QDynamicPropertyChangeEvent>
#include <QFontMetricsF>
#include <QLegend>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace plots {
namespace {

// Thin and translucent: the mean-value rectangle's hatching shows through
// a few hundred of them.
const QColor kStickColor(224, 123, 0, 110);
const QColor kHeadColor(224, 123, 0, 170);
const QColor kBarFill(224, 123, 0, 70);
// A bar too narrow for an edge is as dark as a stick.
const QColor kNarrowBarFill(224, 123, 0, 120);
const QColor kBarEdge(224, 123, 0, 170);
const QColor kBandColor(224, 123, 0);
// At the charts' step 0, in pixels: the band's height, the gap above and
// below it, the width of one of its bins, a head's diameter; a bar narrower
// than kLeastEdgedBar has no edge of its own.
constexpr double kBandHeight = 8.0;
constexpr double kBandGap = 3.0;
constexpr double kBinWidth = 3.0;
constexpr double kHeadSize = 3.0;
constexpr double kLeastEdgedBar = 3.0;
// The subset's own seed: the same press always shows the same samples,
// whatever seed the press had.
constexpr std::uint32_t kShownSeed = 29'300u;
constexpr const char* kViewProperty = "samplesView";
// The name StyleChart keeps the chart's step under (chart_parts.cpp).
constexpr const char* kStepProperty = "chartStep";
constexpr const char* kLegendTopProperty = "ownTopMargin";

}  // namespace

std::vector<std::size_t> ShownSamples(std::size_t count) {
  std::vector<std::size_t> indices(count);
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  if (count <= kMostShown) return indices;
  // The first kMostShown places of a shuffle, then in the samples' order.
  std::mt19937 engine(kShownSeed);
  for (std::size_t i = 0; i < kMostShown; ++i) {
    const std::size_t j = i + static_cast<std::size_t>(engine() % (count - i));
    std::swap(indices[i], indices[j]);
  }
  indices.resize(kMostShown);
  std::sort(indices.begin(), indices.end());
  return indices;
}

void SetSamplesView(QChart* chart, SamplesView view) { chart->setProperty(kViewProperty, static_cast<int>(view)); }

SamplesView SamplesViewOf(const QChart* chart) {
  return chart->property(kViewProperty).toInt() == static_cast<int>(SamplesView::kRectangles) ? SamplesView::kRectangles
                                                                                               : SamplesView::kPoints;
}

void KeepRoomUnderAxis(QChart* chart, double pixels) {
  QLegend* legend = chart->legend();
  if (legend == nullptr) return;
  qreal left = 0, top = 0, right = 0, bottom = 0;
  legend->getContentsMargins(&left, &top, &right, &bottom);
  if (!legend->property(kLegendTopProperty).isValid()) legend->setProperty(kLegendTopProperty, top);
  const double kept = legend->property(kLegendTopProperty).toDouble() + pixels;
  if (top != kept) legend->setContentsMargins(left, kept, right, bottom);
}

SampleMarks::SampleMarks(QChart* chart, QAbstractSeries* anchor, const std::vector<gui::PressTrace::Dot>& dots,
                         ValueRange view, SamplesView samplesView, double barWidth)
    : QGraphicsObject(chart),
      chart_(chart),
      anchor_(anchor),
      legend_(chart->legend()),
      dots_(dots),
      drawn_(ShownSamples(dots.size())),
      subset_(drawn_.size() < dots.size()),
      view_(view),
      samplesView_(samplesView),
      barWidth_(std::fabs(barWidth)) {
  setObjectName(QStringLiteral("SampleMarks"));
  // Over the series, so that the curve never hides them.
  setZValue(50);
  KeepRoomUnderAxis(chart, BandRoom());
  connect(chart, &QChart::plotAreaChanged, this, &SampleMarks::Moved);
  if (legend_ != nullptr) connect(legend_, &QGraphicsWidget::geometryChanged, this, &SampleMarks::Moved);
  // A new step of the chart's (StyleChart) makes the band's room anew.
  chart->installEventFilter(this);
  bounds_ = Bounds();
}

bool SampleMarks::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chart_ && event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kStepProperty) {
    KeepRoomUnderAxis(chart_, BandRoom());
    Moved();
  }
  return QGraphicsObject::eventFilter(watched, event);
}

void SampleMarks::ShowFirst(std::size_t count) {
  if (count == upTo_) return;
  upTo_ = count;
  update();
}

template <typename Each>
void SampleMarks::ForEachDrawn(Each each) const {
  const std::size_t shown = Shown();
  for (const std::size_t i : drawn_) {
    if (i >= shown) return;
    each(dots_[i]);
  }
}

// The scene's index holds the rectangle given before each change: one that
// moved under it would leave the item behind in the index once deleted, for
// the next paint to find. So the rectangle changes only here, told first.
void SampleMarks::Moved() {
  prepareGeometryChange();
  bounds_ = Bounds();
  update();
}

void SampleMarks::SetBandCaption(const QString& caption) {
  bandCaption_ = caption;
  KeepRoomUnderAxis(chart_, BandRoom());
  Moved();
}

QFont SampleMarks::CaptionFont() const {
  QFont font = legend_ != nullptr ? legend_->font() : chart_->font();
  font.setPixelSize(ChartTextPixels(ChartStep(chart_)));
  return font;
}

// The gaps above the band, between it and its caption and under that.
double SampleMarks::BandRoom() const {
  if (AllShown()) return 0.0;
  const double caption = bandCaption_.isEmpty() ? 0.0 : QFontMetricsF(CaptionFont()).height() + kBandGap;
  return (kBandHeight + 2 * kBandGap) * ChartScale(ChartStep(chart_)) + caption;
}

QRectF SampleMarks::BandRect() const {
  if (AllShown()) return QRectF();
  const QRectF area = chart_->plotArea();
  const double scale = ChartScale(ChartStep(chart_));
  // In the room kept at the top of the legend, under the x axis's labels
  // and title; with no legend below the chart, at the chart's foot.
  double top = chart_->rect().bottom() - chart_->margins().bottom() - BandRoom() + kBandGap * scale;
  if (legend_ != nullptr && legend_->isVisible() && legend_->alignment() == Qt::AlignBottom)
    top = legend_->geometry().top() + kBandGap * scale;
  return QRectF(area.left(), top, area.width(), kBandHeight * scale);
}

std::vector<QRectF> SampleMarks::BarRects(double devicePixelRatio) const {
  std::vector<QRectF> bars;
  const QRectF area = chart_->plotArea();
  const double least = 1.0 / std::max(devicePixelRatio, 1.0);
  const double base = std::clamp(0.0, view_.low, view_.high);
  ForEachDrawn([&](const gui::PressTrace::Dot& dot) {
    const QPointF from = chart_->mapToPosition(QPointF(dot.x - barWidth_ / 2, base), anchor_);
    const QPointF to = chart_->mapToPosition(QPointF(dot.x + barWidth_ / 2, std::clamp(dot.y, view_.low, view_.high)), anchor_);
    QRectF bar = QRectF(from, to).normalized();
    if (bar.width() < least) {
      const double middle = bar.center().x();
      bar.setLeft(middle - least / 2);
      bar.setRight(middle + least / 2);
    }
    // Cut at A and B by hand: an SVG export's painter draws no clip.
    bar.setLeft(std::max(bar.left(), area.left()));
    bar.setRight(std::min(bar.right(), area.right()));
    bars.push_back(bar);
  });
  return bars;
}

QRectF SampleMarks::Bounds() const {
  const QRectF area = chart_->plotArea();
  QRectF band = BandRect();
  if (!band.isEmpty()) band.setBottom(band.top() + BandRoom());
  return (band.isEmpty() ? area : area.united(band)).adjusted(-4, -4, 4, 4);
}

QRectF SampleMarks::boundingRect() const { return bounds_; }

void SampleMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
  if (chart_->plotArea().isEmpty() || Shown() == 0) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The chart's scale step: a projector's marks as thick as its lines.
  const double scale = ChartScale(ChartStep(chart_));
  const QPaintDevice* device = painter->device();
  if (samplesView_ == SamplesView::kRectangles) {
    PaintBars(painter, device != nullptr ? device->devicePixelRatioF() : 1.0, scale);
  } else {
    PaintSticks(painter, scale);
  }
  if (!AllShown()) PaintBand(painter, scale);
  painter->restore();
}

void SampleMarks::PaintSticks(QPainter* painter, double scale) const {
  const QRectF area = chart_->plotArea();
  const auto within = [&](double y) { return std::clamp(y, view_.low, view_.high); };
  const double base = within(0.0);
  // Gathered first, the sticks drawn in one call.
  QList<QLineF> sticks;
  QList<QPointF> heads;
  ForEachDrawn([&](const gui::PressTrace::Dot& dot) {
    const QPointF foot = chart_->mapToPosition(QPointF(dot.x, base), anchor_);
    const QPointF top = chart_->mapToPosition(QPointF(dot.x, within(dot.y)), anchor_);
    if (foot.x() < area.left() - 0.5 || foot.x() > area.right() + 0.5) return;
    sticks.append(QLineF(foot, top));
    // The head where f(xᵢ) is in view; a stick cut at the view's edge has none.
    if (dot.y >= view_.low && dot.y <= view_.high) heads.append(top);
  });
  QPen pen(kStickColor, scale);
  pen.setCosmetic(true);
  painter->setPen(pen);
  // Upright lines need no smoothing; smoothed, hundreds of them took most of
  // a frame.
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->drawLines(sticks);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(Qt::NoPen);
  painter->setBrush(kHeadColor);
  const double head = kHeadSize * scale;
  for (const QPointF& top : heads) painter->drawEllipse(top, head / 2, head / 2);
}

void SampleMarks::PaintBars(QPainter* painter, double devicePixelRatio, double scale) const {
  QPen edge(kBarEdge, scale);
  edge.setCosmetic(true);
  for (const QRectF& bar : BarRects(devicePixelRatio)) {
    const bool edged = bar.width() >= kLeastEdgedBar * scale;
    painter->setPen(edged ? edge : QPen(Qt::NoPen));
    painter->setBrush(edged ? kBarFill : kNarrowBarFill);
    painter->drawRect(bar);
  }
}

void SampleMarks::PaintBand(QPainter* painter, double scale) const {
  const QRectF area = chart_->plotArea();
  const QRectF band = BandRect();
  // How many xᵢ fell in each bin of the x axis, drawn as the bin's darkness.
  const int bins = std::max(1, static_cast<int>(band.width() / (kBinWidth * scale)));
  std::vector<int> counts(static_cast<std::size_t>(bins), 0);
  for (std::size_t i = 0; i < Shown(); ++i) {
    const double at = chart_->mapToPosition(QPointF(dots_[i].x, view_.low), anchor_).x();
    const int bin = static_cast<int>((at - area.left()) / area.width() * bins);
    if (bin >= 0 && bin < bins) ++counts[static_cast<std::size_t>(bin)];
  }
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  painter->setPen(Qt::NoPen);
  for (int i = 0; i < bins; ++i) {
    const int count = counts[static_cast<std::size_t>(i)];
    if (count == 0) continue;
    QColor color = kBandColor;
    color.setAlphaF(static_cast<float>(0.15 + 0.85 * static_cast<double>(count) / most));
    painter->setBrush(color);
    painter->drawRect(QRectF(band.left() + band.width() * i / bins, band.top(), band.width() / bins, band.height()));
  }
  QPen edge(kBandColor, scale);
  edge.setCosmetic(true);
  painter->setPen(edge);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(band);
  if (bandCaption_.isEmpty()) return;
  const QFont font = CaptionFont();
  painter->setFont(font);
  painter->setPen(QColor(60, 60, 60));
  const QRectF line(band.left(), band.bottom() + kBandGap * scale, band.width(), QFontMetricsF(font).height());
  painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                    QFontMetricsF(font).elidedText(bandCaption_, Qt::ElideRight, line.width()));
}

}  // namespace plots
