#include "terminal/terminal.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <bit>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/errors.h"
#include "core/readout/history_csv.h"
#include "core/sum/sum_control.h"
#include "platform/regional_settings.h"
#include "platform/tick_count.h"
#include "terminal/history_csv.h"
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
     "Press once with the texts NAME=TEXT given as arguments, as the window's button would, and print the answer.",
     nullptr},
    {{QStringLiteral("stdin")},
     "Press once for every line of standard input, each line holding NAME=TEXT words (and seed=S); the "
     "arguments' texts stand for the boxes a line does not name.",
     nullptr},
    {{QStringLiteral("c"), QStringLiteral("check")},
     "Press every row of a history the window saved as CSV again, with its seed and inputs, and print whether "
     "each gives the same answer.",
     "file"},
    {{QStringLiteral("s"), QStringLiteral("seed")},
     "Seed the random values with <seed> (0 to 4294967295) as a fresh sequence, instead of from the "
     "millisecond tick as the window does.",
     "seed"},
    {{QStringLiteral("f"), QStringLiteral("format")}, "Print as text (the default), tsv or json.", "format"},
    {{QStringLiteral("show")},
     "Print beside the answer: standard-error, interval, seed, pole, reference (the integral's exact value, "
     "or why there is none), or all; a comma-separated list.",
     "fields"},
    {{QStringLiteral("decimal-separator")},
     "Read and write numbers with <char> as the decimal separator instead of the locale's.", "char"},
    {{QStringLiteral("thousands-separator")},
     "Take <char> as the thousands separator instead of the locale's.", "char"},
};

