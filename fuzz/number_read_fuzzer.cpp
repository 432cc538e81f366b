// Reads arbitrary texts with StrToFloat and StrToInt and holds every outcome
// against the rules: only the documented errors, with the documented message;
// an accepted float text has the value of the same number written in the C
// locale; an accepted integer text has the value the integer rules give.
//
// Input: one selector byte, then the text.
//   bit 0     strict separators (1) or lenient (0)
//   bit 1     StrToFloat or StrToInt
//   bits 2-4  decimal separator, bits 5-7 thousands separator (kSeparators)
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number/number_text.h"
#include "reference.h"

namespace {

void CheckFloat(std::string_view text, const core::FormatSettings& settings,
                const core::NumberRules& rules) {
  const std::optional<std::string> prepared = fuzz::PreparedFloatText(text, settings, rules);
  const bool number = prepared && fuzz::IsFloatSyntax(*prepared);
  long double value = 0.0L;
  try {
    value = core::StrToFloat(text, {settings, rules});
  } catch (const core::EConvertError& error) {
    if (number) fuzz::Fail("a number was refused", text);
    if (error.Message() != "\"" + std::string(text) + "\" is an invalid float")
      fuzz::Fail("the float error's message is not the documented one", text);
    return;
  } catch (const core::EOverflow&) {
    if (!number) fuzz::Fail("a text that is not a number overflowed", text);
    const long double expected = fuzz::CLocaleValue(*prepared);
    // At the top of the range either outcome lies within one unit of the
    // nearest extended value.
    if (!std::isinf(expected) && std::fabs(expected) != LDBL_MAX)
      fuzz::Fail("a number within the extended range overflowed", text);
    return;
  } catch (...) {
    fuzz::Fail("StrToFloat raised an undocumented error", text);
  }
  if (!number) fuzz::Fail("a text that is not a number was accepted", text);
  const long double expected = fuzz::CLocaleValue(*prepared);
  if (std::isinf(expected)) {
    if (std::fabs(value) != LDBL_MAX || std::signbit(value) != std::signbit(expected))
      fuzz::Fail("a number beyond the extended range did not overflow", text);
    return;
  }
  if (!fuzz::WithinOneUlp(value, expected))
    fuzz::Fail("the value is not that of the number in the C locale", text);
}

void CheckInteger(std::string_view text) {
  const std::optional<std::int32_t> expected = fuzz::IntegerValue(text);
  std::int32_t value = 0;
  try {
    value = core::StrToInt(text);
  } catch (const core::EConvertError& error) {
    if (expected) fuzz::Fail("an integer was refused", text);
    if (error.Message() != "\"" + std::string(text) + "\" is an invalid integer")
      fuzz::Fail("the integer error's message is not the documented one", text);
    return;
  } catch (...) {
    fuzz::Fail("StrToInt raised an undocumented error", text);
  }
  if (!expected) fuzz::Fail("a text that is not an integer was accepted", text);
  if (value != *expected) fuzz::Fail("the integer has another value than the rules give", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((selector & 2U) != 0) {
    CheckInteger(text);
    return 0;
  }
  core::FormatSettings settings;
  settings.DecimalSeparator = fuzz::SeparatorFrom(selector >> 2 & 7U);
  settings.ThousandSeparator = fuzz::SeparatorFrom(selector >> 5 & 7U);
  // The rounding correction plays no part in reading.
  CheckFloat(text, settings, fuzz::RulesFrom((selector & 1U) != 0, false));
  return 0;
}
