// Key storms: each program run headless many times with seeded random key scripts must end with
// one of the statuses it documents (3 when the keys run out), in bounded time, with no fault
// report. Set STORM_SEED to replay one seed, STORM_RUNS to run more (or fewer) seeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "key_storm.h"
#include "programs.h"

namespace rasterlab::reliability {
namespace {

struct Storm {
  std::string program;
  std::set<int> statuses;  // what the program documents, and 3 for keys run out
  std::uint32_t first_seed;
  int runs;
  friend void PrintTo(const Storm& s, std::ostream* out) { *out << s.program; }
};

class KeyStorm : public ::testing::TestWithParam<Storm> {};

int env_number(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

TEST_P(KeyStorm, EveryRunEndsWithADocumentedStatus) {
  const Storm& storm = GetParam();
  const std::string path = program_path(storm.program);
  if (path.empty()) GTEST_SKIP() << storm.program << " is not built";

  std::uint32_t first = storm.first_seed;
  int runs = env_number("STORM_RUNS", storm.runs);
  if (const int replay = env_number("STORM_SEED", -1); replay >= 0) {
    first = static_cast<std::uint32_t>(replay);
    runs = 1;
  }
  std::map<int, int> endings;  // status -> runs, printed so a storm that always ends early shows
  for (int i = 0; i < runs; ++i) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
    const std::string keys = storm_script(seed);
    const auto run = testing::run_program(path, {.keys = keys, .timeout_seconds = 60});
    ++endings[run.status];
    const std::string problem = run_problem(run, storm.statuses);
    EXPECT_EQ(problem, "") << storm.program << " seed " << seed << " (replay: STORM_SEED=" << seed
                           << ")\n" << replay_command(path, keys) << "\n" << run.output.substr(0, 2000);
  }
  std::cout << storm.program << ": " << runs << " runs from seed " << first << ", ended with";
  for (const auto& [status, count] : endings) std::cout << " status " << status << " x" << count;
  std::cout << "\n";
}

// Every program of programs.txt, each with its own thousand seeds: 1000 for the first, 2000 for
// the second, ...
std::vector<Storm> storms() {
  std::vector<Storm> all;
  std::uint32_t first_seed = 1000;
  for (const ListedProgram& program : listed_programs()) {
    std::set<int> statuses = program.statuses;
    statuses.insert(3);
    all.push_back({program.name, statuses, first_seed, 60});
    first_seed += 1000;
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyStorm, ::testing::ValuesIn(storms()),
                         [](const auto& test) { return test.param.program; });

}  // namespace
}  // namespace rasterlab::reliability
