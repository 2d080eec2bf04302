/*
 * Splits a command line in one pass from left to right and leaves the meaning of each piece to the
 * caller's handlers, with no state kept between calls.
 */
#include "argument_walk.h"

namespace launcher {

bool walk_arguments(const std::vector<std::string>& args, const ArgumentWalk& walk, std::string& error) {
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--" && !options_ended) {
      options_ended = true;
      continue;
    }
    if (options_ended || !arg.starts_with("-")) {
      if (!walk.word(arg)) return false;
      continue;
    }
    std::string option = arg, value;
    // The first '=' splits, so "--keys=a=b" gives the value "a=b"; this form never asks
    // takes_value.
    if (const auto equals = arg.find('='); equals != std::string::npos) {
      option = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (walk.takes_value(arg)) {
      if (i + 1 == args.size()) {
        error = arg + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (!walk.option(option, value)) return false;
  }
  return true;
}

}  // namespace launcher
