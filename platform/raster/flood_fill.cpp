// Scan-line flood fill. The region is searched on a scratch copy of the clip area in which every
// pixel already taken is overwritten with the border colour, so "open" is one byte comparison and
// runs are found a word at a time; the spans found are painted afterwards. Rows are copied when
// the search first reaches them, so a small region costs no copy of the whole page.
#include "flood_fill.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rasterlab::raster {
namespace {

struct Span {
  int y, lo, hi;
};

struct Seed {
  int x, y;
};

// Buffers kept from one fill to the next: a fill of the whole page would otherwise map, fault
// in and unmap a fresh scratch page every time.
struct Workspace {
  std::vector<std::uint8_t> scratch;
  std::vector<Seed> seeds;
  std::vector<Span> spans;
  std::vector<std::uint8_t> copied;  // per row of the clip area: already in the scratch copy
};

// The clip area's rows in the scratch copy, each copied from the page on first use. The page
// does not change while the region is searched, so a late copy holds what an early one would.
struct Area {
  const Canvas& canvas;
  int width, height;
  Workspace& w;

  std::uint8_t* row(int y) {
    std::uint8_t* copy = w.scratch.data() + static_cast<std::ptrdiff_t>(y) * width;
    if (!w.copied[static_cast<std::size_t>(y)]) {
      std::memcpy(copy, canvas.page->row(canvas.clip.top + y) + canvas.clip.left, static_cast<std::size_t>(width));
      w.copied[static_cast<std::size_t>(y)] = 1;
    }
    return copy;
  }
};

Workspace& workspace() {
  static thread_local Workspace w;
  return w;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// First x in [x, end) whose byte is not `border`, or end.
int find_open(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  const std::uint64_t all_border = kOnes * border;
  for (; x + 8 <= end; x += 8) {
    std::uint64_t word;
    std::memcpy(&word, row + x, sizeof word);
    if (const std::uint64_t diff = word ^ all_border) return x + __builtin_ctzll(diff) / 8;
  }
  while (x < end && row[x] == border) ++x;
  return x;
}

// First x in [x, end) whose byte is `border`, or end.
int find_border(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  if (x >= end) return end;
  const void* hit = std::memchr(row + x, border, static_cast<std::size_t>(end - x));
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : end;
}

// The spans of the region four-connected to (x, y) in the scratch area, which it marks.
void grow(Area& area, std::uint8_t border, int x, int y, Workspace& w) {
  const int width = area.width, height = area.height;
  w.seeds.assign(1, Seed{x, y});
  while (!w.seeds.empty()) {
    const Seed s = w.seeds.back();
    w.seeds.pop_back();
    std::uint8_t* row = area.row(s.y);
    if (row[s.x] == border) continue;
    int lo = s.x;
    while (lo > 0 && row[lo - 1] != border) --lo;
    const int hi = find_border(row, s.x, width, border) - 1;
    std::memset(row + lo, border, static_cast<std::size_t>(hi - lo + 1));
    w.spans.push_back(Span{s.y, lo, hi});
    // One seed per run of open pixels in the rows above and below.
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const std::uint8_t* next = area.row(ny);
      for (int i = find_open(next, lo, hi + 1, border); i <= hi;
           i = find_open(next, find_border(next, i, hi + 1, border), hi + 1, border)) {
        w.seeds.push_back(Seed{i, ny});
      }
    }
  }
}

}  // namespace

void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour,
                const FillStyle& style) {
  const Rect& clip = canvas.clip;
  if (clip.empty()) return;
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  if (!clip.contains(ax, ay)) return;
  const int width = clip.right - clip.left + 1, height = clip.bottom - clip.top + 1;
  Workspace& w = workspace();
  w.spans.clear();
  if (border_colour < 0 || border_colour > 255) {
    // No pixel can be the border: the region is the whole clip rectangle.
    for (int row = 0; row < height; ++row) w.spans.push_back(Span{row, 0, width - 1});
  } else {
    const auto border = static_cast<std::uint8_t>(border_colour);
    if (canvas.page->at(static_cast<int>(ax), static_cast<int>(ay)) == border) return;
    w.scratch.resize(static_cast<std::size_t>(width) * height);
    w.copied.assign(static_cast<std::size_t>(height), 0);
    Area area{canvas, width, height, w};
    grow(area, border, static_cast<int>(ax - clip.left), static_cast<int>(ay - clip.top), w);
  }
  for (const Span& s : w.spans) {
    fill_span_abs(canvas, clip.left + s.lo, clip.left + s.hi, clip.top + s.y, style);
  }
}

}  // namespace rasterlab::raster
