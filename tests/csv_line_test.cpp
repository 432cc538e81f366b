// The CSV lines the history and the experiment write and the terminal reads:
// a field written and read back as itself, the records of a text with the
// lines they start on, and the texts refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/readout/csv_line.h"
#include "row_name.h"

namespace {

using namespace std::string_literals;

struct FieldRow {
  const char* name;
  std::string text;
  std::string written;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the whole struct.
void PrintTo(const FieldRow& row, std::ostream* out) { *out << row.name; }

class CsvFieldTest : public testing::TestWithParam<FieldRow> {};

// Pins the written form first, then the round trip, so a writer and a reader that were wrong in
// the same way would still fail on the expected text.
TEST_P(CsvFieldTest, WritesAndReadsBackAsItself) {
  const FieldRow& row = GetParam();
  EXPECT_EQ(core::CsvField(row.text), row.written);
  // Between two other fields, as a row holds it.
  const std::vector<std::string> fields{"x", row.text, "y"};
  std::string error;
  const std::vector<core::CsvRecord> records = core::ReadCsvText(core::CsvLine(fields) + "\r\n", &error);
  ASSERT_EQ(records.size(), 1u) << error;
  EXPECT_EQ(records[0].fields, fields);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CsvFieldTest,
    testing::Values(FieldRow{"plain", "sin", "sin"}, FieldRow{"empty", "", ""},
                    FieldRow{"a separator", "1,5", "\"1,5\""},
                    FieldRow{"embedded quotes", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    FieldRow{"a quote alone", "\"", "\"\"\"\""},
                    FieldRow{"a newline", "two\nlines", "\"two\nlines\""},
                    FieldRow{"a CRLF", "two\r\nlines", "\"two\r\nlines\""},
                    FieldRow{"a CR alone", "a\rb", "\"a\rb\""},
                    FieldRow{"a blank at the start", " 1", "\" 1\""},
                    FieldRow{"a tab at the end", "1\t", "\"1\t\""},
                    FieldRow{"a no-break space at the end", "1\u00A0", "\"1\u00A0\""},
                    FieldRow{"a no-break space inside", "1\u00A0000", "1\u00A0000"},
                    FieldRow{"Cyrillic", "функция", "функция"},
                    FieldRow{"a formula kept text", "'=1+2", "'=1+2"}),
    RowName());

struct TextRow {
  const char* name;
  std::string text;
  std::vector<std::vector<std::string>> records;
  // The line each record starts on, counted from 1; it has one entry per record.
  std::vector<int> lines;
  std::string error;  // empty: read to the end
};

void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class CsvReaderTest : public testing::TestWithParam<TextRow> {};

TEST_P(CsvReaderTest, ReadsRecordsWithTheirLines) {
  const TextRow& row = GetParam();
  std::string error;
  // Records completed before an error are still returned, so the refused texts expect both their
  // first record and a message.
  const std::vector<core::CsvRecord> records = core::ReadCsvText(row.text, &error);
  std::vector<std::vector<std::string>> fields;
  std::vector<int> lines;
  for (const core::CsvRecord& record : records) {
    fields.push_back(record.fields);
    lines.push_back(record.line);
  }
  EXPECT_EQ(fields, row.records);
  EXPECT_EQ(lines, row.lines);
  EXPECT_EQ(error, row.error);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CsvReaderTest,
    testing::Values(
        TextRow{"a header and a row", "A,B\r\n1,\"2,5\"\n", {{"A", "B"}, {"1", "2,5"}}, {1, 2}, ""},
        TextRow{"no line end at the end", "A\r\n1", {{"A"}, {"1"}}, {1, 2}, ""},
        TextRow{"a quoted line break counts its line", "t,\"two\r\nlines\"\n\nu\n",
                {{"t", "two\r\nlines"}, {"u"}}, {1, 4}, ""},
        TextRow{"a byte order mark", "\xEF\xBB\xBF" "A,B\n", {{"A", "B"}}, {1}, ""},
        TextRow{"empty fields", ",\n\"\"\n", {{"", ""}, {""}}, {1, 2}, ""},
        TextRow{"a CR inside a field", "a\rb\n", {{"a\rb"}}, {1}, ""},
        TextRow{"a quote inside an unquoted field", "a\"b\n", {{"a\"b"}}, {1}, ""},
        TextRow{"nothing", "", {}, {}, ""},
        TextRow{"a quoted field that never ends", "A\n1,\"open\n", {{"A"}}, {1}, "line 2: a quoted field does not end"},
        TextRow{"a NUL byte", "A\nx\0y\n"s, {{"A"}}, {1}, "line 2: a NUL byte: this is no text"}),
    RowName());

// CsvField writes an empty text as nothing and the reader passes over blank lines, so CsvLine has
// to write this record as something other than a blank line.
TEST(CsvLineTest, ALoneEmptyFieldIsStillARecord) {
  const std::vector<std::string> fields{""};
  std::string error;
  const std::vector<core::CsvRecord> records = core::ReadCsvText(core::CsvLine(fields) + "\n", &error);
  ASSERT_EQ(records.size(), 1u) << error;
  EXPECT_EQ(records[0].fields, fields);
}

TEST(CsvReaderBoundTest, RefusesARecordLongerThanItsBound) {
  // Fed a byte at a time, as a slow pipe gives them.
  const std::string text = "A\n" + std::string(100, 'x') + "\n";
  // Counts the bytes handed out, which shows at the end how far the reader went.
  std::size_t at = 0;
  core::CsvReader reader(
      [&](char* into, std::size_t) {
        // Returning 0 says the input is at its end; the explicit type gives both returns the one
        // type a lambda needs.
        if (at == text.size()) return std::size_t{0};
        *into = text[at++];
        return std::size_t{1};
      },
      64);
  core::CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  // The bound holds for each record, so A passes. The 65th x is one byte too many, and reading
  // stops after 2 + 65 = 67 of the 103 bytes.
  EXPECT_FALSE(reader.Next(record));
  EXPECT_EQ(reader.Error(), "line 2: a row longer than 64 bytes");
  // It read no further than the bound.
  EXPECT_EQ(at, 2u + 65u);
}

}  // namespace
