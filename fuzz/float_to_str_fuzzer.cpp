// Writes arbitrary finite doubles with FloatToStr and holds the text against
// the rules: the shape of a fixed or exponent text with the regional decimal
// separator and no other, at most 15 significant digits, the notation the
// magnitude calls for, and a value that StrToFloat with the same rules reads
// back to within the rounding of the written digits.
//
// Input: eight bytes, then an optional selector byte.
//   bit 0     rounding correction: relative (1) or absolute (0)
//   bit 1     the eight bytes are the double itself (0), or (1) the decimal
//             digits of a value near a rounding boundary of the 15th digit,
//             from three further bytes (DecimalValue)
//   bits 2-4  decimal separator, bits 5-7 thousands separator (kSeparators)
// and a second optional byte, whose bit 0 makes the separators strict for
// the reading back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number/number_text.h"
#include "reference.h"

namespace {

// What the shape check learns about a text.
struct Shape {
  bool exponent = false;
  int significant_digits = 0;
  int leading_power = 0;  // the power of ten of the first significant digit
  std::size_t characters = 0;  // the decimal separator counted as one
};

// "-"? digits (DS digits)? ("E" "-"? digits)?, where a fixed integer part has
// no leading zero but a lone "0", an exponent mantissa has one digit 1 to 9,
// the fraction does not end in "0" and the exponent has no leading zero.
Shape CheckShape(std::string_view text, const std::string& decimal, bool negative) {
  Shape shape;
  std::size_t at = 0;
  if (text.starts_with("-") != negative) fuzz::Fail("the sign does not follow the sign bit", text);
  if (negative) ++at;
  const std::size_t integer_begin = at;
  while (at < text.size() && fuzz::IsDigit(text[at])) ++at;
  const std::string_view integer = text.substr(integer_begin, at - integer_begin);
  std::string_view fraction;
  if (text.substr(at).starts_with(decimal)) {
    at += decimal.size();
    const std::size_t fraction_begin = at;
    while (at < text.size() && fuzz::IsDigit(text[at])) ++at;
    fraction = text.substr(fraction_begin, at - fraction_begin);
    if (fraction.empty() || fraction.back() == '0')
      fuzz::Fail("the decimal separator is not followed by digits ending in a nonzero one", text);
  }
  shape.characters = at - (fraction.empty() ? 0 : decimal.size() - 1);
  if (at < text.size() && text[at] == 'E') {
    shape.exponent = true;
    ++at;
    const bool negative_exponent = at < text.size() && text[at] == '-';
    if (negative_exponent) ++at;
    const std::size_t exponent_begin = at;
    while (at < text.size() && fuzz::IsDigit(text[at]) && at - exponent_begin < 6) ++at;
    if (at == exponent_begin || text[exponent_begin] == '0')
      fuzz::Fail("the exponent is not a number without leading zeros", text);
    const int power = std::stoi(std::string(text.substr(exponent_begin, at - exponent_begin)));
    shape.leading_power = negative_exponent ? -power : power;
    if (integer.size() != 1 || integer[0] == '0')
      fuzz::Fail("an exponent text does not begin with one digit 1 to 9", text);
  }
  if (at != text.size()) fuzz::Fail("the text holds something else than the number", text);
  if (integer.empty()) fuzz::Fail("the text has no integer digits", text);
  if (integer.size() > 1 && integer[0] == '0') fuzz::Fail("the integer part has a leading zero", text);

  const std::string digits = std::string(integer) + std::string(fraction);
  const std::size_t first = digits.find_first_not_of('0');
  shape.significant_digits = first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
  if (!shape.exponent && first != std::string::npos)
    shape.leading_power = static_cast<int>(integer.size()) - 1 - static_cast<int>(first);
  return shape;
}

// Random doubles seldom lie where the rounding of the 15th digit is decided.
// These do: 15 digits from the eight bytes, a tail that puts the value just
// below, on or just above the half of the next digit, a decimal exponent and
// a nudge of a few units of the double's last place.
double DecimalValue(const std::uint8_t* data, std::size_t size) {
  static constexpr const char* kTails[] = {"", "5", "4999999", "5000001", "49999999999999999999",
                                           "50000000000000000001", "9999999", "0000001"};
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  const std::uint64_t digits = 100000000000000U + bits % 900000000000000U;
  const int exponent = size > 9 ? static_cast<std::int8_t>(data[9]) : 0;
  const unsigned tail = size > 10 ? data[10] % 8U : 1U;
  const int nudge = size > 11 ? static_cast<int>(data[11] % 5U) - 2 : 0;
  // d.dddddddddddddd tail times 10^exponent, the tail after the 15th digit
  const std::string text = std::to_string(digits) + kTails[tail] + "e" +
                           std::to_string(exponent - 14 - static_cast<int>(std::strlen(kTails[tail])));
  double x = std::strtod(text.c_str(), nullptr);
  for (int i = 0; i < nudge; ++i) x = std::nextafter(x, HUGE_VAL);
  for (int i = 0; i > nudge; --i) x = std::nextafter(x, -HUGE_VAL);
  return (bits >> 63) != 0 ? -x : x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  const unsigned selector = size > sizeof(double) ? data[sizeof(double)] : 0U;
  double x = 0.0;
  if ((selector & 2U) != 0)
    x = DecimalValue(data, size);
  else
    std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return 0;
  const bool strict = size > sizeof(double) + 1 && (data[sizeof(double) + 1] & 1U) != 0;
  const core::NumberRules rules = fuzz::RulesFrom(strict, (selector & 1U) != 0);
  core::FormatSettings settings;
  settings.DecimalSeparator = fuzz::SeparatorFrom(selector >> 2 & 7U);
  settings.ThousandSeparator = fuzz::SeparatorFrom(selector >> 5 & 7U);

  std::string text;
  try {
    text = core::FloatToStr(x, {settings, rules});
  } catch (...) {
    fuzz::Fail("FloatToStr raised an error for a finite value", std::to_string(x));
  }

  const Shape shape = CheckShape(text, settings.DecimalSeparator, std::signbit(x));
  if (shape.significant_digits > 15) fuzz::Fail("more than 15 significant digits", text);
  if (!shape.exponent && shape.characters > (std::signbit(x) ? 17U : 16U))
    fuzz::Fail("a fixed text is longer than 16 characters besides its sign", text);
  const long double magnitude = std::fabs(static_cast<long double>(x));
  if (x != 0.0 && magnitude < 1e-5L && !shape.exponent)
    fuzz::Fail("a value below 0.00001 is not in exponent notation", text);
  if (magnitude >= 1e15L && !shape.exponent)
    fuzz::Fail("a value of 16 integer digits is not in exponent notation", text);
  if ((x == 0.0 || (magnitude >= 1e-5L && magnitude < 9e13L)) && shape.exponent)
    fuzz::Fail("a value of fixed magnitude is in exponent notation", text);

  long double back = 0.0L;
  try {
    back = core::StrToFloat(text, {settings, rules});
  } catch (...) {
    fuzz::Fail("StrToFloat does not read back what FloatToStr wrote", text);
  }
  if (std::signbit(back) != std::signbit(x)) fuzz::Fail("the sign is lost on reading back", text);
  if (x == 0.0) {
    if (back != 0.0L) fuzz::Fail("zero does not read back as zero", text);
    return 0;
  }

  // How far the written digits may lie from x, in units u of the text's 15th
  // significant digit, u = 10^(leading_power - 14). Rounding to 15 digits
  // moves x by at most u/2. Before the rounding, the fraction r left after
  // the integer digits gets a correction: r*eps (relative) or eps
  // (absolute). With integer digits (|x| >= 1) u is at least 1e-14, so the
  // correction is under 0.03u; without them r is scaled to [0.1 - eps, 1)
  // and its 15th digit has the weight 1e-15, so the correction reaches
  // eps / 1e-15 = 0.23u. The scaling by tens (up to some 330 steps of
  // 2^-64 relative each) and the read back add under 0.02u. Hence 0.55u for
  // |x| >= 1 and 0.75u below.
  //
  // A fixed text below 1 is different: it was rounded to 15 decimals (half a
  // unit, 0.5e-15) and then cut to 14 without rounding, which drops the 15th
  // decimal whole (up to 9e-15); the corrections add at most eps. That error
  // is absolute, 9.8e-15 at most, so it is bounded by 1e-14 absolute and may
  // be large relative to a small x (0.0000123456789012 is written
  // "0.0000123456789").
  const long double error = std::fabs(back - static_cast<long double>(x));
  const long double u = std::pow(10.0L, static_cast<long double>(shape.leading_power - 14));
  long double allowed = 0.0L;
  if (!shape.exponent && magnitude < 1.0L) allowed = 1e-14L;
  else allowed = (magnitude >= 1.0L ? 0.55L : 0.75L) * u;
  if (error > allowed) fuzz::Fail("the text does not read back to the value", text);
  return 0;
}
