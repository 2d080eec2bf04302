// Recording the journal: each call's regions walked over its page and compared with the page's
// copy, or its exact changes taken as they are, into the ring of changes.
#include "journal.h"

#include <algorithm>
#include <cstring>

#include "word_scans.h"

namespace rasterlab::device {

// Turns drawing calls into runs of changed pixels, using a private copy of every page as the
// record of what has already been seen. After reset has sized the copies, begin opens an entry and
// aims page_ and copy_ at one page. The region methods then compare page with copy, while writes,
// changed and solid take changes already known. The copy has to follow the page, or a later
// comparison would report old changes again. A copy's row may be held as a single index, so rows
// are materialized before their bytes are used.
Journal::Journal(std::uint64_t change_capacity, std::size_t call_capacity, std::size_t run_capacity,
                 std::size_t byte_budget)
    : ring_(change_capacity, call_capacity, run_capacity, byte_budget) {}

bool Journal::reset(int width, int height, int pages) {
  ring_.clear();
  walks_.set_size(width, height);
  // The product is taken in 64 bits, since two valid ints can overflow an int when multiplied.
  if (width <= 0 || height <= 0 || pages <= 0 || pages > kMostPages ||
      static_cast<long long>(width) * height > kLargestPage) {
    // With no copies, ready() is false and begin refuses every page index, so drawing goes
    // unrecorded.
    copies_.clear();
    return false;
  }
  copies_.reset(width, height, pages);
  return true;
}

void Journal::begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
                    const char* routine, const char* text) {
  // Any entry still open is closed first, so after a refusal below open() is false and the region
  // methods do nothing.
  ring_.end();
  if (page_index < 0 || page_index >= static_cast<int>(copies_.count()) || page.width != width() ||
      page.height != height()) {
    return;  // not a page this journal knows: nothing is recorded
  }
  ring_.begin(name, args, page_index, routine, text);
  page_ = &page;
  copy_ = &copies_[static_cast<std::size_t>(page_index)];
}

void Journal::compare(std::size_t start, std::size_t limit) {
  record_changed_range(ring_, page_->pixels.data(), copy_->bytes(), start, limit);
}

void Journal::pixel(long long x, long long y) {
  // The bounds are tested before the position is formed: x equal to the width would otherwise land
  // on the first pixel of the next row.
  if (!open() || x < 0 || y < 0 || x >= width() || y >= height()) return;
  const auto at = static_cast<std::size_t>(y * width() + x);
  copy_->materialize(y);
  compare(at, at + 1);
}

void Journal::area(long long left, long long top, long long right, long long bottom) {
  if (!open()) return;
  // The walk passes back the rows that must hold bytes and the ranges to compare, each range
  // ending before `limit`.
  walks_.area(
      left, top, right, bottom, [&](long long first, long long last) { copy_->materialize_rows(first, last); },
      [&](std::size_t start, std::size_t limit) { compare(start, limit); });
}

// Goes pixel by pixel rather than by ranges, which keeps the changes in order along the line.
void Journal::segment(long long x1, long long y1, long long x2, long long y2, int margin) {
  if (!open()) return;
  std::uint8_t* now = page_->pixels.data();
  std::uint8_t* seen = copy_->bytes();
  walks_.segment(
      x1, y1, x2, y2, margin, [&](long long first, long long last) { copy_->materialize_rows(first, last); },
      [&](std::size_t at) {
        if (now[at] != seen[at]) {
          ring_.record(at, 1, seen[at], now[at]);
          // Updated at once, so a pixel the walk visits again is not recorded twice.
          seen[at] = now[at];
        }
      });
}

void Journal::ring(long long cx, long long cy, long long rx, long long ry, int margin) {
  if (!open()) return;
  const std::uint8_t* now = page_->pixels.data();
  const std::uint8_t* seen = copy_->bytes();
  const long long w = width();
  walks_.ring(cx, cy, rx, ry, margin, [&](long long y, long long left, long long right) {
    copy_->materialize(y);
    // Both ends belong to the piece: 10 to 14 is 5 pixels.
    const auto start = static_cast<std::size_t>(y * w + left), count = static_cast<std::size_t>(right - left + 1);
    // Most pieces of an outline are short and unchanged.
    if (count <= 16 && same_short(now + start, seen + start, count)) return;
    compare(start, start + count);
  });
}

