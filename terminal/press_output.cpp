/*
 * Formats finished presses and rechecked history rows, and puts them on standard output through
 * Print, which flushes each time and throws when a write fails. PressWriter and CheckWriter each
 * branch on their format; the small helpers decide what a missing number looks like: a word in
 * text, an empty cell in TSV, null in JSON. Both writers remember whether the TSV header went out,
 * so one writer must serve a whole run of rows.
 */
#include "terminal/press_output.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/press/press_engine.h"
#include "core/readout/reference_readout.h"

namespace terminal {

namespace {

// The language of the installed translation of our texts, for the words the
// core writes: a marker the Russian translation renders as "ru".
core::Language ReadoutLanguage() {
  // The source text itself is "en", so without a translation, or with one that renders it as
  // anything but "ru", the answer is English.
  return QCoreApplication::translate("terminal", "en", "language of the terminal's texts: en or ru") ==
                 QLatin1String("ru")
             ? core::Language::kRussian
             : core::Language::kEnglish;
}

// A tab or line end inside a text would start a new cell or row, so each becomes one space: "a\tb"
// is written as "a b". The original character cannot be told from the output.
QString TsvCell(QString text) {
  for (const QChar ch : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(ch, QLatin1Char(' '));
  return text;
}

// The compact form has no line breaks of its own, and JSON escapes those inside strings, so an
// object always takes exactly one line.
void PrintJson(const QJsonObject& object) {
  Print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
}

// The standard error and the 95 % interval, where a row was summed over at
// least two samples.
std::optional<double> StandardErrorOf(const core::PressSummary& s) {
  if (!s.summed || !s.standardError) return std::nullopt;
  return static_cast<double>(*s.standardError);
}
std::optional<std::pair<double, double>> IntervalOf(const core::PressSummary& s) {
  if (!s.summed || !s.standardError) return std::nullopt;
  return core::Interval95(s.estimate, *s.standardError);
}

// The value and its stated error, where the reference has a value: the best
// an unmet quadrature found is none.
struct ReferenceNumbers {
  std::optional<double> value;
  std::optional<double> error;
  QString outcome;  // empty where there is no reference
};
ReferenceNumbers NumbersOf(const std::optional<core::ReferenceValue>& r) {
  if (!r) return {};
  ReferenceNumbers numbers{std::nullopt, std::nullopt, QLatin1String(OutcomeName(r->outcome))};
  // The reference never has a NaN or infinite value (reference_value.h);
  // none is written all the same.
  if (r->Known() && std::isfinite(static_cast<double>(r->value)) && std::isfinite(static_cast<double>(r->error))) {
    // The test above is made on the converted doubles, the very numbers that get written. Value
    // and error are stored together or not at all.
    numbers.value = static_cast<double>(r->value);
    numbers.error = static_cast<double>(r->error);
  } else if (r->Known()) {
    // Without this the outcome would name a known value beside two empty numbers.
    numbers.outcome = QLatin1String(OutcomeName(core::ReferenceValue::Outcome::Unmet));
  }
  return numbers;
}

// The status as TSV and JSON name it; text translates it.
const char* StatusName(CheckedRow::Status status) {
  switch (status) {
    case CheckedRow::Status::Same:
      // The macro marks the word for the translation tools and yields it unchanged. Its context
      // must stay the one CheckWriter::Write passes to translate, or the text format would find no
      // translation.
      return QT_TRANSLATE_NOOP("terminal", "same");
    case CheckedRow::Status::Differs:
      return QT_TRANSLATE_NOOP("terminal", "differs");
    case CheckedRow::Status::NotCheckable:
      return QT_TRANSLATE_NOOP("terminal", "not checkable");
  }
  return "";
}

}  // namespace

void Print(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // Cleared first, so that a failure that sets no errno is not explained by an older, unrelated
  // error.
  errno = 0;
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  // The flush belongs to the test: fwrite may only fill the stream's buffer, and a full disk then
  // shows at fflush.
  if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
    // Saved before clearerr and the throw, as later library calls may change errno.
    const int error = errno;
    std::clearerr(stdout);
    throw OutputFailed(error != 0 ? std::strerror(error) : "the write failed");
  }
}

QString Escaped(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\') {
      shown += QStringLiteral("\\\\");
    } else if (u == u'\n') {
      shown += QStringLiteral("\\n");
    } else if (u == u'\r') {
      shown += QStringLiteral("\\r");
    } else if (u == u'\t') {
      shown += QStringLiteral("\\t");
    } else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029) {
      shown += QStringLiteral("\\u") + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    } else {
      shown += c;
    }
  }
  return shown;
}

