#include "plots/long_run.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "plots/window_dialogs.h"

namespace plots {
namespace {

const QString kNoBreakSpace = QStringLiteral("\u00A0");

// 80355 → «80 355».
QString GroupedHours(std::int64_t n) {
  QString digits = QString::number(n);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, kNoBreakSpace);
  return digits;
}

}  // namespace

double SamplesPerSecond(std::int32_t N, double seconds, int threads) {
  if (seconds >= kMeasurableSeconds && N > 0) return static_cast<double>(N) / seconds;
  return kAssumedThreadRate * std::max(threads, 1);
}

double EstimatedSeconds(const core::ExperimentPlan& plan, double samplesPerSecond) {
  double samples = 0.0;
  for (const std::int32_t N : plan.ladder) samples += static_cast<double>(N);
  return samples * static_cast<double>(plan.repetitions) / samplesPerSecond;
}

QString DurationText(double seconds) {
  const auto minutes = static_cast<std::int64_t>(std::llround(std::min(std::max(seconds, 0.0), 1e15) / 60.0));
  const QString about = QCoreApplication::translate("plots", "около") + kNoBreakSpace;
  const std::int64_t hours = minutes / 60;
  if (hours == 0) return about + QString::number(std::max<std::int64_t>(minutes, 1)) + kNoBreakSpace + QCoreApplication::translate("plots", "мин");
  const QString whole = about + GroupedHours(hours) + kNoBreakSpace + QCoreApplication::translate("plots", "ч");
  if (hours >= 100 || minutes % 60 == 0) return whole;
  return whole + QLatin1Char(' ') + QString::number(minutes % 60) + kNoBreakSpace + QCoreApplication::translate("plots", "мин");
}

bool MayStartRun(QWidget* parent, double seconds) {
  if (!(seconds > kAskBeyondSeconds)) return true;
  QMessageBox box(QMessageBox::Question, EstimateWindowTitle(),
                  QCoreApplication::translate("plots", "По оценке, эксперимент займёт %1. Запустить его?").arg(DurationText(seconds)),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("LongRunQuestion"));
  box.setInformativeText(
      QCoreApplication::translate("plots", "Идущий эксперимент можно отменить кнопкой «Отменить»; сделанные повторы останутся."));
  QPushButton* start = box.addButton(QCoreApplication::translate("plots", "Запустить"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QCoreApplication::translate("plots", "Не запускать"), QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == start;
}

}  // namespace plots
