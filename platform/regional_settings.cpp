#include "platform/regional_settings.h"

#include <cstdlib>
#include <string>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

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

}  // namespace

core::RegionalNumberSymbols HostRegionalSettings::Read() const {
  core::RegionalNumberSymbols symbols;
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
  return symbols;
}

}  // namespace platform
