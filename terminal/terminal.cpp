#include "terminal/terminal.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

#include "core/errors.h"
#include "core/readout/csv_line.h"
#include "core/readout/history_csv.h"
#include "core/sum/sum_control.h"
#include "platform/regional_settings.h"
#include "platform/tick_count.h"
#include "terminal/experiment_command.h"
#include "terminal/history_csv.h"
#include "terminal/languages.h"
#include "terminal/line_reader.h"
#include "terminal/press_output.h"
#include "terminal/press_words.h"

namespace terminal {

namespace {

// The options, each with its long name first; WantsTerminal knows the
// terminal by them.
struct OptionRow {
  QStringList names;
  const char* description;
  const char* valueName;  // null for a switch
};

const OptionRow kOptions[] = {
    {{QStringLiteral("p"), QStringLiteral("press")},
     QT_TRANSLATE_NOOP("terminal", "Press once with the texts NAME=TEXT given as arguments, as the window's button "
                                   "would, and print the answer."),
     nullptr},
    {{QStringLiteral("stdin")},
     QT_TRANSLATE_NOOP("terminal", "Press once for every line of standard input, each line holding NAME=TEXT words "
                                   "(and seed=S); the arguments' texts stand for the boxes a line does not name. A "
                                   "line longer than 65536 bytes is refused."),
     nullptr},
    {{QStringLiteral("c"), QStringLiteral("check")},
     QT_TRANSLATE_NOOP("terminal", "Press every row of a history the window saved as CSV again, with its seed and "
                                   "inputs, and print whether each gives the same answer. The typed texts are read "
                                   "with the separators the history was saved with. The file is read a row at a "
                                   "time."),
     QT_TRANSLATE_NOOP("terminal", "file")},
    {{QStringLiteral("s"), QStringLiteral("seed")},
     QT_TRANSLATE_NOOP("terminal", "Seed the random values with <seed> (0 to 4294967295) as a fresh sequence, "
                                   "instead of from the millisecond tick as the window does."),
     QT_TRANSLATE_NOOP("terminal", "seed")},
    {{QStringLiteral("f"), QStringLiteral("format")},
     QT_TRANSLATE_NOOP("terminal", "Print as text (the default), tsv or json."),
     QT_TRANSLATE_NOOP("terminal", "format")},
    {{QStringLiteral("show")},
     QT_TRANSLATE_NOOP("terminal", "Print beside the answer: standard-error, interval, seed, pole, reference (the "
                                   "integral's exact value, or why there is none), or all; a comma-separated list."),
     QT_TRANSLATE_NOOP("terminal", "fields")},
    {{QStringLiteral("decimal-separator")},
     QT_TRANSLATE_NOOP("terminal", "Read and write numbers with <char> as the decimal separator instead of the "
                                   "locale's."),
     QT_TRANSLATE_NOOP("terminal", "char")},
    {{QStringLiteral("thousands-separator")},
     QT_TRANSLATE_NOOP("terminal", "Take <char> as the thousands separator instead of the locale's."),
     QT_TRANSLATE_NOOP("terminal", "char")},
    {{QStringLiteral("experiment")},
     QT_TRANSLATE_NOOP("terminal", "Press once with the texts NAME=TEXT, then repeat the press as the window's "
                                   "experiment tab does: --repetitions times at each count of --ladder, each "
                                   "repetition with its own seed derived from --seed, beside the hit-or-miss, "
                                   "stratified and antithetic methods; print the tab's readout (or tsv, json)."),
     nullptr},
    {{QStringLiteral("repetitions")},
     QT_TRANSLATE_NOOP("terminal", "With --experiment: repeat <M> times at each count (default 200)."), "M"},
    {{QStringLiteral("ladder")},
     QT_TRANSLATE_NOOP("terminal", "With --experiment: the counts N to repeat at, separated by \";\" (default: the "
                                   "decades below the press's N, then N)."),
     QT_TRANSLATE_NOOP("terminal", "counts")},
    {{QStringLiteral("repetitions-csv")},
     QT_TRANSLATE_NOOP("terminal", "With --experiment: write every repetition to <file> as the experiment tab's CSV "
                                   "does."),
     QT_TRANSLATE_NOOP("terminal", "file")},
};

// Told after the options by --help; the man pages list the same.
const char* const kExitStatuses = QT_TRANSLATE_NOOP("terminal",
    "\nExit status:\n"
    "  0    every press answered, or every row of the history checked the same\n"
    "  1    a press ended with the error its window would have reported\n"
    "  2    the command line, a line of standard input or the history file is wrong\n"
    "  3    a row of the history gave another answer, or could not be pressed again\n"
    "  4    standard output could not be written (a full disk, a closed descriptor)\n"
    "  5    the history holds a header and no rows: there was nothing to check\n"
    "  130  interrupted by Ctrl+C\n");

// The options every command line has.
const char* const kHelpAndVersion[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

// The type a signal handler may write to. Nothing here sets it back to 0, so one interrupt ends
// the whole run and not just the current press.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int /*signal*/) { interrupted = 1; }

// Ctrl+C cancels the running sum at its next block, and the terminal ends
// after it. Not restarted: a read of standard input ends at once.
void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = &OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

class CancelOnInterrupt final : public core::SumObserver {
 public:
  bool Progress(std::int64_t /*done*/, std::int64_t /*total*/) override { return interrupted == 0; }
  // A flag's read: on whichever thread adds.
  core::Hearing Hears() const override { return core::Hearing::kEachBlockAnyThread; }
};

// Writes UTF-8 whatever the locale's encoding is and adds the line break itself, so messages are
// passed without one.
void PrintError(const QString& text) {
  const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A usage error: what is wrong, and where to read how it is right.
int Usage(const Program& program, const QString& what) {
  PrintError(QCoreApplication::translate("terminal", "%1: %2\nTry '%1 --help' for more information.").arg(Utf8(program.name), what));
  return kExitUsage;
}

// The digits must fill the whole text: "5x", "-1", "+5", " 5" and an empty text give nothing, and
// so does "4294967296", which no longer fits 32 bits.
std::optional<std::uint32_t> ParseSeed(const QString& text) {
  const std::string digits = text.toStdString();
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return seed;
}

// What the window's tooltip says of a function box that matched no keyword.
QString UnmatchedMessage(const Program& program) {
  const QString last = QCoreApplication::translate("terminal", " or ", "before the last keyword of a list");
  return QCoreApplication::translate("terminal", "The estimate was not computed: the function box must hold %1.")
      .arg(QString::fromStdString(program.keywordsJoined(last.toStdString())));
}

// One press of the program's button over these texts; with its reference
// value, computed here after the press, when `withReference`.
PressResult Press(const Program& program, const PressTexts& texts, const core::NumberFormat& format,
                  core::PressSeed seed, bool withReference = false) {
  PressResult result;
  core::PressEngine press(texts, format, seed);
  // Nothing here shows how the sum settled: no record to build.
  press.SetRecorded(false);
  CancelOnInterrupt cancel;
  press.SetProgressObserver(&cancel);
  try {
    program.pressButton(press);
  } catch (const core::SumCancelled&) {
    throw;
  } catch (...) {
    result.error = QString::fromStdString(core::AsStated(core::MessageOf(std::current_exception())));
    // No dialog to say it: an error of an empty message still says something.
    if (result.error.isEmpty()) result.error = QCoreApplication::translate("terminal", "the press ended with an error");
    return result;
  }
  result.answer = QString::fromStdString(press.AnswerText());
  result.summary = press.Summary();
  if (!result.summary.summed) result.unmatched = UnmatchedMessage(program);
  if (withReference && press.Reference()) result.reference = press.Reference()();
  return result;
}

// The seed of a press: the option's, as a fresh sequence, or the tick.
core::PressSeed SeedOf(const std::optional<std::uint32_t>& given) {
  // The second field asks for a fresh sequence. A tick goes without it and so may carry on the
  // previous sequence, which is the case Check refuses when the history marks it.
  if (given) return {*given, true};
  return {platform::GetTickCount(), false};
}

struct Settings {
  const Program& program;
  core::NumberFormat number;
  // Given on the command line: a history's rows are read with them too.
  bool separatorsGiven = false;
  std::optional<std::uint32_t> seed;
  OutputFormat format = OutputFormat::Text;
  ShownFields shown;
};

int PressOnce(const Settings& s, const PressTexts& texts) {
  PressWriter writer(s.format, s.shown, s.number);
  const PressResult result = Press(s.program, texts, s.number, SeedOf(s.seed), s.shown.reference);
  writer.Write(result, std::nullopt);
  if (!result.unmatched.isEmpty()) PrintError(QStringLiteral("%1: %2").arg(Utf8(s.program.name), result.unmatched));
  if (!result.error.isEmpty()) {
    PrintError(result.error);
    return kExitPressError;
  }
  return kExitOk;
}

// A read of a descriptor for the readers: how many bytes, 0 at its end, at
// Ctrl+C, or where the read failed (then `failure` says why). A read that a
// signal other than Ctrl+C broke is tried again.
std::size_t ReadSome(int descriptor, char* into, std::size_t size, QString* failure) {
  while (true) {
    const ssize_t got = ::read(descriptor, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR && interrupted == 0) continue;
    if (errno != EINTR) *failure = QString::fromLocal8Bit(std::strerror(errno));
    return 0;
  }
}

int PressLines(const Settings& s, const PressTexts& defaults) {
  PressWriter writer(s.format, s.shown, s.number);
  int status = kExitOk;
  QString failure;
  LineReader reader([&failure](char* into, std::size_t size) { return ReadSome(STDIN_FILENO, into, size, &failure); });
  InputLine input;
  while (interrupted == 0 && reader.Next(input)) {
    const int line = input.number;
    if (input.tooLong) {
      PrintError(QCoreApplication::translate("terminal", "%1: line %2: longer than %3 bytes, more than any press can use: not pressed")
                     .arg(Utf8(s.program.name))
                     .arg(line)
                     .arg(kLineBound));
      status = kExitUsage;
      continue;
    }
    const QString text = QString::fromStdString(input.text).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
    QString error;
    PressTexts texts = defaults;
    std::optional<std::uint32_t> seed = s.seed;
    if (const std::optional<QStringList> words = SplitWords(text, &error)) {
      for (const QString& word : *words) {
        if (word.startsWith(QStringLiteral("seed="))) {
          seed = ParseSeed(word.mid(5));
          if (!seed) error = QCoreApplication::translate("terminal", "\"%1\" is no seed").arg(word.mid(5));
        } else {
          TakeInputWord(s.program.inputs, word, texts, &error);
        }
        if (!error.isEmpty()) break;
      }
    }
    if (!error.isEmpty()) {
      PrintError(QCoreApplication::translate("terminal", "%1: line %2: %3").arg(Utf8(s.program.name)).arg(line).arg(error));
      status = kExitUsage;
      continue;
    }
    const PressResult result = Press(s.program, texts, s.number, SeedOf(seed), s.shown.reference);
    writer.Write(result, line);
    if (!result.unmatched.isEmpty()) {
      PrintError(QCoreApplication::translate("terminal", "%1: line %2: %3").arg(Utf8(s.program.name)).arg(line).arg(result.unmatched));
    }
    if (!result.error.isEmpty()) {
      PrintError(QCoreApplication::translate("terminal", "line %1: %2").arg(line).arg(result.error));
      if (status == kExitOk) status = kExitPressError;
    }
  }
  if (!failure.isEmpty()) {
    PrintError(QCoreApplication::translate("terminal", "%1: cannot read the standard input: %2").arg(Utf8(s.program.name), failure));
    return kExitUsage;
  }
  return status;
}

// The history's own columns.
const QString kFinishedColumn = Utf8(core::kFinishedColumn);
const QString kSeedColumn = Utf8(core::kSeedColumn);
const QString kFreshSeedColumn = Utf8(core::kFreshSeedColumn);
const QString kEstimateColumn = Utf8(core::kEstimateColumn);

// The columns of a history that the check reads, found by their headers.
struct HistoryColumns {
  std::vector<std::pair<std::string_view, qsizetype>> inputs;  // box, column
  // The numbers the press read from them, with ".", where the history has
  // them («A (число)»): text column, number column.
  std::vector<std::pair<qsizetype, qsizetype>> numbers;
  qsizetype seed = 0;
  qsizetype estimate = 0;
  // These may be there or not.
  std::optional<qsizetype> fresh;
  std::optional<qsizetype> finished;
};

// The columns, or the header of the first that is missing (in `missing`).
std::optional<HistoryColumns> ColumnsOf(const QStringList& header, const Program& program, QString* missing) {
  const auto column = [&](const QString& name) -> std::optional<qsizetype> {
    const qsizetype at = header.indexOf(name);
    if (at < 0) {
      *missing = name;
      return std::nullopt;
    }
    return at;
  };
  HistoryColumns columns;
  for (const core::InputBox& input : program.inputs) {
    const std::optional<qsizetype> at = column(Utf8(input.name));
    if (!at) return std::nullopt;
    columns.inputs.emplace_back(input.box, *at);
    if (const qsizetype number = header.indexOf(Utf8(input.name) + QStringLiteral(" (число)")); number >= 0) {
      columns.numbers.emplace_back(*at, number);
    }
  }
  const std::optional<qsizetype> seed = column(kSeedColumn);
  if (!seed) return std::nullopt;
  const std::optional<qsizetype> estimate = column(kEstimateColumn);
  if (!estimate) return std::nullopt;
  columns.seed = *seed;
  columns.estimate = *estimate;
  if (const qsizetype at = header.indexOf(kFreshSeedColumn); at >= 0) columns.fresh = at;
  if (const qsizetype at = header.indexOf(kFinishedColumn); at >= 0) columns.finished = at;
  return columns;
}

// The row's field in that column; empty where the row is short.
QString FieldOf(const QStringList& fields, qsizetype column) {
  return column < fields.size() ? fields[column] : QString();
}

// Why a row pressed again ended other than with its saved estimate.
QString DifferenceOf(const CheckedRow& row, const PressResult& result, const std::string& estimateText) {
  if (!result.error.isEmpty()) {
    QString reason = QCoreApplication::translate("terminal", "saved %1, pressed again it ends with the error: %2").arg(row.saved, result.error);
    // A text typed with other separators is no number here.
    if (result.error.contains(QStringLiteral(" is an invalid "))) {
      reason += QCoreApplication::translate("terminal", " (was the history saved under another locale? See --decimal-separator)");
    }
    return reason;
  }
  QString reason = QCoreApplication::translate("terminal", "saved %1, pressed again %2").arg(row.saved, result.answer);
  // The same text from other bits: the file holds every digit.
  if (row.saved == result.answer) {
    reason += QCoreApplication::translate("terminal", " (exactly %1 and %2)")
                  .arg(QString::fromStdString(estimateText), QString::number(result.summary.estimate, 'g', 17));
  }
  return reason;
}

// The significant digits a number's text writes: "0.4755" -> 4,
// "-1.25e-3" -> 3, "0.0" -> 0, "1200" -> 4.
int SignificantDigits(std::string_view text) {
  int digits = 0;
  bool leading = true;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

// Where a saved estimate has fewer digits than the pressed one needs (a
// spreadsheet that saved the file rounded it): the most significant digits
// the pressed estimate rounds to the saved one with, from the saved
// digits to 16; 0 where it rounds to it with none, or where the saved text
// has every digit and so must match to the bit.
//   pressed 0.47559366922988093, saved "0.475593669229881" -> 15
//   pressed 0.47559366922988093, saved "0.475593669229882" -> 0
//   pressed -0.0, saved "0" -> 1 (a spreadsheet keeps no sign of a zero)
int RoundedDigits(double pressed, double saved, std::string_view savedText) {
  if (pressed == 0.0 && saved == 0.0) return savedText.find('-') == std::string_view::npos ? 1 : 0;
  const int given = SignificantDigits(savedText);
  char shortest[32];
  const auto written = std::to_chars(shortest, shortest + sizeof shortest, pressed);
  if (given == 0 || given >= SignificantDigits(std::string_view(shortest, written.ptr))) return 0;
  for (int digits = 16; digits >= given; --digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, pressed);
    if (std::strtod(text, nullptr) == saved) return digits;
  }
  return 0;
}

// Whether these separators read every typed text of the row into the
// number the press read from it, where the history has that number.
bool ReadsAsSaved(const core::NumberFormat& format, const HistoryColumns& columns, const QStringList& fields) {
  for (const auto& [textColumn, numberColumn] : columns.numbers) {
    const std::string number = FieldOf(fields, numberColumn).toStdString();
    if (number.empty()) continue;
    double value = 0.0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size()) continue;
    try {
      if (static_cast<double>(core::StrToFloat(core::TypedText(FieldOf(fields, textColumn).toStdString()), format)) !=
          value) {
        return false;
      }
    } catch (...) {
      return false;
    }
  }
  return true;
}

// The separators a history may have been saved with, the likeliest first.
std::vector<core::RegionalNumberSymbols> SavedSeparators() {
  return {{",", "\u00A0"}, {",", " "}, {",", "."}, {".", ","}, {".", "\u00A0"}, {".", " "}, {".", "'"}, {",", "'"}};
}

// A separator as a message names it.
QString SeparatorName(const std::string& separator) {
  if (separator == " ") return QCoreApplication::translate("terminal", "a space");
  if (separator == "\u00A0") return QCoreApplication::translate("terminal", "a no-break space");
  return QStringLiteral("'%1'").arg(Utf8(separator));
}

// One row of the history pressed again with its seed and typed texts, and
// held against its saved estimate to the bit.
CheckedRow CheckRow(const Settings& s, const core::NumberFormat& reading, const HistoryColumns& columns,
                    const QStringList& fields, int number, int line) {
  CheckedRow row;
  row.row = number;
  row.line = line;
  if (columns.finished) row.finished = FieldOf(fields, *columns.finished);
  const QString seedText = FieldOf(fields, columns.seed);
  const std::optional<std::uint32_t> seed = ParseSeed(seedText);
  const std::string estimateText = FieldOf(fields, columns.estimate).toStdString();
  double saved = 0.0;
  const auto parsed = std::from_chars(estimateText.data(), estimateText.data() + estimateText.size(), saved);
  const bool estimateRead =
      !estimateText.empty() && parsed.ec == std::errc() && parsed.ptr == estimateText.data() + estimateText.size();
  if (estimateRead) row.saved = QString::fromStdString(core::FloatToStr(saved, s.number));
  row.status = CheckedRow::Status::NotCheckable;
  if (!seed) {
    row.reason = QCoreApplication::translate("terminal", "its seed \"%1\" is no seed").arg(seedText);
    return row;
  }
  if (columns.fresh && FieldOf(fields, *columns.fresh) == QLatin1String("0")) {
    row.reason = QCoreApplication::translate("terminal", 
                     "its tick %1 equalled the complement of the seed before it, so the press went on with the "
                     "previous sequence: the seed alone does not give its random values")
                     .arg(*seed);
    return row;
  }
  if (!estimateRead) {
    row.reason = QCoreApplication::translate("terminal", "its estimate \"%1\" is no number").arg(QString::fromStdString(estimateText));
    return row;
  }
  PressTexts texts;
  for (const auto& [box, column] : columns.inputs) texts.Set(box, core::TypedText(FieldOf(fields, column).toStdString()));
  PressResult result = Press(s.program, texts, reading, {*seed, true});
  // The answer as this run's answer box would show it.
  if (result.error.isEmpty()) result.answer = QString::fromStdString(core::FloatToStr(result.summary.estimate, s.number));
  row.pressed = result.error.isEmpty() ? result.answer : QString();
  bool same = result.error.isEmpty() &&
              std::bit_cast<std::uint64_t>(result.summary.estimate) == std::bit_cast<std::uint64_t>(saved);
  if (!same && result.error.isEmpty()) {
    row.digits = RoundedDigits(result.summary.estimate, saved, estimateText);
    same = row.digits > 0;
  }
  row.status = same ? CheckedRow::Status::Same : CheckedRow::Status::Differs;
  if (!same) row.reason = DifferenceOf(row, result, estimateText);
  return row;
}

// The count of rows of each status.
struct CheckCounts {
  int same = 0;
  int differs = 0;
  int notCheckable = 0;

  void Add(CheckedRow::Status status) {
    switch (status) {
      case CheckedRow::Status::Same:
        ++same;
        return;
      case CheckedRow::Status::Differs:
        ++differs;
        return;
      case CheckedRow::Status::NotCheckable:
        ++notCheckable;
        return;
    }
  }
};

// A file open to read, closed with it.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // False, with the reason in `failure`, where it cannot be opened; false
  // and no reason at Ctrl+C (a FIFO with no writer waits here until then).
  bool Open(const QString& path, QString* failure) {
    const QByteArray name = QFile::encodeName(path);
    while (true) {
      descriptor_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
      if (descriptor_ >= 0) return true;
      if (errno == EINTR && interrupted == 0) continue;
      if (errno != EINTR) *failure = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
  }
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

// The history read a row at a time: never more of it held than a row and a
// block, nor a row longer than the bound, whatever the file's size.
int Check(const Settings& s, const QString& path) {
  const Program& program = s.program;
  ReadOnlyFile file;
  QString failure;
  if (!file.Open(path, &failure)) {
    if (interrupted != 0) return kExitInterrupted;
    return Usage(program, QCoreApplication::translate("terminal", "cannot read %1: %2").arg(path, failure));
  }
  core::CsvReader reader(
      [&](char* into, std::size_t size) { return ReadSome(file.Descriptor(), into, size, &failure); });
  // Where the reading ended before the file did.
  const auto readingFailed = [&]() -> std::optional<int> {
    if (interrupted != 0) return kExitInterrupted;
    if (!failure.isEmpty()) return Usage(program, QCoreApplication::translate("terminal", "cannot read %1: %2").arg(path, failure));
    if (!reader.Error().empty()) {
      return Usage(program, QStringLiteral("%1: %2").arg(path, QString::fromStdString(reader.Error())));
    }
    return std::nullopt;
  };
  core::CsvRecord record;
  if (!reader.Next(record)) {
    if (const std::optional<int> status = readingFailed()) return *status;
    return Usage(program, QCoreApplication::translate("terminal", "%1: the file is empty").arg(path));
  }
  QString missing;
  const std::optional<HistoryColumns> columns = ColumnsOf(FieldsOf(record), program, &missing);
  if (!columns) {
    return Usage(program, QCoreApplication::translate("terminal", "%1 is no history of %2: it has no column \"%3\"")
                              .arg(path, Utf8(program.name), missing));
  }
  CheckWriter writer(s.format);
  CheckCounts counts;
  int rows = 0;
  // The separators the typed texts are read with: the locale's, or the
  // options', until the numbers saved beside the texts show the history was
  // saved with others (then said on standard error, once for each change).
  core::NumberFormat reading = s.number;
  while (interrupted == 0 && reader.Next(record)) {
    const QStringList fields = FieldsOf(record);
    if (!s.separatorsGiven && !ReadsAsSaved(reading, *columns, fields)) {
      for (const core::RegionalNumberSymbols& symbols : SavedSeparators()) {
        const core::NumberFormat candidate{core::FormatSettingsFrom(symbols, program.rules), program.rules};
        if (!ReadsAsSaved(candidate, *columns, fields)) continue;
        reading = candidate;
        PrintError(QCoreApplication::translate("terminal",
                                               "%1: from row %2 on, the typed texts are read with the decimal "
                                               "separator %3 and the thousands separator %4, as the numbers saved "
                                               "beside them show the history was saved (--decimal-separator and "
                                               "--thousands-separator say otherwise)")
                       .arg(Utf8(program.name))
                       .arg(rows + 1)
                       .arg(SeparatorName(symbols.DecimalSymbol), SeparatorName(symbols.DigitGroupingSymbol)));
        break;
      }
    }
    const CheckedRow row = CheckRow(s, reading, *columns, fields, ++rows, record.line);
    counts.Add(row.status);
    writer.Write(row);
  }
  if (const std::optional<int> status = readingFailed()) return *status;
  if (rows == 0) {
    PrintError(QCoreApplication::translate("terminal", "%1: %2 holds a header and no rows: there was nothing to check")
                   .arg(Utf8(program.name), path));
    return kExitNothingToCheck;
  }
  writer.Summary(counts.same, counts.differs, counts.notCheckable);
  return counts.differs == 0 && counts.notCheckable == 0 ? kExitOk : kExitCheckFailed;
}

// Why a separator given on the command line cannot work, or empty: one
// character that is no digit, sign, exponent or control character.
QString SeparatorProblem(const QString& value) {
  if (value.isEmpty()) return QCoreApplication::translate("terminal", "it is empty");
  const QList<uint> characters = value.toUcs4();
  if (characters.size() != 1) return QCoreApplication::translate("terminal", "it is more than one character");
  const uint c = characters.front();
  if (QChar::isDigit(c)) return QCoreApplication::translate("terminal", "it is a digit");
  if (c == '+' || c == '-' || c == 'e' || c == 'E') return QCoreApplication::translate("terminal", "it is part of a number's own writing");
  if (QChar::category(c) == QChar::Other_Control) return QCoreApplication::translate("terminal", "it is a control character");
  return {};
}

// The separators the options give, taken as regional values are, by the
// program's own rules, into `number`; the usage error of one that cannot
// work, or empty.
QString TakeSeparators(const QCommandLineParser& parser, const QCommandLineOption& decimalOption,
                       const QCommandLineOption& thousandsOption, core::NumberFormat& number) {
  if (!parser.isSet(decimalOption) && !parser.isSet(thousandsOption)) return {};
  core::RegionalNumberSymbols symbols = platform::HostRegionalSettings().Read();
  for (const auto& [option, name, symbol] : {std::tuple{&decimalOption, QT_TRANSLATE_NOOP("terminal", "decimal"), &symbols.DecimalSymbol},
                                             std::tuple{&thousandsOption, QT_TRANSLATE_NOOP("terminal", "thousands"), &symbols.DigitGroupingSymbol}}) {
    if (!parser.isSet(*option)) continue;
    const QString value = parser.value(*option);
    if (const QString problem = SeparatorProblem(value); !problem.isEmpty()) {
      return QCoreApplication::translate("terminal", "\"%1\" cannot be the %2 separator: %3; give one character that is no digit, sign or "
                            "exponent")
          .arg(value, QCoreApplication::translate("terminal", name), problem);
    }
    *symbol = value.toStdString();
  }
  number.settings = core::FormatSettingsFrom(symbols, number.rules);
  return {};
}

// The format and the fields the options ask for, into `s`; the usage error
// of a value of no name, or empty.
QString TakeOutput(const QCommandLineParser& parser, const QCommandLineOption& formatOption,
                   const QCommandLineOption& showOption, Settings& s) {
  if (parser.isSet(formatOption)) {
    const QString format = parser.value(formatOption);
    if (format == QLatin1String("text")) s.format = OutputFormat::Text;
    else if (format == QLatin1String("tsv")) s.format = OutputFormat::Tsv;
    else if (format == QLatin1String("json")) s.format = OutputFormat::Json;
    else return QCoreApplication::translate("terminal", "\"%1\" is no format: give text, tsv or json").arg(format);
  }
  if (parser.isSet(showOption)) {
    const std::optional<ShownFields> shown = ParseShownFields(parser.value(showOption));
    if (!shown) {
      return QCoreApplication::translate("terminal", "\"%1\" is not a list of standard-error, interval, seed, pole, reference or all")
          .arg(parser.value(showOption));
    }
    s.shown = *shown;
  }
  return {};
}

// Standard output and standard error that are closed are given a descriptor
// that refuses every write: nothing opened later takes their number, and a
// write to them fails as a write to a closed descriptor does.
void GuardClosedOutputs() {
  for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
    const int refusing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (refusing < 0) continue;
    if (refusing != descriptor) {
      ::dup2(refusing, descriptor);
      ::close(refusing);
    }
  }
}

// The toolkit's own options of a window's command line, each with whether
// it takes a value: a command line of these alone opens the window.
struct ToolkitOption {
  std::string_view name;
  bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},      {"qwindowtitle", true},  {"reverse", false},
    {"session", true},      {"display", true},            {"geometry", true},      {"name", true},
    {"title", true},        {"visual", true},             {"style", true},         {"stylesheet", true},
    {"widgetcount", false}, {"nograb", false},            {"dograb", false},       {"sync", false}};

// How many arguments a toolkit option at `argument` takes up (2 with its
// value), or 0 where it is none: "-platform" -> 2, "-reverse" -> 1,
// "--style=Fusion" -> 1, "--chek" -> 0.
int ToolkitOptionLength(std::string_view argument) {
  if (!argument.starts_with('-')) return 0;
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  for (const ToolkitOption& option : kToolkitOptions) {
    if (name != option.name) continue;
    if (equals != std::string_view::npos) return option.takesValue ? 1 : 0;
    return option.takesValue ? 2 : 1;
  }
  return 0;
}

// The edits that make one word the other (Levenshtein's distance).
int Distance(const QString& a, const QString& b) {
  std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = static_cast<int>(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int above = row[static_cast<std::size_t>(j)];
      row[static_cast<std::size_t>(j)] =
          std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row.back();
}

// The long option whose name is nearest to what was typed, dashes and any
// "=value" left out: "--chek" -> "--check", "-check" -> "--check",
// "--presss" -> "--press", "--Seed=1" -> "--seed".
QString ClosestOption(QString typed) {
  while (typed.startsWith(QLatin1Char('-'))) typed.remove(0, 1);
  typed = typed.section(QLatin1Char('='), 0, 0).toLower();
  QStringList names{QStringLiteral("help"), QStringLiteral("version")};
  for (const OptionRow& option : kOptions) names << option.names.back();
  QString closest;
  int best = std::numeric_limits<int>::max();
  for (const QString& name : names) {
    const int distance = Distance(typed, name);
    if (distance < best) {
      best = distance;
      closest = name;
    }
  }
  return QStringLiteral("--") + closest;
}

// Whether the option at `argument` is one of ours, written as the parser
// takes it, and how many arguments it takes up: "--check" -> 2 (its file
// follows), "--check=f" -> 1, "-c" -> 2, "--press" -> 1; 0 for anything
// else that starts with "-": "--chek", "-check", "-cf".
int OwnOptionLength(std::string_view argument) {
  for (const char* name : kHelpAndVersion) {
    if (argument == name) return 1;
  }
  for (const OptionRow& option : kOptions) {
    for (const QString& name : option.names) {
      const std::string dashed = (name.size() == 1 ? "-" : "--") + name.toStdString();
      if (argument == dashed) return option.valueName != nullptr ? 2 : 1;
      // --seed=5, or a switch given a value, which the parser refuses
      if (name.size() > 1 && argument.starts_with(dashed + "=")) return 1;
    }
  }
  return 0;
}

// The command line's first mistake the parser would not name well: an
// option of no name (with the nearest of ours), a toolkit option beside the
// terminal's, or box texts without an option to press them. Empty where
// there is none.
QString CommandLineMistake(const QStringList& arguments) {
  bool anyOption = false;
  QStringList words;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) {
      anyOption = true;
      break;
    }
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
      words << argument;
      continue;
    }
    const std::string text = argument.toStdString();
    if (const int own = OwnOptionLength(text); own > 0) {
      anyOption = true;
      i += own - 1;
      continue;
    }
    if (ToolkitOptionLength(text) > 0) {
      return QCoreApplication::translate("terminal", "'%1' is an option of the window, which the terminal form does not open")
          .arg(argument);
    }
    return QCoreApplication::translate("terminal", "unknown option '%1'; did you mean %2?").arg(argument, ClosestOption(argument));
  }
  if (!anyOption && !words.isEmpty()) {
    return QCoreApplication::translate("terminal", "%1: the texts of the boxes are pressed with an option; did you mean --press %1?")
        .arg(words.join(QLatin1Char(' ')));
  }
  return {};
}

}  // namespace

