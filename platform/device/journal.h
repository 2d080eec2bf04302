// The journal of drawing: every pixel a public drawing call changed (page, position, old and new
// index), grouped by call, with the call's arguments and the program routine it was made in.
// It keeps a copy of each page as it last saw it, so a call's changes are found by comparing the
// region the call can have touched with that copy; a sweep of whole pages catches anything drawn
// outside a journaled call. Memory is bounded: a ring of pixel changes and a bounded list of calls.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "../raster/canvas.h"

namespace rasterlab::device {

struct PixelChange {
  int page = 0, x = 0, y = 0;
  std::uint8_t old_index = 0, new_index = 0;
};

// One public drawing call that changed at least one pixel.
struct JournalCall {
  const char* name = "";
  std::array<int, 6> args{};
  std::uint8_t arg_count = 0;
  std::uint8_t page = 0;
  bool has_text = false;         // a text argument, kept in the journal's text list
  const char* routine = nullptr;  // the program routine it was made in, if it named one
  std::uint64_t number = 0;       // counted from 1 since the journal began
  std::uint64_t first = 0;        // sequence number of its first change
  std::uint32_t count = 0;        // how many changes it made
  std::uint32_t text = 0;
};

class Journal {
 public:
  static constexpr std::uint64_t kDefaultChanges = 20'000'000;
  static constexpr std::size_t kDefaultCalls = 1'000'000;
  // The packing of a change: position in 22 bits, page in 2, old and new index in 4 each.
  static constexpr long long kLargestPage = 1 << 22;
  static constexpr int kMostPages = 4;

  explicit Journal(std::uint64_t change_capacity = kDefaultChanges,
                   std::size_t call_capacity = kDefaultCalls);

  // A new graphics mode: blank pages of this size. False when they are too large to journal.
  bool reset(int width, int height, int pages);
  bool ready() const { return !shadows_.empty(); }
  // Pages that already hold a picture: their content is where the journal starts, not changes.
  void start_from(const std::vector<raster::Page>& pages);

  // One call: begin, then the regions it may have touched (absolute page coordinates, clipped to
  // the page here), then end. Changes are recorded in the order the regions are examined.
  void begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
             const char* routine, const char* text = nullptr);
  void pixel(long long x, long long y);
  void area(long long left, long long top, long long right, long long bottom);
  // Pixels within `margin` of the segment, examined from its first end to its second.
  void segment(long long x1, long long y1, long long x2, long long y2, int margin);
  // The ring between two ellipses of radii r -+ margin around the centre, row by row.
  void ring(long long cx, long long cy, long long rx, long long ry, int margin);
  void end();

  // Whole pages compared with the journal's copies; what differs becomes one call per page.
  // Returns the number of changes found.
  std::uint64_t sweep(std::vector<raster::Page>& pages, const char* name, const char* routine);

  // Reading. Changes kept are those with sequence numbers in [first_kept(), next()).
  std::uint64_t first_kept() const { return first_kept_; }
  std::uint64_t next() const { return next_; }
  PixelChange change(std::uint64_t seq) const;
  // The call that made change seq (which must be kept).
  const JournalCall& call_of(std::uint64_t seq) const;
  const std::deque<JournalCall>& calls() const { return calls_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // "line(160, 238, 476, 238)"
  std::string call_text(const JournalCall& call) const;

 private:
  void record(std::uint32_t position, std::uint8_t old_index, std::uint8_t new_index);
  void compare_run(std::uint8_t* now, std::uint8_t* seen, std::size_t start, std::size_t length);
  void drop_oldest();

  std::uint64_t change_capacity_;
  std::size_t call_capacity_;
  std::vector<std::uint32_t> changes_;  // a ring once full: change seq is at seq % capacity
  std::uint64_t first_kept_ = 0, next_ = 0;
  std::deque<JournalCall> calls_;
  std::deque<std::string> texts_;
  std::uint32_t first_text_ = 0;  // the number of the front of texts_
  std::uint64_t calls_made_ = 0;
  std::vector<raster::Page> shadows_;
  int width_ = 0, height_ = 0;
  // The call being recorded.
  bool open_ = false;
  JournalCall current_;
  raster::Page* page_ = nullptr;
  raster::Page* shadow_ = nullptr;
};

}  // namespace rasterlab::device
