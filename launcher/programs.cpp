// The table of programs. The tour's key scripts wait between keys so that each picture stays in
// the recording long enough to be seen, and end each program the way it ends, where it has one
// (the menus' exit row).
#include "programs.h"

#include <algorithm>
#include <array>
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

std::string repeat(const std::string& item, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += item;
  return out;
}

const std::string& surfview_keys() {
  static const std::string keys = "{wait 600}{snap saddle}" + repeat("{Right}{wait 120}", 24) +
                                  repeat("{Up}{wait 120}", 6) + "1{wait 600}{snap turned}{Esc}";
  return keys;
}

const std::array<Program, 9>& table() {
  static const std::array<Program, 9> all = {{
      {"octants", "a point and a segment carried into the other quarters of the axes, step by step",
       {"{wait 800}{Enter}{wait 800}{Enter}{wait 800}{Enter}{wait 800}{Enter}{wait 1500}"
        "{snap reflections}{Enter}",
        2000,
        {"reflections"}}},
      {"segraster", "a typed segment rasterised by the step method, the DDA or Bresenham's method",
       {"{wait 600}-200 -110 230 140 4{Enter}{wait 600}2{Enter}{wait 1500}{snap dda}x", 100,
        {"dda"}}},
      {"seedfill", "four- and eight-connected seed fills, a scan-line triangle fill and a span fill",
       {"{wait 1500}{snap fills}{Enter}", 2000, {"fills"}, 50}},
      {"rastergrid", "an enlarged raster of m x n cells, octant images, a polar point, a moving block",
       {"{wait 600}9{wait 300}{Enter}{wait 300}7{wait 300}{Enter}{wait 1500}3{Enter}2{Enter}"
        "{wait 1000}{Enter}{wait 1000}{snap octants}{Enter}4{Enter}60{Enter}{wait 1000}"
        "{snap polar}{Enter}{wait 1500}{snap closing}{Enter}",
        0,
        {"octants", "polar", "closing"}}},
      {"fplot", "five functions y = f(x), chosen from a text menu, plotted with automatic scaling",
       {"{wait 800}{snap menu}{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Down}{wait 600}"
        "{Enter}{wait 600}-2{wait 300}{Enter}{wait 300}2{wait 300}{Enter}{wait 1500}{snap plot}"
        "{Enter}{wait 800}{Up}{wait 800}{Enter}",
        3000,
        {"menu", "plot"}}},
      {"polarplot", "five polar curves, chosen from a text menu, with two typed parameters",
       {"{wait 800}{Enter}{wait 600}1{Enter}{wait 300}1{Enter}{wait 1500}{snap rose}{Enter}"
        "{wait 600}{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Enter}"
        "{wait 600}2{Enter}{wait 300}3{Enter}{wait 1500}{snap turned}{Enter}{wait 800}{Down}"
        "{wait 800}{Enter}",
        2500,
        {"rose", "turned"}}},
      {"curveplot", "y = K x cos(M x) on auto-scaled labelled axes, then a polar curve",
       {"{wait 600}-6{Enter}{wait 300}6{Enter}{wait 300}2{Enter}{wait 300}1.5{Enter}{wait 1500}"
        "{snap cartesian}{Enter}{wait 300}1{Enter}{wait 300}4{Enter}{wait 1500}{snap polar}{Enter}",
        3000,
        {"cartesian", "polar"}}},
      {"surfview", "a wireframe saddle surface turned, tilted and scaled with the keys",
       {surfview_keys().c_str(), 0, {"saddle", "turned"}}},
      {"cartoon", "a landscape with a tractor and a helicopter, animated on two video pages",
       {"{wait 1200}{snap scene}x", 0, {"scene"}}},
  }};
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
