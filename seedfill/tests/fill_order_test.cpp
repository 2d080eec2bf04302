// The visiting orders of Rc4, Rc8 and Fuse, read from the device journal of what they wrote on
// the headless screen: fixed orders worked out by hand on small regions, and the same order as a
// plainly recursive fill on larger ones.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <rasterlab/graphics.h>

#include "FILL.h"
#include "fuse_figure.h"
#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using rasterlab::testing::Art;
using rasterlab::testing::art_of;
using int16 = std::int16_t;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
struct Span {
  int x1, x2, y;
  bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << "," << p.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "[" << s.x1 << ".." << s.x2 << " row " << s.y << "]";
}

// A small picture that records its paints and spans in the order they come.
struct Grid {
  rasterlab::raster::Page page;
  int colour = 15;
  std::vector<Point> painted;
  std::vector<Span> spans;

  explicit Grid(const Art& art) : page(rasterlab::testing::page_from_art(art)) {}
  Grid(int width, int height) : page(width, height) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < page.width && y < page.height; }
  int read(int x, int y) const { return page.at(x, y); }
  void paint(int x, int y, int c) {
    page.row(y)[x] = static_cast<std::uint8_t>(c);
    painted.push_back({x, y});
  }
  void set_colour(int c) { colour = c; }
  void span(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) page.row(y)[x] = static_cast<std::uint8_t>(colour);
    spans.push_back({x1, x2, y});
  }
  std::string art() const { return art_of(page, 0, 0, page.width, page.height); }
};

// Runs one of FILL's fills on the headless screen holding the grid's picture at its top-left
// corner (so the screen's edges are the grid's left and top edges), walled on the right and
// below in `wall`, and puts into the grid what the device journal saw it write, in order: each
// putpixel a painted pixel, each line a span; then the picture and the drawing colour it left.
template <class Fill>
void on_screen(Grid& g, int wall, Fill fill) {
  static const int opened = rasterlab::testing::open_headless_graphics(9, 2);
  ASSERT_EQ(opened, grOk);
  setviewport(0, 0, 639, 479, 1);
  cleardevice();
  for (int y = 0; y < g.page.height; ++y) {
    for (int x = 0; x < g.page.width; ++x) putpixel(x, y, g.read(x, y));
    putpixel(g.page.width, y, wall);
  }
  for (int x = 0; x <= g.page.width; ++x) putpixel(x, g.page.height, wall);
  setcolor(g.colour);

  auto& device = rasterlab::device::Device::get();
  device.start_journal();
  fill();
  const auto& journal = *device.journaling().journal();
  for (const auto& call : journal.calls()) {
    const std::string text = journal.call_text(call);
    if (call.count == 0) continue;
    const auto first = journal.change(call.first);
    if (text.starts_with("putpixel(")) {
      ASSERT_EQ(call.count, 1u) << text;
      g.painted.push_back({first.x, first.y});
    } else if (text.starts_with("line(")) {
      const auto last = journal.change(call.first + call.count - 1);
      g.spans.push_back({std::min<int>(first.x, last.x), std::max<int>(first.x, last.x), first.y});
    } else {
      ADD_FAILURE() << "a fill called " << text;
    }
  }
  device.stop_journal();
  const auto& screen = rasterlab::testing::active_page();
  for (int y = 0; y < g.page.height; ++y) {
    for (int x = 0; x < g.page.width; ++x) g.page.row(y)[x] = screen.at(x, y);
  }
  g.colour = getcolor();
}

void Rc4On(Grid& g, int x, int y, int BkCol, int RegCol) {
  on_screen(g, BkCol == 1 ? 2 : 1, [&] { Rc4(static_cast<int16>(x), static_cast<int16>(y), static_cast<int16>(BkCol), static_cast<int16>(RegCol)); });
}
void Rc8On(Grid& g, int x, int y, int BkCol, int RegCol) {
  on_screen(g, BkCol == 1 ? 2 : 1, [&] { Rc8(static_cast<int16>(x), static_cast<int16>(y), static_cast<int16>(BkCol), static_cast<int16>(RegCol)); });
}
void FuseOn(Grid& g, int x, int y, int BndCol, int RegCol) {
  on_screen(g, BndCol, [&] { Fuse(static_cast<int16>(x), static_cast<int16>(y), static_cast<int16>(BndCol), static_cast<int16>(RegCol)); });
}

