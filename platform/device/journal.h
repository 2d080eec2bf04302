// The journal of drawing: every pixel a public drawing call changed (page, position, old and new
// index), grouped by call, with the call's arguments and the program routine it was made in.
// It keeps a copy of each page as it last saw it. A call reports its changes in one of three
// ways: the pixels its primitive logged as it wrote them (exact), a rectangle or span it filled
// with one index (exact), or regions it may have touched, which are compared with the copy; a
// sweep of whole pages catches anything drawn outside a journaled call. Changes are stored as runs
// (neighbouring pixels in memory order that one call changed from the same index to the same
// index), so a bar costs a few words per row, while every pixel change keeps its own sequence
// number for stepping. Rows of a copy that hold one index throughout may be kept as that index
// alone, so clearing the screen or a whole-width bar costs a word per row, not a pass over the
// copy. Memory is bounded: a ring of runs holding at most a given number of pixel changes, and a
// bounded list of calls; a full large journal lets a small share of its oldest go at once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "../raster/write_log.h"

namespace rasterlab::device {

struct PixelChange {
  int page = 0, x = 0, y = 0;
  std::uint8_t old_index = 0, new_index = 0;
};

// Consecutive changes of one call: `length` pixels from `position` (y * width + x) on, in that
// order, each from old_index to new_index; the first has sequence number `first`.
struct ChangeRun {
  int page = 0;
  std::uint32_t position = 0, length = 0;
  std::uint8_t old_index = 0, new_index = 0;
  std::uint64_t first = 0;
};

// One public drawing call that changed at least one pixel.
struct JournalCall {
  const char* name = "";
  std::array<int, 6> args{};
  std::uint8_t arg_count = 0;
  std::uint8_t page = 0;
  bool has_text = false;         // a text argument, kept in the journal's text list
  const char* routine = nullptr;  // the program routine it was made in, if it named one
  const char* file = nullptr;     // where in the program the call was made, if known
  std::uint32_t line = 0;
  std::uint64_t number = 0;       // counted from 1 since the journal began
  std::uint64_t first = 0;        // sequence number of its first change
  std::uint32_t count = 0;        // how many changes it made
  std::uint32_t text = 0;
};

class Journal {
 public:
  static constexpr std::uint64_t kDefaultChanges = 20'000'000;
  static constexpr std::size_t kDefaultCalls = 1'000'000;
  static constexpr std::size_t kDefaultRuns = 10'000'000;  // 80 MB at most
  // The packing of a run: position in 22 bits, page in 2, old and new index in 4 each, and the
  // low 32 bits of its first sequence number (so at most 2^31 changes are kept).
  static constexpr long long kLargestPage = 1 << 22;
  static constexpr int kMostPages = 4;
  // A full journal with room for at least this many changes (or runs) drops 1/kDropShare of
  // them at once: it keeps between 99.6% and all of its capacity.
  static constexpr std::uint64_t kDropShare = 256;

  explicit Journal(std::uint64_t change_capacity = kDefaultChanges, std::size_t call_capacity = kDefaultCalls,
                   std::size_t run_capacity = kDefaultRuns);

  // A new graphics mode: blank pages of this size. False when they are too large to journal.
  bool reset(int width, int height, int pages);
  bool ready() const { return !shadows_.empty(); }
  // Pages that already hold a picture: their content is where the journal starts, not changes.
  void start_from(const std::vector<raster::Page>& pages);

  // One call: begin, then the regions it may have touched (absolute page coordinates, clipped to
  // the page here), then end. Changes are recorded in the order the regions are examined.
  void begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
             const char* routine, const char* text = nullptr);
  // Where in the program the call being recorded was made (after begin; none for a sweep).
  void placed(const char* file, std::uint32_t line) {
    current_.file = file;
    current_.line = line;
  }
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
  void end();
  // An empty log for a primitive to fill before its call's entry is opened (reused between calls).
  raster::WriteLog& empty_log() {
    log_.clear();
    return log_;
  }

  // Whole pages compared with the journal's copies; what differs becomes one call per page.
  // Returns the number of changes found.
  std::uint64_t sweep(std::vector<raster::Page>& pages, const char* name, const char* routine);

