/*
 * Guesses how long an experiment will run and asks the user about a long one. SamplesPerSecond
 * turns a finished press into a rate, EstimatedSeconds divides the plan's total samples by that
 * rate, and MayStartRun weighs the seconds against the limit. No state is kept, so the caller
 * carries each result to the next step.
 */
#include "plots/long_run.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/readout/duration_text.h"
#include "plots/ui_language.h"
#include "plots/window_dialogs.h"

namespace plots {
double SamplesPerSecond(std::int32_t N, double seconds, int threads) {
  if (seconds >= kMeasurableSeconds && N > 0) return static_cast<double>(N) / seconds;
  // At least one thread is assumed, so the rate stays above zero and EstimatedSeconds can divide
  // by it.
  return kAssumedThreadRate * std::max(threads, 1);
}

double EstimatedSeconds(const core::ExperimentPlan& plan, double samplesPerSecond) {
  // Summed as double, because a few counts near 2^31 − 1 would overflow a 32-bit total.
  double samples = 0.0;
  for (const std::int32_t N : plan.ladder) samples += static_cast<double>(N);
  return samples * static_cast<double>(plan.repetitions) / samplesPerSecond;
}

QString AboutText(double seconds, const core::FormatSettings& settings) {
  return QCoreApplication::translate("plots", "около") + QChar(QChar::Nbsp) + QString::fromStdString(core::DurationText(seconds, settings, UiLanguage()));
}

bool MayStartRun(QWidget* parent, double seconds, const core::FormatSettings& settings) {
  if (!(seconds > kAskBeyondSeconds)) return true;
  QMessageBox box(QMessageBox::Question, EstimateWindowTitle(),
                  QCoreApplication::translate("plots", "По оценке, эксперимент займёт %1. Запустить его?")
                      .arg(AboutText(seconds, settings)),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("LongRunQuestion"));
  box.setInformativeText(
      QCoreApplication::translate("plots", "Идущий эксперимент можно отменить кнопкой «Отменить»; сделанные повторы останутся."));
  QPushButton* start = box.addButton(QCoreApplication::translate("plots", "Запустить"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QCoreApplication::translate("plots", "Не запускать"), QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  // Escape and the close box report the escape button, so comparing with start covers them too.
  return box.clickedButton() == start;
}

}  // namespace plots
