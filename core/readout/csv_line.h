// CSV lines as the history and the experiment write them and the terminal
// and the tests read them back: RFC 4180 fields, UTF-8 bytes, records ended
// by CRLF or LF.
//
// Writing: a field is quoted where it holds a comma, a quote, a line break or
// blanks at an end (ASCII ones, or a no-break space), its quotes doubled; the
// fields are joined by commas.
//
//   CsvField("sin")          -> "sin"
//   CsvField("1,5")          -> "\"1,5\""
//   CsvField("say \"hi\"")   -> "\"say \"\"hi\"\"\""
//   CsvField("two\nlines")   -> "\"two\nlines\""
//   CsvField(" 1")           -> "\" 1\""
//   CsvField("1\u00A0")      -> "\"1\u00A0\""
//   CsvLine({"a", "1,5", ""}) -> "a,\"1,5\","
//   CsvLine({""})            -> "\"\"" (a blank line would be no record)
//
// Reading, a record at a time, never holding more than one record and a
// block of the input, nor a record longer than its bound:
//
//   "A,B\r\n1,\"2,5\"\n"               -> {"A", "B"} at line 1, {"1", "2,5"} at line 2
//   "a,\"say \"\"hi\"\"\"\n"            -> {"a", "say \"hi\""}
//   "t,\"two\r\nlines\"\n\nu\n"        -> {"t", "two\r\nlines"} at 1, {"u"} at 4 (a blank line is no record)
//   "\xEF\xBB\xBF" "A\n"               -> {"A"} (a byte order mark skipped)
//   "a,\"open"                         -> error: line 1: a quoted field does not end
//   a record longer than the bound     -> error: line N: a row longer than … bytes
//   a NUL byte                         -> error: line N: a NUL byte: no text
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

std::string CsvField(std::string_view text);
// The fields, each as CsvField writes it, joined by commas; no line end.
std::string CsvLine(std::span<const std::string> fields);

// A record's fields and the line of the input it starts on (1: the first).
struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;
};

// A bound on a record far above any row the windows write (a box holds at
// most 255 characters, and a row has some thirty fields).
inline constexpr std::size_t kCsvRecordBound = 64 * 1024;

class CsvReader {
 public:
  // Fills up to `size` bytes at `into` and returns how many it filled: 0 at
  // the end of the input, or where its read failed (which the source tells
  // its own caller: to the reader the input has ended).
  using Source = std::function<std::size_t(char* into, std::size_t size)>;

  explicit CsvReader(Source source, std::size_t bound = kCsvRecordBound);

  // The next record; false at the end of the input or at an error, which
  // Error() then tells (empty at the end).
  bool Next(CsvRecord& record);
  const std::string& Error() const { return error_; }

 private:
  bool Refill();

  Source source_;
  std::size_t bound_;
  std::vector<char> block_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool started_ = false;  // the byte order mark looked for
  int line_ = 1;
  std::string error_;
};

// Every record of a text, or the reader's error in `error` (and the records
// before it).
std::vector<CsvRecord> ReadCsvText(std::string_view text, std::string* error);

}  // namespace core
