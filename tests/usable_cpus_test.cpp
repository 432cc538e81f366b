/*
 * Checks how the number of CPUs a process may use is worked out, with the cgroup text, mask, quota
 * and hardware count passed in as arguments, so the rows need no real cgroup files. The first
 * table turns a quota into a CPU limit, with a map standing in for the file system. The second
 * combines such a limit with the affinity mask and the machine's count. The last test asks the
 * running process itself, where only bounds can be checked.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <optional>
#include <string>
#include <thread>

#include "row_name.h"
#include "platform/usable_cpus.h"

namespace {

// An empty limit means that no quota caps the process, which is a different result from a cap of
// any number.
struct QuotaRow {
  const char* name;
  const char* procSelfCgroup;
  std::map<std::string, std::string> cpuMax;  // by cgroup path
  std::optional<int> limit;
};

class CgroupQuota : public testing::TestWithParam<QuotaRow> {};

TEST_P(CgroupQuota, LimitsTheCpus) {
  const QuotaRow& row = GetParam();
  // A path the row does not list reads as nullopt, like a group without a quota file, so a row can
  // place a quota on any level of the tree.
  const std::optional<int> limit = platform::CgroupCpuLimit(row.procSelfCgroup, [&](const std::string& path) {
    const auto it = row.cpuMax.find(path);
    // The explicit optional gives both branches one type; nullopt beside a plain string would not
    // compile.
    return it == row.cpuMax.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  EXPECT_EQ(limit, row.limit);
}

const char* const kUserSlice = "0::/user.slice/user-1000.slice/session-2.scope\n";

// The limit is quota over period, rounded up: 250000 / 100000 is 2.5, so 3. The last of the 64-bit
// rows needs exact integers, since as doubles its two numbers are equal and the answer would be 1,
// not 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, CgroupQuota,
    testing::Values(
        QuotaRow{"no cpu max file", kUserSlice, {}, std::nullopt},
        QuotaRow{"max means no quota", "0::/app\n", {{"/app", "max 100000\n"}}, std::nullopt},
        QuotaRow{"one and a half CPUs round up to two", "0::/app\n", {{"/app", "150000 100000\n"}}, 2},
        QuotaRow{"half a CPU is still one", "0::/app\n", {{"/app", "50000 100000\n"}}, 1},
        QuotaRow{"a whole number of CPUs", "0::/app\n", {{"/app", "400000 100000"}}, 4},
        QuotaRow{"garbled text sets no cap", "0::/app\n", {{"/app", "lots of cpus\n"}}, std::nullopt},
        QuotaRow{"a quota without a period sets no cap", "0::/app\n", {{"/app", "150000\n"}}, std::nullopt},
        QuotaRow{"a zero period sets no cap", "0::/app\n", {{"/app", "150000 0\n"}}, std::nullopt},
        // The largest values the file can hold: no overflow on the way.
        QuotaRow{"the largest quota is the most CPUs", "0::/app\n", {{"/app", "9223372036854775807 100000\n"}},
                 1 << 20},
        QuotaRow{"the largest quota and period are one CPU", "0::/app\n",
                 {{"/app", "9223372036854775807 9223372036854775807\n"}}, 1},
        QuotaRow{"one above the largest period is a CPU more", "0::/app\n",
                 {{"/app", "9223372036854775807 9223372036854775806\n"}}, 2},
        QuotaRow{"a quota beyond 64 bits sets no cap", "0::/app\n", {{"/app", "9223372036854775808 100000\n"}},
                 std::nullopt},
        // Hard: the quota sits on an ancestor, not on the process's own group.
        QuotaRow{"a parent's quota binds the nested group",
                 kUserSlice,
                 {{"/user.slice/user-1000.slice/session-2.scope", "max 100000\n"},
                  {"/user.slice/user-1000.slice", "300000 100000\n"},
                  {"/user.slice", "800000 100000\n"}},
                 3},
        QuotaRow{"the tighter child quota wins over its parent's",
                 "0::/a/b\n",
                 {{"/a/b", "100000 100000\n"}, {"/a", "800000 100000\n"}},
                 1},
        QuotaRow{"a container's own group is the root", "0::/\n", {{"/", "250000 100000\n"}}, 3},
        QuotaRow{"cgroup v1 lines alone set no cap",
                 "4:cpu,cpuacct:/docker/abc\n3:memory:/docker/abc\n",
                 {{"/docker/abc", "100000 100000\n"}},
                 std::nullopt},
        QuotaRow{"the v2 line among v1 lines", "5:memory:/x\n0::/app\n1:cpu:/y\n", {{"/app", "200000 100000\n"}},
                 2}),
    RowName());

// Zero in affinity or hardware means unknown.
struct CountRow {
  const char* name;
  int affinity;
  std::optional<int> quota;
  unsigned hardware;
  int expected;
};

class UsableCpus : public testing::TestWithParam<CountRow> {};

TEST_P(UsableCpus, AreTheLeastOfAffinityQuotaAndMachine) {
  const CountRow& row = GetParam();
  EXPECT_EQ(platform::UsableCpuCount(row.affinity, row.quota, row.hardware), row.expected);
}

// Unknown values drop out instead of winning as the least: mask 0, quota 3 and 15 CPUs give 3.
// With nothing known the count is still 1.
INSTANTIATE_TEST_SUITE_P(Rows, UsableCpus,
                         testing::Values(CountRow{"every CPU", 15, std::nullopt, 15, 15},
                                         CountRow{"two CPUs in the affinity mask", 2, std::nullopt, 15, 2},
                                         CountRow{"a quota below the mask", 15, 2, 15, 2},
                                         CountRow{"a quota above the mask", 4, 8, 15, 4},
                                         CountRow{"never more than the machine", 64, std::nullopt, 15, 15},
                                         CountRow{"an unknown mask leaves the machine and quota", 0, 3, 15, 3},
                                         CountRow{"nothing known is one CPU", 0, std::nullopt, 0, 1}),
                         RowName());

TEST(UsableCpus, OfThisProcessAreBetweenOneAndTheMachine) {
  const int count = platform::UsableCpuCount();
  EXPECT_GE(count, 1);
  // hardware_concurrency may return 0 when it cannot tell, and then there is no upper bound to
  // check.
  if (const unsigned machine = std::thread::hardware_concurrency(); machine > 0) {
    EXPECT_LE(count, static_cast<int>(machine));
  }
}

}  // namespace
