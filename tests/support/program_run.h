// Runs a program as a separate process with the headless device, a key script and a snapshot folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rasterlab::testing {

struct RunResult {
  int status = -1;      // exit status, or -1 when it was killed or did not end in time
  std::string output;   // standard output and standard error together
};

struct RunOptions {
  std::string keys;                                          // RASTERLAB_KEYS
  std::string snapshots;                                     // RASTERLAB_SNAPSHOTS ("" = none)
  std::string input;                                         // written to standard input
  std::vector<std::pair<std::string, std::string>> env;      // more variables ("" value unsets)
  int timeout_seconds = 60;
};

RunResult run_program(const std::string& executable, const RunOptions& options);

// A new empty folder for one test's files, under the test binary's working directory; its name
// carries the process id, so tests running in parallel never share one.
std::string fresh_dir(const std::string& name);

}  // namespace rasterlab::testing
