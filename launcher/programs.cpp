// The table of programs. The tour's key scripts wait between keys so that each picture stays in
// the recording long enough to be seen.
#include "programs.h"

#include <array>

namespace launcher {
namespace {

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
        "{Enter}{wait 800}",
        3000,
        {"menu", "plot"}}},
      {"polarplot", "five polar curves, chosen from a text menu, with two typed parameters",
       {"{wait 800}{Enter}{wait 600}1{Enter}{wait 300}1{Enter}{wait 1500}{snap rose}{Enter}"
        "{wait 600}{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Enter}"
        "{wait 600}2{Enter}{wait 300}3{Enter}{wait 1500}{snap turned}{Enter}{wait 800}",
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

}  // namespace launcher
