#include "platform/regional_settings.h"

#include <cstdlib>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace platform {

namespace {

#if defined(_WIN32)

std::string LocaleItemAsUtf8(LCID locale, LCTYPE item) {
  wchar_t wide[16] = {};
  if (GetLocaleInfoW(locale, item, wide, 16) <= 0) return {};
  char utf8[64] = {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  return length > 0 ? std::string(utf8) : std::string();
}

#else

// The locale's text converted from its own codeset to UTF-8.
std::string ToUtf8(const char* text, const char* codeset) {
  std::string value(text ? text : "");
  if (value.empty() || codeset == nullptr || std::string(codeset) == "UTF-8") return value;
  iconv_t converter = iconv_open("UTF-8", codeset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char out[64] = {};
  char* in = value.data();
  std::size_t inLeft = value.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out - 1;
  const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return {};
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

#endif

}  // namespace

core::RegionalNumberSymbols HostRegionalSettings::Read() const {
  core::RegionalNumberSymbols symbols;
#if defined(_WIN32)
  const LCID locale = GetThreadLocale();
  symbols.DigitGroupingSymbol = LocaleItemAsUtf8(locale, LOCALE_STHOUSAND);
  symbols.DecimalSymbol = LocaleItemAsUtf8(locale, LOCALE_SDECIMAL);
#else
  // The numeric locale's name as the environment gives it; its character
  // type category is opened from the same name, so that the codeset in which
  // the separators come is the numeric locale's own.
  const char* name = "";
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  locale_t numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return symbols;
  const char* codeset = nl_langinfo_l(CODESET, numeric);
  symbols.DigitGroupingSymbol = ToUtf8(nl_langinfo_l(THOUSEP, numeric), codeset);
  symbols.DecimalSymbol = ToUtf8(nl_langinfo_l(RADIXCHAR, numeric), codeset);
  freelocale(numeric);
#endif
  return symbols;
}

}  // namespace platform
