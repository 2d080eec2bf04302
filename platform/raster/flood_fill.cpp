// Scan-line flood fill. The region is searched on the page itself: every pixel taken is first
// overwritten with the border colour, so "open" is one byte comparison, runs are found a word at
// a time in both directions, and no pixel is taken twice. The spans found are painted afterwards,
// over every pixel so marked, so the page ends as if it had been searched on a copy: the fill
// colour or a dotted pattern cannot mislead the search.
#include "flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace rasterlab::raster {
namespace {

struct Span {
  int y, lo, hi;
};

// Row y is still to be searched over lo..hi; the row y - dy beside it was taken there, so only
// runs touching lo..hi can belong to the region from that side.
struct Pending {
  int y, lo, hi, dy;
};

// Buffers kept from one fill to the next.
struct Workspace {
  std::vector<Pending> pending;
  std::vector<Span> spans;
  std::size_t found = 0;  // spans[0 .. found) are the region's
  std::vector<std::uint8_t> before;  // the pixels of the spans as they were, when counting changes
};

// The clip area's rows on the page.
struct Area {
  std::uint8_t* corner;  // the clip's top-left pixel
  int stride, width, height;
  bool keep_before;  // the spans' pixels are kept in w.before before they are marked

  std::uint8_t* row(int y) const { return corner + static_cast<std::ptrdiff_t>(y) * stride; }
};

// A stack or list in one of the workspace's vectors, its end and room held apart from it: stores
// into the page's bytes may alias anything, so a vector's own fields would be read again after
// each one. The vector only grows, and stays as large as it grew for the next fill; the items
// kept are the first size() of it.
template <class T>
class Pile {
 public:
  explicit Pile(std::vector<T>& store) : store_(store) {
    if (store.empty()) store.resize(64);
    data_ = store.data();
    room_ = store.size();
  }
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;

