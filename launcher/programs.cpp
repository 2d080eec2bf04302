// The table of programs, generated from programs.txt and each program's runs.txt. The tour's key
// scripts there wait between keys so that each picture stays in the recording long enough to be
// seen, and end each program the way it ends, where it has one (the menus' exit row).
#include "programs.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace launcher {
namespace {

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Typing slips between a and b: letters left out, added or changed, and neighbours swapped.
std::size_t slips(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The words of a space-separated list.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    if (space > at) out.emplace_back(text.substr(at, space - at));
    at = space + 1;
  }
  return out;
}

// One entry per line of programs.txt, in its order, with the run its runs.txt describes.
const std::vector<Program>& table() {
  static const std::vector<Program> all = [] {
    std::vector<Program> list;
#define RASTERLAB_PROGRAM(name, line, statuses, keys, slow, pictures, replay_every, still) \
  list.push_back({name, line, {keys, slow, words(pictures), replay_every}});
#include "program_list.inc"
#undef RASTERLAB_PROGRAM
    return list;
  }();
  return all;
}

}  // namespace

std::span<const Program> programs() { return table(); }

const Program* find_program(const std::string& name) {
  for (const Program& p : table()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

std::vector<std::string> closest_programs(const std::string& name) {
  const std::string typed = lower(name);
  std::vector<std::string> begun;
  for (const Program& p : table()) {
    if (typed.size() >= 2 && std::string_view(p.name).starts_with(typed)) begun.push_back(p.name);
  }
  if (begun.size() == 1) return begun;
  // At most two slips, and one for a short name: "fplt" is fplot, "paint" is nothing.
  const std::size_t allowed = std::min<std::size_t>(2, typed.size() / 3);
  std::size_t best = allowed + 1;
  std::vector<std::string> closest;
  for (const Program& p : table()) {
    const std::size_t n = slips(typed, p.name);
    if (n > allowed) continue;
    if (n < best) {
      best = n;
      closest.clear();
    }
    if (n == best) closest.push_back(p.name);
  }
  return closest;
}

}  // namespace launcher
