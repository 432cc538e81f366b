/*
 * Works out a CPU count from the scheduler's affinity mask, the cgroup v2 quotas and the hardware
 * thread count. UsableCpuCount() gathers the three afresh on each call and hands them to the
 * overload with parameters, which caps one by the others. For the quota, CgroupV2Path takes a path
 * from the text of /proc/self/cgroup, and CgroupCpuLimit climbs from there to the root, reading
 * each level through a callback and parsing it with CpuMaxLimit. A source that cannot be read
 * comes as 0 or an empty optional, not as an error.
 */
#include "platform/usable_cpus.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace platform {

namespace {

// The whitespace-separated words of a text.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  for (;;) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos) return words;
    // The last word may have no whitespace after it; the npos is then cut to the text's size.
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    // The words are views into `text`, valid only while its buffer lives.
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

std::optional<std::int64_t> Positive(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The end check refuses "100x", and the sign check refuses 0, which as a period would divide by
  // zero.
  if (error != std::errc() || end != word.data() + word.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> CgroupV2Path(std::string_view procSelfCgroup) {
  while (!procSelfCgroup.empty()) {
    const std::size_t end = std::min(procSelfCgroup.find('\n'), procSelfCgroup.size());
    const std::string_view line = procSelfCgroup.substr(0, end);
    // Without a final newline `end` is the size, and removing end + 1 characters would overrun the
    // view.
    procSelfCgroup.remove_prefix(std::min(end + 1, procSelfCgroup.size()));
    // "hierarchy:controllers:path"; v2 is hierarchy 0 with no controllers.
    if (line.starts_with("0::/")) return std::string(line.substr(3));
  }
  return std::nullopt;
}

std::optional<int> CpuMaxLimit(std::string_view cpuMax) {
  const std::vector<std::string_view> words = Words(cpuMax);
  if (words.size() != 2 || words[0] == "max") return std::nullopt;
  const std::optional<std::int64_t> quota = Positive(words[0]);
  const std::optional<std::int64_t> period = Positive(words[1]);
  if (!quota || !period) return std::nullopt;
  // Rounded up without forming quota + period, which may not fit.
  const std::int64_t cpus = *quota / *period + (*quota % *period != 0 ? 1 : 0);
  // The upper bound keeps a huge quota over a tiny period within int.
  return static_cast<int>(std::clamp<std::int64_t>(cpus, 1, 1 << 20));
}

std::optional<int> CgroupCpuLimit(std::string_view procSelfCgroup, const ReadCpuMax& cpuMaxOf) {
  const std::optional<std::string> path = CgroupV2Path(procSelfCgroup);
  if (!path) return std::nullopt;
  std::optional<int> tightest;
  std::string at = *path;
  for (;;) {
    if (const std::optional<std::string> text = cpuMaxOf(at)) {
      if (const std::optional<int> limit = CpuMaxLimit(*text); limit && (!tightest || *limit < *tightest))
        tightest = limit;
    }
    if (at == "/") return tightest;
    const std::size_t slash = at.find_last_of('/');
    // Cuts "/a/b" to "/a" and then to "/": the minimum length of 1 keeps the leading slash, at
    // which the loop ends. CgroupV2Path guarantees that slash.
    at.resize(std::max<std::size_t>(slash, 1));
  }
}

int UsableCpuCount(int affinityCount, std::optional<int> quota, unsigned hardwareConcurrency) {
  int count = affinityCount > 0 ? affinityCount : static_cast<int>(hardwareConcurrency);
  if (quota) count = std::min(count, *quota);
  if (hardwareConcurrency > 0) count = std::min(count, static_cast<int>(hardwareConcurrency));
  return std::max(count, 1);
}

namespace {

std::optional<std::string> ReadFile(const std::string& name) {
  std::ifstream file(name);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // An empty file gives an empty string, not nullopt, and CpuMaxLimit reads that as no limit.
  text << file.rdbuf();
  return text.str();
}

int AffinityCount() {
#if defined(__linux__)
  // The mask grows until it holds every CPU the kernel knows of.
  for (int cpus = 1024; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(cpus));
    if (set == nullptr) return 0;
    const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(cpus));
    // Pid 0 means the calling thread, whose mask may differ from that of other threads.
    const int result = sched_getaffinity(0, size, set);
    const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (result == 0) return count;
    // EINVAL is the answer to a mask too small for the kernel's, so only then is a larger one
    // worth trying.
    if (errno != EINVAL) return 0;
  }
#endif
  return 0;
}

}  // namespace

int UsableCpuCount() {
  std::optional<int> quota;
#if defined(__linux__)
  if (const std::optional<std::string> cgroup = ReadFile("/proc/self/cgroup")) {
    quota = CgroupCpuLimit(*cgroup, [](const std::string& path) {
      // The root adds nothing to the mount point, so its name gets no double slash.
      return ReadFile("/sys/fs/cgroup" + (path == "/" ? std::string() : path) + "/cpu.max");
    });
  }
#endif
  return UsableCpuCount(AffinityCount(), quota, std::thread::hardware_concurrency());
}

}  // namespace platform
