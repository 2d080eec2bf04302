// Page copies blanked, taken from the pages, and their rows of one index written out.
#include "page_copies.h"

#include <algorithm>
#include <cstring>

namespace rasterlab::device {

void PageCopy::blank() {
  std::fill(bytes_.pixels.begin(), bytes_.pixels.end(), 0);
  std::fill(row_fills_.begin(), row_fills_.end(), -1);
  any_row_fill_ = false;
}

// Only the pixels are assigned, not width or height, so page must already match this copy's size,
// which PageCopies::take checks.
void PageCopy::take(const raster::Page& page) {
  bytes_.pixels = page.pixels;
  std::fill(row_fills_.begin(), row_fills_.end(), -1);
  any_row_fill_ = false;
}

// Needs a pending index in the row: memset with -1 would fill it with 255. The flag stays set
// because other rows may still be pending.
void PageCopy::fill_row(long long y) {
  std::memset(bytes_.row(static_cast<int>(y)), row_fills_[static_cast<std::size_t>(y)],
              static_cast<std::size_t>(bytes_.width));
  row_fills_[static_cast<std::size_t>(y)] = -1;
}

void PageCopy::materialize_rows(long long top, long long bottom) {
  if (!any_row_fill_) return;  // every row holds its bytes
  top = std::max(top, 0LL);
  bottom = std::min<long long>(bottom, bytes_.height - 1);
  for (long long y = top; y <= bottom; ++y) materialize(y);
}

void PageCopy::materialize_all() {
  if (!any_row_fill_) return;
  // The loop below settles every pending row, so the flag can drop here; materialize_rows may
  // leave rows outside its range.
  any_row_fill_ = false;
  for (std::size_t y = 0; y < row_fills_.size(); ++y) {
    if (row_fills_[y] < 0) continue;
    std::memset(bytes_.row(static_cast<int>(y)), row_fills_[y], static_cast<std::size_t>(bytes_.width));
    row_fills_[y] = -1;
  }
}

void PageCopies::reset(int width, int height, int pages) {
  // Resizing keeps surviving copies, so those of unchanged size reuse their storage.
  copies_.resize(static_cast<std::size_t>(pages));
  for (PageCopy& copy : copies_) {
    if (copy.page().width == width && copy.page().height == height) {
      copy.blank();
    } else {
      copy = PageCopy(width, height);
    }
  }
}

void PageCopies::take(const std::vector<raster::Page>& pages) {
  // Surplus pages and pages of another size are skipped; the copies keep what they held.
  for (std::size_t p = 0; p < pages.size() && p < copies_.size(); ++p) {
    if (pages[p].width == copies_[p].page().width && pages[p].height == copies_[p].page().height) {
      copies_[p].take(pages[p]);
    }
  }
}

}  // namespace rasterlab::device