// The seed fills as plain recursion, one call per pixel, neighbours in the order given; a pixel
// that did not take RegCol (clipped) is not spread from. `depth` counts the nested calls that
// painted, the deepest is kept in `deepest`.
template <class Surface>
void RecursiveSeedFill(Surface& g, int x, int y, int BkCol, int RegCol, const std::vector<Point>& order,
                       int depth = 1, int* deepest = nullptr) {
  if (!g.inside(x, y) || g.read(x, y) != BkCol || g.read(x, y) == RegCol) return;
  g.paint(x, y, RegCol);
  if (g.read(x, y) != RegCol) return;  // clipped: not spread from
  if (deepest && depth > *deepest) *deepest = depth;
  for (const Point& d : order) RecursiveSeedFill(g, x + d.x, y + d.y, BkCol, RegCol, order, depth + 1, deepest);
}

const std::vector<Point> kFour{{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const std::vector<Point> kEight{{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};

// The span fill as plain recursion, one call per span.
void RecursiveFuse(Grid& g, int x, int y, int BndCol, int RegCol) {
  const auto boundary = [&](int px, int py) { return !g.inside(px, py) || g.read(px, py) == BndCol; };
  const auto open = [&](int px, int py) { return !boundary(px, py) && g.read(px, py) != RegCol; };
  if (boundary(x, y)) return;
  g.set_colour(RegCol);
  int x1 = x;
  while (open(x1, y)) --x1;
  ++x1;
  int x2 = x;
  while (open(x2, y)) ++x2;
  --x2;
  if (x2 <= x1) return;
  g.span(x1, x2, y);
  for (int column = x1; column <= x2; ++column) {
    RecursiveFuse(g, column, y - 1, BndCol, RegCol);
    RecursiveFuse(g, column, y + 1, BndCol, RegCol);
  }
}

// Runs `work` on a thread with a stack deep enough for the plain recursion over a whole screen
// (one frame per pixel of a region).
void on_deep_stack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, std::size_t{1} << 30), 0);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// A maze of corridors `corridor` pixels wide between walls of colour `wall` one pixel thick,
// carved depth first from a fixed seed so that every run draws the same one; the grid's right
// and bottom columns beyond the last whole cell stay open.
Grid Maze(int width, int height, int corridor, int wall, std::uint32_t seed) {
  Grid g(width, height);
  const int pitch = corridor + 1;
  const int columns = (width - 1) / pitch, rows = (height - 1) / pitch;
  for (int y = 0; y <= rows * pitch; ++y) {
    for (int x = 0; x <= columns * pitch; ++x) {
      if (x % pitch == 0 || y % pitch == 0) g.page.row(y)[x] = static_cast<std::uint8_t>(wall);
    }
  }
  std::mt19937 random(seed);
  std::vector<bool> seen(static_cast<std::size_t>(columns * rows), false);
  std::vector<int> path{0};
  seen[0] = true;
  while (!path.empty()) {
    const int cell = path.back(), cx = cell % columns, cy = cell / columns;
    std::vector<int> next;
    if (cx > 0 && !seen[static_cast<std::size_t>(cell - 1)]) next.push_back(cell - 1);
    if (cx + 1 < columns && !seen[static_cast<std::size_t>(cell + 1)]) next.push_back(cell + 1);
    if (cy > 0 && !seen[static_cast<std::size_t>(cell - columns)]) next.push_back(cell - columns);
    if (cy + 1 < rows && !seen[static_cast<std::size_t>(cell + columns)]) next.push_back(cell + columns);
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const int to = next[random() % next.size()];
    seen[static_cast<std::size_t>(to)] = true;
    path.push_back(to);
    // Knock out the wall between the two cells.
    const int tx = to % columns, ty = to / columns;
    if (ty == cy) {
      const int x = std::max(cx, tx) * pitch;
      for (int y = cy * pitch + 1; y < (cy + 1) * pitch; ++y) g.page.row(y)[x] = 0;
    } else {
      const int y = std::max(cy, ty) * pitch;
      for (int x = cx * pitch + 1; x < (cx + 1) * pitch; ++x) g.page.row(y)[x] = 0;
    }
  }
  return g;
}

const Art kSquare3x3{
    "11111",
    "1...1",
    "1...1",
    "1...1",
    "11111",
};

TEST(SeedFillOrder, Rc4RunsLeftThenSnakesThroughA3x3Square) {
  Grid g(kSquare3x3);
  Rc4On(g, 2, 2, 0, 9);
  // Left to the border, up, right along the top, down the right side, left along the bottom.
  const std::vector<Point> expected{{2, 2}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}};
  EXPECT_EQ(g.painted, expected);
}

