// The words of a launcher command line as both the run and the comparison read them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace launcher {

struct ArgumentWalk {
  std::function<bool(const std::string& option)> takes_value;  // its value is the next word
  std::function<bool(const std::string& word)> word;           // not an option: the program
  std::function<bool(const std::string& option, const std::string& value)> option;
};

// Hands each word to `walk`: a word that does not start with '-', or any word after "--", is a
// word; an option comes with its value, from "--name=value" or, when it takes one, the next word.
// Stops at the first handler that says false (it has set `error`), or at an option missing its
// value.
bool walk_arguments(const std::vector<std::string>& args, const ArgumentWalk& walk, std::string& error);

}  // namespace launcher
