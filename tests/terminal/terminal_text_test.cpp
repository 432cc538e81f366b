// The texts the terminal form reads: its command line (terminal or window),
// the words of a line of standard input, the history's CSV and the typed
// texts in it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "row_name.h"

#include "core/readout/history_csv.h"
#include "terminal/history_csv.h"
#include "terminal/languages.h"
#include "terminal/line_reader.h"
#include "terminal/press_output.h"
#include "terminal/press_words.h"
#include "terminal/terminal.h"

namespace {

struct CommandLineRow {
  const char* name;
  std::vector<const char*> arguments;
  bool terminal;
};

class WantsTerminalTest : public testing::TestWithParam<CommandLineRow> {};

TEST_P(WantsTerminalTest, TellsTheTerminalFromTheWindow) {
  // The program's name goes first, so a row's arguments start at argv[1] as they do in main. No
  // null pointer follows the last one, so WantsTerminal has to stop at argc.
  std::vector<char*> argv{const_cast<char*>("fracquad")};
  for (const char* argument : GetParam().arguments) argv.push_back(const_cast<char*>(argument));
  EXPECT_EQ(terminal::WantsTerminal(static_cast<int>(argv.size()), argv.data()), GetParam().terminal);
}

// Only an empty line or one made up wholly of toolkit options opens the window. The value after
// -platform belongs to that option, so "-platform offscreen" is still the window's, but one
// unknown word more, such as --chek, sends the whole line to the terminal, which can report it.
INSTANTIATE_TEST_SUITE_P(
    Rows, WantsTerminalTest,
    testing::Values(CommandLineRow{"nothing", {}, false},
                    CommandLineRow{"a toolkit option", {"-platform", "offscreen"}, false},
                    CommandLineRow{"a toolkit switch and a joined value", {"-reverse", "--style=Fusion"}, false},
                    CommandLineRow{"texts alone, for the terminal to refuse", {"A=0"}, true},
                    CommandLineRow{"a typo, for the terminal to refuse", {"--chek", "x.csv"}, true},
                    CommandLineRow{"one dash, for the terminal to refuse", {"-check", "x.csv"}, true},
                    CommandLineRow{"a toolkit option then a typo", {"-platform", "offscreen", "--chek"}, true},
                    CommandLineRow{"press", {"--press", "A=0"}, true},
                    CommandLineRow{"a short option", {"-p"}, true},
                    CommandLineRow{"an option with its value joined", {"--seed=5"}, true},
                    CommandLineRow{"a switch with a value, for the parser to refuse", {"--press=5"}, true},
                    CommandLineRow{"help", {"--help"}, true},
                    CommandLineRow{"version", {"-v"}, true},
                    CommandLineRow{"after --", {"--", "--press"}, true},
                    CommandLineRow{"a longer name", {"--pressing"}, true}),
    [](const testing::TestParamInfo<CommandLineRow>& row) {
      // Test names may hold only letters, digits and underscores, so "after --" becomes
      // "after___". Two row names must still differ after this replacement, or registration fails.
      std::string name = row.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The language code has to be exactly "ru", ended by the end of the text, an underscore or an @. A
// bare prefix test would take "rue_UA" for Russian.
TEST(LanguageOfLocaleTest, RussianWhereTheLocaleIsRussian) {
  using terminal::Language;
  const struct {
    const char* name;
    const char* locale;
    Language language;
  } rows[] = {
      {"ru_RU with its encoding", "ru_RU.UTF-8", Language::Russian},
      {"the language alone", "ru", Language::Russian},
      {"Russian of another country", "ru_UA.UTF-8", Language::Russian},
      {"with a modifier", "ru@latin", Language::Russian},
      {"en_US", "en_US.UTF-8", Language::English},
      {"C.UTF-8", "C.UTF-8", Language::English},
      {"POSIX", "POSIX", Language::English},
      {"empty", "", Language::English},
      {"another language starting with ru", "rue_UA", Language::English},
  };
  for (const auto& row : rows) EXPECT_EQ(terminal::LanguageOfLocale(row.locale), row.language) << row.name;
}

TEST(SplitWordsTest, SplitsAsAShellWould) {
  // Under the C++ escapes the third line ends in M="say \"1\"", whose inner quotes survive as
  // text. Quotes may open in the middle of a word, blanks inside them are kept, and both A='' and
  // B= remain words with an empty value.
  const struct {
    const char* line;
    QStringList words;
  } rows[] = {
      {"A=0 B=1\tN=10", {"A=0", "B=1", "N=10"}},
      {"  A=0  ", {"A=0"}},
      {"function='tg ' M=\"say \\\"1\\\"\"", {"function=tg ", "M=say \"1\""}},
      {"A=\\ 1", {"A= 1"}},
      {"A='it'\\''s'", {"A=it's"}},
      {"A='' B=", {"A=", "B="}},
      {"функция=sin", {"функция=sin"}},
  };
  for (const auto& row : rows) {
    QString error;
    const std::optional<QStringList> words = terminal::SplitWords(QString::fromUtf8(row.line), &error);
    ASSERT_TRUE(words.has_value()) << row.line;
    EXPECT_EQ(*words, row.words) << row.line;
  }
  QString error;
  // A quote left open yields no words at all, not the part read so far, and sets the message.
  EXPECT_FALSE(terminal::SplitWords(QStringLiteral("A='1"), &error).has_value());
  EXPECT_FALSE(error.isEmpty());
}

TEST(TakeInputWordTest, NamesABoxByAnyOfItsNames) {
  const core::InputBox inputs[] = {{"Edit1", "A"}, {"Edit6", "функция", "function"}};
  terminal::PressTexts texts;
  QString error;
  // The first = ends the name, so A=2=3 gives the value 2=3. Edit1 and A name the same box and the
  // later word wins, replacing the 1. The blank after cos is part of the value and stays.
  for (const char* word : {"Edit1=1", "A=2=3", "function=sin", "функция=cos "}) {
    EXPECT_TRUE(terminal::TakeInputWord(inputs, QString::fromUtf8(word), texts, &error)) << word;
  }
  EXPECT_EQ(texts.Text("Edit1"), "2=3");
  EXPECT_EQ(texts.Text("Edit6"), "cos ");
  EXPECT_EQ(texts.Text("Edit2"), "");  // a box not named is empty
  // Refused in turn: a name in the wrong case, a box not in the list, a word without =, and an
  // empty name. The check after the loop reads the message left by these refusals, which lists a
  // box's names with its identifier.
  for (const char* word : {"a=1", "Edit2=1", "A", "=1"}) {
    EXPECT_FALSE(terminal::TakeInputWord(inputs, QString::fromUtf8(word), texts, &error)) << word;
  }
  EXPECT_TRUE(error.contains(QStringLiteral("функция or function (Edit6)"))) << error.toStdString();
}

TEST(ReadCsvTest, ReadsFieldsUnderTheHeader) {
  QString error;
  const std::optional<terminal::CsvTable> table = terminal::ReadCsv(
      "\xEF\xBB\xBF"
      "Время,A,функция\r\n"
      "t1,\"1,5\",\"say \"\"hi\"\"\"\r\n"
      "t2,\"two\r\nlines\",\r\n"
      "\r\n"
      "t3\n",
      &error);
  ASSERT_TRUE(table.has_value()) << error.toStdString();
  EXPECT_EQ(table->header, (QStringList{"Время", "A", "функция"}));
  ASSERT_EQ(table->rows.size(), 3u);
  EXPECT_EQ(table->rows[0], (QStringList{"t1", "1,5", "say \"hi\""}));
  EXPECT_EQ(table->rows[1], (QStringList{"t2", "two\r\nlines", ""}));
  EXPECT_EQ(table->lines, (std::vector<int>{2, 3, 6}));
  EXPECT_EQ(table->Column(QStringLiteral("функция")), 2);
  EXPECT_FALSE(table->Column(QStringLiteral("N")).has_value());
  // Row 2 holds only t3, so asking for its third field gives an empty text instead of reading past
  // the end.
  EXPECT_EQ(table->Field(2, 2), QString());  // a short row

  EXPECT_FALSE(terminal::ReadCsv("A,\"open\r\n", &error).has_value());
  EXPECT_FALSE(terminal::ReadCsv("", &error).has_value());
}

// A text starting with =, @, a tab or a sign gets an apostrophe in front unless it reads as a
// number or is a lone sign: -1.5e3 and "- 1,5" stay, while +1e lacks its exponent's digits and
// becomes '+1e. TypedText has to undo exactly what SpreadsheetText added.
TEST(HistoryTextTest, TypedTextsComeBackAsTyped) {
  const struct {
    const char* typed;
    const char* written;
  } rows[] = {
      {"=1+2", "'=1+2"}, {"@sin", "'@sin"}, {"-x", "'-x"},      {"+", "+"},
      {"-1.5e3", "-1.5e3"}, {"- 1,5", "- 1,5"}, {"+1e", "'+1e"}, {"sin", "sin"},
      {"", ""},           {"1,5", "1,5"},     {"\tsin", "'\tsin"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(core::SpreadsheetText(row.typed), row.written) << row.typed;
    EXPECT_EQ(core::TypedText(row.written), row.typed) << row.written;
  }
}

struct LinesRow {
  const char* name;
  std::string input;
  // The most bytes a line may hold, its newline not counted: with 4, A=12 passes and A=123 is too
  // long.
  std::size_t bound;
  // Each line's text, "<too long>" for one past the bound.
  std::vector<std::string> lines;
};

void PrintTo(const LinesRow& row, std::ostream* out) { *out << row.name; }

class LineReaderTest : public testing::TestWithParam<LinesRow> {};

TEST_P(LineReaderTest, HoldsEachLineToItsBound) {
  const LinesRow& row = GetParam();
  // Three bytes a read, so that lines and the bound fall across blocks.
  std::size_t at = 0;
  terminal::LineReader reader(
      [&](char* into, std::size_t size) {
        // copy returns 0 once at equals the input's size, which tells the reader that the input
        // has ended. It would throw if at went past the size, but at grows only by what was
        // copied.
        const std::size_t n = row.input.copy(into, std::min<std::size_t>(size, 3), at);
        at += n;
        return n;
      },
      row.bound);
  std::vector<std::string> lines;
  terminal::InputLine line;
  while (reader.Next(line)) {
    // Numbers start at 1 and a line past the bound takes one too, so later lines keep their true
    // place in the input.
    EXPECT_EQ(line.number, static_cast<int>(lines.size()) + 1);
    lines.push_back(line.tooLong ? "<too long>" : line.text);
  }
  EXPECT_EQ(lines, row.lines);
}

// A line past the bound is dropped up to its newline and reading resumes after it: A=123 is
// refused, yet B=1 still comes through. Only a line feed ends a line, so a carriage return stays
// in the text.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineReaderTest,
    testing::Values(LinesRow{"lines", "A=0\nB=1\n", 64, {"A=0", "B=1"}},
                    LinesRow{"the last without its newline", "A=0\nB=1", 64, {"A=0", "B=1"}},
                    LinesRow{"blank lines and a CR kept", "A=0\r\n\n\n", 64, {"A=0\r", "", ""}},
                    LinesRow{"nothing", "", 64, {}},
                    LinesRow{"a line at the bound", "A=12\nB\n", 4, {"A=12", "B"}},
                    LinesRow{"a line past the bound, then the next", "A=123\nB=1\n", 4, {"<too long>", "B=1"}},
                    LinesRow{"a long last line without its newline", "B\n" + std::string(50, '0'), 4,
                             {"B", "<too long>"}},
                    LinesRow{"NUL bytes past the bound", "seed=1\n" + std::string(40, '\0') + "\nseed=2\n", 16,
                             {"seed=1", "<too long>", "seed=2"}}),
    RowName());

// Control characters and the Unicode line breaks U+0085 and U+2028 become visible escapes, while
// other text, Cyrillic included, passes unchanged. Since backslashes are doubled, a real line feed
// shows as \n and a typed backslash followed by n as \\n.
TEST(EscapedTest, NoFieldEndsALineOrForgesOne) {
  const struct {
    const char* text;
    const char* shown;
  } rows[] = {
      {"2026-12-21T18:30:01.000+03:00", "2026-12-21T18:30:01.000+03:00"},
      {"время", "время"},
      {"x\n5 rows: 5 the same", "x\\n5 rows: 5 the same"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"\x1B[2J", "\\u001B[2J"},
      {"\x7F", "\\u007F"},
      {"\u0085 \u2028", "\\u0085 \\u2028"},
      {"C:\\n", "C:\\\\n"},  // a backslash of the file stays told apart from an escape
  };
  for (const auto& row : rows) {
    EXPECT_EQ(terminal::Escaped(QString::fromUtf8(row.text)).toStdString(), row.shown) << row.text;
  }
}

}  // namespace
