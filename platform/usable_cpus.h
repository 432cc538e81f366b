// The number of CPUs this process may run on: the CPUs of its affinity mask,
// capped by the CPU quota of its cgroup (cgroup v2 `cpu.max`, along its path
// up to the root) where one is set, and never more than the machine has.
//
// The parsing takes the file texts, so that it can be fed without the files:
//   CpuMaxLimit("max 100000")       -> no limit
//   CpuMaxLimit("150000 100000")    -> 2 (the quota over the period, rounded up)
//   CpuMaxLimit("50000 100000")     -> 1 (at least one)
//   CpuMaxLimit("garbled")          -> no limit
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The cgroup v2 path of the process in the text of /proc/self/cgroup, from
// its "0::" line ("/" for the root); empty without one.
std::optional<std::string> CgroupV2Path(std::string_view procSelfCgroup);

// The CPUs a cpu.max text allows, or empty for no limit (or a text that
// cannot be read).
std::optional<int> CpuMaxLimit(std::string_view cpuMax);

// The text of the cpu.max file of a cgroup path ("/a/b"), empty where there
// is none.
using ReadCpuMax = std::function<std::optional<std::string>(const std::string& cgroupPath)>;

// The tightest limit of the process's cgroup and its ancestors: a quota set
// on a parent binds its children too.
std::optional<int> CgroupCpuLimit(std::string_view procSelfCgroup, const ReadCpuMax& cpuMaxOf);

// The affinity count capped by the quota and by the machine's count (each
// left out when 0 or empty), at least 1.
int UsableCpuCount(int affinityCount, std::optional<int> quota, unsigned hardwareConcurrency);

// This process's, as it is now.
int UsableCpuCount();

}  // namespace platform
