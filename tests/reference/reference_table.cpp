// Prints the reference value of every row of the table, one tab-separated
// line a row, for reference_vs_mpmath.py to hold against its own values:
//   name program g c1 c2 c3 A B outcome value error pole
// Numbers the script reads back exactly are in hexadecimal.
#include <cstdio>

#include "reference_rows.h"

int main() {
  using Outcome = core::ReferenceValue::Outcome;
  for (const reference_rows::Row& r : reference_rows::kRows) {
    const core::ReferenceValue v = reference_rows::Reference(r);
    const char* outcome = v.outcome == Outcome::Exact        ? "exact"
                          : v.outcome == Outcome::Quadrature ? "quadrature"
                          : v.outcome == Outcome::Diverges   ? "diverges"
                                                             : "unmet";
    std::printf("%s\t%.*s\t%.*s\t%a\t%a\t%a\t%a\t%a\t%s\t%.21Le\t%.3Le\t%a\n", r.name,
                static_cast<int>(r.program.size()), r.program.data(), static_cast<int>(r.g.size()), r.g.data(), r.c1,
                r.c2, r.c3, r.A, r.B, outcome, v.value, v.error, v.pole.value_or(0.0));
  }
}