// Stores logged changes in bulk as far as the ring has room, and otherwise one at a time. The
// log's old indices are trusted to match the copy, so the page is never read.
void Journal::writes(const raster::WriteLog& log) {
  if (!open() || log.empty()) return;
  if (copy_->any_row_fill()) {
    // The rows between the first and the last written hold their bytes: two divisions a call,
    // not one a pixel (a segment's rows are all of those rows).
    std::uint32_t lowest = log.begin()->position, highest = lowest;
    for (const raster::PixelWrite& write : log) {
      lowest = std::min(lowest, write.position);
      highest = std::max(highest, write.position);
    }
    const auto w = static_cast<std::uint32_t>(width());
    // Positions count along the rows: with a width of 640, 1300 and 3000 lie in rows 2 and 4, so
    // rows 2 to 4 are materialized.
    copy_->materialize_rows(lowest / w, highest / w);
  }
  std::uint8_t* const seen = copy_->bytes();
  const raster::PixelWrite* write = log.begin();
  while (write != log.end()) {
    // Asked again on every round, because both ways of recording change the room left.
    const std::size_t room = ring_.room_for_changes();
    if (room == 0) {  // the oldest changes go first, as they would one change at a time
      ring_.record(write->position, 1, write->old_index, write->index);
      seen[write->position] = write->index;
      ++write;
      continue;
    }
    // With room for 100 and 250 writes left, 100 go in now and the rest wait for the next round.
    const std::size_t n = std::min(room, static_cast<std::size_t>(log.end() - write));
    append_writes(write, n);
    write += n;
  }
}

// n logged writes (n within room_for_changes()) into the copy and the ring.
void Journal::append_writes(const raster::PixelWrite* writes, std::size_t n) {
  std::uint8_t* const seen = copy_->bytes();
  ChangeRing::Writer writer(ring_, n);
  for (std::size_t i = 0; i < n; ++i) {
    const raster::PixelWrite write = writes[i];
    // Writes are taken in the order made, so a position logged twice ends with its last index, as
    // on the page.
    seen[write.position] = write.index;
    writer.add(write.position, write.old_index, write.index, 1);
  }
  writer.finish();
}

// There is no bounds check: the caller must pass a pixel on the page, as putpixel does after its
// visibility test.
void Journal::changed(long long x, long long y, std::uint8_t old_index, std::uint8_t new_index) {
  if (!open() || old_index == new_index) return;
  const auto at = static_cast<std::size_t>(y * width() + x);
  copy_->materialize(y);
  ring_.record(at, 1, old_index, new_index);
  // Without this the next comparison would find the same change again.
  copy_->bytes()[at] = new_index;
}

void Journal::solid(long long left, long long top, long long right, long long bottom, std::uint8_t index) {
  if (!open()) return;
  if (!walks_.clip(left, top, right, bottom)) return;
  const long long w = width();
  // Tested after clipping, so on a page 640 wide a rectangle from -5 to 700 has become 0 to 639
  // and counts as whole rows.
  const bool whole_rows = left == 0 && right == w - 1;
  std::uint8_t* seen = copy_->bytes();
  for (long long y = top; y <= bottom; ++y) {
    const auto row = static_cast<std::size_t>(y * w);
    // A negative row_fill means that the row is held as bytes; otherwise it is the index of the
    // whole row, which can be recorded as one run without a scan.
    if (whole_rows && copy_->row_fill(y) >= 0) {  // a row of one index becomes a row of another
      const auto old_index = static_cast<std::uint8_t>(copy_->row_fill(y));
      if (old_index != index) ring_.record(row, static_cast<std::size_t>(w), old_index, index);
      copy_->set_row_fill(y, index);
      continue;
    }
    // A partly covered row can no longer be held as one index, and the scan below needs the old
    // bytes.
    copy_->materialize(y);
    // Each run of one old index other than `index` is a run of changes.
    record_solid_range(ring_, seen, row + static_cast<std::size_t>(left), row + static_cast<std::size_t>(right) + 1,
                       index);
    // The copy is changed only after the scan, which reads the old indices from it. A fully
    // covered row goes back to being one index.
    if (whole_rows) {
      copy_->set_row_fill(y, index);
    } else {
      std::memset(seen + row + left, index, static_cast<std::size_t>(right - left + 1));
    }
  }
}

std::uint64_t Journal::sweep(std::vector<raster::Page>& pages, const char* name, const char* routine) {
  ring_.end();
  std::uint64_t found = 0;
  for (std::size_t p = 0; p < pages.size() && p < copies_.count(); ++p) {
    // The comparison of whole pages below reads the copy's bytes, so no row may remain held as an
    // index.
    copies_[p].materialize_all();
    // An unchanged page is skipped before begin, so it leaves no empty call in the journal.
    if (pages[p].pixels == copies_[p].page().pixels) continue;
    const std::uint64_t before = next();
    begin(name, {}, static_cast<int>(p), pages[p], routine);
    area(0, 0, width() - 1, height() - 1);
    end();
    // Sequence numbers advance by one per changed pixel, so the difference counts pixels, not
    // runs, and includes those the ring has since dropped.
    found += next() - before;
  }
  return found;
}

// Finds one pixel inside its run; seq must still be kept. With a width of 640 and a run whose
// first change is 50 at position 1290, change 53 is at 1293, which is x 13, y 2.
PixelChange Journal::change(std::uint64_t seq) const {
  const ChangeRun run = run_of(seq);
  const std::uint32_t position = run.position + static_cast<std::uint32_t>(seq - run.first);
  PixelChange c;
  c.page = run.page;
  c.x = static_cast<int>(position % static_cast<std::uint32_t>(width()));
  c.y = static_cast<int>(position / static_cast<std::uint32_t>(width()));
  c.old_index = run.old_index;
  c.new_index = run.new_index;
  return c;
}

}  // namespace rasterlab::device
