// rasterlab: lists the nine programs, runs one with options, compares two runs of one, or takes
// the tour.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "program_files.h"
#include "programs.h"
#include "tour.h"

namespace {

void list_programs() {
  std::printf("The programs (run one with: rasterlab NAME; rasterlab --help for options):\n\n");
  for (const launcher::Program& p : launcher::programs()) {
    // Names are padded to ten columns so that the summaries line up; a longer name is printed
    // whole and pushes its own summary to the right.
    std::printf("  %-10s  %s\n", p.name, p.summary);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  launcher::Invocation invocation;
  std::string error;
  if (!launcher::parse_command_line(args, invocation, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    // Status 2 means that nothing was run, here as below where the program is not found or does
    // not start.
    return 2;
  }
  switch (invocation.kind) {
    case launcher::Invocation::kList:
      list_programs();
      return 0;
    case launcher::Invocation::kHelp:
      std::fputs(launcher::help_text().c_str(), stdout);
      return 0;
    case launcher::Invocation::kVersion:
      std::fputs(launcher::version_text().c_str(), stdout);
      return 0;
    case launcher::Invocation::kTour:
      return launcher::run_tour(invocation.tour_dir);
    case launcher::Invocation::kCompare:
      return launcher::run_compare(invocation.compare);
    case launcher::Invocation::kRun:
      // The one kind that leaves the switch, since the rest of main is about starting a program.
      break;
  }
  const std::string executable = launcher::locate_program(invocation.program, error);
  if (executable.empty()) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return 2;
  }
  // Replacing the process discards what stdio still holds in its buffers, so stdout is written out
  // first.
  std::fflush(stdout);
  // Coming back from this call at all counts as failure, and what it returns is the reason to
  // print.
  error = launcher::exec_program(executable, invocation.env);
  std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
  return 2;
}