bool WantsTerminal(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const int toolkit = ToolkitOptionLength(argument);
    if (toolkit == 0) return true;
    i += toolkit - 1;
  }
  return false;
}

namespace {

int RunTerminal(int argc, char** argv, const Program& program, const core::FormatSettings& settings) {
  QCoreApplication application(argc, argv);
  InstallTranslations(MessagesLanguage());
  QCoreApplication::setApplicationName(Utf8(program.name));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUAD_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("terminal", "Estimates an integral by the Monte Carlo method exactly as the window's button does, "
                     "from the terminal and with no display. The boxes are named as in the window's history "
                     "(%1). A box not named is empty, as in a window just opened.")
          .arg(InputNames(program.inputs)));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  std::vector<QCommandLineOption> options;
  options.reserve(std::size(kOptions));
  for (const OptionRow& row : kOptions) {
    options.emplace_back(row.names, QCoreApplication::translate("terminal", row.description),
                         row.valueName != nullptr ? QCoreApplication::translate("terminal", row.valueName) : QString());
    parser.addOption(options.back());
  }
  const QCommandLineOption& pressOption = options[0];
  const QCommandLineOption& stdinOption = options[1];
  const QCommandLineOption& checkOption = options[2];
  const QCommandLineOption& seedOption = options[3];
  const QCommandLineOption& formatOption = options[4];
  const QCommandLineOption& showOption = options[5];
  const QCommandLineOption& decimalOption = options[6];
  const QCommandLineOption& thousandsOption = options[7];
  const QCommandLineOption& experimentOption = options[8];
  const QCommandLineOption& repetitionsOption = options[9];
  const QCommandLineOption& ladderOption = options[10];
  const QCommandLineOption& repetitionsCsvOption = options[11];
  parser.addPositionalArgument(QCoreApplication::translate("terminal", "NAME=TEXT"),
                               QCoreApplication::translate("terminal", "The text of an input box, e.g. A=0."),
                               QCoreApplication::translate("terminal", "[NAME=TEXT…]"));
  if (const QString mistake = CommandLineMistake(QCoreApplication::arguments()); !mistake.isEmpty()) {
    return Usage(program, mistake);
  }
  if (!parser.parse(QCoreApplication::arguments())) return Usage(program, parser.errorText());
  if (parser.isSet(help)) {
    Print(parser.helpText() + QCoreApplication::translate("terminal", kExitStatuses));
    return kExitOk;
  }
  if (parser.isSet(version)) {
    Print(QStringLiteral("%1 %2\n").arg(Utf8(program.name), QCoreApplication::applicationVersion()));
    return kExitOk;
  }