TEST(SeedFillOrder, Rc8TakesTheUpperDiagonalBeforeGoingRight) {
  Grid g(kSquare3x3);
  Rc8On(g, 2, 2, 0, 9);
  const std::vector<Point> expected{{2, 2}, {1, 2}, {2, 1}, {1, 1}, {3, 1}, {3, 2}, {2, 3}, {1, 3}, {3, 3}};
  EXPECT_EQ(g.painted, expected);
}

TEST(SeedFillOrder, EqualColoursOrASeedOnTheBorderPaintNothing) {
  Grid same4(kSquare3x3), border4(kSquare3x3), same8(kSquare3x3), border8(kSquare3x3);
  Rc4On(same4, 2, 2, 0, 0);
  Rc4On(border4, 0, 2, 0, 9);
  Rc8On(same8, 2, 2, 0, 0);
  Rc8On(border8, 4, 4, 0, 9);
  EXPECT_TRUE(same4.painted.empty());
  EXPECT_TRUE(border4.painted.empty());
  EXPECT_TRUE(same8.painted.empty());
  EXPECT_TRUE(border8.painted.empty());
}

// Regions with holes, bays, diagonal passages and open edges, where a wrongly kept stack shows.
const std::vector<Art> kRegions{
    {
        "..........",
        ".33333....",
        ".3...3.33.",
        ".3.3.3..3.",
        "...3.....3",
        "33.333.3..",
        "......3...",
    },
    {
        "5.....5....5",
        ".5...5.5..5.",
        "..5.5...55..",
        "...5....5...",
        "..5.5..5.5..",
        ".5...55...5.",
    },
    {
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    },
};

struct SeedCase {
  std::string name;
  int region;
  int x, y;
};

void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

class SeedFillAgainstRecursion : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedFillAgainstRecursion, Rc4AndRc8PaintInTheRecursiveOrder) {
  const SeedCase& c = GetParam();
  const Art& art = kRegions[static_cast<std::size_t>(c.region)];
  {
    Grid stacked(art), recursive(art);
    Rc4On(stacked, c.x, c.y, 0, 9);
    RecursiveSeedFill(recursive, c.x, c.y, 0, 9, kFour);
    ASSERT_FALSE(recursive.painted.empty());
    EXPECT_EQ(stacked.painted, recursive.painted) << "four-connected\n" << recursive.art();
  }
  {
    Grid stacked(art), recursive(art);
    Rc8On(stacked, c.x, c.y, 0, 9);
    RecursiveSeedFill(recursive, c.x, c.y, 0, 9, kEight);
    EXPECT_EQ(stacked.painted, recursive.painted) << "eight-connected\n" << recursive.art();
  }
}

INSTANTIATE_TEST_SUITE_P(Regions, SeedFillAgainstRecursion,
                         ::testing::Values(SeedCase{"RingWithBays", 0, 4, 3}, SeedCase{"RingOutside", 0, 0, 0},
                                           SeedCase{"Diagonals", 1, 3, 1}, SeedCase{"DiagonalsBelow", 1, 0, 5},
                                           SeedCase{"OpenField", 2, 7, 4}),
                         [](const auto& test) { return test.param.name; });

// The squares of the demonstration, drawn on a grid whose top-left pixel is the screen's (340, 110).
Grid DemonstrationSquares() {
  Grid g(180, 230);
  const auto square = [&g](int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) g.page.row(top - 110)[x - 340] = g.page.row(bottom - 110)[x - 340] = 14;
    for (int y = top; y <= bottom; ++y) g.page.row(y - 110)[left - 340] = g.page.row(y - 110)[right - 340] = 14;
  };
  square(400, 120, 450, 170);
  square(449, 169, 510, 230);
  g.page.row(170 - 110)[450 - 340] = 0;
  g.page.row(169 - 110)[449 - 340] = 0;
  square(350, 220, 400, 270);
  square(399, 269, 460, 330);
  g.page.row(270 - 110)[400 - 340] = 0;
  g.page.row(269 - 110)[399 - 340] = 0;
  return g;
}

