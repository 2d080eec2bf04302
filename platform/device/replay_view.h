// Replay of one page from the journal: the page as it was after any kept change, reached by
// undoing changes from the present and doing them again, any number of changes or calls at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "../raster/canvas.h"
#include "journal.h"

namespace rasterlab::device {

class ReplayView {
 public:
  // Starts at the present: `present` is the page as it is now, and the journal holds every change
  // made to it.
  void start(const Journal& journal, const raster::Page& present, int page);

  // Moves by this many of the page's changes (negative: back), stopping at the oldest kept change
  // and at the present. Returns how many it moved.
  long long step_changes(const Journal& journal, long long count);
  // Moves by whole calls: back to the start of the call of the latest shown change, or on to the
  // end of the call of the next one.
  long long step_calls(const Journal& journal, long long count);
  void to_start(const Journal& journal);
  void to_end(const Journal& journal);

  const raster::Page& picture() const { return picture_; }
  int page() const { return page_; }
  // Changes up to (not including) this sequence number are shown.
  std::uint64_t cursor() const { return cursor_; }
  bool at_present(const Journal& journal) const { return cursor_ >= journal.next(); }
  // The latest change shown, if any on this page is kept.
  std::optional<std::uint64_t> latest_shown(const Journal& journal) const;
  // The latest shown change that wrote the pixel (x, y), if it is still kept.
  std::optional<std::uint64_t> last_write(const Journal& journal, int x, int y) const;

 private:
  static constexpr long long kAll = 1LL << 62;
  long long back(const Journal& journal, long long count, std::uint64_t floor);
  long long forward(const Journal& journal, long long count, std::uint64_t ceiling);

  raster::Page picture_;
  int page_ = 0;
  std::uint64_t cursor_ = 0;
};

}  // namespace rasterlab::device
