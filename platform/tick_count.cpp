#include "platform/tick_count.h"

#include <time.h>

namespace platform {

std::uint32_t GetTickCount() {
  // CLOCK_BOOTTIME goes on counting while the machine sleeps, so the tick is
  // the whole time since the system started.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                            static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace platform