  Settings s{program, {settings, program.rules}, parser.isSet(decimalOption) || parser.isSet(thousandsOption),
             std::nullopt, OutputFormat::Text, {}};
  if (const QString problem = TakeSeparators(parser, decimalOption, thousandsOption, s.number); !problem.isEmpty()) {
    return Usage(program, problem);
  }
  if (parser.isSet(seedOption)) {
    s.seed = ParseSeed(parser.value(seedOption));
    if (!s.seed) return Usage(program, QCoreApplication::translate("terminal", "\"%1\" is no seed: give 0 to 4294967295").arg(parser.value(seedOption)));
  }
  if (const QString problem = TakeOutput(parser, formatOption, showOption, s); !problem.isEmpty()) {
    return Usage(program, problem);
  }
  PressTexts texts;
  QString error;
  for (const QString& word : parser.positionalArguments()) {
    if (!TakeInputWord(program.inputs, word, texts, &error)) return Usage(program, error);
  }

  const bool experimentAsked =
      parser.isSet(repetitionsOption) || parser.isSet(ladderOption) || parser.isSet(repetitionsCsvOption);
  if (experimentAsked && !parser.isSet(experimentOption))
    return Usage(program, QStringLiteral("--repetitions, --ladder and --repetitions-csv go with --experiment"));
  ExperimentOptions experiment;
  experiment.seed = s.seed;
  experiment.format = s.format;
  if (parser.isSet(experimentOption)) {
    if (parser.isSet(checkOption) || parser.isSet(stdinOption) || parser.isSet(pressOption) || parser.isSet(showOption))
      return Usage(program, QStringLiteral("--experiment goes with neither --press, --stdin, --check nor --show"));
    if (parser.isSet(repetitionsOption)) {
      const std::optional<std::int32_t> M = ParseRepetitionsOption(parser.value(repetitionsOption), &error);
      if (!M) return Usage(program, error);
      experiment.repetitions = *M;
    }
    if (parser.isSet(ladderOption)) {
      experiment.ladder = ParseLadderOption(parser.value(ladderOption), &error);
      if (!experiment.ladder) return Usage(program, error);
    }
    experiment.csvPath = parser.value(repetitionsCsvOption);
  }