TEST(SeedFillOrder, DemonstrationSquaresInTheRecursiveOrderAndDepth) {
  Grid stacked4 = DemonstrationSquares(), recursive4 = DemonstrationSquares();
  int deepest4 = 0;
  Rc4On(stacked4, 420 - 340, 150 - 110, 0, 9);
  RecursiveSeedFill(recursive4, 420 - 340, 150 - 110, 0, 9, kFour, 1, &deepest4);
  EXPECT_EQ(recursive4.painted.size(), 2401u);
  EXPECT_EQ(deepest4, 1441);
  EXPECT_TRUE(stacked4.painted == recursive4.painted);

  Grid stacked8 = DemonstrationSquares(), recursive8 = DemonstrationSquares();
  int deepest8 = 0;
  Rc8On(stacked8, 420 - 340, 280 - 110, 0, 9);
  RecursiveSeedFill(recursive8, 420 - 340, 280 - 110, 0, 9, kEight, 1, &deepest8);
  EXPECT_EQ(recursive8.painted.size(), 6001u);
  EXPECT_EQ(deepest8, 3597);
  EXPECT_TRUE(stacked8.painted == recursive8.painted);
}

// Boundary colour f; the middle row is one pixel wide at x = 2.
const Art kNarrowRow{
    "ffffff",
    "f....f",
    "ff.fff",
    "f....f",
    "ffffff",
};

TEST(SpanFillOrder, AOnePixelRowIsNeitherPaintedNorPassed) {
  Grid g(kNarrowRow);
  FuseOn(g, 2, 1, 15, 13);
  EXPECT_EQ(g.spans, (std::vector<Span>{{1, 4, 1}}));
  EXPECT_EQ(g.art(), "ffffff\nfddddf\nff.fff\nf....f\nffffff\n");
}

const Art kTwoBays{
    "ffffffff",
    "f......f",
    "f..ff..f",
    "f......f",
    "ffffffff",
};

TEST(SpanFillOrder, RowAboveBeforeRowBelowColumnByColumn) {
  Grid g(kTwoBays);
  FuseOn(g, 1, 2, 15, 13);
  // From the seed's span up to row 1, whose column 5 goes down into the right bay and on to row 3;
  // row 3 is reached from the right bay before the seed's own column 1 looks below.
  EXPECT_EQ(g.spans, (std::vector<Span>{{1, 2, 2}, {1, 6, 1}, {5, 6, 2}, {1, 6, 3}}));
  EXPECT_EQ(g.art(), "ffffffff\nfddddddf\nfddffddf\nfddddddf\nffffffff\n");
  EXPECT_EQ(g.colour, 13);
}

TEST(SpanFillOrder, SeedOnTheBoundaryLeavesTheColourAndSeedOnTheFillColourDrawsNothing) {
  Grid on_boundary(kTwoBays);
  on_boundary.colour = 7;
  FuseOn(on_boundary, 3, 2, 15, 13);
  EXPECT_TRUE(on_boundary.spans.empty());
  EXPECT_EQ(on_boundary.colour, 7);

  Grid on_fill({"fffff", "fd..f", "fffff"});
  on_fill.colour = 7;
  FuseOn(on_fill, 1, 1, 15, 13);
  EXPECT_TRUE(on_fill.spans.empty());
  EXPECT_EQ(on_fill.colour, 13);
}

TEST(SpanFillOrder, PixelsOfOtherColoursAreInsideAndTheEdgesAreBoundaries) {
  Grid g({
      "..3..f",
      ".ff..f",
      ".2....",
  });
  FuseOn(g, 0, 0, 15, 13);
  // (0, 1) is a one-pixel row of its own: it stays black although the fill surrounds it.
  EXPECT_EQ(g.spans, (std::vector<Span>{{0, 4, 0}, {3, 4, 1}, {0, 5, 2}}));
  EXPECT_EQ(g.art(), "dddddf\n.ffddf\ndddddd\n");
}

// Regions for the span fill, bounded by f or by the edges, with islands, bays and other colours.
const std::vector<Art> kSpanRegions{
    {
        "ffffffffffffffff",
        "f......ff......f",
        "f......ff......f",
        "f..ffff....fff.f",
        "f..f..f....f...f",
        "f..f..ff...f...f",
        "f..f.......fff.f",
        "f..ffffff......f",
        "f..............f",
        "ffffffffffffffff",
    },
    {
        "..3...f.....",
        ".ff.2.f..f..",
        "......ff.f..",
        "f.f.......f.",
        "..f.ff.3..f.",
    },
    kRegions[2],
};

