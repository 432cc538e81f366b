#include "core/experiment/ladder_parse.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/experiment/experiment_runner.h"

namespace core {
namespace {

constexpr std::uint64_t kLargestCount = 2147483647;

// The blanks trimmed around an entry: ASCII white space and the Unicode
// spaces a text box may hold.
constexpr std::array<std::string_view, 25> kBlanks = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The length of the blank `text` starts (or ends) with, 0 for none.
std::size_t BlankAtStart(std::string_view text) {
  for (const std::string_view blank : kBlanks)
    if (text.starts_with(blank)) return blank.size();
  return 0;
}

std::size_t BlankAtEnd(std::string_view text) {
  for (const std::string_view blank : kBlanks)
    if (text.ends_with(blank)) return blank.size();
  return 0;
}

std::string_view Trimmed(std::string_view text) {
  while (const std::size_t n = BlankAtStart(text)) text.remove_prefix(n);
  while (const std::size_t n = BlankAtEnd(text)) text.remove_suffix(n);
  return text;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The separators allowed between groups of digits.
std::vector<std::string> GroupSeparators(const FormatSettings& settings) {
  std::vector<std::string> separators{" ", "\u00A0", "\u202F"};
  const std::string& regional = settings.ThousandSeparator;
  // One character: its first byte gives the length of its encoding.
  const auto lead = static_cast<unsigned char>(regional.empty() ? 0 : regional[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (!regional.empty() && regional.size() == length && regional != settings.DecimalSeparator &&
      std::find(separators.begin(), separators.end(), regional) == separators.end()) {
    separators.push_back(regional);
  }
  return separators;
}

// The digits of a count written plainly or grouped in threes; empty where
// `entry` is no such count.
std::string CountDigits(std::string_view entry, const std::vector<std::string>& separators) {
  if (entry.starts_with('+')) entry.remove_prefix(1);
  std::string digits;
  std::size_t group = 0;  // digits since the last separator
  bool grouped = false;
  while (!entry.empty()) {
    if (IsDigit(entry.front())) {
      digits += entry.front();
      entry.remove_prefix(1);
      ++group;
      continue;
    }
    const auto separator = std::find_if(separators.begin(), separators.end(),
                                        [&](const std::string& s) { return entry.starts_with(s); });
    // A separator after one to three digits at first, after three later.
    if (separator == separators.end() || group == 0 || group > 3 || (grouped && group != 3)) return {};
    entry.remove_prefix(separator->size());
    grouped = true;
    group = 0;
  }
  if (group == 0 || (grouped && group != 3)) return {};
  return digits;
}

bool IsNegative(std::string_view entry) {
  if (entry.starts_with('-')) {
    entry.remove_prefix(1);
  } else if (entry.starts_with("\u2212")) {
    entry.remove_prefix(std::string_view("\u2212").size());
  } else {
    return false;
  }
  // An ASCII blank between the sign and the digits.
  while (!entry.empty() && (entry.front() == ' ' || (entry.front() >= '\t' && entry.front() <= '\r')))
    entry.remove_prefix(1);
  return !entry.empty() && IsDigit(entry.front());
}

LadderParse Refused(LadderProblem problem, std::string error, std::string_view entry = {}) {
  return {{}, std::move(error), problem, std::string(entry)};
}

std::string Quoted(std::string_view entry) { return "Значения N: «" + std::string(entry) + "» — "; }

}  // namespace

LadderParse ParseLadder(std::string_view text, const FormatSettings& settings) {
  const std::vector<std::string> separators = GroupSeparators(settings);
  std::vector<std::int32_t> ladder;
  while (true) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view entry = Trimmed(text.substr(0, end));
    if (!entry.empty()) {
      const std::string digits = CountDigits(entry, separators);
      if (digits.empty()) {
        if (IsNegative(entry)) return Refused(LadderProblem::kBelowOne, Quoted(entry) + "N не может быть меньше 1.", entry);
        return Refused(LadderProblem::kNotACount, Quoted(entry) + "не целое число. Разделяйте значения точкой с запятой.", entry);
      }
      // Twelve digits at most are read: more, zeros before them or not, are too many.
      std::uint64_t value = digits.size() > 12 ? kLargestCount + 1 : 0;
      for (std::size_t i = 0; i < digits.size() && value <= kLargestCount; ++i)
        value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
      if (value > kLargestCount)
        return Refused(LadderProblem::kAboveLargest, Quoted(entry) + "больше наибольшего N, 2\u00A0147\u00A0483\u00A0647.", entry);
      if (value < 1) return Refused(LadderProblem::kBelowOne, Quoted(entry) + "N не может быть меньше 1.", entry);
      ladder.push_back(static_cast<std::int32_t>(value));
    }
    if (end == text.size()) break;
    text.remove_prefix(end + 1);
  }
  if (ladder.empty()) return Refused(LadderProblem::kEmpty, "Укажите хотя бы одно значение N.");
  std::sort(ladder.begin(), ladder.end());
  ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
  if (ladder.size() > ExperimentPlan::kMostLadderSteps) {
    return Refused(LadderProblem::kTooMany, "Значений N не больше " + std::to_string(ExperimentPlan::kMostLadderSteps) + ", а указано " +
                   std::to_string(ladder.size()) + ".");
  }
  return {std::move(ladder), {}, LadderProblem::kNone, {}};
}

}  // namespace core
