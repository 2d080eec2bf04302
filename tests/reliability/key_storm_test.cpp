// Key storms: each program run headless many times with seeded random key scripts must end with
// one of the statuses it documents (3 when the keys run out), in bounded time, with no fault
// report. Set STORM_SEED to replay one seed, STORM_RUNS to run more (or fewer) seeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "key_storm.h"
#include "programs.h"

namespace rasterlab::reliability {
namespace {

struct Storm {
  const char* program;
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

INSTANTIATE_TEST_SUITE_P(
    Programs, KeyStorm,
    ::testing::Values(Storm{"octants", {0, 3}, 1000, 60},
                      Storm{"segraster", {0, 3, 106}, 2000, 60},
                      Storm{"seedfill", {0, 3}, 3000, 60},
                      Storm{"rastergrid", {0, 3}, 4000, 60},
                      Storm{"fplot", {1, 3, 106}, 5000, 60},
                      Storm{"polarplot", {1, 3, 106}, 6000, 60},
                      Storm{"curveplot", {0, 3}, 7000, 60},
                      Storm{"surfview", {0, 3}, 8000, 60},
                      Storm{"cartoon", {0, 3}, 9000, 60}),
    [](const auto& test) { return std::string(test.param.program); });

}  // namespace
}  // namespace rasterlab::reliability
