/*
 * Splits the decoded text into records in a single pass, one character at a time, with one flag
 * telling whether a quoted field is open. Records and their starting lines are collected side by
 * side, so a row and its line share an index, and the first of each is split off as the header at
 * the end.
 */
#include "terminal/history_csv.h"

namespace terminal {

std::optional<qsizetype> CsvTable::Column(const QString& name) const {
  const qsizetype at = header.indexOf(name);
  if (at < 0) return std::nullopt;
  return at;
}

// The row is not checked and must be below rows.size(); only a column past the row's end gives an
// empty field.
QString CsvTable::Field(std::size_t row, qsizetype column) const {
  const QStringList& fields = rows[row];
  return column < fields.size() ? fields[column] : QString();
}

std::optional<CsvTable> ReadCsv(const QByteArray& bytes, QString* error) {
  QString text = QString::fromUtf8(bytes);
  // A spreadsheet may have saved it with a byte order mark.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  std::vector<QStringList> records;
  std::vector<int> lines;
  QStringList record;
  QString field;
  int line = 1;
  int recordLine = 1;
  bool quoted = false;      // inside a quoted field
  bool anything = false;    // the record has begun
  const qsizetype size = text.size();
  const auto endRecord = [&] {
    record.append(field);
    field.clear();
    records.push_back(record);
    lines.push_back(recordLine);
    record.clear();
    anything = false;
  };
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
          field += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == QLatin1Char('\n')) ++line;
        field += c;
      }
      continue;
    }
    if (!anything) recordLine = line;
    if (c == QLatin1Char('"') && field.isEmpty()) {
      quoted = true;
      // Set already at the quote, so that a line holding only "" is a record with one empty field,
      // while a blank line is none.
      anything = true;
    } else if (c == QLatin1Char(',')) {
      record.append(field);
      field.clear();
      anything = true;
    } else if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
      continue;  // the LF ends the record
    } else if (c == QLatin1Char('\n')) {
      ++line;
      if (anything || !field.isEmpty()) endRecord();
    } else {
      field += c;
      anything = true;
    }
  }
  if (quoted) {
    *error = QStringLiteral("line %1: a quoted field does not end").arg(recordLine);
    return std::nullopt;
  }
  // The last record may lack a line end.
  if (anything || !field.isEmpty()) endRecord();
  if (records.empty()) {
    *error = QStringLiteral("the file is empty");
    return std::nullopt;
  }
  CsvTable table;
  table.header = records.front();
  table.rows.assign(records.begin() + 1, records.end());
  table.lines.assign(lines.begin() + 1, lines.end());
  return table;
}

}  // namespace terminal
