// The programs the launcher knows (programs.txt): what each shows, and how the tour runs it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace launcher {

struct TourRun {
  const char* keys;                   // the key script
  unsigned slow;                      // pixels per second in its recording; 0 full speed
  std::vector<std::string> pictures;  // the snapshots it keeps, by name
  unsigned replay_every = 0;          // pixel changes a frame of NAME-replay.gif; 0: none
};

struct Program {
  const char* name;
  const char* summary;  // one line
  TourRun tour;
};

std::span<const Program> programs();

// The program of that name, or nullptr.
const Program* find_program(const std::string& name);

// The names closest to a name that is none, for "did you mean": a program it begins, or those
// one or two typing slips away (a letter left out, added, changed or two swapped); empty when
// nothing is that close.
std::vector<std::string> closest_programs(const std::string& name);

}  // namespace launcher