struct SpanCase {
  std::string name;
  int region;
  int x, y;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SpanFillAgainstRecursion : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanFillAgainstRecursion, FusePaintsInTheRecursiveOrder) {
  const SpanCase& c = GetParam();
  const Art& art = kSpanRegions[static_cast<std::size_t>(c.region)];
  Grid stacked(art), recursive(art);
  FuseOn(stacked, c.x, c.y, 15, 13);
  RecursiveFuse(recursive, c.x, c.y, 15, 13);
  ASSERT_GT(recursive.spans.size(), 2u);
  EXPECT_EQ(stacked.spans, recursive.spans) << recursive.art();
  EXPECT_EQ(stacked.art(), recursive.art());
}

INSTANTIATE_TEST_SUITE_P(Regions, SpanFillAgainstRecursion,
                         ::testing::Values(SpanCase{"Maze", 0, 1, 1}, SpanCase{"MazeInnerBox", 0, 4, 4},
                                           SpanCase{"OpenWithColours", 1, 0, 0},
                                           SpanCase{"OpenWithColoursBelow", 1, 8, 4}, SpanCase{"OpenField", 2, 7, 4}),
                         [](const auto& test) { return test.param.name; });

}  // namespace

namespace {

// The screen as a fill in a viewport sees it: coordinates from the viewport's corner, the screen's
// size as its bounds, the page read anywhere (0 off it), and paints kept only inside the clip (the
// viewport, or the page when clipping is off). What it paints is recorded in page coordinates, as
// the journal records them.
struct ViewportGrid {
  Grid& screen;
  int left, top, right, bottom;  // the viewport
  bool clip;
  std::vector<Point> painted;

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < screen.page.width && y < screen.page.height; }
  int read(int x, int y) const {
    const int ax = x + left, ay = y + top;
    return screen.inside(ax, ay) ? screen.read(ax, ay) : 0;
  }
  void paint(int x, int y, int c) {
    const int ax = x + left, ay = y + top;
    if (!screen.inside(ax, ay) || (clip && (ax < left || ax > right || ay < top || ay > bottom))) return;
    screen.page.row(ay)[ax] = static_cast<std::uint8_t>(c);
    painted.push_back({ax, ay});
  }
};

// A whole screen of the grid's picture, the fill's reference run on a deep stack.
template <class Reference>
void ExpectSameOrder(const Grid& start, int wall, const std::function<void()>& fill, Reference reference) {
  Grid stacked = start, recursive = start;
  on_screen(stacked, wall, fill);
  on_deep_stack([&] { reference(recursive); });
  ASSERT_FALSE(recursive.painted.empty() && recursive.spans.empty());
  EXPECT_TRUE(stacked.painted == recursive.painted) << stacked.painted.size() << " pixels painted, "
                                                    << recursive.painted.size() << " by the recursion";
  EXPECT_TRUE(stacked.spans == recursive.spans) << stacked.spans.size() << " spans painted, "
                                                << recursive.spans.size() << " by the recursion";
  EXPECT_TRUE(stacked.page.pixels == recursive.page.pixels);
}

int16 i16(int v) { return static_cast<int16>(v); }

struct LargeCase {
  std::string name;
  int corridor;  // the maze's corridors, 0 for an open screen
  std::uint32_t seed;
  int x, y;
};

void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }

Grid LargeRegion(const LargeCase& c, int wall) { return c.corridor == 0 ? Grid(640, 480) : Maze(640, 480, c.corridor, wall, c.seed); }

class LargeRegionOrder : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeRegionOrder, Rc4PaintsInTheRecursiveOrder) {
  const LargeCase& c = GetParam();
  ExpectSameOrder(LargeRegion(c, 14), 1, [&] { Rc4(i16(c.x), i16(c.y), 0, 9); },
                  [&](Grid& g) { RecursiveSeedFill(g, c.x, c.y, 0, 9, kFour); });
}

TEST_P(LargeRegionOrder, Rc8PaintsInTheRecursiveOrder) {
  const LargeCase& c = GetParam();
  ExpectSameOrder(LargeRegion(c, 14), 1, [&] { Rc8(i16(c.x), i16(c.y), 0, 9); },
                  [&](Grid& g) { RecursiveSeedFill(g, c.x, c.y, 0, 9, kEight); });
}

