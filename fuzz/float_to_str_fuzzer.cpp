// Writes arbitrary finite doubles with FloatToStr and holds the text against
// the rules: the shape of a fixed or exponent text with the regional decimal
// separator and no other, at most 15 significant digits, the notation the
// magnitude calls for, and a value that StrToFloat of the same variant reads
// back to within the rounding of the written digits.
//
// Input: eight bytes of the double, then an optional selector byte.
//   bit 0     variant (fracquad, trigquad)
//   bits 2-4  decimal separator, bits 5-7 thousands separator (kSeparators)
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "fuzz/reference.h"

namespace {

// What the shape check learns about a text.
struct Shape {
  bool exponent = false;
  int significant_digits = 0;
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
  if (at < text.size() && text[at] == 'E') {
    shape.exponent = true;
    ++at;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t exponent_begin = at;
    while (at < text.size() && fuzz::IsDigit(text[at])) ++at;
    if (at == exponent_begin || text[exponent_begin] == '0')
      fuzz::Fail("the exponent is not a number without leading zeros", text);
    if (integer.size() != 1 || integer[0] == '0')
      fuzz::Fail("an exponent text does not begin with one digit 1 to 9", text);
  }
  if (at != text.size()) fuzz::Fail("the text holds something else than the number", text);
  if (integer.empty()) fuzz::Fail("the text has no integer digits", text);
  if (integer.size() > 1 && integer[0] == '0') fuzz::Fail("the integer part has a leading zero", text);

  std::string digits = std::string(integer) + std::string(fraction);
  const std::size_t first = digits.find_first_not_of('0');
  shape.significant_digits = first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
  return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double x = 0.0;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return 0;
  const unsigned selector = size > sizeof x ? data[sizeof x] : 0U;
  const core::NumberVariant variant = fuzz::VariantFrom(selector);
  core::FormatSettings settings;
  settings.DecimalSeparator = fuzz::SeparatorFrom(selector >> 2 & 7U);
  settings.ThousandSeparator = fuzz::SeparatorFrom(selector >> 5 & 7U);

  std::string text;
  try {
    text = core::FloatToStr(x, settings, variant);
  } catch (...) {
    fuzz::Fail("FloatToStr raised an error for a finite value", std::to_string(x));
  }

  const Shape shape = CheckShape(text, settings.DecimalSeparator, std::signbit(x));
  if (shape.significant_digits > 15) fuzz::Fail("more than 15 significant digits", text);
  const long double magnitude = std::fabs(static_cast<long double>(x));
  if (x != 0.0 && magnitude < 1e-5L && !shape.exponent)
    fuzz::Fail("a value below 0.00001 is not in exponent notation", text);
  if (magnitude >= 1e15L && !shape.exponent)
    fuzz::Fail("a value of 16 integer digits is not in exponent notation", text);
  if ((x == 0.0 || (magnitude >= 1e-5L && magnitude < 9e13L)) && shape.exponent)
    fuzz::Fail("a value of fixed magnitude is in exponent notation", text);

  long double back = 0.0L;
  try {
    back = core::StrToFloat(text, settings, variant);
  } catch (...) {
    fuzz::Fail("StrToFloat does not read back what FloatToStr wrote", text);
  }
  if (std::signbit(back) != std::signbit(x)) fuzz::Fail("the sign is lost on reading back", text);

  // How far the written digits may lie from x. Rounding to 15 significant
  // digits moves a value by at most half a unit of the 15th digit: 5e-15 of
  // its leading digit's weight, which x is not below. The correction before
  // rounding adds r*eps (fracquad) or eps (trigquad) to the scaled fraction
  // r >= 0.1 - eps, at most eps / 0.1 = 2.3e-15 relative; the scaling by tens
  // and the read back cost a few units of 2^-64 more. Hence 7.5e-15 relative.
  //
  // A fixed text below 1 is different: it was rounded to 15 decimals (half a
  // unit, 0.5e-15) and then cut to 14 without rounding, which drops the 15th
  // decimal whole (up to 9e-15); the corrections add at most eps. The error
  // is absolute, 9.8e-15 at most, so it is bounded by 1e-14 absolute and may
  // be large relative to a small x (0.0000123456789012 is written
  // "0.0000123456789").
  const long double error = std::fabs(back - static_cast<long double>(x));
  const bool fixed_fraction = !shape.exponent && magnitude < 1.0L;
  const long double allowed = fixed_fraction ? 1e-14L : 7.5e-15L * magnitude;
  if (error > allowed) fuzz::Fail("the text does not read back to the value", text);
  return 0;
}
