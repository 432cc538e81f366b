// The presses of this run, newest first, as a table: when each ended, its
// inputs as typed, the estimate, its standard error and 95-percent
// confidence interval (the readout's digits), the reference value and the
// actual error once known, the seed and the seconds it took; a cancelled
// press says «отменено», one that matched no keyword «не вычислена». The
// table shows numbers as the screen does (regional separator, U+2212); the
// CSV it saves has "." and every digit a double holds, so that spreadsheets
// and pandas read it back exactly: its columns up to «Секунды» are those it
// always had, then the numbers the press read («A (число)», ...), the
// state, the interval's ends, the reference value, its error and the actual
// error.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "gui/press/press_report.h"

namespace plots {

using gui::PressReport;

// The time a press took as its column shows it, in milliseconds with "."
// (the column puts the regional separator in): three significant digits
// below a hundred, whole milliseconds above, and never a row of zeros.
//   0.0412 -> "0.0412"   0.5 -> "0.500"   12.34 -> "12.3"   1234.5 -> "1235"
//   0.00001 -> "0.000010"   0 -> "0"
QString MillisecondsText(double milliseconds);

class PressHistory final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PressHistory(const core::FormatSettings& settings, QObject* parent = nullptr);

  // Puts the press first, without its trace: the table and a repeat need
  // none of it.
  void Add(const PressReport& report);
  const PressReport& Report(int row) const { return reports_[static_cast<std::size_t>(row)]; }
  // The reference value of the press with this serial, once computed.
  void SetReference(std::uint64_t serial, const core::ReferenceValue& reference);
  // Puts the presses of the last run (oldest first) under every row, marked
  // as from that run: their time reads «20:41:07, прошлый запуск».
  void AddLastRun(const std::vector<PressReport>& reports);
  // Whether the row came from the last run.
  bool FromLastRun(int row) const;
  // Forgets every row.
  void Clear();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The column's title; one longer than 12 characters on two lines, broken
  // at the space nearest its middle:
  //   "Время" -> "Время";  "Стандартная ошибка" -> "Стандартная\nошибка";
  //   "95-процентный доверительный интервал" -> "95-процентный\nдоверительный интервал"
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  QStringList Header() const;

  // The rows as the table shows them, tab-separated under the header, one
  // line each, in the table's order; a typed input a spreadsheet would run
  // as a formula is kept text as in the CSV ("=1+1" → "'=1+1").
  QString Tsv(QList<int> rows) const;

  // Every row, newest first, as UTF-8 CSV under a header row.
  QByteArray Csv() const;

 private:
  enum class Column { Finished, Input, Estimate, StandardError, Interval, Reference, ActualError, Seed, Seconds };
  static constexpr int kColumnsAfterInputs = 7;
  Column ColumnAt(int section) const;
  QString Shown(int row, int section) const;

  core::FormatSettings settings_;
  // The inputs' names, from the first press.
  QStringList inputNames_;
  std::vector<PressReport> reports_;
  // The last rows of reports_ that came from the last run.
  std::size_t lastRunRows_ = 0;
};

// The history's CSV a line at a time, for the history saved whole and for
// the run's journal (history_journal.h), which writes it as it grows.
inline const QString kNumberSuffix = QStringLiteral(" (число)");
inline const QString kStateColumn = QStringLiteral("Состояние");
inline const QString kCancelledState = QStringLiteral("отменено");
inline const QString kNotSummedState = QStringLiteral("не вычислена");

// The header: the time, `inputNames`, the history's columns, a column per
// number read («A (число)»), the state and the interval's and reference's.
QStringList HistoryCsvHeader(const QStringList& inputNames, const QStringList& numberNames);
// A press's fields under that header, its first `inputs` inputs as typed.
QStringList HistoryCsvFields(const PressReport& report, qsizetype inputs, const QStringList& numberNames);
// One CSV line of `fields`, ended by CR LF, each quoted where it must be.
//   {"1", "a,b", "say \"hi\""} → 1,"a,b","say ""hi"""\r\n
QString HistoryCsvLine(const QStringList& fields);
// The numbers' names the presses read, in the order first read.
QStringList NumberNames(const std::vector<PressReport>& reports);

}  // namespace plots
