#include "core/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The regional value as the variant's fixed-size buffer takes it: the fracquad
// buffer holds three characters and its terminator, the trigquad buffer one.
// Only the first character of what fits is used; a value that does not fit,
// or an empty one, leaves the default.
std::string SettingFrom(std::string_view value, NumberVariant variant, std::string_view fallback) {
  const std::size_t fits = variant == NumberVariant::Fracquad ? 3 : 1;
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

struct Digits {
  std::vector<int> G;  // most significant first
  int P = 0;           // the power of ten of G's first digit
};

// Adds one to the last written digit, carrying towards the first; a carry
// out of the first digit, or into an empty string, puts a new 1 in front.
void AddOne(Digits& digits) {
  for (auto it = digits.G.rbegin(); it != digits.G.rend(); ++it) {
    if (*it < 9) {
      ++*it;
      return;
    }
    *it = 0;
  }
  digits.G.insert(digits.G.begin(), 1);
  ++digits.P;
}

// Appends a generated digit; the arithmetic can hand back 10, which is a 0
// with a carry into the digits before it.
void Append(Digits& digits, int digit) {
  if (digit >= 10) {
    AddOne(digits);
    digit -= 10;
  }
  digits.G.push_back(digit < 0 ? 0 : digit);
}

int DigitOf(Extended value) { return static_cast<int>(std::trunc(value)); }

// Each line below is one extended operation rounded to nearest; the digits
// and their rounding depend on exactly these steps, so keep them apart.
Digits GenerateDigits(Extended a, DigitMode mode, NumberVariant variant) {
  const Extended oneMinusEpsilon = 1.0L - kEpsilon;
  const Extended tenthMinusEpsilon = kOneTenth - kEpsilon;
  Digits digits;
  int budget = kSignificantDigits;
  Extended r;

  if (a > oneMinusEpsilon) {
    std::vector<Extended> q{a};
    for (;;) {
      const Extended next = q.back() / 10.0L;
      if (!(next > oneMinusEpsilon)) break;
      q.push_back(next);
    }
    const int n = static_cast<int>(q.size());
    digits.P = n - 1;
    // The digit of q[j]: q[j] less ten times the integer part of q[j + 1].
    auto difference = [&](int j) -> Extended {
      if (j == n - 1) return q[static_cast<std::size_t>(j)];
      const Extended p = 10.0L * std::trunc(q[static_cast<std::size_t>(j + 1)]);
      return q[static_cast<std::size_t>(j)] - p;
    };
    int j = n - 1;
    for (; j >= 0 && budget > 0; --j, --budget) Append(digits, DigitOf(difference(j)));
    if (j >= 0) {
      Extended next = difference(j);
      if (variant == NumberVariant::Trigquad) next = next + kEpsilon;
      if (DigitOf(next) >= 5) AddOne(digits);
      budget = -1;
    }
    r = a - std::trunc(a);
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
    Extended power = 1.0L;
    for (int i = 0; i < budget; ++i) power = power * 10.0L;
    const Extended h = 0.5L / power;
    if (variant == NumberVariant::Fracquad) {
      const Extended correction = r * kEpsilon;
      r = r + correction;
    } else if (r != 0.0L) {
      r = r + kEpsilon;
    }
    if (r >= h) r = r + h;
    if (std::trunc(r) == 1.0L) {
      AddOne(digits);
      r = r - std::trunc(r);
    }
    for (int i = 0; i < budget; ++i) {
      const Extended fraction = r - std::trunc(r);
      r = 10.0L * fraction;
      Append(digits, DigitOf(r));
    }
  }
  return digits;
}

// Builds texts with a one-byte stand-in for the decimal separator, which may
// be several bytes long, and puts the separator in at the end.
constexpr char kSeparatorMark = '.';

std::string WithSeparator(const std::string& text, const std::string& separator) {
  std::string result;
  for (char ch : text) {
    if (ch == kSeparatorMark)
      result += separator;
    else
      result.push_back(ch);
  }
  return result;
}

std::string ExponentText(Extended a, bool negative, NumberVariant variant) {
  const Digits digits = GenerateDigits(a, DigitMode::SignificantDigits, variant);
  std::string text = negative ? "-" : "";
  text.push_back(static_cast<char>('0' + (digits.G.empty() ? 0 : digits.G.front())));
  std::size_t last = digits.G.size();
  while (last > 1 && digits.G[last - 1] == 0) --last;
  if (last > 1) {
    text.push_back(kSeparatorMark);
    for (std::size_t i = 1; i < last; ++i) text.push_back(static_cast<char>('0' + digits.G[i]));
  }
  text.push_back('E');
  if (digits.P < 0) text.push_back('-');
  text += std::to_string(digits.P < 0 ? -digits.P : digits.P);
  return text;
}

// The fixed text T: integer digits, the separator and exactly 15 decimals.
std::string FixedText(const Digits& digits, bool negative) {
  auto digitAt = [&](int index) -> char {
    if (index < 0 || index >= static_cast<int>(digits.G.size())) return '0';
    return static_cast<char>('0' + digits.G[static_cast<std::size_t>(index)]);
  };
  std::string text = negative ? "-" : "";
  int next;  // index in G of the first decimal
  if (digits.P >= 0) {
    for (int i = 0; i <= digits.P; ++i) text.push_back(digitAt(i));
    next = digits.P + 1;
  } else {
    text.push_back('0');
    next = digits.P + 1;  // negative: leading zeros before G
  }
  text.push_back(kSeparatorMark);
  for (int i = 0; i < kSignificantDigits; ++i) text.push_back(digitAt(next + i));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------

FormatSettings FormatSettingsFrom(const RegionalNumberSymbols& symbols, NumberVariant variant) {
  FormatSettings settings;
  settings.ThousandSeparator = SettingFrom(symbols.DigitGroupingSymbol, variant, ",");
  settings.DecimalSeparator = SettingFrom(symbols.DecimalSymbol, variant, ".");
  return settings;
}

FormatSettings GetFormatSettings(const RegionalSettingsReader& reader, NumberVariant variant) {
  return FormatSettingsFrom(reader.Read(), variant);
}

Extended StrToFloat(std::string_view text, const FormatSettings& settings, NumberVariant variant) {
  const std::string& decimal = settings.DecimalSeparator;
  const std::string& thousands = settings.ThousandSeparator;
  if (variant == NumberVariant::Fracquad) {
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
  if (CharacterCount(text) > 255) InvalidInteger(text);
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
    const char ch = text[i];
    unsigned digit;
    if (ch >= '0' && ch <= '9')
      digit = static_cast<unsigned>(ch - '0');
    else if (base == 16 && ch >= 'A' && ch <= 'F')
      digit = static_cast<unsigned>(ch - 'A') + 10;
    else if (base == 16 && ch >= 'a' && ch <= 'f')
      digit = static_cast<unsigned>(ch - 'a') + 10;
    else
      InvalidInteger(text);
    if (digit >= base) InvalidInteger(text);
    value = value * base + digit;
    if (value > limit) InvalidInteger(text);
  }

  // Other bases give the 32-bit pattern, negated modulo 2^32 for "-".
  std::uint32_t pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}

std::string FloatToStr(double value, const FormatSettings& settings, NumberVariant variant) {
  const Extended x = value;
  const bool negative = std::signbit(x);
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return negative ? "-Inf" : "Inf";

  const Extended a = std::fabs(x);
  std::string text;
  if (a != 0.0L && a < kSmallValue) {
    text = ExponentText(a, negative, variant);
  } else {
    const Digits digits = a == 0.0L ? Digits{} : GenerateDigits(a, DigitMode::DecimalPlaces, variant);
    const std::string fixed = FixedText(digits, negative);
    const std::size_t separatorPosition = fixed.find(kSeparatorMark) + 1;
    if (separatorPosition >= 17) {
      text = ExponentText(a, negative, variant);
    } else {
      text = fixed.substr(0, negative ? 17 : 16);
      while (!text.empty() && text.back() == '0') text.pop_back();
      if (!text.empty() && text.back() == kSeparatorMark) text.pop_back();
    }
  }
  return WithSeparator(text, settings.DecimalSeparator);
}

}  // namespace core