// The options every command line has.
const char* const kHelpAndVersion[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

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

void PrintError(const QString& text) {
  const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A usage error: what is wrong, and where to read how it is right.
int Usage(const Program& program, const QString& what) {
  PrintError(QStringLiteral("%1: %2\nTry '%1 --help' for more information.").arg(Utf8(program.name), what));
  return kExitUsage;
}

std::optional<std::uint32_t> ParseSeed(const QString& text) {
  const std::string digits = text.toStdString();
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return seed;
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
    if (result.error.isEmpty()) result.error = QStringLiteral("the press ended with an error");
    return result;
  }
  result.answer = QString::fromStdString(press.AnswerText());
  result.summary = press.Summary();
  if (withReference && press.Reference()) result.reference = press.Reference()();
  return result;
}

// The seed of a press: the option's, as a fresh sequence, or the tick.
core::PressSeed SeedOf(const std::optional<std::uint32_t>& given) {
  if (given) return {*given, true};
  return {platform::GetTickCount(), false};
}

struct Settings {
  const Program& program;
  core::NumberFormat number;
  std::optional<std::uint32_t> seed;
  OutputFormat format = OutputFormat::Text;
  ShownFields shown;
};

int PressOnce(const Settings& s, const PressTexts& texts) {
  PressWriter writer(s.format, s.shown, s.number);
  const PressResult result = Press(s.program, texts, s.number, SeedOf(s.seed), s.shown.reference);
  writer.Write(result, std::nullopt);
  if (!result.error.isEmpty()) {
    PrintError(result.error);
    return kExitPressError;
  }
  return kExitOk;
}

int PressLines(const Settings& s, const PressTexts& defaults) {
  PressWriter writer(s.format, s.shown, s.number);
  int status = kExitOk;
  std::string bytes;
  for (int line = 1; interrupted == 0 && std::getline(std::cin, bytes); ++line) {
    const QString text = QString::fromStdString(bytes).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
    QString error;
    PressTexts texts = defaults;
    std::optional<std::uint32_t> seed = s.seed;
    if (const std::optional<QStringList> words = SplitWords(text, &error)) {
      for (const QString& word : *words) {
        if (word.startsWith(QStringLiteral("seed="))) {
          seed = ParseSeed(word.mid(5));
          if (!seed) error = QStringLiteral("\"%1\" is no seed").arg(word.mid(5));
        } else {
          TakeInputWord(s.program.inputs, word, texts, &error);
        }
        if (!error.isEmpty()) break;
      }
    }
    if (!error.isEmpty()) {
      PrintError(QStringLiteral("%1: line %2: %3").arg(Utf8(s.program.name)).arg(line).arg(error));
      status = kExitUsage;
      continue;
    }
    const PressResult result = Press(s.program, texts, s.number, SeedOf(seed), s.shown.reference);
    writer.Write(result, line);
    if (!result.error.isEmpty()) {
      PrintError(QStringLiteral("line %1: %2").arg(line).arg(result.error));
      if (status == kExitOk) status = kExitPressError;
    }
  }
  return status;
}

// The history's own columns.
const QString kFinishedColumn = Utf8(core::kFinishedColumn);
const QString kSeedColumn = Utf8(core::kSeedColumn);
const QString kFreshSeedColumn = Utf8(core::kFreshSeedColumn);
const QString kEstimateColumn = Utf8(core::kEstimateColumn);

int Check(const Settings& s, const QString& path) {
  const Program& program = s.program;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Usage(program, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  QString error;
  const std::optional<CsvTable> table = ReadCsv(file.readAll(), &error);
  if (!table) return Usage(program, QStringLiteral("%1: %2").arg(path, error));
  // Every input and the seed and estimate by their headers; the rest may be
  // there or not.
  std::vector<std::pair<std::string_view, qsizetype>> inputColumns;
  for (const core::InputBox& input : program.inputs) {
    const std::optional<qsizetype> column = table->Column(Utf8(input.name));
    if (!column) {
      return Usage(program, QStringLiteral("%1 is no history of %2: it has no column \"%3\"")
                                .arg(path, Utf8(program.name), Utf8(input.name)));
    }
    inputColumns.emplace_back(input.box, *column);
  }
  const std::optional<qsizetype> seedColumn = table->Column(kSeedColumn);
  const std::optional<qsizetype> estimateColumn = table->Column(kEstimateColumn);
  for (const auto& [name, column] : {std::pair{kSeedColumn, seedColumn}, std::pair{kEstimateColumn, estimateColumn}}) {
    if (!column) {
      return Usage(program, QStringLiteral("%1 is no history of %2: it has no column \"%3\"")
                                .arg(path, Utf8(program.name), name));
    }
  }
  const std::optional<qsizetype> freshColumn = table->Column(kFreshSeedColumn);
  const std::optional<qsizetype> finishedColumn = table->Column(kFinishedColumn);

  CheckWriter writer(s.format);
  int same = 0;
  int differs = 0;
  int notCheckable = 0;
  for (std::size_t i = 0; i < table->rows.size() && interrupted == 0; ++i) {
    CheckedRow row;
    row.row = static_cast<int>(i) + 1;
    row.line = table->lines[i];
    if (finishedColumn) row.finished = table->Field(i, *finishedColumn);
    PressTexts texts;
    for (const auto& [box, column] : inputColumns) texts.Set(box, core::TypedText(table->Field(i, column).toStdString()));
    const QString seedText = table->Field(i, *seedColumn);
    const std::optional<std::uint32_t> seed = ParseSeed(seedText);
    const std::string estimateText = table->Field(i, *estimateColumn).toStdString();
    double saved = 0.0;
    const auto parsed = std::from_chars(estimateText.data(), estimateText.data() + estimateText.size(), saved);
    const bool estimateRead = !estimateText.empty() && parsed.ec == std::errc() &&
                              parsed.ptr == estimateText.data() + estimateText.size();
    if (estimateRead) row.saved = QString::fromStdString(core::FloatToStr(saved, s.number));
    if (!seed) {
      row.status = CheckedRow::Status::NotCheckable;
      row.reason = QStringLiteral("its seed \"%1\" is no seed").arg(seedText);
    } else if (freshColumn && table->Field(i, *freshColumn) == QLatin1String("0")) {
      row.status = CheckedRow::Status::NotCheckable;
      row.reason = QStringLiteral(
                       "its tick %1 equalled the complement of the seed before it, so the press went on with the "
                       "previous sequence: the seed alone does not give its random values")
                       .arg(*seed);
    } else if (!estimateRead) {
      row.status = CheckedRow::Status::NotCheckable;
      row.reason = QStringLiteral("its estimate \"%1\" is no number").arg(QString::fromStdString(estimateText));
    } else {
      const PressResult result = Press(program, texts, s.number, {*seed, true});
      row.pressed = result.error.isEmpty() ? result.answer : QString();
      if (!result.error.isEmpty()) {
        row.status = CheckedRow::Status::Differs;
        row.reason = QStringLiteral("saved %1, pressed again it ends with the error: %2").arg(row.saved, result.error);
        // A text typed with other separators is no number here.
        if (result.error.contains(QStringLiteral(" is an invalid "))) {
          row.reason += QStringLiteral(" (was the history saved under another locale? See --decimal-separator)");
        }
      } else if (std::bit_cast<std::uint64_t>(result.summary.estimate) != std::bit_cast<std::uint64_t>(saved)) {
        row.status = CheckedRow::Status::Differs;
        row.reason = QStringLiteral("saved %1, pressed again %2").arg(row.saved, result.answer);
        // The same text from other bits: the file holds every digit.
        if (row.saved == result.answer) {
          row.reason += QStringLiteral(" (exactly %1 and %2)")
                            .arg(QString::fromStdString(estimateText), QString::number(result.summary.estimate, 'g', 17));
        }
      } else {
        row.status = CheckedRow::Status::Same;
      }
    }
    switch (row.status) {
      case CheckedRow::Status::Same:
        ++same;
        break;
      case CheckedRow::Status::Differs:
        ++differs;
        break;
      case CheckedRow::Status::NotCheckable:
        ++notCheckable;
        break;
    }
    writer.Write(row);
  }
  if (interrupted != 0) return kExitInterrupted;
  writer.Summary(same, differs, notCheckable);
  return differs == 0 && notCheckable == 0 ? kExitOk : kExitCheckFailed;
}

}  // namespace

bool WantsTerminal(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;
    for (const char* name : kHelpAndVersion) {
      if (argument == name) return true;
    }
    for (const OptionRow& option : kOptions) {
      for (const QString& name : option.names) {
        const std::string dashed = (name.size() == 1 ? "-" : "--") + name.toStdString();
        if (argument == dashed) return true;
        // --seed=5, or a value the parser will refuse
        if (name.size() > 1 && argument.starts_with(dashed + "=")) return true;
      }
    }
  }
  return false;
}

