/*
 * Puts a row of buttons and two text lines around a StepReplay, which holds the position, the
 * speed and the playing state, while the bar holds only the press's trace and the plan made from
 * it. Clicks and keys go into the replay, and its signals come back to redraw both charts up to
 * sample n, refresh the controls or ask the owner for whole plots. SetPress has to supply a trace
 * before a frame can appear.
 */
#include "plots/replay_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/readout/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/convergence_plot.h"
#include "plots/integrand_plot.h"
#include "plots/widget_parts.h"

namespace plots {

ReplayBar::ReplayBar(const core::FormatSettings& settings, QChart* integrand, QChart* convergence, QWidget* parent)
    : QWidget(parent), settings_(settings), integrand_(integrand), convergence_(convergence) {
  setObjectName(QStringLiteral("ReplayBar"));
  setAccessibleName(QCoreApplication::translate("plots", "Выборки по шагам"));
  // Left blank here because its caption depends on whether the replay is playing; ShowControls
  // fills it in.
  play_ = Button(QString(), "ReplayPlayButton", QString());
  step_ = Button(QCoreApplication::translate("plots", "Шаг"), "ReplayStepButton",
                 QCoreApplication::translate("plots", "Один шаг: следующие выборки, затем пауза"));
  slower_ = Button(QCoreApplication::translate("plots", "Медленнее"), "ReplaySlowerButton",
                   QCoreApplication::translate("plots", "Медленнее: меньше выборок за кадр"));
  faster_ = Button(QCoreApplication::translate("plots", "Быстрее"), "ReplayFasterButton",
                   QCoreApplication::translate("plots", "Быстрее: больше выборок за кадр"));
  end_ = Button(QCoreApplication::translate("plots", "В конец"), "ReplayEndButton",
                QCoreApplication::translate("plots", "В конец: все выборки сразу"));
  speed_ = TextLine("ReplaySpeed", QString());
  speed_->setWordWrap(false);
  readout_ = TextLine("ReplayReadout", QCoreApplication::translate("plots", "Где показ по шагам"));
  // As large as the line under the readout: what a class reads off.
  QFont font = readout_->font();
  font.setPixelSize(14);
  readout_->setFont(font);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(play_);
  buttons->addWidget(step_);
  buttons->addWidget(slower_);
  buttons->addWidget(faster_);
  buttons->addWidget(end_);
  buttons->addStretch(1);
  // The samples a frame under the buttons, beside where the replay
  // stands: the row of buttons stays narrower than the window's others.
  auto* lines = new QHBoxLayout;
  lines->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives the readout all spare width, so the speed keeps its own size at the
  // right.
  lines->addWidget(readout_, 1);
  lines->addWidget(speed_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addLayout(lines);
  for (QPushButton* button : {play_, step_, slower_, faster_, end_}) {
    // An auto-default button in a dialog would take Enter for itself; with that off, Enter is left
    // to eventFilter.
    button->setAutoDefault(false);
    button->installEventFilter(this);
  }

  connect(play_, &QPushButton::clicked, &replay_, &StepReplay::PlayOrPause);
  connect(step_, &QPushButton::clicked, &replay_, &StepReplay::Step);
  connect(slower_, &QPushButton::clicked, &replay_, &StepReplay::Slower);
  connect(faster_, &QPushButton::clicked, &replay_, &StepReplay::Faster);
  connect(end_, &QPushButton::clicked, &replay_, &StepReplay::ToEnd);
  connect(&replay_, &StepReplay::Show, this, &ReplayBar::ShowFrame);
  connect(&replay_, &StepReplay::Ended, this, &ReplayBar::RedrawWanted);
  connect(&replay_, &StepReplay::Changed, this, &ReplayBar::ShowControls);
  // Called by hand for the starting state: the play button and the speed line were created with
  // empty text.
  ShowControls();
}

// Trace and plan are replaced before Load, so a signal sent from inside it would already find the
// new press. The shared pointer keeps the trace alive for later frames.
void ReplayBar::SetPress(const gui::PressReport& report) {
  trace_ = report.trace;
  plan_ = ReplayPlan(report);
  // Nothing to replay without samples or running estimates.
  const bool any = trace_ && (!trace_->dots.empty() || !trace_->checkpoints.empty());
  // A length of 0 stands for nothing to replay, and ShowControls disables the buttons by that
  // count.
  replay_.Load(any ? plan_.Count() : 0);
  readout_->clear();
}

void ReplayBar::Stop() { replay_.Stop(); }

// With no replay running the freshly drawn whole plots are left alone.
void ReplayBar::Reapply() {
  if (replay_.Running()) ShowFrame(replay_.At());
}

// n counts samples of the press, not entries of the trace, which may hold only every few of them.
// The plan therefore turns n into a number of dots for the integrand plot, while the convergence
// plot takes n itself.
void ReplayBar::ShowFrame(std::int64_t n) {
  if (!trace_ || integrand_ == nullptr || convergence_ == nullptr) return;
  ShowIntegrandUpTo(integrand_, *trace_, plan_.DotsUpTo(n), plan_.MeanHeightAt(n), settings_);
  ShowConvergenceUpTo(convergence_, *trace_, n);
  const auto count = [this](std::int64_t v) { return FromUtf8(core::GroupedCount(v, settings_)); };
  QString text = QCoreApplication::translate("plots", "n = %1 из %2").arg(count(n), count(plan_.Count()));
  // Where the plan has no estimate for n, the shorter text above stays.
  if (const std::optional<double> estimate = plan_.EstimateAt(n)) {
    text = QCoreApplication::translate("plots", "n = %1 из %2, оценка %3")
               .arg(count(n), count(plan_.Count()),
                    FromUtf8(core::WithScreenMinus(core::ShortNumber(*estimate, 4, settings_))));
  }
  if (!plan_.Exact()) {
    text += QStringLiteral(" · ") +
            QCoreApplication::translate("plots", "каждая %1-я выборка").arg(count(plan_.Stride()));
  }
  readout_->setText(text);
}

void ReplayBar::ShowControls() {
  const bool any = replay_.Count() > 0;
  const bool playing = replay_.Playing();
  // Follows Playing, not Running, so a paused replay offers to play again.
  play_->setText(playing ? QCoreApplication::translate("plots", "❚❚ Пауза") : QCoreApplication::translate("plots", "▶ По шагам"));
  play_->setAccessibleName(playing ? QCoreApplication::translate("plots", "Пауза: остановить показ выборок")
                                   : QCoreApplication::translate("plots", "По шагам: показать выборки вычисления по порядку"));
  play_->setEnabled(any);
  step_->setEnabled(any);
  slower_->setEnabled(any && replay_.CanSlower());
  faster_->setEnabled(any && replay_.CanFaster());
  // Needs a replay under way, not merely samples to show, unlike play and step.
  end_->setEnabled(replay_.Running());
  const QString speed =
      QCoreApplication::translate("plots", "выборок за кадр: %1").arg(FromUtf8(core::GroupedCount(replay_.StepSize(), settings_)));
  speed_->setText(speed);
  speed_->setAccessibleName(speed);
}

bool ReplayBar::eventFilter(QObject* watched, QEvent* event) {
  // Past this check the event is a key press or release, which the cast below relies on.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keypad Enter carries KeypadModifier and must still count as plain; combinations such as
  // Ctrl+Space go on to the button.
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return QWidget::eventFilter(watched, event);
  // Space plays or pauses the replay whichever of its buttons has the focus.
  if (key->key() == Qt::Key_Space) {
    // The release and the auto-repeats are swallowed too: a button clicks on Space's release,
    // which would add its own action, and a held key would flip play and pause over and over.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) replay_.PlayOrPause();
    return true;
  }
  // Enter presses the focused button, as Space would elsewhere.
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && event->type() == QEvent::KeyPress) {
    if (auto* button = qobject_cast<QPushButton*>(watched); button != nullptr && button->isEnabled()) button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace plots
