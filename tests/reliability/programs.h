// The programs as the reliability tests see them: the list of programs.txt with the statuses
// each documents (its runs.txt), where each was built, and how to tell a clean run from one that a
// sanitizer or a crash ended.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "program_run.h"

namespace rasterlab::reliability {

struct ListedProgram {
  std::string name;
  std::set<int> statuses;  // what it documents for a run that ends by itself (3 not included)
};

// Every program of programs.txt, in its order.
const std::vector<ListedProgram>& listed_programs();

// The executable built for the program, or "" when this build has none (the test then skips).
std::string program_path(const std::string& name);

// The first line of a sanitizer or crash report in the output, or "" when there is none.
std::string fault_report(const std::string& output);

// Why a run is not acceptable ("" when it is): killed or timed out, a status outside the allowed
// ones, or a fault report in its output.
std::string run_problem(const testing::RunResult& run, const std::set<int>& allowed_statuses);

// A shell command that replays the run by hand.
std::string replay_command(const std::string& executable, const std::string& keys);

}  // namespace rasterlab::reliability