TEST_P(LargeRegionOrder, FusePaintsInTheRecursiveOrder) {
  const LargeCase& c = GetParam();
  ExpectSameOrder(LargeRegion(c, 15), 15, [&] { Fuse(i16(c.x), i16(c.y), 15, 13); },
                  [&](Grid& g) { RecursiveFuse(g, c.x, c.y, 15, 13); });
}

INSTANTIATE_TEST_SUITE_P(
    MazesAndOpenScreens, LargeRegionOrder,
    ::testing::Values(LargeCase{"OpenScreenFromTheMiddle", 0, 0, 320, 240},
                      LargeCase{"OpenScreenFromTheTopLeft", 0, 0, 0, 0},
                      LargeCase{"OpenScreenFromTheBottomRight", 0, 0, 639, 479},
                      LargeCase{"OpenScreenFromNearTheLeftEdge", 0, 0, 1, 300},
                      LargeCase{"NarrowMaze", 1, 2, 1, 1}, LargeCase{"NarrowMazeFromItsMiddle", 1, 8, 321, 241},
                      LargeCase{"MazeOfTwoPixelCorridors", 2, 9, 1, 1}, LargeCase{"WideMaze", 5, 10, 200, 200}),
    [](const auto& test) { return test.param.name; });

TEST(FillOrder, TheDemonstrationsFiveSpanFillsInTheRecursiveOrder) {
  // The demonstration's figure, drawn by the library on the screen and taken from it.
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
  setviewport(0, 0, 639, 479, 1);
  cleardevice();
  draw_fuse_figure();
  Grid figure(640, 480);
  figure.page = rasterlab::testing::active_page();
  const std::vector<std::array<int, 3>> fills{{240, 350, 13}, {330, 430, 4}, {300, 370, 9}, {360, 370, 9}, {330, 400, 1}};
  ExpectSameOrder(
      figure, 15,
      [&] {
        for (const auto& [x, y, colour] : fills) Fuse(i16(x), i16(y), 15, i16(colour));
      },
      [&](Grid& g) {
        for (const auto& [x, y, colour] : fills) RecursiveFuse(g, x, y, 15, colour);
      });
}

struct ViewportCase {
  std::string name;
  int left, top, right, bottom;  // the viewport
  bool clip;
  bool maze;  // the screen a maze, or open
  int x, y;   // the seed, from the viewport's corner
};

void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

class ViewportOrder : public ::testing::TestWithParam<ViewportCase> {};

// In a viewport the fills read the page beyond the viewport and off the page, stop at the
// screen's size from the viewport's corner, and paint only inside the clip: the pixels they could
// not paint stop them, in the same order as the recursion.
TEST_P(ViewportOrder, SeedFillsPaintInTheRecursiveOrder) {
  const ViewportCase& c = GetParam();
  const Grid start = c.maze ? Maze(640, 480, 2, 14, 11) : Grid(640, 480);
  for (const auto& order : {kFour, kEight}) {
    Grid stacked = start, recursive = start;
    on_screen(stacked, 1, [&] {
      setviewport(c.left, c.top, c.right, c.bottom, c.clip ? 1 : 0);
      (order.size() == 4 ? Rc4 : Rc8)(i16(c.x), i16(c.y), 0, 9);
      setviewport(0, 0, 639, 479, 1);
    });
    ViewportGrid view{recursive, c.left, c.top, c.right, c.bottom, c.clip, {}};
    on_deep_stack([&] { RecursiveSeedFill(view, c.x, c.y, 0, 9, order); });
    ASSERT_FALSE(view.painted.empty());
    EXPECT_TRUE(stacked.painted == view.painted) << order.size() << "-connected: " << stacked.painted.size()
                                                  << " pixels painted, " << view.painted.size() << " by the recursion";
    EXPECT_TRUE(stacked.page.pixels == recursive.page.pixels) << order.size() << "-connected";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, ViewportOrder,
    ::testing::Values(ViewportCase{"ClippedInTheMiddle", 200, 150, 420, 330, true, true, 2, 2},
                      ViewportCase{"ClippedAtTheBottomRight", 500, 400, 639, 479, true, true, 30, 30},
                      ViewportCase{"ClippedToOneRow", 100, 100, 400, 100, true, true, 4, 0},
                      // The page left of and above the viewport's corner is not the fills' screen.
                      ViewportCase{"UnclippedOnAnOpenScreen", 100, 80, 300, 200, false, false, 5, 5}),
    [](const auto& test) { return test.param.name; });

}  // namespace
