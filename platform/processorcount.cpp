#include "processorcount.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A positive decimal number that is the whole of text.
std::optional<std::int64_t> PositiveNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {};
  std::string text;
  // The files read here are a line or a few; anything longer is not what is looked for.
  text.resize(4096);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

int AffinityProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  // A machine with more processors than cpu_set_t holds, or no affinity call: what the system
  // reports.
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// The smallest quota on the way from the process's cgroup up to the root of the hierarchy the
// process sees: a parent's limit binds its children too.
std::optional<int> CgroupQuotaProcessors() {
  const std::string cgroupText = ReadSmallFile("/proc/self/cgroup");
  const std::optional<std::string_view> path = CgroupV2Path(cgroupText);
  if (!path) return std::nullopt;
  std::string folder(*path);
  std::optional<int> smallest;
  for (;;) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    const std::optional<int> quota =
        ProcessorsOfCpuMax(ReadSmallFile("/sys/fs/cgroup" + folder + "/cpu.max"));
    if (quota && (!smallest || *quota < *smallest)) smallest = quota;
    if (folder.empty()) break;
    folder.erase(folder.rfind('/'));
  }
  return smallest;
}

}  // namespace

std::optional<int> ProcessorsOfCpuMax(std::string_view text) {
  text = Trimmed(text);
  const std::size_t space = text.find(' ');
  const std::string_view quotaText = text.substr(0, space);
  const std::string_view periodText =
      space == std::string_view::npos ? std::string_view() : Trimmed(text.substr(space + 1));
  std::int64_t period = 100000;
  if (space != std::string_view::npos) {
    const std::optional<std::int64_t> given = PositiveNumber(periodText);
    if (!given) return std::nullopt;
    period = *given;
  }
  if (quotaText == "max") return std::nullopt;
  const std::optional<std::int64_t> quota = PositiveNumber(quotaText);
  if (!quota) return std::nullopt;
  const std::int64_t processors = *quota / period + (*quota % period != 0 ? 1 : 0);
  return static_cast<int>(std::min<std::int64_t>(processors, std::numeric_limits<int>::max()));
}

std::optional<std::string_view> CgroupV2Path(std::string_view procSelfCgroup) {
  while (!procSelfCgroup.empty()) {
    const std::size_t end = procSelfCgroup.find('\n');
    const std::string_view line = procSelfCgroup.substr(0, end);
    if (line.substr(0, 3) == "0::") return line.substr(3);
    if (end == std::string_view::npos) break;
    procSelfCgroup.remove_prefix(end + 1);
  }
  return std::nullopt;
}

int UsableProcessorCount() {
  const int affinity = AffinityProcessorCount();
  const std::optional<int> quota = CgroupQuotaProcessors();
  return std::max(1, quota ? std::min(affinity, *quota) : affinity);
}
