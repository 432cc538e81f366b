#include "platform/tick_count.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

namespace platform {

std::uint32_t GetTickCount() {
#if defined(_WIN32)
  return static_cast<std::uint32_t>(::GetTickCount());
#else
  // CLOCK_BOOTTIME goes on counting while the machine sleeps, as the
  // Windows counter does.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                            static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(milliseconds);
#endif
}

}  // namespace platform