  void push(const T& item) {
    if (size_ == room_) [[unlikely]] {
      data_ = grown(store_);
      room_ = store_.size();
    }
    data_[size_++] = item;
  }
  T pop() { return data_[--size_]; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  [[gnu::noinline]] static T* grown(std::vector<T>& store) {
    store.resize(2 * store.size());
    return store.data();
  }

  std::vector<T>& store_;
  T* data_;
  std::size_t size_ = 0, room_;
};

Workspace& workspace() {
  static thread_local Workspace w;
  return w;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The eight bytes at p as one word, the first byte lowest whatever the machine's byte order.
std::uint64_t load_word(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of each byte of the word that equals `all` (border in every byte), exactly.
std::uint64_t matching_bytes(std::uint64_t word, std::uint64_t all) {
  const std::uint64_t v = word ^ all;
  return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// First x in [x, end) whose byte is not `border`, or end.
int find_open(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  const std::uint64_t all_border = kOnes * border;
  for (; x + 8 <= end; x += 8) {
    if (const std::uint64_t diff = load_word(row + x) ^ all_border) return x + __builtin_ctzll(diff) / 8;
  }
  while (x < end && row[x] == border) ++x;
  return x;
}

// First x in [x, end) whose byte is `border`, or end. Short runs end within two words; the
// library's vector search takes over for long ones.
int find_border(const std::uint8_t* row, int x, int end, std::uint8_t border) {
  const std::uint64_t all_border = kOnes * border;
  for (int words = 0; words < 2 && x + 8 <= end; ++words, x += 8) {
    if (const std::uint64_t hit = matching_bytes(load_word(row + x), all_border)) {
      return x + __builtin_ctzll(hit) / 8;
    }
  }
  if (x >= end) return end;
  const void* hit = std::memchr(row + x, border, static_cast<std::size_t>(end - x));
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : end;
}

// The start of the run of open bytes that ends at x - 1: one past the last border byte before
// x, or 0.
int run_start(const std::uint8_t* row, int x, std::uint8_t border) {
  const std::uint64_t all_border = kOnes * border;
  for (; x >= 8; x -= 8) {
    if (const std::uint64_t hit = matching_bytes(load_word(row + x - 8), all_border)) {
      return x - 8 + (63 - __builtin_clzll(hit)) / 8 + 1;
    }
  }
  while (x > 0 && row[x - 1] != border) --x;
  return x;
}

// The spans of the region four-connected to (x, y) in the clip area, which it marks. Each
// span found sends the search on into the next row in its direction, and back into the row it
// came from only where it reaches past the span it was found from.
void grow(const Area& area, std::uint8_t border, int x, int y, Workspace& w) {
  const int width = area.width, height = area.height;
  Pile<Span> spans(w.spans);
  Pile<Pending> pending(w.pending);
  auto take = [&](std::uint8_t* row, int ty, int lo, int hi) {
    if (area.keep_before) w.before.insert(w.before.end(), row + lo, row + hi + 1);
    std::memset(row + lo, border, static_cast<std::size_t>(hi - lo + 1));
    spans.push(Span{ty, lo, hi});
  };
  auto search = [&](int ty, int lo, int hi, int dy) {
    if (ty >= 0 && ty < height) pending.push(Pending{ty, lo, hi, dy});
  };
  {
    std::uint8_t* row = area.row(y);
    const int lo = run_start(row, x, border), hi = find_border(row, x, width, border) - 1;
    take(row, y, lo, hi);
    search(y - 1, lo, hi, -1);
    search(y + 1, lo, hi, 1);
  }
  while (!pending.empty()) {
    const Pending p = pending.pop();
    std::uint8_t* row = area.row(p.y);
    int lo = row[p.lo] != border ? run_start(row, p.lo, border) : find_open(row, p.lo + 1, p.hi + 1, border);
    while (lo <= p.hi) {
      const int hi = find_border(row, lo, width, border) - 1;
      take(row, p.y, lo, hi);
      search(p.y + p.dy, lo, hi, p.dy);
      if (lo < p.lo) search(p.y - p.dy, lo, p.lo - 1, -p.dy);
      if (hi > p.hi) search(p.y - p.dy, p.hi + 1, hi, -p.dy);
      lo = find_open(row, hi + 1, p.hi + 1, border);
    }
  }
  w.found = spans.size();
}

// The spans of the region, relative to the clip rectangle, in w.spans; false when there are none.
bool find_region(const Canvas& canvas, long long x, long long y, int border_colour, Workspace& w,
                 bool keep_before) {
  const Rect& clip = canvas.clip;
  w.found = 0;
  w.before.clear();
  if (clip.empty()) return false;
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  if (!clip.contains(ax, ay)) return false;
  const int width = clip.right - clip.left + 1, height = clip.bottom - clip.top + 1;
  if (border_colour < 0 || border_colour > 255) {
    // No pixel can be the border: the region is the whole clip rectangle.
    if (w.spans.size() < static_cast<std::size_t>(height)) w.spans.resize(static_cast<std::size_t>(height));
    w.found = static_cast<std::size_t>(height);
    for (int row = 0; row < height; ++row) {
      w.spans[static_cast<std::size_t>(row)] = Span{row, 0, width - 1};
      if (keep_before) {
        const std::uint8_t* pixels = canvas.page->row(clip.top + row) + clip.left;
        w.before.insert(w.before.end(), pixels, pixels + width);
      }
    }
    return true;
  }
  const auto border = static_cast<std::uint8_t>(border_colour);
  if (canvas.page->at(static_cast<int>(ax), static_cast<int>(ay)) == border) return false;
  const Area area{canvas.page->row(clip.top) + clip.left, canvas.page->width, width, height, keep_before};
  grow(area, border, static_cast<int>(ax - clip.left), static_cast<int>(ay - clip.top), w);
  return true;
}

}  // namespace

void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour,
                const FillStyle& style) {
  Workspace& w = workspace();
  if (!find_region(canvas, x, y, border_colour, w, false)) return;
  const Rect& clip = canvas.clip;
  for (const Span& s : std::span(w.spans.data(), w.found)) {
    fill_span_abs(canvas, clip.left + s.lo, clip.left + s.hi, clip.top + s.y, style);
  }
}

void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour, const FillStyle& style,
                std::vector<FilledSpan>& spans) {
  spans.clear();
  Workspace& w = workspace();
  if (!find_region(canvas, x, y, border_colour, w, false)) return;
  const Rect& clip = canvas.clip;
  for (const Span& s : std::span(w.spans.data(), w.found)) {
    fill_span_abs(canvas, clip.left + s.lo, clip.left + s.hi, clip.top + s.y, style);
    spans.push_back(FilledSpan{clip.top + s.y, clip.left + s.lo, clip.left + s.hi});
  }
}

std::uint64_t flood_fill_counted(const Canvas& canvas, long long x, long long y, int border_colour,
                                 const FillStyle& style) {
  Workspace& w = workspace();
  if (!find_region(canvas, x, y, border_colour, w, true)) return 0;
  const Rect& clip = canvas.clip;
  // The spans are disjoint: their pixels that differ from before are all the fill changed.
  std::uint64_t changed = 0;
  const std::uint8_t* before = w.before.data();
  for (const Span& s : std::span(w.spans.data(), w.found)) {
    fill_span_abs(canvas, clip.left + s.lo, clip.left + s.hi, clip.top + s.y, style);
    const std::uint8_t* after = canvas.page->row(clip.top + s.y) + clip.left;
    for (int i = s.lo; i <= s.hi; ++i) changed += *before++ != after[i];
  }
  return changed;
}

}  // namespace rasterlab::raster
