// The user's regional number symbols, read from the host: on Linux the
// LC_NUMERIC locale of the environment (LC_ALL, LC_NUMERIC, LANG), on Windows
// the thread locale's decimal symbol and digit grouping symbol.
#pragma once

#include "core/number_text.h"

namespace platform {

class HostRegionalSettings final : public core::RegionalSettingsReader {
 public:
  // Values in UTF-8; empty where the host has none or the locale is not
  // installed, so that the defaults apply.
  core::RegionalNumberSymbols Read() const override;
};

}  // namespace platform
