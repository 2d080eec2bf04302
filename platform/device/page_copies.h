// The journal's copies of the pages as it last saw them, which a region's pixels are compared
// with. A row of a copy that holds one index throughout may be kept as that index alone, so that
// clearing the screen or a whole-width bar costs a word per row, not a pass over the copy; such a
// row gets its bytes back (is materialized) before anything reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "../raster/canvas.h"

namespace rasterlab::device {

class PageCopy {
 public:
  PageCopy() = default;
  PageCopy(int width, int height) : bytes_(width, height), row_fills_(static_cast<std::size_t>(height), -1) {}

  raster::Page& page() { return bytes_; }
  const raster::Page& page() const { return bytes_; }
  std::uint8_t* bytes() { return bytes_.pixels.data(); }

  // Blank again, every row holding its bytes.
  void blank();
  // The same bytes as `page`.
  void take(const raster::Page& page);

  // Row y holds its bytes again (it may have been kept as one index).
  void materialize(long long y) {
    if (row_fills_[static_cast<std::size_t>(y)] >= 0) fill_row(y);
  }
  // Rows top..bottom, cut to the page.
  void materialize_rows(long long top, long long bottom);
  void materialize_all();

  // Whether any row may be kept as one index: else every row holds its bytes.
  bool any_row_fill() const { return any_row_fill_; }
  // The index row y is kept as, or -1 when its bytes are the row.
  int row_fill(long long y) const { return row_fills_[static_cast<std::size_t>(y)]; }
  // Row y is kept as `index` from now on (a whole row written with it).
  void set_row_fill(long long y, std::uint8_t index) {
    row_fills_[static_cast<std::size_t>(y)] = static_cast<std::int8_t>(index);
    any_row_fill_ = true;
  }

 private:
  void fill_row(long long y);

  raster::Page bytes_;
  // For each row: the one index the whole row holds, its bytes not kept up to date, or -1.
  std::vector<std::int8_t> row_fills_;
  bool any_row_fill_ = false;  // whether any row may be kept as one index
};

class PageCopies {
 public:
  // Blank copies of this many pages of this size; copies of the same size are blanked where they
  // are rather than allocated anew.
  void reset(int width, int height, int pages);
  void clear() { copies_.clear(); }
  bool empty() const { return copies_.empty(); }
  std::size_t count() const { return copies_.size(); }
  PageCopy& operator[](std::size_t page) { return copies_[page]; }
  // Pages that already hold a picture: each copy of the same size takes its bytes.
  void take(const std::vector<raster::Page>& pages);

 private:
  std::vector<PageCopy> copies_;
};

}  // namespace rasterlab::device