int Run(int argc, char** argv, const Program& program, const core::FormatSettings& settings) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(Utf8(program.name));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUAD_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Estimates an integral by the Monte Carlo method exactly as the window's button does, "
                     "from the terminal and with no display. The boxes are named as in the window's history "
                     "(%1). A box not named is empty, as in a window just opened.")
          .arg(InputNames(program.inputs)));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  std::vector<QCommandLineOption> options;
  options.reserve(std::size(kOptions));
  for (const OptionRow& row : kOptions) {
    options.emplace_back(row.names, QString::fromUtf8(row.description),
                         row.valueName != nullptr ? QString::fromUtf8(row.valueName) : QString());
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
  parser.addPositionalArgument(QStringLiteral("NAME=TEXT"), QStringLiteral("The text of an input box, e.g. A=0."),
                               QStringLiteral("[NAME=TEXT…]"));
  if (!parser.parse(QCoreApplication::arguments())) return Usage(program, parser.errorText());
  if (parser.isSet(help)) {
    Print(parser.helpText());
    return kExitOk;
  }
  if (parser.isSet(version)) {
    Print(QStringLiteral("%1 %2\n").arg(Utf8(program.name), QCoreApplication::applicationVersion()));
    return kExitOk;
  }

  Settings s{program, {settings, program.rules}, std::nullopt, OutputFormat::Text, {}};
  if (parser.isSet(decimalOption) || parser.isSet(thousandsOption)) {
    // Taken as regional values are, by the program's own rules.
    core::RegionalNumberSymbols symbols = platform::HostRegionalSettings().Read();
    if (parser.isSet(decimalOption)) symbols.DecimalSymbol = parser.value(decimalOption).toStdString();
    if (parser.isSet(thousandsOption)) symbols.DigitGroupingSymbol = parser.value(thousandsOption).toStdString();
    s.number.settings = core::FormatSettingsFrom(symbols, program.rules);
  }
  if (parser.isSet(seedOption)) {
    s.seed = ParseSeed(parser.value(seedOption));
    if (!s.seed) return Usage(program, QStringLiteral("\"%1\" is no seed: give 0 to 4294967295").arg(parser.value(seedOption)));
  }
  if (parser.isSet(formatOption)) {
    const QString format = parser.value(formatOption);
    if (format == QLatin1String("text")) s.format = OutputFormat::Text;
    else if (format == QLatin1String("tsv")) s.format = OutputFormat::Tsv;
    else if (format == QLatin1String("json")) s.format = OutputFormat::Json;
    else return Usage(program, QStringLiteral("\"%1\" is no format: give text, tsv or json").arg(format));
  }
  if (parser.isSet(showOption)) {
    const std::optional<ShownFields> shown = ParseShownFields(parser.value(showOption));
    if (!shown) {
      return Usage(program, QStringLiteral("\"%1\" is not a list of standard-error, interval, seed, pole, reference or all")
                                .arg(parser.value(showOption)));
    }
    s.shown = *shown;
  }
  PressTexts texts;
  QString error;
  for (const QString& word : parser.positionalArguments()) {
    if (!TakeInputWord(program.inputs, word, texts, &error)) return Usage(program, error);
  }

  CatchInterrupt();
  try {
    int status = kExitOk;
    if (parser.isSet(checkOption)) {
      if (!parser.positionalArguments().isEmpty() || parser.isSet(stdinOption) || parser.isSet(pressOption) ||
          parser.isSet(seedOption)) {
        return Usage(program, QStringLiteral("--check presses the history's rows alone, each with its own seed"));
      }
      status = Check(s, parser.value(checkOption));
    } else if (parser.isSet(stdinOption)) {
      status = PressLines(s, texts);
    } else if (parser.isSet(pressOption) || !parser.positionalArguments().isEmpty()) {
      status = PressOnce(s, texts);
    } else {
      return Usage(program, QStringLiteral("nothing to press: give --press with NAME=TEXT, --stdin or --check"));
    }
    return interrupted != 0 ? kExitInterrupted : status;
  } catch (const core::SumCancelled&) {
    return kExitInterrupted;
  }
}

}  // namespace terminal
