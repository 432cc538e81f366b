// The host's millisecond tick counter: milliseconds since the system started,
// 32 bits, wrapping after about 49.7 days.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

std::uint32_t GetTickCount();

// For tests: GetTickCount returns `tick` from now on, as if the counter stood
// there; std::nullopt gives the host's counter back.
void FixTickCount(std::optional<std::uint32_t> tick);

}  // namespace platform
