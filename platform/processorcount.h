#pragma once

#include <optional>
#include <string_view>

// The number of processors this process may run on: those in its affinity mask (taskset, a
// container's cpuset), fewer when a cgroup v2 CPU quota of its own cgroup or of one above it
// allows less (a quota of 1.5 processors counts as 2). At least 1; falls back to the processors
// the system reports when the mask cannot be read. Never fails.
int UsableProcessorCount();

// The processors a cgroup v2 "cpu.max" file allows: "QUOTA PERIOD" in microseconds gives QUOTA /
// PERIOD rounded up, at least 1; "max" (with or without a period) is no limit. A period left out
// is the kernel's default, 100000. Nothing for no limit and for text that is not of that form
// (negative or zero numbers, other words, trailing junk), so a file the kernel never wrote limits
// nothing.
std::optional<int> ProcessorsOfCpuMax(std::string_view text);

// The cgroup v2 path of this process in the text of /proc/self/cgroup: the path of the "0::"
// line ("/user.slice/session-2.scope"). Nothing when there is no such line (cgroup v1 only).
std::optional<std::string_view> CgroupV2Path(std::string_view procSelfCgroup);
