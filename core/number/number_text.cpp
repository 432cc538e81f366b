#include "core/number/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace core {

namespace {

// ---------------------------------------------------------------------------
// UTF-8 characters

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0u) == 0x80u; }

// The number of characters of a UTF-8 text; a stray continuation byte at the
// start counts as a character of its own, so that any byte string has a
// length.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i == 0 || !IsContinuationByte(text[i])) ++count;
  return count;
}

std::string_view FirstCharacter(std::string_view text) {
  std::size_t end = text.empty() ? 0 : 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return text.substr(0, end);
}

// ---------------------------------------------------------------------------
// Format settings

// Only the first character of a value that fits is used; a value that does
// not fit, or an empty one, leaves the default.
std::string SettingFrom(std::string_view value, const NumberRules& rules, std::string_view fallback) {
  const auto fits = static_cast<std::size_t>(std::max(rules.regionalCharacters, 0));
  const std::size_t length = CharacterCount(value);
  if (length == 0 || length > fits) return std::string(fallback);
  return std::string(FirstCharacter(value));
}

// ---------------------------------------------------------------------------
// Text to float

[[noreturn]] void InvalidFloat(std::string_view text) {
  throw EConvertError("\"" + std::string(text) + "\" is an invalid float");
}

[[noreturn]] void InvalidInteger(std::string_view text) {
  throw EConvertError("\"" + std::string(text) + "\" is an invalid integer");
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= 32; }

// The C locale, made once: the conversion must not follow whatever the
// global locale was set to at start-up.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Exponents are saturated here: beyond this magnitude every mantissa of at
// most 255 digits is either out of range or zero, and saturating keeps
// exponents of any length from wrapping around.
constexpr std::int64_t kExponentLimit = 100000;

