// What the terminal prints of a press, and of a history row checked again:
// plain text for a reader, TSV under a header row, or JSON, one object a
// line. Plain text writes numbers as the answer box does, with the regional
// separators; TSV and JSON write them with "." and every digit a double
// holds, and beside them the answer as the answer box shows it, in its own
// column ("answer") or field.
//
//   text, nothing asked beyond the answer     -> "0,5"
//   text, --show=standard-error,seed          -> "answer: 0,5\nstandard error: 0,0091…\nseed: 42\n\n"
//   tsv                                       -> "estimate\tanswer\tmatched\tmessage\terror\n0.5\t0,5\t1\t\t\n"
//   tsv, function=tan (no keyword matched)    -> "0\t0\t0\tThe estimate was not computed: …\t"
//   json, --show=pole                         -> {"answer":"0,5","matched":true,"pole":null}
//   json, function=tan                        -> {"answer":"0","matched":false,"message":"The estimate was not computed: …"}
//   text, --show=reference                    -> "answer: 2,009…\nreference: Точное значение 2 (в замкнутом виде); …"
//   json, --show=reference, a pole inside     -> {…,"reference":null,"reference_error":null,"reference_outcome":"diverges"}
//   an error, json                            -> {"error":"\"x\" is an invalid float."}
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "core/press/press_summary.h"

namespace terminal {

enum class OutputFormat { Text, Tsv, Json };

// What a press tells beyond its answer, on request.
struct ShownFields {
  bool standardError = false;
  bool interval = false;
  bool seed = false;
  bool pole = false;
  bool reference = false;

  bool Any() const { return standardError || interval || seed || pole || reference; }
};

// "standard-error,interval,seed,pole,reference" or "all"; empty where a name
// is none of them.
std::optional<ShownFields> ParseShownFields(const QString& list);

struct PressResult {
  // The error the press ended with, as the window's error dialog states it;
  // empty for a press that ended with an answer, which `summary` tells of.
  QString error;
  QString answer;
  core::PressSummary summary;
  // What the window's tooltip says where the function box matched no
  // keyword (the answer is then 0); empty where one matched.
  QString unmatched;
  // The matched row's reference value, where it was asked for and the
  // family has an exact integrand.
  std::optional<core::ReferenceValue> reference;
};

// Writes each press as it ends, on standard output.
class PressWriter {
 public:
  PressWriter(OutputFormat format, ShownFields fields, const core::NumberFormat& number);
  // `line`: the line of standard input the press came from, if any.
  void Write(const PressResult& result, std::optional<int> line);

 private:
  QString Number(double v) const;
  // One for each format.
  void WriteText(const PressResult& result, std::optional<int> line);
  void WriteTsv(const PressResult& result, std::optional<int> line);
  void WriteJson(const PressResult& result, std::optional<int> line);

  OutputFormat format_;
  ShownFields fields_;
  const core::NumberFormat& number_;
  bool headerWritten_ = false;
};

// A history row pressed again.
struct CheckedRow {
  enum class Status { Same, Differs, NotCheckable };
  int row = 0;   // 1: the first data row
  int line = 0;  // of the file
  QString finished;
  Status status = Status::Same;
  QString saved;    // the saved estimate as the answer box shows it
  QString pressed;  // the answer pressed again
  QString reason;   // why it differs or cannot be checked
  // The same to this many significant digits, where the saved estimate was
  // rounded (a spreadsheet saved the file); 0: to the bit.
  int digits = 0;
};

class CheckWriter {
 public:
  explicit CheckWriter(OutputFormat format) : format_(format) {}
  void Write(const CheckedRow& row);
  // After the last row: the count of each status (plain text only).
  void Summary(int same, int differs, int notCheckable);

 private:
  OutputFormat format_;
  bool headerWritten_ = false;
};

// A write of standard output that failed, with the system's reason.
class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output, at once: scripts read each line as it comes. Throws
// OutputFailed where the write or its flush fails (a full disk, a closed
// descriptor): output that is not written is never taken for written.
void Print(const QString& text);

// A text read from a file as a line of plain text shows it: the backslash
// and every control character written as an escape, so that no field can end
// the line or forge another.
//   "a\nb" -> "a\\nb"    "tab\there" -> "tab\\there"    "\x1B[2J" -> "\\u001B[2J"
//   "C:\\x" -> "C:\\\\x"   "время" -> "время"
QString Escaped(const QString& text);

}  // namespace terminal