std::optional<ShownFields> ParseShownFields(const QString& list) {
  ShownFields fields;
  // Empty parts are skipped, so "" asks for nothing and "seed,,pole" is accepted. A part of spaces
  // alone is not skipped: trimmed, it matches no name and the whole list is refused.
  for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString n = name.trimmed();
    if (n == QLatin1String("all")) {
      // Filled by position: a field added to ShownFields stays false here until it gets a value
      // too.
      fields = {true, true, true, true, true};
    } else if (n == QLatin1String("standard-error")) {
      fields.standardError = true;
    } else if (n == QLatin1String("interval")) {
      fields.interval = true;
    } else if (n == QLatin1String("seed")) {
      fields.seed = true;
    } else if (n == QLatin1String("pole")) {
      fields.pole = true;
    } else if (n == QLatin1String("reference")) {
      fields.reference = true;
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

// The writer keeps a reference to the number format, not a copy, so the format must outlive it.
PressWriter::PressWriter(OutputFormat format, ShownFields fields, const core::NumberFormat& number)
    : format_(format), fields_(fields), number_(number) {}

QString PressWriter::Number(double v) const { return QString::fromStdString(core::FloatToStr(v, number_)); }

void PressWriter::Write(const PressResult& result, std::optional<int> line) {
  switch (format_) {
    case OutputFormat::Text:
      WriteText(result, line);
      return;
    case OutputFormat::Tsv:
      WriteTsv(result, line);
      return;
    case OutputFormat::Json:
      WriteJson(result, line);
      return;
  }
}

void PressWriter::WriteText(const PressResult& result, std::optional<int> line) {
  // An error goes to standard error alone.
  if (!result.error.isEmpty()) return;
  // The bare answer has no label, line number or blank line after it, even where the press came
  // from a numbered line.
  if (!fields_.Any()) {
    Print(result.answer + QLatin1Char('\n'));
    return;
  }
  const core::PressSummary& r = result.summary;
  QStringList lines;
  if (line) lines << QCoreApplication::translate("terminal", "line: %1").arg(*line);
  lines << QCoreApplication::translate("terminal", "answer: ") + result.answer;
  const QString diverges = QCoreApplication::translate("terminal", "none, the integral diverges");
  if (fields_.standardError) {
    const std::optional<double> standardError = StandardErrorOf(r);
    // The pole is asked first: a divergent integral has no standard error to state, even if the
    // summary holds a number from its samples.
    lines << QCoreApplication::translate("terminal", "standard error: ") +
                 (r.pole ? diverges : standardError ? Number(*standardError) : QCoreApplication::translate("terminal", "unknown"));
  }
  if (fields_.interval) {
    const std::optional<std::pair<double, double>> interval95 = IntervalOf(r);
    QString interval = QCoreApplication::translate("terminal", "unknown");
    if (r.pole) interval = diverges;
    else if (interval95) interval = QStringLiteral("[%1; %2]").arg(Number(interval95->first), Number(interval95->second));
    lines << QCoreApplication::translate("terminal", "95 % interval: ") + interval;
  }
  if (fields_.seed) {
    lines << QCoreApplication::translate("terminal", "seed: %1").arg(r.seed) +
                 (r.freshSeed ? QString() : QCoreApplication::translate("terminal", ", which continued the previous sequence"));
  }
  if (fields_.pole) lines << QCoreApplication::translate("terminal", "pole: ") + (r.pole ? Number(*r.pole) : QCoreApplication::translate("terminal", "none"));
  // In the words of the window's readout.
  if (fields_.reference) {
    lines << QCoreApplication::translate("terminal", "reference: ") +
                 (result.reference ? QString::fromStdString(core::ReferenceReadout(
                                         {*result.reference, r.A, r.B, r.estimate, r.standardError}, number_.settings,
                                         ReadoutLanguage()))
                                   : QCoreApplication::translate("terminal", "none"));
  }
  // The second line end leaves a blank line, which separates this block from the next press.
  Print(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n"));
}

// Names and cells are appended side by side, so that a column cannot drift from its header. The
// names are gathered on every call but printed once; calls must therefore agree on whether a line
// number is given, or later rows would not fit the first header.
void PressWriter::WriteTsv(const PressResult& result, std::optional<int> line) {
  const bool failed = !result.error.isEmpty();
  const core::PressSummary& r = result.summary;
  QStringList header;
  QStringList cells;
  if (line) {
    header << QStringLiteral("line");
    cells << QString::number(*line);
  }
  header << QStringLiteral("estimate") << QStringLiteral("answer") << QStringLiteral("matched")
         << QStringLiteral("message");
  // After an error the numbers are left empty, so that they cannot be taken for a computed 0, but
  // the cells remain and the row keeps its width. The matched cell is then neither 1 nor 0.
  cells << (failed ? QString() : Exact(r.estimate)) << TsvCell(result.answer)
        << (failed ? QString() : result.unmatched.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"))
        << TsvCell(result.unmatched);
  if (fields_.standardError) {
    header << QStringLiteral("standard_error");
    cells << (failed ? QString() : ExactOr(StandardErrorOf(r)));
  }
  if (fields_.interval) {
    const std::optional<std::pair<double, double>> interval95 = IntervalOf(r);
    header << QStringLiteral("interval_low") << QStringLiteral("interval_high");
    cells << (failed || !interval95 ? QString() : Exact(interval95->first))
          << (failed || !interval95 ? QString() : Exact(interval95->second));
  }
  if (fields_.seed) {
    header << QStringLiteral("seed") << QStringLiteral("fresh_seed");
    cells << (failed ? QString() : QString::number(r.seed))
          << (failed ? QString() : r.freshSeed ? QStringLiteral("1") : QStringLiteral("0"));
  }
  if (fields_.pole) {
    header << QStringLiteral("pole");
    cells << (failed ? QString() : ExactOr(r.pole));
  }
  if (fields_.reference) {
    const ReferenceNumbers reference = NumbersOf(result.reference);
    header << QStringLiteral("reference") << QStringLiteral("reference_error") << QStringLiteral("reference_outcome");
    // No reference gives three empty cells; a divergent integral leaves the two numbers empty and
    // still names its outcome.
    cells << ExactOr(reference.value) << ExactOr(reference.error) << reference.outcome;
  }
  header << QStringLiteral("error");
  cells << TsvCell(result.error);
  if (!headerWritten_) Print(header.join(QLatin1Char('\t')) + QLatin1Char('\n'));
  // Set after the print, so that a header whose write threw does not count as written.
  headerWritten_ = true;
  Print(cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
}

void PressWriter::WriteJson(const PressResult& result, std::optional<int> line) {
  const core::PressSummary& r = result.summary;
  QJsonObject object;
  if (line) object.insert(QStringLiteral("line"), *line);
  // A failed press is an object with the error and, if given, the line; the other keys are absent,
  // not null, so readers should look for "error" first.
  if (!result.error.isEmpty()) {
    object.insert(QStringLiteral("error"), result.error);
    PrintJson(object);
    return;
  }
  object.insert(QStringLiteral("answer"), result.answer);
  object.insert(QStringLiteral("matched"), result.unmatched.isEmpty());
  if (!result.unmatched.isEmpty()) object.insert(QStringLiteral("message"), result.unmatched);
  if (fields_.standardError) object.insert(QStringLiteral("standard_error"), JsonOr(StandardErrorOf(r)));
  if (fields_.interval) {
    const std::optional<std::pair<double, double>> interval95 = IntervalOf(r);
    // Both ends or null, never half an interval. Each arm is wrapped in QJsonValue because the
    // conditional needs one common type.
    object.insert(QStringLiteral("interval"), interval95 ? QJsonValue(QJsonArray{interval95->first, interval95->second})
                                                           : QJsonValue(QJsonValue::Null));
  }
  if (fields_.seed) {
    // QJsonValue has constructors for int and qint64 but none for unsigned integers, hence the
    // explicit conversion.
    object.insert(QStringLiteral("seed"), static_cast<qint64>(r.seed));
    object.insert(QStringLiteral("fresh_seed"), r.freshSeed);
  }
  if (fields_.pole) object.insert(QStringLiteral("pole"), JsonOr(r.pole));
  if (fields_.reference) {
    const ReferenceNumbers reference = NumbersOf(result.reference);
    object.insert(QStringLiteral("reference"), JsonOr(reference.value));
    object.insert(QStringLiteral("reference_error"), JsonOr(reference.error));
    object.insert(QStringLiteral("reference_outcome"),
                  reference.outcome.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reference.outcome));
  }
  PrintJson(object);
}

// Each format guards the row's texts in its own way: plain text escapes them, TSV turns separators
// into spaces, and JSON takes them as they are because its serializer escapes them.
void CheckWriter::Write(const CheckedRow& row) {
  switch (format_) {
    case OutputFormat::Text: {
      // Every text is the file's, or holds the file's: escaped.
      QString text = QCoreApplication::translate("terminal", "row %1 (line %2").arg(row.row).arg(row.line);
      if (!row.finished.isEmpty()) text += QStringLiteral(", ") + Escaped(row.finished);
      text += QStringLiteral("): ") + QCoreApplication::translate("terminal", StatusName(row.status));
      switch (row.status) {
        case CheckedRow::Status::Same:
          text += QStringLiteral(": ") + Escaped(row.pressed);
          if (row.digits > 0) {
            // The last argument replaces %n and also selects the plural form in an installed
            // translation. With digits at 0 nothing is added, as the match is then to the bit.
            text += QCoreApplication::translate("terminal", " (to the %n significant digit(s) the history saved)",
                                                nullptr, row.digits);
          }
          break;
        case CheckedRow::Status::Differs:
        case CheckedRow::Status::NotCheckable:
          text += QStringLiteral(": ") + Escaped(row.reason);
          break;
      }
      Print(text + QLatin1Char('\n'));
      return;
    }
    case OutputFormat::Tsv:
      // These eight names and the cells below must keep the same order; nothing ties them together
      // but their position.
      if (!headerWritten_) Print(QStringLiteral("row\tline\tfinished\tstatus\tsaved\tpressed\treason\tdigits\n"));
      headerWritten_ = true;
      Print(QStringList{QString::number(row.row), QString::number(row.line), TsvCell(row.finished),
                        QLatin1String(StatusName(row.status)), TsvCell(row.saved), TsvCell(row.pressed),
                        TsvCell(row.reason), row.digits > 0 ? QString::number(row.digits) : QString()}
                .join(QLatin1Char('\t')) +
            QLatin1Char('\n'));
      return;
    case OutputFormat::Json: {
      QJsonObject object{{QStringLiteral("row"), row.row},
                         {QStringLiteral("line"), row.line},
                         {QStringLiteral("finished"), row.finished},
                         {QStringLiteral("status"), QLatin1String(StatusName(row.status))},
                         {QStringLiteral("saved"), row.saved},
                         {QStringLiteral("pressed"), row.pressed}};
      // Only reason and digits are optional keys; those above are present in every object, if need
      // be as empty strings.
      if (!row.reason.isEmpty()) object.insert(QStringLiteral("reason"), row.reason);
      if (row.digits > 0) object.insert(QStringLiteral("digits"), row.digits);
      PrintJson(object);
      return;
    }
  }
}

void CheckWriter::Summary(int same, int differs, int notCheckable) {
  // TSV and JSON get no closing line, which would be neither a row nor an object. The counts are
  // the caller's, and the total is their sum: 5, 1 and 2 give "8 rows".
  if (format_ != OutputFormat::Text) return;
  Print(QCoreApplication::translate("terminal", "%1 rows: %2 the same, %3 different, %4 not checkable\n")
            .arg(same + differs + notCheckable)
            .arg(same)
            .arg(differs)
            .arg(notCheckable));
}

QString Exact(double v) {
  // The shortest text that reads back as the same double has at most 24 characters, as in
  // -2.2250738585072014e-308, so 32 always suffice. The result has no terminating zero, so its
  // length comes from the end pointer.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString ExactOr(const std::optional<double>& v) { return v ? Exact(*v) : QString(); }

QJsonValue JsonOr(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// These words are part of the TSV and JSON output and stay untranslated; changing one changes what
// scripts read.
const char* OutcomeName(core::ReferenceValue::Outcome outcome) {
  using Outcome = core::ReferenceValue::Outcome;
  switch (outcome) {
    case Outcome::Exact:
      return "closed-form";
    case Outcome::Quadrature:
      return "quadrature";
    case Outcome::Diverges:
      return "diverges";
    case Outcome::Unmet:
      return "unmet";
  }
  return "";
}

}  // namespace terminal
