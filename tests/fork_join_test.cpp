// The pool's fork-join: every lent worker runs its share once, the caller
// its own, and the caller polls while any helper still works.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "row_name.h"
#include "core/sum/worker_pool.h"

namespace {

using core::WorkerPool;

struct ForkJoinRow {
  std::string name;
  int parties;
  bool leasedElsewhere;
  // The helpers the row expects on this machine.
  int (*helpers)();
};

int NoHelper() { return 0; }
int TwoHelpers() { return 2; }
int EveryOtherCpu() { return std::min(WorkerPool::UsableThreads(), WorkerPool::Shared().Workers() + 1) - 1; }

class ForkJoin : public testing::TestWithParam<ForkJoinRow> {};

TEST_P(ForkJoin, RunsEachShareOnce) {
  if (WorkerPool::MachineThreads() < 3) GTEST_SKIP() << "fewer than three cores: no two helpers";
  const ForkJoinRow& row = GetParam();
  const std::optional<WorkerPool::Lease> elsewhere =
      row.leasedElsewhere ? WorkerPool::Shared().TryLease() : std::nullopt;
  ASSERT_EQ(elsewhere.has_value(), row.leasedElsewhere);
  std::mutex mutex;
  std::vector<int> workers;
  int callers = 0;
  const int helpers = core::ForkJoin(
      row.parties,
      [&](int worker) {
        const std::lock_guard lock(mutex);
        workers.push_back(worker);
      },
      [&] { ++callers; }, [] {});
  std::sort(workers.begin(), workers.end());
  std::vector<int> expected(static_cast<std::size_t>(row.helpers()));
  for (std::size_t w = 0; w < expected.size(); ++w) expected[w] = static_cast<int>(w);
  EXPECT_EQ(helpers, row.helpers());
  EXPECT_EQ(workers, expected);
  EXPECT_EQ(callers, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ForkJoin,
                         testing::Values(ForkJoinRow{"one party", 1, false, &NoHelper},
                                         ForkJoinRow{"three parties", 3, false, &TwoHelpers},
                                         ForkJoinRow{"more parties than cpus", 1000, false, &EveryOtherCpu},
                                         ForkJoinRow{"the pool leased elsewhere", 3, true, &NoHelper}),
                         RowName());

// A helper that ends only once the caller has polled three times: the
// fork-join returns, so the caller polled while the helper worked.
TEST(ForkJoinPoll, RunsWhileAHelperWorks) {
  if (WorkerPool::MachineThreads() < 2) GTEST_SKIP() << "one core: no helper";
  std::atomic<int> polls{0};
  const int helpers = core::ForkJoin(
      2,
      [&](int /*worker*/) {
        while (polls.load() < 3) std::this_thread::yield();
      },
      [] {}, [&] { polls.fetch_add(1); });
  EXPECT_EQ(helpers, 1);
  EXPECT_GE(polls.load(), 3);
}

}  // namespace
