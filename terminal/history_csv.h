// Reading back the history a window saved as CSV: RFC 4180 fields under a
// header row, UTF-8, lines ended by CRLF or LF. Columns are found by their
// header, so that columns added later, or in another order, change nothing.
//
//   "Время,A,Зерно\r\n2026-12-21T18:30:01.000+03:00,\"1,5\",42\r\n"
//     -> header {"Время", "A", "Зерно"}, one row {"2026-…", "1,5", "42"}
//   "a,\"say \"\"hi\"\"\"\n"  -> one row {"a", "say \"hi\""}
//   "a,\"open"                -> error: a quoted field that never ends
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/readout/csv_line.h"

namespace terminal {

struct CsvTable {
  QStringList header;
  // The data rows in the file's order; a row may have fewer or more fields
  // than the header.
  std::vector<QStringList> rows;
  // The line each row starts on, 1 being the header's.
  std::vector<int> lines;

  // The column of that header, if there is one.
  std::optional<qsizetype> Column(const QString& name) const;
  // The row's field in that column; empty where the row is short.
  QString Field(std::size_t row, qsizetype column) const;
};

// A record's fields as texts.
QStringList FieldsOf(const core::CsvRecord& record);

// The table, or the reason it is none (set in `error`).
std::optional<CsvTable> ReadCsv(const QByteArray& bytes, QString* error);

}  // namespace terminal
