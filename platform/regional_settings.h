// The user's regional number symbols, read from the host: the LC_NUMERIC
// locale of the environment (LC_ALL, LC_NUMERIC, LANG).
#pragma once

#include "core/number/number_text.h"

namespace platform {

class HostRegionalSettings final : public core::RegionalSettingsReader {
 public:
  // Values in UTF-8; empty where the host has none or the locale is not
  // installed, so that the defaults apply.
  core::RegionalNumberSymbols Read() const override;
};

}  // namespace platform
