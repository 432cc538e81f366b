/*
 * Builds the pair of radio buttons that switch a chart between two drawings of its samples, and
 * remembers the user's choice. The enum's number serves as the button's id and as the stored
 * value, so a single integer goes from the click to the chart and to the settings. The saved view
 * is set on the chart and its button checked before the toggle handler is connected, so making the
 * widget neither saves nor redraws.
 */
#include "plots/samples_view.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "plots/window_settings.h"

namespace plots {
namespace {

const QString kSamplesViewKey = QStringLiteral("estimateWindow/samplesView");

}  // namespace

SamplesView SavedSamplesView() {
  return ReadWindowNumber(kSamplesViewKey, 0, 1, 0) == 1 ? SamplesView::kRectangles : SamplesView::kPoints;
}

QWidget* MakeSamplesViewChoice(QChart* chart, const std::function<void()>& redraw) {
  auto* choice = new QWidget;
  choice->setObjectName(QStringLiteral("SamplesViewChoice"));
  choice->setAccessibleName(QCoreApplication::translate("plots", "Как показать случайные точки"));
  auto* layout = new QHBoxLayout(choice);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QCoreApplication::translate("plots", "Выборка:"));
  auto* points = new QRadioButton(QCoreApplication::translate("plots", "Точки"));
  points->setObjectName(QStringLiteral("SamplesAsPoints"));
  points->setToolTip(QCoreApplication::translate("plots", "Каждая случайная точка — отрезок от оси x до f(xᵢ)"));
  auto* rectangles = new QRadioButton(QCoreApplication::translate("plots", "Прямоугольники"));
  rectangles->setObjectName(QStringLiteral("SamplesAsRectangles"));
  rectangles->setToolTip(QCoreApplication::translate(
      "plots", "Случайные прямоугольники: каждая точка — прямоугольник ширины (B − A)/N и высоты f(xᵢ); сумма их площадей и есть оценка"));
  label->setBuddy(points);
  layout->addWidget(label);
  layout->addWidget(points);
  layout->addWidget(rectangles);
  auto* group = new QButtonGroup(choice);
  group->addButton(points, static_cast<int>(SamplesView::kPoints));
  group->addButton(rectangles, static_cast<int>(SamplesView::kRectangles));
  const SamplesView saved = SavedSamplesView();
  SetSamplesView(chart, saved);
  (saved == SamplesView::kRectangles ? rectangles : points)->setChecked(true);
  // The handler copies `redraw` but holds only a pointer to the chart, so the chart has to live as
  // long as the buttons can be clicked.
  QObject::connect(group, &QButtonGroup::idToggled, choice, [chart, redraw](int id, bool checked) {
    // One click toggles both buttons of the exclusive group; only the newly checked one carries
    // the view to take.
    if (!checked) return;
    const auto view = static_cast<SamplesView>(id);
    if (view == SamplesViewOf(chart)) return;
    // `redraw` is told nothing about the view, so the chart must have it first.
    SetSamplesView(chart, view);
    SaveWindowNumber(kSamplesViewKey, id);
    redraw();
  });
  return choice;
}

void TabAfter(QWidget* choice, QWidget* previous) {
  QWidget* before = previous;
  // Each button is linked after the one before it, giving previous, points, rectangles; linking
  // both to `previous` would reverse them.
  for (QRadioButton* button : choice->findChildren<QRadioButton*>()) {
    QWidget::setTabOrder(before, button);
    before = button;
  }
}

}  // namespace plots
