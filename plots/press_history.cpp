/*
 * Keeps finished presses in one vector, newest in front, and turns them into table cells,
 * tab-separated text and CSV lines. Shown() words the cells for both data() and Tsv(), while Csv()
 * goes through free functions that write unrounded fields. Presses enter by Add() at the front and
 * by AddLastRun() at the back, so the last run's rows are known by a mere count from the end. The
 * input names come from the first press taken in and fix the columns.
 */
#include "plots/press_history.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "core/integral/reference_value.h"
#include "core/readout/csv_line.h"
#include "core/readout/history_csv.h"
#include "core/readout/press_readout.h"

namespace plots {
namespace {

QString Continued() { return QCoreApplication::translate("plots", "продолжение предыдущей последовательности"); }

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString MillisecondsText(double milliseconds) {
  // Written as a negation so that NaN, which fails every comparison, also gives "0"; past this
  // line log10 gets a positive number.
  if (!(milliseconds > 0.0)) return QStringLiteral("0");
  // Three significant digits below a hundred, whole milliseconds above.
  const int decimals = milliseconds >= 100.0 ? 0 : std::min(6, 2 - static_cast<int>(std::floor(std::log10(milliseconds))));
  // The format 'f' keeps small times out of exponent form. For 0.0412 the logarithm's floor is -2,
  // so 2 + 2 = 4 decimals give "0.0412"; for 12.34 it is 1, which leaves one decimal, "12.3".
  return QString::number(milliseconds, 'f', decimals);
}

namespace {

QString Exact(double v) { return QString::fromStdString(core::CsvNumber(v)); }

// One CSV field, as the readout's CSV lines write it.
QString CsvField(const QString& text) { return QString::fromStdString(core::CsvField(text.toStdString())); }

// A typed text as a spreadsheet should show it.
QString TypedText(const QString& text) {
  return QString::fromStdString(core::SpreadsheetText(text.toStdString()));
}

// A TSV cell: tabs and line breaks would split it.
QString TsvCell(QString text) {
  // Each character is replaced by itself, so a CR LF pair becomes two spaces.
  for (const QChar ch : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(ch, QLatin1Char(' '));
  return text;
}

}  // namespace

PressHistory::PressHistory(const core::FormatSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), settings_(settings) {}

void PressHistory::Add(const PressReport& report) {
  PressReport kept = report;
  // Only the copy drops its trace; the caller's report keeps its own.
  kept.trace.reset();
  // Until a press brings the input names the table has only its fixed columns. With four inputs
  // the count goes from 8 to 12, which a row insertion cannot announce to a view, so the whole
  // model is reset.
  if (inputNames_.isEmpty()) {
    beginResetModel();
    for (const auto& input : report.inputs) inputNames_.append(input.first);
    reports_.insert(reports_.begin(), std::move(kept));
    endResetModel();
    return;
  }
  beginInsertRows(QModelIndex(), 0, 0);
  // Inserting in front moves every stored report, so a reference got from Report() must not be
  // held across this call. The last run's rows stay at the end, and lastRunRows_ needs no change.
  reports_.insert(reports_.begin(), std::move(kept));
  endInsertRows();
}

void PressHistory::SetReference(std::uint64_t serial, const core::ReferenceValue& reference) {
  for (std::size_t i = 0; i < reports_.size(); ++i) {
    // The search runs from the newest row and stops at the first match; a serial that is not in
    // the table changes nothing.
    if (reports_[i].serial != serial) continue;
    reports_[i].reference = reference;
    const int row = static_cast<int>(i);
    // The whole row is announced because the reference value also decides the actual error's cell.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return;
  }
}

void PressHistory::AddLastRun(const std::vector<PressReport>& reports) {
  if (reports.empty()) return;
  beginResetModel();
  // Names already taken from a press of this run stay, and the older presses are shown under them
  // by position.
  if (inputNames_.isEmpty())
    for (const auto& input : reports.front().inputs) inputNames_.append(input.first);
  // Oldest first in the file, newest first here, under this run's rows.
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) reports_.push_back(*it);
  // Added to rather than set, so that a second call's rows, also put at the end, count as the last
  // run's too.
  lastRunRows_ += reports.size();
  endResetModel();
}

// With five rows and lastRunRows_ = 2, rows 3 and 4 are from the last run. The subtraction cannot
// wrap below zero: rows and count grow together in AddLastRun(), Add() only adds rows, and Clear()
// zeroes both.
bool PressHistory::FromLastRun(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < reports_.size() &&
         static_cast<std::size_t>(row) >= reports_.size() - lastRunRows_;
}

// The input names are kept, so the columns stay as they were and the next Add() can insert a plain
// row.
void PressHistory::Clear() {
  beginResetModel();
  reports_.clear();
  lastRunRows_ = 0;
  endResetModel();
}

// A valid parent is a cell, and cells have no children: that is how Qt expects a flat table to
// answer, here and in columnCount().
int PressHistory::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(reports_.size());
}

int PressHistory::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1 + static_cast<int>(inputNames_.size()) + kColumnsAfterInputs;
}

