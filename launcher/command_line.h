// The launcher's command line: list, help, run one program with options, or the tour.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compare.h"

namespace launcher {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct Invocation {
  enum Kind { kList, kHelp, kVersion, kRun, kTour, kCompare } kind = kList;
  std::string program;   // kRun: a name from the list, or a path to any program (it has a '/')
  Environment env;       // kRun: the variables the options set
  std::string tour_dir;  // kTour
  CompareRequest compare;  // kCompare
};

inline constexpr const char* kDefaultTourDir = "tour";

// Reads the arguments after the command's name; false with a reason for a bad one.
bool parse_command_line(const std::vector<std::string>& args, Invocation& invocation,
                        std::string& error);

// The text of --help.
std::string help_text();

// The line --version prints.
std::string version_text();

// Whether an argument names a program: one of the list, or a path; false with a reason that
// offers the closest names.
bool names_a_program(const std::string& arg, std::string& error);

// True for a program given as a path (./myprogram, /usr/local/bin/x): any program linked with the
// graphics library, run with the options as the nine are.
bool names_a_file(const std::string& program);

}  // namespace launcher
