// Whole-program runs into a fresh snapshot folder, and their snapshots read back.
#include "whole_run.h"

#include <sstream>

namespace rasterlab::testing {

// run_whole creates the folder first and passes its path to the program as the snapshot folder;
// picture and rows later build file names from that same path.
Snapshot ProgramRun::picture(const std::string& snap) const { return load_snapshot(dir + "/" + snap + ".png"); }

std::vector<std::string> ProgramRun::rows(const std::string& snap) const { return text_rows(dir + "/" + snap + ".txt"); }

std::vector<std::string> text_rows(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream text(read_file(path));
  for (std::string row; std::getline(text, row);) out.push_back(row);
  EXPECT_EQ(out.size(), 25u) << path;
  // The size check does not stop the test, so padding or cutting to 25 keeps rows[0] to rows[24]
  // valid for callers.
  out.resize(25);
  return out;
}

ProgramRun run_whole(const std::string& executable, const std::string& name, const std::string& keys,
                     int timeout_seconds) {
  ProgramRun run{fresh_dir(name), {}};
  run.result = run_program(executable, {.keys = keys, .snapshots = run.dir, .timeout_seconds = timeout_seconds});
  return run;
}

}  // namespace rasterlab::testing
