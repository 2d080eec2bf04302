// The launcher's command line: list, help, run one program with options, or the tour.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace launcher {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct Invocation {
  enum Kind { kList, kHelp, kRun, kTour } kind = kList;
  std::string program;   // kRun
  Environment env;       // kRun: the variables the options set
  std::string tour_dir;  // kTour
};

inline constexpr const char* kDefaultTourDir = "tour";

// Reads the arguments after the command's name; false with a reason for a bad one.
bool parse_command_line(const std::vector<std::string>& args, Invocation& invocation,
                        std::string& error);

// The text of --help.
std::string help_text();

}  // namespace launcher
