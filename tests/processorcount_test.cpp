/*
 * Checks how the program works out the number of processors it may use. ProcessorsOfCpuMax reads
 * the text of a cgroup v2 cpu.max file, a quota and a period, and rounds the quota over the period
 * up to a whole count. CgroupV2Path picks the unified hierarchy's path out of the text of
 * /proc/self/cgroup. UsableProcessorCount is checked against the thread's real affinity mask. The
 * two parsers take text, so their tables need no real files.
 */
#include <sched.h>

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/processorcount.h"

// The period left out counts as 100000, so "250000" gives 2.5 processors, rounded up to 3. A
// quotient beyond int is held at int's largest value, as in the last row.
TEST(ACpuMaxFile, givesTheProcessorsItsQuotaAllows) {
  const struct {
    const char* Name;
    std::string_view Text;
    // nullopt where the text sets no limit, sets a quota or period of zero or below, or cannot be
    // read as two plain whole numbers.
    std::optional<int> Processors;
  } rows[] = {
      {"no limit", "max 100000\n", std::nullopt},
      {"no limit without a period", "max", std::nullopt},
      {"one processor", "100000 100000\n", 1},
      {"two processors", "200000 100000", 2},
      {"a part of one counts as one", "50000 100000\n", 1},
      {"one and a half count as two", "150000 100000\n", 2},
      {"another period", "300000 50000\n", 6},
      {"the period left out is the default", "250000", 3},
      {"a tiny quota still gives one", "1000 1000000", 1},
      {"blanks around the line", "  400000 100000  \n", 4},
      {"an empty file", "", std::nullopt},
      {"a word", "unlimited 100000", std::nullopt},
      {"a zero quota", "0 100000", std::nullopt},
      {"a negative quota", "-1 100000", std::nullopt},
      {"a zero period", "100000 0", std::nullopt},
      {"junk after the numbers", "100000 100000 x", std::nullopt},
      {"junk in the quota", "1e5 100000", std::nullopt},
      {"a quota beyond any count", "9223372036854775807 2", 2147483647},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ProcessorsOfCpuMax(row.Text), row.Processors);
  }
}

TEST(AProcSelfCgroupFile, givesTheUnifiedHierarchysPath) {
  const struct {
    const char* Name;
    std::string_view Text;
    // Only the "0::" line names the unified hierarchy, wherever it stands among v1 lines. Text
    // without such a line gives nullopt.
    std::optional<std::string_view> Path;
  } rows[] = {
      {"unified only", "0::/user.slice/session-2.scope\n", "/user.slice/session-2.scope"},
      {"the root", "0::/\n", "/"},
      {"after the v1 controllers", "12:cpu,cpuacct:/x\n1:name=systemd:/y\n0::/docker/abc\n",
       "/docker/abc"},
      {"without a final line end", "0::/a", "/a"},
      {"v1 only", "4:cpu:/x\n3:memory:/x\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(CgroupV2Path(row.Text), row.Path);
  }
}

TEST(TheUsableProcessorCount, followsTheAffinityMask) {
  cpu_set_t original;
  CPU_ZERO(&original);
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  EXPECT_GE(UsableProcessorCount(), 1);
  // The count may be less than the processors in the mask, so only the two bounds are checked
  // here.
  EXPECT_LE(UsableProcessorCount(), CPU_COUNT(&original));

  // This thread alone is narrowed to the first processor it may use, as taskset would.
  int first = 0;
  while (!CPU_ISSET(first, &original)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  // pid 0 changes the calling thread alone.
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int narrowed = UsableProcessorCount();
  // The mask is put back before the check, so a failing EXPECT does not leave the rest of the
  // program pinned to one processor.
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
  EXPECT_EQ(narrowed, 1);
}
