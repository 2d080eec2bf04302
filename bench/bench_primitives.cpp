// The drawing library's primitives through its public functions, on the same workloads as the
// OpenCV rows beside them, on the headless device's 640 x 480 page.
#include <rasterlab/graphics.h>

#include <algorithm>
#include <vector>

#include "bench_common.h"
#include "headless_page.h"

namespace {

// Times the public drawing calls on fixed workloads, each benchmark drawing its whole list once
// per iteration and counting one operation per shape. default_screen comes first, since opening
// the screen resets every drawing setting; line style, fill style or border colour are changed
// after it. The shape benchmarks don't clear between iterations, so later passes redraw the same
// pixels and the lit count covers the union of the shapes. The flood fills instead share a helper
// that puts the page back before each fill.
void default_screen() {
  bench::open_screen(VGAHI);
  setcolor(wl::kColor);
  setfillstyle(SOLID_FILL, wl::kColor);
}

void Ours_Lines(benchmark::State& st, const std::vector<wl::Line>& lines, int thickness) {
  default_screen();
  // This has to follow default_screen, which would put the thickness back to its default.
  setlinestyle(SOLID_LINE, 0, thickness);
  for (auto _ : st)
    for (const auto& l : lines) line(l.x0, l.y0, l.x1, l.y1);
  bc::set_ops(st, static_cast<int64_t>(lines.size()));
  bench::set_lit(st);
}
// The lists are built once, during static initialisation, and shared by the thickness 1 and
// thickness 3 rows, so both draw the same segments.
const auto kLinesIn = wl::lines_inside();
const auto kLinesFar = wl::lines_far();
const auto kLinesFarX = wl::lines_far_crossing();
BENCHMARK_CAPTURE(Ours_Lines, in_t1, kLinesIn, 1);
BENCHMARK_CAPTURE(Ours_Lines, in_t3, kLinesIn, 3);
BENCHMARK_CAPTURE(Ours_Lines, far_t1, kLinesFar, 1);
BENCHMARK_CAPTURE(Ours_Lines, far_t3, kLinesFar, 3);
BENCHMARK_CAPTURE(Ours_Lines, farx_t1, kLinesFarX, 1);
BENCHMARK_CAPTURE(Ours_Lines, farx_t3, kLinesFarX, 3);

// Arg: the screen's height, 480 or 350.
void Ours_Clear_cleardevice(benchmark::State& st) {
  // The argument picks the mode: 480 opens VGAHI, and any other height opens VGAMED.
  bench::open_screen(st.range(0) == wl::kH ? VGAHI : VGAMED);
  for (auto _ : st) {
    cleardevice();
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
}
BENCHMARK(Ours_Clear_cleardevice)->Arg(wl::kH)->Arg(wl::kH350);

void Ours_Rects_filled(benchmark::State& st) {
  const auto rects = wl::rects();
  default_screen();
  for (auto _ : st)
    for (const auto& r : rects) bar(r.x0, r.y0, r.x1, r.y1);
  bc::set_ops(st, static_cast<int64_t>(rects.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_Rects_filled);

// The floor for filled rectangles: one memset per row of each rectangle.
void Baseline_Rects_memset(benchmark::State& st) {
  const auto rects = wl::rects();
  bc::Frame f;
  f.clear();
  for (auto _ : st) {
    // Both corners belong to the rectangle, hence the <= and the + 1: x0 = 10 and x1 = 19 set 10
    // bytes. Nothing is clipped here, so the corners must be ordered and lie inside the frame.
    for (const auto& r : rects)
      for (int y = r.y0; y <= r.y1; ++y)
        std::memset(f.pix + y * f.stride + r.x0, wl::kColor, static_cast<size_t>(r.x1 - r.x0 + 1));
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, static_cast<int64_t>(rects.size()));
  bc::set_lit(st, f.pix, f.stride, f.w, f.h);
}
BENCHMARK(Baseline_Rects_memset);

void Ours_Rects_outline_t1(benchmark::State& st) {
  const auto rects = wl::rects();
  // The outline's thickness comes from the defaults restored here, even when the thickness 3 lines
  // ran earlier.
  default_screen();
  for (auto _ : st)
    for (const auto& r : rects) rectangle(r.x0, r.y0, r.x1, r.y1);
  bc::set_ops(st, static_cast<int64_t>(rects.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_Rects_outline_t1);

void Ours_Circles(benchmark::State& st) {
  const auto circles = wl::circles();
  default_screen();
  for (auto _ : st)
    for (const auto& c : circles) circle(c.cx, c.cy, c.r);
  bc::set_ops(st, static_cast<int64_t>(circles.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_Circles);

// Filled and outlined in one call, as the library's filled ellipse is.
void Ours_FilledEllipses(benchmark::State& st) {
  const auto ellipses = wl::ellipses();
  default_screen();
  for (auto _ : st)
    for (const auto& e : ellipses) fillellipse(e.cx, e.cy, e.rx, e.ry);
  bc::set_ops(st, static_cast<int64_t>(ellipses.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_FilledEllipses);

void Ours_EllipseArcs(benchmark::State& st) {
  const auto arcs = wl::arcs();
  default_screen();
  for (auto _ : st)
    for (const auto& a : arcs) ellipse(a.cx, a.cy, a.start_deg, a.end_deg, a.rx, a.ry);
  bc::set_ops(st, static_cast<int64_t>(arcs.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_EllipseArcs);

// Filled and outlined in one call, as the library's filled polygon is.
void Ours_Triangles_fillpoly(benchmark::State& st) {
  const auto triangles = wl::triangles();
  default_screen();
  for (auto _ : st)
    for (const auto& t : triangles) {
      // fillpoly takes a flat list of x, y pairs, and its count is in vertices: 3 for these 6
      // ints.
      const int points[6] = {t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y};
      fillpoly(3, points);
    }
  bc::set_ops(st, static_cast<int64_t>(triangles.size()));
  bench::set_lit(st);
}
BENCHMARK(Ours_Triangles_fillpoly);

// The page is put back with timing paused, so only the fill is timed. Four-connected, as the
// library's flood fill is.
void flood(benchmark::State& st, wl::Point seed) {
  // The caller must have drawn its figure by now, because this copy is what every iteration starts
  // from. Without putting it back, the second fill would meet a region already filled.
  const auto start = bench::save_page();
  setfillstyle(SOLID_FILL, wl::kFill);
  for (auto _ : st) {
    st.PauseTiming();
    bench::restore_page(start);
    st.ResumeTiming();
    floodfill(seed.x, seed.y, wl::kBorder);
  }
  bc::set_ops(st, 1);
  const auto& pixels = bench::active_page().pixels;
  // The last fill is still on the page, so this counts its pixels; anything the caller had drawn
  // in kFill would be counted too.
  st.counters["area"] = static_cast<double>(std::count(pixels.begin(), pixels.end(), wl::kFill));
}

void Ours_FloodFill_empty(benchmark::State& st) {
  default_screen();
  // The page is blank and has no border pixels, so the fill spreads from the centre until the
  // page's edges stop it.
  flood(st, {wl::kW / 2, wl::kH / 2});
}
BENCHMARK(Ours_FloodFill_empty);

void Ours_FloodFill_maze(benchmark::State& st) {
  default_screen();
  // The walls need the border colour, the one colour that flood passes to floodfill as its
  // boundary.
  setcolor(wl::kBorder);
  for (const auto& l : wl::maze_segments()) line(l.x0, l.y0, l.x1, l.y1);
  const auto& page = bench::active_page();
  // The seed is looked up in the drawn pixels, so the walls must be on the page before this call.
  flood(st, wl::maze_seed_point(page.pixels.data(), page.width));
}
BENCHMARK(Ours_FloodFill_maze);

// A whole 640 x 480 page put back from a block saved with getimage, the library's way to copy a
// page: the same work as the partners' page copies (pixman's composite, OpenCV's copyTo, memcpy),
// whose source pages hold index 7 as this one does.
void Ours_PageCopy_putimage(benchmark::State& st) {
  default_screen();
  setfillstyle(SOLID_FILL, 7);
  bar(0, 0, wl::kW - 1, wl::kH - 1);
  std::vector<unsigned char> block(imagesize(0, 0, wl::kW - 1, wl::kH - 1));
  if (block.empty()) {
    st.SkipWithError("imagesize refused a whole page");
    return;
  }
  getimage(0, 0, wl::kW - 1, wl::kH - 1, block.data());
  cleardevice();
  for (auto _ : st) {
    putimage(0, 0, block.data(), COPY_PUT);
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
  bench::set_lit(st, 7);
}
BENCHMARK(Ours_PageCopy_putimage);

}  // namespace
