/*
 * Serves a header and rows of strings to item views as a read-only model, and writes them out as
 * tab-separated text. The contents change only as a whole, through Reset, so views need no word of
 * single rows or cells.
 */
#include "plots/text_table.h"

#include <algorithm>
#include <utility>

namespace plots {

void TextTable::Reset(QStringList header, std::vector<QStringList> rows) {
  beginResetModel();
  header_ = std::move(header);
  rows_ = std::move(rows);
  endResetModel();
}

int TextTable::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant TextTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // value() gives an empty string where a row is shorter than the header.
  if (role == Qt::DisplayRole) return rows_[static_cast<std::size_t>(index.row())].value(index.column());
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return header_.value(section);
  // Row headers are left to the base class, which numbers them from 1.
  return QAbstractTableModel::headerData(section, orientation, role);
}

QString TextTable::Tsv(QList<int> rows) const {
  if (rows.isEmpty())
    for (int row = 0; row < rowCount(); ++row) rows.append(row);
  // Rows may come in any order, {4, 1} being written as 1, 4, but each must be an existing row:
  // the lookup below is unchecked.
  std::sort(rows.begin(), rows.end());
  // A header of two lines is one cell.
  QStringList lines{header_.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1Char(' '))};
  for (const int row : rows) lines.append(rows_[static_cast<std::size_t>(row)].join(QLatin1Char('\t')));
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace plots
