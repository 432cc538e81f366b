// The host's millisecond tick counter: milliseconds since the system started,
// 32 bits, wrapping after about 49.7 days.
#pragma once

#include <cstdint>

namespace platform {

std::uint32_t GetTickCount();

}  // namespace platform
