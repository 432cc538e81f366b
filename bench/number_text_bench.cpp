// Time per call of the number text conversions beside the C library's own,
// on the texts and values the programs meet (typical box entries and answers)
// and on the limits. After the runs a table gives each of ours against the
// C library functions for the same case.
//
//   number_text_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "core/number/number_text.h"

namespace {

// "." and ","; of the rules, the strict ones check a little more.
const core::NumberFormat& Format() {
  // Built on the first call and kept, so that the timed loops do not pay for making a format each
  // time.
  static const core::NumberFormat format{{}, {.regionalCharacters = 3, .strictSeparators = true,
                                              .rounding = core::NumberRules::RoundingCorrection::Relative}};
  return format;
}

locale_t CLocale() {
  // Made once and never freed. Passing it to strtold_l keeps the decimal point a "." whatever
  // locale the process has set.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// `typical`: a value between 1e-5 and 1e15, where ours should stay within
// twice the C library's time.
struct FloatText {
  // The part of the benchmark's name after the slash. PrintRatios builds the same name again to
  // find the time, so it must be unique among the rows timed with the same function.
  const char* name;
  std::string text;
  bool typical;
};

// The rows are static because the lambdas in Register hold references to them and run only later,
// from RunSpecifiedBenchmarks; a local vector would be gone by then. The last row is "0." and 253
// sevens, 255 characters in all.
const std::vector<FloatText>& FloatTexts() {
  static const std::vector<FloatText> texts = {
      {"entry_3.14", "3.14", true},
      {"entry_-2.5", "-2.5", true},
      {"entry_10000", "10000", true},
      {"answer_0.33333333333333", "0.33333333333333", true},
      {"answer_3.14159265358979", "3.14159265358979", true},
      {"answer_12345.678", "12345.678", true},
      {"answer_123456789012346", "123456789012346", true},
      {"answer_0.0000123456789", "0.0000123456789", true},
      {"answer_1.5E-7", "1.5E-7", false},
      {"double_max", "1.7976931348623157E308", false},
      {"extended_max", "1.18E4932", false},
      {"extended_denormal", "3.6E-4951", false},
      {"255_digits", "0." + std::string(253, '7'), false},
  };
  return texts;
}

struct IntText {
  const char* name;
  const char* text;
  const char* digits;  // what std::from_chars reads: the text without its prefix
  // Passed to std::from_chars, which takes no "$" prefix and so must be told the base; StrToInt
  // gets the whole text and no base.
  int base;
};

// Static for the same reason as FloatTexts. The digits of "min" keep their minus sign, which the
// from_chars loop steps over.
const std::vector<IntText>& IntTexts() {
  static const std::vector<IntText> texts = {
      {"count_100", "100", "100", 10},
      {"count_10000", "10000", "10000", 10},
      {"max", "2147483647", "2147483647", 10},
      {"min", "-2147483648", "-2147483648", 10},
      {"hex_$7FFFFFFF", "$7FFFFFFF", "7FFFFFFF", 16},
  };
  return texts;
}

// Here typical goes by magnitude, so -2 counts as typical, while 0 and 1.5E-7 lie below the range
// and are marked as limits.
struct FloatValue {
  const char* name;
  double value;
  bool typical;
};

const std::vector<FloatValue>& FloatValues() {
  static const std::vector<FloatValue> values = {
      {"0.5", 0.5, true},
      {"1/3", 1.0 / 3, true},
      {"pi", 3.141592653589793, true},
      {"12345.678", 12345.678, true},
      {"6.948771147765185", 6.948771147765185, true},
      {"123456789012345.6", 123456789012345.6, true},
      {"1E-5", 1e-5, true},
      {"-2", -2.0, true},
      {"0", 0.0, false},
      {"1.5E-7", 1.5e-7, false},
      {"1E20", 1e20, false},
      {"-1.5E300", -1.5e300, false},
      {"double_max", DBL_MAX, false},
      {"double_denormal", 4.9406564584124654e-324, false},
  };
  return values;
}

// Only registers the cases; nothing is timed until RunSpecifiedBenchmarks. Each row gets one
// benchmark per function, named "function/row". The float and the integer rows both use
// "from_chars/", so a row name shared between the two tables would make one time overwrite the
// other.
void Register() {
  for (const FloatText& row : FloatTexts()) {
    benchmark::RegisterBenchmark(("StrToFloat/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(core::StrToFloat(row.text, Format()));
                                 });
    benchmark::RegisterBenchmark(("strtold_l/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(strtold_l(row.text.c_str(), nullptr, CLocale()));
                                 });
    benchmark::RegisterBenchmark(("from_chars/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   // Found outside the loop, so that only the conversion is timed.
                                   const char* end = row.text.data() + row.text.size();
                                   for (auto _ : state) {
                                     // Fresh for each pass. Both the returned pointer and error
                                     // code and the parsed value are kept alive, so neither half
                                     // of the work can be dropped.
                                     long double value = 0;
                                     benchmark::DoNotOptimize(std::from_chars(row.text.data(), end, value));
                                     benchmark::DoNotOptimize(value);
                                   }
                                 });
  }
  for (const IntText& row : IntTexts()) {
    benchmark::RegisterBenchmark(("StrToInt/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(core::StrToInt(row.text));
                                 });
    benchmark::RegisterBenchmark(("from_chars/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   // A std::string made before the loop gives the length once, so
                                   // that no strlen is timed.
                                   const std::string digits = row.digits;
                                   const char* end = digits.data() + digits.size();
                                   for (auto _ : state) {
                                     // Unsigned, since the magnitude of the smallest int does not
                                     // fit a signed 32-bit integer: "-2147483648" is read from its
                                     // second character as 2147483648. from_chars accepts no minus
                                     // for an unsigned type, hence the step past it.
                                     std::uint32_t value = 0;
                                     benchmark::DoNotOptimize(std::from_chars(digits.data() + (digits[0] == '-'), end, value, row.base));
                                     benchmark::DoNotOptimize(value);
                                   }
                                 });
  }
  for (const FloatValue& row : FloatValues()) {
    benchmark::RegisterBenchmark(("FloatToStr/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   // A local copy that is not const, so that DoNotOptimize in the
                                   // loop makes the compiler treat it as possibly changed;
                                   // otherwise the conversion of a constant could be moved out of
                                   // the loop.
                                   double value = row.value;
                                   for (auto _ : state) {
                                     benchmark::DoNotOptimize(value);
                                     benchmark::DoNotOptimize(core::FloatToStr(value, Format()));
                                   }
                                 });
    benchmark::RegisterBenchmark(("snprintf/" + std::string(row.name)).c_str(),
                                 [&row](benchmark::State& state) {
                                   double value = row.value;
                                   for (auto _ : state) {
                                     // Ample for 15 significant digits: a sign, the digits, a
                                     // point and an exponent such as e-308 come to 22 characters.
                                     char text[64];
                                     benchmark::DoNotOptimize(value);
                                     // A std::string as FloatToStr returns, for a fair comparison.
                                     std::snprintf(text, sizeof text, "%.15Lg", static_cast<long double>(value));
                                     // Copying into a std::string is part of the time measured.
                                     benchmark::DoNotOptimize(std::string(text));
                                   }
                                 });
  }
}

// The console output as usual, and each run's CPU time per call kept by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called by the library as results come in, so the table fills up over the whole run. The base
  // class is called first to keep the usual console lines.
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      // A failed run has no valid time; its case is then absent from the map and PrintRatios
      // leaves it out.
      if (run.error_occurred) continue;
      // With repetitions the library also reports aggregates. Of these only the median is taken;
      // it is stored under the same run name, without the suffix, and so replaces the single
      // repetitions reported before it.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // The adjusted time is in the run's own unit, so it is scaled to nanoseconds: 2 us becomes 2
      // * 1e9 / 1e6 = 2000.
      if (run.run_type == Run::RT_Iteration || median)
        nanoseconds_[run.run_name.str()] = run.GetAdjustedCPUTime() *
                                           benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                           benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  // "ours / theirs" for every case that both ran.
  void PrintRatios() const {
    std::printf("\n%-42s %10s %10s %7s\n", "case (ours against the C library)", "ours ns", "C ns", "ratio");
    const auto row = [&](const std::string& ours, const std::string& theirs, const char* name, bool typical) {
      const auto a = nanoseconds_.find(ours + "/" + name);
      const auto b = nanoseconds_.find(theirs + "/" + name);
      // A filter flag can leave out either side, and there is no ratio without both.
      if (a == nanoseconds_.end() || b == nanoseconds_.end()) return;
      // The ratio is ours over theirs, so below 1 ours is faster: 30 ns against 20 ns prints
      // 1.50x.
      std::printf("%-42s %10.1f %10.1f %6.2fx%s\n", (ours + " vs " + theirs + " " + name).c_str(), a->second,
                  b->second, a->second / b->second, typical ? "" : "  (limit)");
    };
    for (const FloatText& text : FloatTexts()) {
      row("StrToFloat", "strtold_l", text.name, text.typical);
      row("StrToFloat", "from_chars", text.name, text.typical);
    }
    // Integer rows have no typical flag, so even the largest and smallest print without the
    // "(limit)" mark.
    for (const IntText& text : IntTexts()) row("StrToInt", "from_chars", text.name, true);
    for (const FloatValue& value : FloatValues()) row("FloatToStr", "snprintf", value.name, value.typical);
  }

 private:
  // CPU nanoseconds per call, keyed by the full name, such as "StrToInt/max".
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so whatever is left is unknown and ends the program
  // with 1 on the next line.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Must come before RunSpecifiedBenchmarks, which runs only what is registered by then.
  Register();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Only after the runs, since the reporter's map is filled while they go on.
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
