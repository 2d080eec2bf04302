// The pixels a primitive changed, in the order it changed them, for a caller that keeps the
// history of a page. A primitive given no log (nullptr) writes as fast as it can and logs nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace rasterlab::raster {

// One pixel that changed: its place in the page (y * width + x), the index it held and the one
// it took.
struct PixelWrite {
  std::uint32_t position;
  std::uint8_t old_index, index;
};

// A growing list of writes. A primitive asks for room for as many pixels as it may write, fills
// entries in place (moving on only past pixels that changed, so its loop needs no branch) and
// keeps what it filled.
class WriteLog {
 public:
  const PixelWrite* begin() const { return entries_.get(); }
  const PixelWrite* end() const { return entries_.get() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

  // Where the next n entries go; valid until the next call.
  PixelWrite* room(std::size_t n) {
    if (size_ + n > capacity_) {
      const std::size_t capacity = std::max(2 * capacity_, size_ + n);
      // Left uninitialised (entries are written before they are read): new without ().
      std::unique_ptr<PixelWrite[]> entries(new PixelWrite[capacity]);
      std::copy_n(entries_.get(), size_, entries.get());
      entries_ = std::move(entries);
      capacity_ = capacity;
    }
    return entries_.get() + size_;
  }
  // The entries up to `last` (from the latest room) are kept.
  void keep(const PixelWrite* last) { size_ = static_cast<std::size_t>(last - entries_.get()); }

 private:
  std::unique_ptr<PixelWrite[]> entries_;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace rasterlab::raster
