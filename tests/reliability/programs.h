// The nine programs as the reliability tests see them: where each was built, and how to tell a
// clean run from one that a sanitizer or a crash ended.
#pragma once

#include <set>
#include <string>

#include "program_run.h"

namespace rasterlab::reliability {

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