  // Reading. Changes kept are those with sequence numbers in [first_kept(), next()).
  std::uint64_t first_kept() const { return first_kept_; }
  std::uint64_t next() const { return next_; }
  std::uint64_t runs_made() const { return end_run_; }  // runs recorded since the reset, kept or not
  PixelChange change(std::uint64_t seq) const;
  // The kept part of the run holding change seq (which must be kept).
  ChangeRun run_of(std::uint64_t seq) const;
  // The call that made change seq (which must be kept).
  const JournalCall& call_of(std::uint64_t seq) const;
  const std::deque<JournalCall>& calls() const { return calls_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // "line(160, 238, 476, 238)"
  std::string call_text(const JournalCall& call) const;

 private:
  bool clip_to_page(long long& left, long long& top, long long& right, long long& bottom) const;
  class RunWriter;
  // The packing of a change but for its sequence number: position, page bits (the page shifted
  // into place), old and new index.
  static std::uint64_t low_half(std::size_t position, std::uint64_t page_bits, std::uint8_t old_index,
                                std::uint8_t new_index) {
    return position | page_bits | static_cast<std::uint64_t>(old_index & 15) << 24 |
           static_cast<std::uint64_t>(new_index & 15) << 28;
  }
  std::uint64_t page_bits() const { return static_cast<std::uint64_t>(current_.page) << 22; }
  // A run of changes as a region's search finds it.
  struct Run {
    std::size_t position = 0, length = 0;
    std::uint8_t old_index = 0, new_index = 0;
  };
  template <class Find>
  void record_all(std::size_t most, Find find);
  template <bool kSolid>
  bool record_bytes(std::size_t start, std::size_t limit, std::uint8_t index);
  std::size_t room_for_changes();
  void append_writes(const raster::PixelWrite* writes, std::size_t n);
  void record(std::size_t position, std::size_t length, std::uint8_t old_index, std::uint8_t new_index);
  void compare_range(std::size_t start, std::size_t limit);
  std::size_t same_run_end(std::size_t from, std::size_t limit, std::uint8_t old_index, std::uint8_t new_index);
  void row_range(long long left, long long right, long long y);
  void outline(long long cx, long long cy, long long rx, long long ry);
  // The copy's row y holds its bytes again (it may have been kept as one index).
  void materialize(long long y) {
    if (row_fill_[y] >= 0) fill_row(y);
  }
  void fill_row(long long y);
  void materialize_rows(long long top, long long bottom);
  void materialize_page(std::size_t page);
  // Slots [slot, slot + n) of the ring, within its capacity.
  std::uint64_t* run_slots(std::size_t slot, std::size_t n) {
    if (slot + n > runs_allocated_) grow_runs(slot + n);
    return runs_.get() + slot;
  }
  void grow_runs(std::size_t slots);
  void advance_end_run(std::size_t runs);
  void drop_oldest_runs();
  void drop_oldest_changes();
  void drop_runs_before_first_kept();
  void drop_oldest_call();
  std::uint64_t packed_run(std::uint64_t index) const { return runs_[index % run_capacity_]; }
  std::uint64_t run_first(std::uint64_t index) const;
  std::uint64_t run_end(std::uint64_t index) const {
    return index + 1 < end_run_ ? run_first(index + 1) : next_;
  }
  std::uint64_t run_index(std::uint64_t seq) const;

  std::uint64_t change_capacity_;
  std::size_t call_capacity_;
  std::size_t run_capacity_;
  // A ring once full: run number r is at r % run_capacity_.
  std::unique_ptr<std::uint64_t[]> runs_;
  std::size_t runs_allocated_ = 0;
  std::uint64_t first_run_ = 0, end_run_ = 0;
  std::size_t end_slot_ = 0;  // end_run_ % run_capacity_
  mutable std::uint64_t looked_up_ = 0;  // the run found last: stepping looks at its neighbours
  std::uint64_t first_kept_ = 0, next_ = 0;
  std::deque<JournalCall> calls_;
  std::deque<std::string> texts_;
  std::uint32_t first_text_ = 0;  // the number of the front of texts_
  std::uint64_t calls_made_ = 0;
  std::uint64_t calls_pruned_for_ = 0;  // first_kept_ when calls were last dropped for it
  std::vector<raster::Page> shadows_;
  // For each page copy, each row: the one index the whole row holds, its bytes not kept up to
  // date, or -1 when the bytes are the row.
  std::vector<std::vector<std::int8_t>> row_fills_;
  std::vector<char> any_row_fill_;  // per page: whether any row may be kept as one index
  int width_ = 0, height_ = 0;
  // The call being recorded.
  bool open_ = false;
  JournalCall current_;
  raster::Page* page_ = nullptr;
  raster::Page* shadow_ = nullptr;
  std::int8_t* row_fill_ = nullptr;
  char* any_fill_ = nullptr;
  raster::WriteLog log_;
  // The latest run while it can still grow: only within the call being recorded.
  bool run_open_ = false;
  // The low half of the packing of its last change: the next change continues the run when its
  // own is one more (the next position, the same page and indices).
  std::uint64_t run_last_low_ = 0;
  std::vector<long long> outline_lo_, outline_hi_;  // reused by ring()
};

}  // namespace rasterlab::device
