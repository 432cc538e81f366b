/*
 * Turns the bytes of a CSV file into a header and data rows, leaving the splitting to the core
 * parser. ReadCsv fills rows and lines in step, so that one index serves both. A caller asks
 * Column for a header's index and passes it to Field with a row.
 */
#include "terminal/history_csv.h"

#include <QCoreApplication>

#include <string>
#include <string_view>

#include "core/readout/csv_line.h"

namespace terminal {

std::optional<qsizetype> CsvTable::Column(const QString& name) const {
  const qsizetype at = header.indexOf(name);
  if (at < 0) return std::nullopt;
  return at;
}

QString CsvTable::Field(std::size_t row, qsizetype column) const {
  // The row must exist and the column be no less than 0: only a column past the row's end is
  // caught.
  const QStringList& fields = rows[row];
  return column < fields.size() ? fields[column] : QString();
}

QStringList FieldsOf(const core::CsvRecord& record) {
  QStringList fields;
  fields.reserve(static_cast<qsizetype>(record.fields.size()));
  for (const std::string& field : record.fields) {
    fields.append(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())));
  }
  return fields;
}

std::optional<CsvTable> ReadCsv(const QByteArray& bytes, QString* error) {
  std::string why;
  const std::vector<core::CsvRecord> records =
      core::ReadCsvText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &why);
  if (!why.empty()) {
    *error = QString::fromStdString(why);
    return std::nullopt;
  }
  if (records.empty()) {
    *error = QCoreApplication::translate("terminal", "the file is empty");
    return std::nullopt;
  }
  CsvTable table;
  table.header = FieldsOf(records.front());
  // Record 0 became the header, so rows[0] is record 1; a file with a header alone gives a table
  // without rows.
  for (std::size_t i = 1; i < records.size(); ++i) {
    table.rows.push_back(FieldsOf(records[i]));
    table.lines.push_back(records[i].line);
  }
  return table;
}

}  // namespace terminal