// With four inputs, section 0 is the time, 1 to 4 the inputs, 5 the estimate (5 - 4 - 1 = 0 in the
// array) and 11 the seconds. The array's order must match the titles in Header(), and its length
// kColumnsAfterInputs. A section past the end is clamped to the last column.
PressHistory::Column PressHistory::ColumnAt(int section) const {
  const int inputs = static_cast<int>(inputNames_.size());
  if (section == 0) return Column::Finished;
  if (section <= inputs) return Column::Input;
  static constexpr Column kAfterInputs[kColumnsAfterInputs] = {
      Column::Estimate, Column::StandardError, Column::Interval, Column::Reference,
      Column::ActualError, Column::Seed,   Column::Seconds};
  return kAfterInputs[std::clamp(section - inputs - 1, 0, kColumnsAfterInputs - 1)];
}

QStringList PressHistory::Header() const {
  QStringList header{QCoreApplication::translate("plots", "Время")};
  // Each box under its name, capitalised as the other headers are.
  for (const QString& name : inputNames_) header.append(name.left(1).toUpper() + name.mid(1));
  header += {QCoreApplication::translate("plots", "Оценка"),
             QCoreApplication::translate("plots", "Стандартная ошибка"),
             QCoreApplication::translate("plots", "95-процентный доверительный интервал"),
             QCoreApplication::translate("plots", "Точное значение"),
             QCoreApplication::translate("plots", "Фактическая ошибка"),
             QCoreApplication::translate("plots", "Зерно"),
             QCoreApplication::translate("plots", "Время счёта, мс")};
  return header;
}

QString PressHistory::Shown(int row, int section) const {
  const PressReport& r = Report(row);
  const core::PressSummary& s = r.summary;
  // The error, interval and actual error cells stay empty unless the press ran to its end, summed
  // something and met no pole.
  const bool estimated = !r.cancelled && s.summed && !s.pole;
  const core::EstimateDigits digits = core::ShownEstimate(s.estimate, s.standardError, settings_);
  switch (ColumnAt(section)) {
    case Column::Finished:
      if (FromLastRun(row)) return r.finished.toString(QStringLiteral("HH:mm:ss")) + QCoreApplication::translate("plots", ", прошлый запуск");
      return r.finished.toString(QStringLiteral("HH:mm:ss"));
    case Column::Input: {
      const auto i = static_cast<std::size_t>(section - 1);
      // A press with fewer inputs than the first one leaves its missing cells empty.
      return i < r.inputs.size() ? r.inputs[i].second : QString();
    }
    case Column::Estimate:
      // Cancellation is tested first, then an empty sum, then a pole; HistoryCsvFields() names the
      // state in the same order, so table and file agree.
      if (r.cancelled) return QCoreApplication::translate("plots", "отменено");
      if (!s.summed) return QCoreApplication::translate("plots", "не вычислена");
      if (s.pole) return QCoreApplication::translate("plots", "интеграл расходится");
      return FromUtf8(digits.estimate);
    case Column::StandardError:
      if (!estimated) return QString();
      if (digits.error == core::EstimateDigits::Error::Unknown) return QCoreApplication::translate("plots", "неизвестна");
      return FromUtf8(digits.standardError);
    case Column::Interval:
      return estimated && digits.interval ? FromUtf8(core::IntervalText(*digits.interval, settings_)) : QString();
    case Column::Reference:
      if (!r.reference) return QString();
      if (r.reference->outcome == core::ReferenceValue::Outcome::Diverges) return QCoreApplication::translate("plots", "нет: расходится");
      if (!r.reference->Known()) return QCoreApplication::translate("plots", "не найдено");
      return FromUtf8(core::WithScreenMinus(core::ShortNumber(static_cast<double>(r.reference->value), 12, settings_)));
    case Column::ActualError:
      if (!estimated || !r.reference || !r.reference->Known()) return QString();
      return FromUtf8(core::WithScreenMinus(
          core::ShortNumber(static_cast<double>(s.estimate - r.reference->value), 2, settings_)));
    case Column::Seed:
      return s.freshSeed ? QString::number(s.seed) : QString::number(s.seed) + QStringLiteral(", ") + Continued();
    case Column::Seconds:
      // MillisecondsText() writes ".", so the separator is swapped in afterwards: 0.01234 s gives
      // 12.34 ms, "12.3", and "12,3" where the separator is a comma.
      return MillisecondsText(r.seconds * 1000.0).replace(QLatin1Char('.'), FromUtf8(settings_.DecimalSeparator));
  }
  return QString();
}

