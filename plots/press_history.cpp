#include "plots/press_history.h"

#include <algorithm>
#include <charconv>

#include "core/history_csv.h"
#include "core/press_readout.h"

namespace plots {
namespace {

const QString kContinued = QStringLiteral("продолжение предыдущей последовательности");

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Every digit a double needs to be read back as itself, with ".".
QString Exact(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// One CSV field: quoted where it holds a separator, a quote, a line break
// or blanks at an end.
QString CsvField(const QString& text) {
  const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                     text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                     (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
  if (!quote) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A typed text as a spreadsheet should show it.
QString TypedText(const QString& text) {
  return QString::fromStdString(core::SpreadsheetText(text.toStdString()));
}

// A TSV cell: tabs and line breaks would split it.
QString TsvCell(QString text) {
  for (const QChar ch : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(ch, QLatin1Char(' '));
  return text;
}

}  // namespace

PressHistory::PressHistory(const core::FormatSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), settings_(settings) {}

void PressHistory::Add(const PressReport& report) {
  PressReport kept = report;
  kept.trace.reset();
  if (reports_.empty()) {
    beginResetModel();
    for (const auto& input : report.inputs) inputNames_.append(input.first);
    reports_.insert(reports_.begin(), std::move(kept));
    endResetModel();
    return;
  }
  beginInsertRows(QModelIndex(), 0, 0);
  reports_.insert(reports_.begin(), std::move(kept));
  endInsertRows();
}

int PressHistory::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(reports_.size());
}

int PressHistory::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(inputNames_.size()) + 6;
}

PressHistory::Column PressHistory::ColumnAt(int section) const {
  const int inputs = static_cast<int>(inputNames_.size());
  if (section == 0) return Column::Finished;
  if (section <= inputs) return Column::Input;
  static constexpr Column kAfterInputs[] = {Column::Count, Column::Seed, Column::Estimate, Column::StandardError,
                                            Column::Seconds};
  return kAfterInputs[std::clamp(section - inputs - 1, 0, 4)];
}

QStringList PressHistory::Header() const {
  QStringList header{QStringLiteral("Время")};
  header += inputNames_;
  header += {QStringLiteral("Количество"), QStringLiteral("Зерно"), QStringLiteral("Оценка"),
             QStringLiteral("Стандартная ошибка"), QStringLiteral("Секунды")};
  return header;
}

QString PressHistory::Shown(int row, int section) const {
  const PressReport& r = Report(row);
  switch (ColumnAt(section)) {
    case Column::Finished:
      return r.finished.toString(QStringLiteral("HH:mm:ss"));
    case Column::Input: {
      const auto i = static_cast<std::size_t>(section - 1);
      return i < r.inputs.size() ? r.inputs[i].second : QString();
    }
    case Column::Count:
      return FromUtf8(core::GroupedCount(r.summary.N, settings_));
    case Column::Seed:
      return r.summary.freshSeed ? QString::number(r.summary.seed)
                                 : QString::number(r.summary.seed) + QStringLiteral(", ") + kContinued;
    case Column::Estimate:
      return r.answerText;
    case Column::StandardError:
      if (r.summary.pole) return QStringLiteral("интеграл расходится");
      if (!r.summary.standardError) return QStringLiteral("неизвестна");
      return FromUtf8(core::ShortNumber(static_cast<double>(*r.summary.standardError), 2, settings_));
    case Column::Seconds:
      return QString::number(r.seconds, 'f', 3).replace(QLatin1Char('.'), FromUtf8(settings_.DecimalSeparator));
  }
  return QString();
}

QVariant PressHistory::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return Shown(index.row(), index.column());
  if (role == Qt::ToolTipRole && ColumnAt(index.column()) == Column::Seed && !Report(index.row()).summary.freshSeed) {
    return QStringLiteral(
        "Этот отсчёт совпал с дополнением прежнего зерна, и генератор продолжил прежнюю "
        "последовательность: повторить эту оценку по зерну нельзя.");
  }
  if (role == Qt::TextAlignmentRole && ColumnAt(index.column()) != Column::Input) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant PressHistory::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QStringList header = Header();
  return section >= 0 && section < header.size() ? QVariant(header[section]) : QVariant();
}

QString PressHistory::Tsv(QList<int> rows) const {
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

QByteArray PressHistory::Csv() const {
  const auto column = [](std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  };
  QStringList header{column(core::kFinishedColumn)};
  header += inputNames_;
  for (const std::string_view name : {core::kCountColumn, core::kSeedColumn, core::kFreshSeedColumn,
                                      core::kEstimateColumn, core::kStandardErrorColumn, core::kPoleColumn,
                                      core::kSecondsColumn}) {
    header += column(name);
  }
  QStringList lines;
  QStringList fields;
  for (const QString& name : header) fields.append(CsvField(name));
  lines.append(fields.join(QLatin1Char(',')));
  for (const PressReport& r : reports_) {
    fields.clear();
    fields.append(r.finished.toOffsetFromUtc(r.finished.offsetFromUtc()).toString(Qt::ISODateWithMs));
    for (std::size_t i = 0; i < static_cast<std::size_t>(inputNames_.size()); ++i) {
      fields.append(CsvField(TypedText(i < r.inputs.size() ? r.inputs[i].second : QString())));
    }
    fields.append(QString::number(r.summary.N));
    fields.append(QString::number(r.summary.seed));
    fields.append(r.summary.freshSeed ? QStringLiteral("1") : QStringLiteral("0"));
    fields.append(Exact(r.summary.estimate));
    fields.append(r.summary.standardError ? Exact(static_cast<double>(*r.summary.standardError)) : QString());
    fields.append(r.summary.pole ? Exact(*r.summary.pole) : QString());
    fields.append(Exact(r.seconds));
    lines.append(fields.join(QLatin1Char(',')));
  }
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace plots
