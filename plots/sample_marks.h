// The press's samples drawn where a reader sees them whatever their number.
// At most kMostShown of them are drawn one by one, each in one of two views:
//   «Точки»          a thin translucent stick from the x axis (y = 0) up or
//                    down to f(xᵢ), a dot at its head, so that the mean of
//                    their heights is what the eye averages;
//   «Прямоугольники» a translucent bar of width (B − A)/N and height f(xᵢ)
//                    centred on xᵢ (at least a device pixel wide), so that
//                    the estimate reads as the sum of N such rectangles.
// Beyond kMostShown a fixed subset of them is drawn (ShownSamples), the same
// for every drawing of the press, and a band of the density of all the
// trace's xᵢ runs under the plot, its caption under it, in the room kept
// for them between the x axis's title and the legend: nothing in the plot
// area covers them, and they cover nothing there. An item on the chart, kept in place as the plot
// area and the legend move; ClearChart removes it.
#pragma once

#include <QChart>
#include <QFont>
#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "gui/press/press_report.h"
#include "plots/plot_geometry.h"

class QLegend;

namespace plots {

// Up to this many samples are drawn one by one; beyond it, a subset of
// this many and the density band.
inline constexpr std::size_t kMostShown = 300;

// The indices of the samples drawn out of `count`, ascending: all of them
// up to kMostShown, else kMostShown of them picked at random by a generator
// with a seed of its own (not the press's), so that the same count always
// gives the same subset.
//   ShownSamples(50)    → 0, 1, …, 49
//   ShownSamples(300)   → 0, 1, …, 299
//   ShownSamples(301)   → 300 distinct indices below 301, the same each call
//   ShownSamples(4000)  → 300 distinct indices below 4000, the same each call
std::vector<std::size_t> ShownSamples(std::size_t count);

enum class SamplesView { kPoints, kRectangles };

// The view the integrand plot draws its samples in, kept on the chart as
// the charts' step is, so that a chart redrawn for a new press keeps it;
// kPoints for a chart never set.
void SetSamplesView(QChart* chart, SamplesView view);
SamplesView SamplesViewOf(const QChart* chart);

// The room kept under the x axis for the density band, added to the
// legend's top margin: 0 gives the legend its own margin back.
void KeepRoomUnderAxis(QChart* chart, double pixels);

class SampleMarks final : public QGraphicsObject {
  Q_OBJECT

 public:
  // `anchor` is a series on the plot's axes, which positions map through;
  // `view` is the y axis's range, which sticks and bars are cut to;
  // `barWidth` is (B − A)/N in x, the width of a rectangle.
  SampleMarks(QChart* chart, QAbstractSeries* anchor, const std::vector<gui::PressTrace::Dot>& dots, ValueRange view,
              SamplesView samplesView, double barWidth);

  SamplesView View() const { return samplesView_; }
  // Whether every sample of the trace is drawn, and so no band.
  bool AllShown() const { return !subset_; }
  // How many samples are drawn one by one for the whole trace: the caption's
  // «показаны 300 из 10 000».
  std::size_t DrawnCount() const { return drawn_.size(); }

  // Only the first `count` samples of the trace in order, as a replay shows
  // them (all by default): those of the drawn ones among them, and the band
  // of them alone.
  //   ShowFirst(12) → the sticks of samples 1 … 12;  ShowFirst(0) → none
  void ShowFirst(std::size_t count);
  std::size_t Shown() const { return std::min(upTo_, dots_.size()); }

  // The band's caption, under it: «плотность точек вдоль x: все 10 000».
  void SetBandCaption(const QString& caption);
  QString BandCaption() const { return bandCaption_; }

  // Where the density band is, in the chart's coordinates: under the plot
  // area, the width of it; empty where every sample is drawn.
  QRectF BandRect() const;
  // The rectangles of the «Прямоугольники» view in the chart's coordinates,
  // one for each sample drawn, cut to the plot area; at least one device
  // pixel of `devicePixelRatio` wide.
  std::vector<QRectF> BarRects(double devicePixelRatio) const;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Moved();
  QRectF Bounds() const;
  void PaintSticks(QPainter* painter, double scale) const;
  void PaintBars(QPainter* painter, double devicePixelRatio, double scale) const;
  void PaintBand(QPainter* painter, double scale) const;
  double BandRoom() const;
  QFont CaptionFont() const;

  QChart* chart_;
  QAbstractSeries* anchor_;
  QPointer<QLegend> legend_;
  // The drawn ones among the first `upTo_` samples.
  template <typename Each>
  void ForEachDrawn(Each each) const;

  // Every sample of the trace; the indices of those drawn one by one
  // (ShownSamples), and whether they are not all of them (then the band).
  std::vector<gui::PressTrace::Dot> dots_;
  std::vector<std::size_t> drawn_;
  bool subset_ = false;
  std::size_t upTo_ = static_cast<std::size_t>(-1);
  ValueRange view_;
  SamplesView samplesView_;
  double barWidth_;
  QString bandCaption_;
  // What boundingRect says: the rectangle as last announced (Moved).
  QRectF bounds_;
};

}  // namespace plots