  CatchInterrupt();
  try {
    int status = kExitOk;
    if (parser.isSet(experimentOption)) {
      status = RunExperimentCommand(program, s.number, texts, experiment, [] { return interrupted != 0; });
    } else if (parser.isSet(checkOption)) {
      if (!parser.positionalArguments().isEmpty() || parser.isSet(stdinOption) || parser.isSet(pressOption) ||
          parser.isSet(seedOption)) {
        return Usage(program, QCoreApplication::translate("terminal", "--check presses the history's rows alone, each with its own seed"));
      }
      status = Check(s, parser.value(checkOption));
    } else if (parser.isSet(stdinOption)) {
      status = PressLines(s, texts);
    } else if (parser.isSet(pressOption) || !parser.positionalArguments().isEmpty()) {
      status = PressOnce(s, texts);
    } else {
      return Usage(program, QCoreApplication::translate(
                                "terminal", "nothing to press: give --press with NAME=TEXT, --stdin, --check or --experiment"));
    }
    return interrupted != 0 ? kExitInterrupted : status;
  } catch (const core::SumCancelled&) {
    return kExitInterrupted;
  }
}

}  // namespace

int Run(int argc, char** argv, const Program& program, const core::FormatSettings& settings) {
  GuardClosedOutputs();
  try {
    return RunTerminal(argc, argv, program, settings);
  } catch (const OutputFailed& failure) {
    PrintError(QCoreApplication::translate("terminal", "%1: cannot write the standard output: %2")
                   .arg(Utf8(program.name), QString::fromLocal8Bit(failure.what())));
    return kExitOutputFailed;
  }
}

}  // namespace terminal
