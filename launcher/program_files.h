// Finding a program's executable and starting it with extra environment variables.
#pragma once

#include <string>

#include "command_line.h"

namespace launcher {

// The program's executable: where an installation puts it (../libexec/rasterlab/NAME from the
// launcher's folder), beside the launcher, in the build tree's sibling folder (../NAME/NAME), or
// on the PATH. A path (it has a '/') is taken as it is. Empty when none is found.
std::string find_executable(const std::string& name);

// The executable of a program named on the command line; empty with the reason (a path that is
// no program file, a program not installed or built) when there is none.
std::string locate_program(const std::string& program, std::string& error);

// Replaces this process with the program; returns only on failure, with the reason.
std::string exec_program(const std::string& executable, const Environment& env);

// Runs the program to its end; its exit status, or -1 with a reason when it could not run or was
// killed by a signal. With an output file, the program's standard output and error go there.
int run_to_end(const std::string& executable, const Environment& env, std::string& error,
               const std::string& output_file = {});

}  // namespace launcher
