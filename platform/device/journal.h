// The journal of drawing: every pixel a public drawing call changed (page, position, old and new
// index), grouped by call, with the call's arguments and the program routine it was made in.
// A call reports its changes in one of three ways: the pixels its primitive logged as it wrote
// them (exact), a rectangle or span it filled with one index (exact), or regions it may have
// touched, which are compared with the journal's copy of the page as it last saw it; a sweep of
// whole pages catches anything drawn outside a journaled call. It is made of four parts: the ring
// of changes and calls (change_ring.h), the page copies (page_copies.h), the walks over regions
// (region_walks.h) and the word-at-a-time scans that compare ranges (word_scans.h).
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "../raster/write_log.h"
#include "change_ring.h"
#include "page_copies.h"
#include "region_walks.h"

namespace rasterlab::device {

struct PixelChange {
  int page = 0, x = 0, y = 0;
  std::uint8_t old_index = 0, new_index = 0;
};

class Journal {
 public:
  // By default only the budget of bytes bounds what is kept (and the packing, 2^31 changes).
  static constexpr std::uint64_t kDefaultChanges = std::uint64_t{1} << 31;
  static constexpr std::size_t kDefaultCalls = std::numeric_limits<std::size_t>::max();
  static constexpr std::size_t kDefaultRuns = std::numeric_limits<std::size_t>::max();
  static constexpr std::size_t kDefaultBytes = std::size_t{128} << 20;
  // The least budget: the ring then still holds blocks of runs enough to drop one at a time.
  static constexpr std::size_t kLeastBytes = std::size_t{1} << 20;
  // What a change's packing holds: pages of at most this many pixels, at most this many pages.
  static constexpr long long kLargestPage = ChangeRing::kLargestPosition;
  static constexpr int kMostPages = ChangeRing::kMostPages;
  static constexpr std::uint64_t kDropShare = ChangeRing::kDropShare;

  explicit Journal(std::uint64_t change_capacity = kDefaultChanges, std::size_t call_capacity = kDefaultCalls,
                   std::size_t run_capacity = kDefaultRuns, std::size_t byte_budget = kDefaultBytes);

  // A new graphics mode: blank pages of this size. False when they are too large to journal.
  bool reset(int width, int height, int pages);
  bool ready() const { return !copies_.empty(); }
  // Pages that already hold a picture: their content is where the journal starts, not changes.
  void start_from(const std::vector<raster::Page>& pages) { copies_.take(pages); }

  // One call: begin, then the regions it may have touched (absolute page coordinates, clipped to
  // the page here), then end. Changes are recorded in the order the regions are examined.
  void begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
             const char* routine, const char* text = nullptr);
  // Where in the program the call being recorded was made (after begin; none for a sweep).
  void placed(const char* file, std::uint32_t line) { ring_.placed(file, line); }
  void pixel(long long x, long long y);
  void area(long long left, long long top, long long right, long long bottom);
  // Pixels within `margin` of the segment, examined from its first end to its second.
  void segment(long long x1, long long y1, long long x2, long long y2, int margin);
  // The pixels within `margin` (across and along) of the outline of the ellipse of radii rx, ry
  // around the centre, row by row.
  void ring(long long cx, long long cy, long long rx, long long ry, int margin);
  // The pixels the call's primitives logged, in the order written, drawn on the page as the copy
  // held it (nothing unswept): no comparing.
  void writes(const raster::WriteLog& log);
  // One pixel (on the page) changed from old_index, as the page held it, to new_index.
  void changed(long long x, long long y, std::uint8_t old_index, std::uint8_t new_index);
  // A rectangle (absolute, clipped to the page here) that now holds `index` throughout.
  void solid(long long left, long long top, long long right, long long bottom, std::uint8_t index);
  void end() { ring_.end(); }
  // An empty log for a primitive to fill before its call's entry is opened (reused between calls).
  raster::WriteLog& empty_log() {
    log_.clear();
    return log_;
  }

  // Whole pages compared with the journal's copies; what differs becomes one call per page.
  // Returns the number of changes found.
  std::uint64_t sweep(std::vector<raster::Page>& pages, const char* name, const char* routine);

  // Reading. Changes kept are those with sequence numbers in [first_kept(), next()).
  std::uint64_t first_kept() const { return ring_.first_kept(); }
  std::uint64_t next() const { return ring_.next(); }
  std::uint64_t runs_made() const { return ring_.runs_made(); }  // runs recorded since the reset, kept or not
  PixelChange change(std::uint64_t seq) const;
  // The kept part of the run holding change seq (which must be kept).
  ChangeRun run_of(std::uint64_t seq) const { return ring_.run_of(seq); }
  // The call that made change seq (which must be kept).
  const JournalCall& call_of(std::uint64_t seq) const { return ring_.call_of(seq); }
  const JournalCalls& calls() const { return ring_.calls(); }
  // The bytes its changes, calls and texts hold (not the page copies), and the most they may.
  std::size_t bytes_used() const { return ring_.bytes_used(); }
  std::size_t byte_budget() const { return ring_.byte_budget(); }
  // What the changes, calls and texts kept take, without memory held for those to come.
  std::size_t bytes_kept() const { return ring_.bytes_kept(); }
  int width() const { return walks_.width(); }
  int height() const { return walks_.height(); }
  // "line(160, 238, 476, 238)"
  std::string call_text(const JournalCall& call) const { return ring_.call_text(call); }

 private:
  bool open() const { return ring_.call_open(); }
  // The changes in bytes [start, limit) of the open call's page against its copy (whose rows there
  // hold their bytes).
  void compare(std::size_t start, std::size_t limit);
  void append_writes(const raster::PixelWrite* writes, std::size_t n);

  ChangeRing ring_;
  PageCopies copies_;
  RegionWalks walks_;
  // The open call's page and its copy.
  raster::Page* page_ = nullptr;
  PageCopy* copy_ = nullptr;
  raster::WriteLog log_;
};

}  // namespace rasterlab::device
