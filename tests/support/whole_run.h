// One whole-program run for a test: the program run headless with a key script, its snapshots
// written into a fresh folder, then read back by name.
#pragma once

#include <string>
#include <vector>

#include "pixel_art.h"
#include "program_run.h"

namespace rasterlab::testing {

struct ProgramRun {
  std::string dir;   // the snapshot folder
  RunResult result;  // status and output

  // NAME.png of the run.
  Snapshot picture(const std::string& snap) const;
  // Rows 1-25 of NAME.txt, the text screen; rows[0] is row 1. Fails the test unless there are 25.
  std::vector<std::string> rows(const std::string& snap) const;
};

// Rows 1-25 of a text snapshot (NAME.txt); rows[0] is row 1. Fails the test unless there are 25.
std::vector<std::string> text_rows(const std::string& path);

// Runs the executable with the key script, its snapshots into the fresh folder `name`.
ProgramRun run_whole(const std::string& executable, const std::string& name, const std::string& keys,
                     int timeout_seconds = 60);

}  // namespace rasterlab::testing