// The powers of ten that are exact in extended: 10^27 = 2^27 * 5^27, and 5^27
// still fits the 64-bit significand.
constexpr int kExactPowers = 27;
constexpr Extended kPowersOfTen[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Up to 19 digits always fit a 64-bit integer, which extended holds exactly.
constexpr std::size_t kExactDigits = 19;

// The value of a text that passed the syntax check: an optional sign, digits
// with at most one ".", an optional exponent.
Extended DecimalValue(std::string_view number) {
  std::size_t i = 0;
  bool negative = false;
  if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';

  // The significant digits (leading zeros dropped) are the characters of
  // `number` from `firstDigit` up to the exponent, less the "." among them.
  std::size_t firstDigit = 0;
  std::size_t digitCount = 0;
  std::uint64_t mantissa = 0;  // the first kExactDigits of them
  std::int64_t scale = 0;      // the power of ten of the last significant digit
  bool fraction = false;
  for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      fraction = true;
      continue;
    }
    if (fraction) --scale;
    if (digitCount == 0) {
      if (number[i] == '0') continue;
      firstDigit = i;
    }
    if (digitCount < kExactDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(number[i] - '0');
    ++digitCount;
  }
  const std::size_t mantissaEnd = i;

  std::int64_t exponent = 0;
  if (i < number.size()) {  // "E" or "e"
    ++i;
    bool negativeExponent = false;
    if (number[i] == '+' || number[i] == '-') negativeExponent = number[i++] == '-';
    for (; i < number.size(); ++i)
      if (exponent < kExponentLimit) exponent = exponent * 10 + (number[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }

  if (digitCount == 0) return negative ? -0.0L : 0.0L;

  const std::int64_t lastDigit = scale + exponent;
  Extended magnitude;
  if (digitCount <= kExactDigits && lastDigit >= -kExactPowers && lastDigit <= kExactPowers) {
    // Both operands exact, so the one multiplication or division is the
    // correctly rounded value.
    const Extended digits = static_cast<Extended>(mantissa);
    magnitude = lastDigit >= 0 ? digits * kPowersOfTen[lastDigit] : digits / kPowersOfTen[-lastDigit];
  } else {
    const std::int64_t leadingDigit = lastDigit + static_cast<std::int64_t>(digitCount) - 1;
    if (leadingDigit > 5000) throw EOverflow();
    if (leadingDigit < -5000) return negative ? -0.0L : 0.0L;

    // Digits and an exponent, no decimal point: nothing a locale could change.
    // At most 255 digits, "e", a sign and six exponent digits.
    char normalized[272];
    std::size_t length = 0;
    for (std::size_t k = firstDigit; k < mantissaEnd; ++k)
      if (number[k] != '.') normalized[length++] = number[k];
    normalized[length++] = 'e';
    std::uint64_t power = static_cast<std::uint64_t>(lastDigit < 0 ? -lastDigit : lastDigit);
    if (lastDigit < 0) normalized[length++] = '-';
    char reversed[20];
    std::size_t powerDigits = 0;
    do {
      reversed[powerDigits++] = static_cast<char>('0' + power % 10);
      power /= 10;
    } while (power != 0);
    while (powerDigits > 0) normalized[length++] = reversed[--powerDigits];
    normalized[length] = '\0';

    const locale_t c = CLocale();
    magnitude = c != static_cast<locale_t>(nullptr) ? strtold_l(normalized, nullptr, c)
                                                    : std::strtold(normalized, nullptr);
    if (std::isinf(magnitude)) throw EOverflow();
  }
  return negative ? -magnitude : magnitude;
}

// The number syntax: sign, mantissa with at least one digit, exponent.
bool IsNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t size = text.size();
  if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < size && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < size && text[i] == '.') {
    ++i;
    while (i < size && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < size && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == size;
}

// ---------------------------------------------------------------------------
// Float to text

constexpr int kSignificantDigits = 15;

// The extended values nearest to the decimal constants.
constexpr Extended kEpsilon = 2.2204460493e-16L;
constexpr Extended kOneTenth = 0.1L;
constexpr Extended kSmallValue = 0.00001L;

enum class DigitMode { DecimalPlaces, SignificantDigits };

// At most 15 digits are appended and at most 17 carries each put at most one
// digit in front, so 32 digits always suffice.
constexpr int kDigitCapacity = 32;

struct Digits {
  int G[kDigitCapacity];  // most significant first
  int count = 0;
  int P = 0;  // the power of ten of G's first digit
};

// Adds one to the last written digit, carrying towards the first; a carry
// out of the first digit, or into an empty string, puts a new 1 in front.
void AddOne(Digits& digits) {
  for (int i = digits.count - 1; i >= 0; --i) {
    if (digits.G[i] < 9) {
      ++digits.G[i];
      return;
    }
    digits.G[i] = 0;
  }
  for (int i = digits.count; i > 0; --i) digits.G[i] = digits.G[i - 1];
  digits.G[0] = 1;
  ++digits.count;
  ++digits.P;
}

// Appends a generated digit; the arithmetic can hand back 10, which is a 0
// with a carry into the digits before it.
void Append(Digits& digits, int digit) {
  if (digit >= 10) {
    AddOne(digits);
    digit -= 10;
  }
  digits.G[digits.count++] = digit < 0 ? 0 : digit;
}

// int(y) of a y >= 0, exactly, and without switching the x87 rounding mode as
// truncating conversions do: below 2^63, adding and taking away 2^63 gives y
// rounded to an integer, one too large when it rounded up; from 2^63 on every
// value is an integer already.
Extended IntPart(Extended y) {
  constexpr Extended kTwoTo63 = 0x1p63L;
  if (!(y < kTwoTo63)) return y;
  Extended rounded = (y + kTwoTo63) - kTwoTo63;
  if (rounded > y) rounded = rounded - 1.0L;
  return rounded;
}

// trunc of an integer value below ten or so; through double, whose
// conversion to int needs no change of the rounding mode either.
int SmallInteger(Extended whole) { return static_cast<int>(static_cast<double>(whole)); }

// trunc(y) as a digit. A difference that rounding left a little below zero
// gives 0, as the digit is never less.
int DigitOf(Extended y) { return y < 1.0L ? 0 : SmallInteger(IntPart(y)); }

bool HasIntegerPart(Extended a) { return a > 1.0L - kEpsilon; }

// Each line below is one extended operation rounded to nearest; the digits
// and their rounding depend on exactly these steps, so keep them apart.
Digits GenerateDigits(Extended a, DigitMode mode, NumberRules::RoundingCorrection correction) {
  const Extended oneMinusEpsilon = 1.0L - kEpsilon;
  const Extended tenthMinusEpsilon = kOneTenth - kEpsilon;
  Digits digits;
  int budget = kSignificantDigits;
  Extended r = 0.0L;

  if (a > oneMinusEpsilon) {
    // Digits come from at most the 16 last quotients; the others are
    // overwritten as the ring goes round.
    constexpr unsigned kRing = 32;
    Extended q[kRing];
    auto at = [&](int j) -> Extended& { return q[static_cast<unsigned>(j) % kRing]; };
    int n = 1;
    at(0) = a;
    for (;;) {
      const Extended next = at(n - 1) / 10.0L;
      if (!(next > oneMinusEpsilon)) break;
      at(n++) = next;
    }
    digits.P = n - 1;
    // The digit of q[j]: q[j] less ten times the integer part of q[j + 1].
    auto difference = [&](int j) -> Extended {
      if (j == n - 1) return at(j);
      const Extended p = 10.0L * IntPart(at(j + 1));
      return at(j) - p;
    };
    int j = n - 1;
    for (; j >= 0 && budget > 0; --j, --budget) Append(digits, DigitOf(difference(j)));
    if (j >= 0) {
      Extended next = difference(j);
      if (correction == NumberRules::RoundingCorrection::Absolute) next = next + kEpsilon;
      if (DigitOf(next) >= 5) AddOne(digits);
      budget = -1;
    } else {
      r = a - IntPart(a);
    }
  } else {
    digits.P = 0;
    r = a;
    if (r != 0.0L) {
      while (r < tenthMinusEpsilon) {
        r = r * 10.0L;
        --digits.P;
        if (mode == DigitMode::DecimalPlaces) --budget;
      }
      --digits.P;
    }
  }

  if (budget >= 0) {
    // 1 multiplied budget times by 10: exact, as the table's entries are.
    const Extended h = 0.5L / kPowersOfTen[budget];
    if (correction == NumberRules::RoundingCorrection::Relative) {
      const Extended scaled = r * kEpsilon;
      r = r + scaled;
    } else if (r != 0.0L) {
      r = r + kEpsilon;
    }
    if (r >= h) r = r + h;
    Extended whole = IntPart(r);
    if (whole == 1.0L) {
      AddOne(digits);
      r = r - whole;
      whole = IntPart(r);
    }
    for (int i = 0; i < budget; ++i) {
      const Extended fraction = r - whole;
      r = 10.0L * fraction;
      whole = IntPart(r);
      Append(digits, SmallInteger(whole));
    }
  }
  return digits;
}

// The texts are built in a buffer with a one-byte stand-in for the decimal
// separator, which may be several bytes long and goes in at the end. The
// longest text is a sign, 32 digits, the mark, "E-" and an exponent.
class TextBuilder {
 public:
  void Put(char ch) { text_[size_++] = ch; }
  void PutDigit(int digit) { Put(static_cast<char>('0' + digit)); }
  void PutMark() {
    mark_ = size_;
    Put('.');
  }
  std::size_t Size() const { return size_; }
  char Last() const { return text_[size_ - 1]; }
  void DropLast() {
    --size_;
    if (size_ == mark_) mark_ = kNoMark;
  }
  void PutNumber(int value) {
    char reversed[12];
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Put(reversed[--count]);
  }

  std::string Text(const std::string& separator) const {
    if (mark_ == kNoMark) return std::string(text_, size_);
    std::string text;
    text.reserve(size_ - 1 + separator.size());
    text.append(text_, mark_).append(separator).append(text_ + mark_ + 1, size_ - mark_ - 1);
    return text;
  }

 private:
  static constexpr std::size_t kNoMark = ~std::size_t{0};
  char text_[64];
  std::size_t size_ = 0;
  std::size_t mark_ = kNoMark;
};

std::string ExponentText(const Digits& digits, bool negative, const std::string& separator) {
  TextBuilder text;
  if (negative) text.Put('-');
  text.PutDigit(digits.count == 0 ? 0 : digits.G[0]);
  int last = digits.count;
  while (last > 1 && digits.G[last - 1] == 0) --last;
  if (last > 1) {
    text.PutMark();
    for (int i = 1; i < last; ++i) text.PutDigit(digits.G[i]);
  }
  text.Put('E');
  if (digits.P < 0) text.Put('-');
  text.PutNumber(digits.P < 0 ? -digits.P : digits.P);
  return text.Text(separator);
}

// The fixed text T has the integer digits, the separator and exactly 15
// decimals; the text keeps its first 16 characters after the sign, then
// drops trailing zeros and a trailing separator.
std::string FixedText(const Digits& digits, bool negative, int integerDigits, const std::string& separator) {
  auto digitAt = [&](int index) -> int { return index < 0 || index >= digits.count ? 0 : digits.G[index]; };
  TextBuilder text;
  if (negative) text.Put('-');
  int next;  // index in G of the first decimal
  if (digits.P >= 0) {
    for (int i = 0; i <= digits.P; ++i) text.PutDigit(digitAt(i));
  } else {
    text.PutDigit(0);
  }
  next = digits.P + 1;  // negative: leading zeros before G
  text.PutMark();
  const std::size_t kept = text.Size() + static_cast<std::size_t>(kSignificantDigits - integerDigits);
  for (int i = 0; text.Size() < kept; ++i) text.PutDigit(digitAt(next + i));
  while (text.Last() == '0') text.DropLast();
  if (text.Last() == '.') text.DropLast();
  return text.Text(separator);
}

}  // namespace

// ---------------------------------------------------------------------------

FormatSettings FormatSettingsFrom(const RegionalNumberSymbols& symbols, const NumberRules& rules) {
  FormatSettings settings;
  settings.ThousandSeparator = SettingFrom(symbols.DigitGroupingSymbol, rules, ",");
  settings.DecimalSeparator = SettingFrom(symbols.DecimalSymbol, rules, ".");
  return settings;
}

FormatSettings GetFormatSettings(const RegionalSettingsReader& reader, const NumberRules& rules) {
  return FormatSettingsFrom(reader.Read(), rules);
}

Extended StrToFloat(std::string_view text, const NumberFormat& format) {
  const std::string& decimal = format.settings.DecimalSeparator;
  const std::string& thousands = format.settings.ThousandSeparator;
  if (format.rules.strictSeparators) {
    if (thousands != decimal && !thousands.empty() && text.find(thousands) != std::string_view::npos)
      InvalidFloat(text);
    if (decimal != "." && text.find('.') != std::string_view::npos) InvalidFloat(text);
  }

  // The prepared text: the first decimal separator replaced by ".", the
  // blanks at both ends removed. It is never longer than the text, and a
  // typical entry fits the buffer on the stack.
  char buffer[128];
  std::string longText;
  char* prepared = buffer;
  if (text.size() > sizeof buffer) {
    longText.resize(text.size());
    prepared = longText.data();
  }
  std::size_t size = text.size();
  const std::size_t at = decimal.empty() ? std::string_view::npos : text.find(decimal);
  if (at == std::string_view::npos) {
    text.copy(prepared, size);
  } else {
    text.copy(prepared, at);
    prepared[at] = '.';
    const std::size_t rest = at + decimal.size();
    text.copy(prepared + at + 1, size - rest, rest);
    size -= decimal.size() - 1;
  }
  std::size_t begin = 0;
  std::size_t end = size;
  while (begin < end && IsBlank(prepared[begin])) ++begin;
  while (end > begin && IsBlank(prepared[end - 1])) --end;
  const std::string_view number(prepared + begin, end - begin);

  // A number is all ASCII, so its length in characters is its size.
  if (!IsNumber(number) || number.size() > 255) InvalidFloat(text);
  return DecimalValue(number);
}

std::int32_t StrToInt(std::string_view text) {
  // A text has no more characters than bytes.
  if (text.size() > 255 && CharacterCount(text) > 255) InvalidInteger(text);
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  unsigned base = 10;
  if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < size && text[i] == '%') {
    base = 2;
    ++i;
  } else if (i < size && text[i] == '&') {
    base = 8;
    ++i;
  }
  if (i == size) InvalidInteger(text);

  const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (; i < size; ++i) {
    const unsigned ch = static_cast<unsigned char>(text[i]);
    unsigned digit = ch - '0';  // wraps round below "0"
    if (digit > 9) {
      // "A" to "F" and "a" to "f" are the only characters that setting the
      // 0x20 bit takes to "a" to "f".
      const unsigned letter = (ch | 0x20u) - 'a';
      if (base != 16 || letter > 5) InvalidInteger(text);
      digit = letter + 10;
    }
    if (digit >= base) InvalidInteger(text);
    value = value * base + digit;
    if (value > limit) InvalidInteger(text);
  }

  // Other bases give the 32-bit pattern, negated modulo 2^32 for "-".
  std::uint32_t pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}

std::string FloatToStr(double value, const NumberFormat& format) {
  const NumberRules::RoundingCorrection correction = format.rules.rounding;
  const Extended x = value;
  const bool negative = std::signbit(x);
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return negative ? "-Inf" : "Inf";

  const Extended a = std::fabs(x);
  const std::string& separator = format.settings.DecimalSeparator;
  if (a != 0.0L && a < kSmallValue)
    return ExponentText(GenerateDigits(a, DigitMode::SignificantDigits, correction), negative, separator);

  const Digits digits = a == 0.0L ? Digits{} : GenerateDigits(a, DigitMode::DecimalPlaces, correction);
  const int integerDigits = digits.P >= 0 ? digits.P + 1 : 1;
  // The position of the separator in T, counting from 1 and a leading "-".
  const int separatorPosition = (negative ? 1 : 0) + integerDigits + 1;
  if (separatorPosition < 17) return FixedText(digits, negative, integerDigits, separator);
  // The mode only matters to a value without integer part.
  if (HasIntegerPart(a)) return ExponentText(digits, negative, separator);
  return ExponentText(GenerateDigits(a, DigitMode::SignificantDigits, correction), negative, separator);
}

}  // namespace core
