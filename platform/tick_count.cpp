#include "platform/tick_count.h"

#include <time.h>

#include <atomic>

namespace platform {

namespace {
// The fixed tick, or -1 for the host's counter.
std::atomic<std::int64_t> fixedTick{-1};
}  // namespace

void FixTickCount(std::optional<std::uint32_t> tick) { fixedTick.store(tick ? std::int64_t{*tick} : -1); }

std::uint32_t GetTickCount() {
  if (const std::int64_t fixed = fixedTick.load(); fixed >= 0) return static_cast<std::uint32_t>(fixed);
  // CLOCK_BOOTTIME goes on counting while the machine sleeps, so the tick is
  // the whole time since the system started.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                            static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace platform