QVariant PressHistory::data(const QModelIndex& index, int role) const {
  // Report() indexes the vector unchecked, so a row past the end has to be turned away here.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return Shown(index.row(), index.column());
  if (role == Qt::ToolTipRole && ColumnAt(index.column()) == Column::Seed && !Report(index.row()).summary.freshSeed) {
    return QCoreApplication::translate("plots", "Это зерно совпало с дополнением прежнего, и генератор продолжил прежнюю "
        "последовательность: повторить эту оценку по зерну нельзя.");
  }
  // Typed inputs keep the view's default alignment, since they may be any text; the other columns
  // line up on the right.
  if (role == Qt::TextAlignmentRole && ColumnAt(index.column()) != Column::Input) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

namespace {

// Breaks a long title at the space nearest its middle. "95-процентный доверительный интервал" has
// 36 characters and spaces at 13 and 27; 13 is 5 away from the middle, 18, and 27 is 9 away, so
// the break falls at 13. On a tie the earlier space wins, and a title without spaces stays on one
// line.
QString TwoLineTitle(QString title) {
  constexpr qsizetype kLongest = 12;
  if (title.size() <= kLongest) return title;
  const qsizetype middle = title.size() / 2;
  qsizetype at = -1;
  for (qsizetype i = 0; i < title.size(); ++i) {
    if (title[i] == QLatin1Char(' ') && (at < 0 || std::abs(i - middle) < std::abs(at - middle))) at = i;
  }
  if (at >= 0) title[at] = QLatin1Char('\n');
  return title;
}

}  // namespace

QVariant PressHistory::headerData(int section, Qt::Orientation orientation, int role) const {
  // The base class numbers the rows from 1 in the vertical header and answers the other roles.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QStringList header = Header();
  // On two lines where long, so that at 1024×768 every column fits beside
  // the others; the copied header and the file keep the titles whole.
  return section >= 0 && section < header.size() ? QVariant(TwoLineTitle(header[section])) : QVariant();
}

QString PressHistory::Tsv(QList<int> rows) const {
  // The rows may come in the order they were selected; sorting this copy restores the table's
  // order. Each must be an existing row, as Shown() does not check, and a row given twice is
  // written twice.
  std::sort(rows.begin(), rows.end());
  QStringList lines{Header().join(QLatin1Char('\t'))};
  for (const int row : rows) {
    QStringList cells;
    for (int section = 0; section < columnCount(); ++section) {
      // Pasted into a spreadsheet as the CSV is opened in one.
      const QString shown = Shown(row, section);
      cells.append(TsvCell(ColumnAt(section) == Column::Input ? TypedText(shown) : shown));
    }
    lines.append(cells.join(QLatin1Char('\t')));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The order here must be that of HistoryCsvFields(), which fills the columns by position alone.
// Two inputs and one number give 1 + 2 + 7 + 1 + 6 = 17 columns.
QStringList HistoryCsvHeader(const QStringList& inputNames, const QStringList& numberNames) {
  // The first columns keep their names and meaning for the programs that
  // read them by name; the later ones are added after them.
  const auto column = [](std::string_view name) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  };
  QStringList header{column(core::kFinishedColumn)};
  header += inputNames;
  for (const std::string_view name : {core::kCountColumn, core::kSeedColumn, core::kFreshSeedColumn,
                                      core::kEstimateColumn, core::kStandardErrorColumn, core::kPoleColumn,
                                      core::kSecondsColumn}) {
    header += column(name);
  }
  // The numbers the press read, with "." whatever the locale, beside the
  // texts as typed: the boxes whose text is a number.
  for (const QString& name : numberNames) header.append(name + kNumberSuffix);
  // These titles are plain literals, not translated ones, so the file's columns do not change with
  // the interface language.
  header += {kStateColumn,
             QStringLiteral("Нижняя граница 95 %"),
             QStringLiteral("Верхняя граница 95 %"),
             QStringLiteral("Точное значение"),
             QStringLiteral("Погрешность точного значения"),
             QStringLiteral("Фактическая ошибка")};
  return header;
}

QString HistoryCsvLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted.append(CsvField(field));
  return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QStringList HistoryCsvFields(const PressReport& r, qsizetype inputs, const QStringList& numberNames) {
  const core::PressSummary& s = r.summary;
  // A cancelled press has no estimate; one that summed nothing keeps its
  // answer, 0, as the column always had it.
  const bool estimated = !r.cancelled;
  QStringList fields;
  // Qt writes a local time in ISO form without its offset. Converting to a fixed offset of the
  // same size keeps the clock reading and appends the offset, such as +03:00, so the moment stays
  // unambiguous.
  fields.append(r.finished.toOffsetFromUtc(r.finished.offsetFromUtc()).toString(Qt::ISODateWithMs));
  for (std::size_t i = 0; i < static_cast<std::size_t>(inputs); ++i) {
    fields.append(TypedText(i < r.inputs.size() ? r.inputs[i].second : QString()));
  }
  fields.append(QString::number(s.N));
  fields.append(QString::number(s.seed));
  fields.append(s.freshSeed ? QStringLiteral("1") : QStringLiteral("0"));
  // Unlike the table's cell, this one keeps the number even where a pole was met; the pole and
  // state columns tell such a row apart.
  fields.append(estimated ? Exact(s.estimate) : QString());
  fields.append(estimated && s.standardError ? Exact(static_cast<double>(*s.standardError)) : QString());
  fields.append(s.pole ? Exact(*s.pole) : QString());
  fields.append(Exact(r.seconds));
  // A name this press did not read still gets an empty field, or the later fields would slide
  // under the wrong titles.
  for (const QString& name : numberNames) {
    QString field;
    for (const auto& number : r.numbers)
      if (number.first == name) field = Exact(number.second);
    fields.append(field);
  }
  fields.append(r.cancelled ? kCancelledState
                : !s.summed ? kNotSummedState
                : s.pole    ? QStringLiteral("расходится")
                            : QStringLiteral("вычислена"));
  // The ends need a standard error, which may be absent, and a press without a pole; otherwise
  // both fields are left empty.
  const bool interval = estimated && !s.pole && s.standardError;
  fields.append(interval ? Exact(static_cast<double>(s.estimate - core::kInterval95 * *s.standardError)) : QString());
  fields.append(interval ? Exact(static_cast<double>(s.estimate + core::kInterval95 * *s.standardError)) : QString());
  const bool known = r.reference && r.reference->Known();
  fields.append(known ? Exact(static_cast<double>(r.reference->value)) : QString());
  fields.append(known ? Exact(static_cast<double>(r.reference->error)) : QString());
  // The difference is taken before the cast to double, so rounding the operands first cannot eat
  // up a small error.
  fields.append(known && estimated && !s.pole ? Exact(static_cast<double>(s.estimate - r.reference->value))
                                              : QString());
  return fields;
}

// Presses that read A, B and then A, N give A, B, N.
QStringList NumberNames(const std::vector<PressReport>& reports) {
  QStringList names;
  for (const PressReport& r : reports) {
    for (const auto& number : r.numbers)
      if (!names.contains(number.first)) names.append(number.first);
  }
  return names;
}

QByteArray PressHistory::Csv() const {
  // Gathered over all rows before the header is written, so that a number read by just one press
  // still has its column in every line.
  const QStringList numberNames = NumberNames(reports_);
  QString csv = HistoryCsvLine(HistoryCsvHeader(inputNames_, numberNames));
  for (const PressReport& r : reports_) csv += HistoryCsvLine(HistoryCsvFields(r, inputNames_.size(), numberNames));
  return csv.toUtf8();
}

}  // namespace plots
