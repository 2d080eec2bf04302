// Recording the journal: regions compared with the journal's page copies, changes packed into a
// ring of runs, calls kept in order with their arguments.
#include "journal.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "../raster/ellipse_rows.h"

namespace rasterlab::device {
namespace {

__extension__ typedef __int128 i128;  // offsets of segments with 32-bit extents

constexpr std::uint32_t kPositionMask = (1u << 22) - 1;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

std::uint64_t load_word(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Where in a word loaded from memory its first nonzero byte lies (the lowest address is the
// lowest byte), for a word that has one.
static_assert(std::endian::native == std::endian::little);
std::size_t first_nonzero_byte(std::uint64_t word) { return static_cast<std::size_t>(std::countr_zero(word)) / 8; }

// Whether n <= 16 bytes are equal: most ranges an outline or a line looks at are short and
// unchanged, so this is decided with two overlapping loads a side.
bool same_short(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  if (n >= 8) return load_word(a) == load_word(b) && load_word(a + n - 8) == load_word(b + n - 8);
  if (n >= 4) {
    std::uint32_t a1, a2, b1, b2;
    std::memcpy(&a1, a, 4);
    std::memcpy(&a2, a + n - 4, 4);
    std::memcpy(&b1, b, 4);
    std::memcpy(&b2, b + n - 4, 4);
    return a1 == b1 && a2 == b2;
  }
  if (n == 0) return true;
  return (a[0] == b[0]) & (a[n - 1] == b[n - 1]) & (a[n >> 1] == b[n >> 1]);  // all of 1 to 3 bytes
}

// Where a run that goes on at `from` ends, before `limit`. off(j) is the word of bytes at j with
// zero bytes where the run goes on; on(j) decides the last few bytes, which a word would read
// past. A few words first, since most runs are short, then a long one four words at a time.
template <class Off, class On>
std::size_t end_of_run(std::size_t from, std::size_t limit, Off off, On on) {
  std::size_t j = from;
  for (int words = 0; j + 8 <= limit && words < 8; j += 8, ++words) {
    if (const std::uint64_t d = off(j)) return j + first_nonzero_byte(d);
  }
  while (j + 32 <= limit && (off(j) | off(j + 8) | off(j + 16) | off(j + 24)) == 0) j += 32;
  for (; j + 8 <= limit; j += 8) {
    if (const std::uint64_t d = off(j)) return j + first_nonzero_byte(d);
  }
  while (j < limit && on(j)) ++j;
  return j;
}

// Where the run of bytes equal to `index` that goes on at `from` ends, before `limit`.
std::size_t end_of_equal(const std::uint8_t* bytes, std::size_t from, std::size_t limit, std::uint8_t index) {
  const std::uint64_t word = kEveryByte * index;
  return end_of_run(
      from, limit, [&](std::size_t j) { return load_word(bytes + j) ^ word; },
      [&](std::size_t j) { return bytes[j] == index; });
}

// floor(a / b) for b > 0.
long long floor_div(i128 a, long long b, long long& remainder) {
  i128 q = a / b, r = a % b;
  if (r < 0) --q, r += b;
  remainder = static_cast<long long>(r);
  return static_cast<long long>(q);
}

}  // namespace

Journal::Journal(std::uint64_t change_capacity, std::size_t call_capacity, std::size_t run_capacity)
    : change_capacity_(std::clamp<std::uint64_t>(change_capacity, 1, std::uint64_t{1} << 31)),
      call_capacity_(std::max<std::size_t>(call_capacity, 1)),
      run_capacity_(std::max<std::size_t>(run_capacity, 1)) {}

bool Journal::reset(int width, int height, int pages) {
  if (open_) end();
  row_fills_.clear();
  first_run_ = end_run_ = looked_up_ = 0;
  end_slot_ = 0;
  run_open_ = false;
  calls_.clear();
  texts_.clear();
  first_text_ = 0;
  first_kept_ = next_ = calls_made_ = calls_pruned_for_ = 0;
  width_ = width;
  height_ = height;
  if (width <= 0 || height <= 0 || pages <= 0 || pages > kMostPages ||
      static_cast<long long>(width) * height > kLargestPage) {
    shadows_.clear();
    return false;
  }
  // Copies of the same size are blanked where they are rather than allocated anew.
  shadows_.resize(static_cast<std::size_t>(pages));
  for (raster::Page& shadow : shadows_) {
    if (shadow.width == width && shadow.height == height) {
      std::fill(shadow.pixels.begin(), shadow.pixels.end(), 0);
    } else {
      shadow = raster::Page(width, height);
    }
  }
  row_fills_.assign(static_cast<std::size_t>(pages), std::vector<std::int8_t>(static_cast<std::size_t>(height), -1));
  any_row_fill_.assign(static_cast<std::size_t>(pages), 0);
  return true;
}

void Journal::start_from(const std::vector<raster::Page>& pages) {
  for (std::size_t p = 0; p < pages.size() && p < shadows_.size(); ++p) {
    if (pages[p].width == width_ && pages[p].height == height_) {
      shadows_[p].pixels = pages[p].pixels;
      std::fill(row_fills_[p].begin(), row_fills_[p].end(), -1);
      any_row_fill_[p] = 0;
    }
  }
}

void Journal::begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
                    const char* routine, const char* text) {
  if (open_) end();
  if (page_index < 0 || page_index >= static_cast<int>(shadows_.size()) || page.width != width_ ||
      page.height != height_) {
    return;  // not a page this journal knows: nothing is recorded
  }
  current_ = JournalCall{};
  current_.name = name;
  current_.arg_count = static_cast<std::uint8_t>(std::min(args.size(), current_.args.size()));
  std::copy_n(args.begin(), current_.arg_count, current_.args.begin());
  current_.page = static_cast<std::uint8_t>(page_index);
  current_.routine = routine;
  current_.first = next_;
  current_.has_text = text != nullptr;
  if (text) {
    texts_.emplace_back(text);
    current_.text = first_text_ + static_cast<std::uint32_t>(texts_.size() - 1);
  }
  page_ = &page;
  shadow_ = &shadows_[static_cast<std::size_t>(page_index)];
  row_fill_ = row_fills_[static_cast<std::size_t>(page_index)].data();
  any_fill_ = &any_row_fill_[static_cast<std::size_t>(page_index)];
  open_ = true;
  run_open_ = false;  // runs never span two calls
}

// The full sequence number of a run from the 32 bits it keeps: kept runs lie less than 2^32
// changes before the present.
std::uint64_t Journal::run_first(std::uint64_t index) const {
  const auto low = static_cast<std::uint32_t>(packed_run(index) >> 32);
  return next_ - static_cast<std::uint32_t>(static_cast<std::uint32_t>(next_) - low);
}

inline void Journal::record(std::size_t position, std::size_t length, std::uint8_t old_index, std::uint8_t new_index) {
  const std::uint64_t low = low_half(position, page_bits(), old_index, new_index);
  if (!run_open_ || low != run_last_low_ + 1) {
    if (end_run_ - first_run_ == run_capacity_) drop_oldest_runs();
    *run_slots(end_slot_, 1) = low | static_cast<std::uint64_t>(static_cast<std::uint32_t>(next_)) << 32;
    advance_end_run(1);
    run_open_ = true;
  }
  run_last_low_ = low + length - 1;
  next_ += length;
  current_.count += static_cast<std::uint32_t>(length);
  if (next_ - first_kept_ > change_capacity_) drop_oldest_changes();
}

void Journal::advance_end_run(std::size_t runs) {
  end_run_ += runs;
  end_slot_ += runs;
  if (end_slot_ >= run_capacity_) end_slot_ -= run_capacity_;
}

// Runs written straight into the ring's free slots (room for `most` changes must have been
// made), with the ring's state in locals meanwhile: the pages' bytes may alias anything, so
// members would be reloaded at every run. Each slot is written whether or not it starts a run,
// so that the loops that feed it need no branch.
class Journal::RunWriter {
 public:
  RunWriter(Journal& journal, std::size_t most)
      : journal_(journal),
        first_slot_(journal.run_slots(journal.end_slot_, most)),
        out_(first_slot_),
        expected_(journal.run_open_ ? journal.run_last_low_ + 1 : kNoRun),
        seq_(journal.next_),
        page_bits_(journal.page_bits()) {}

  // n changes from `position` on, from old_index to new_index; with changed false, a pixel that
  // kept its index, which ends the run before it.
  void add(std::size_t position, std::uint8_t old_index, std::uint8_t new_index, std::size_t n, bool changed = true) {
    const std::uint64_t low = low_half(position, page_bits_, old_index, new_index);
    *out_ = low | static_cast<std::uint64_t>(static_cast<std::uint32_t>(seq_)) << 32;
    out_ += changed & (low != expected_);  // kept when it does not go on from the last run
    expected_ = changed ? low + n : kNoRun;
    seq_ += changed ? n : 0;
  }
  // Pixels that kept their index.
  void gap() { expected_ = kNoRun; }
  // The journal takes the runs written.
  void finish() {
    if (seq_ == journal_.next_) return;
    journal_.advance_end_run(static_cast<std::size_t>(out_ - first_slot_));
    journal_.current_.count += static_cast<std::uint32_t>(seq_ - journal_.next_);
    journal_.next_ = seq_;
    journal_.run_open_ = expected_ != kNoRun;  // the next run may go on from the last
    journal_.run_last_low_ = expected_ - 1;
  }

 private:
  static constexpr std::uint64_t kNoRun = std::uint64_t{1} << 40;  // matches no packing
  Journal& journal_;
  std::uint64_t* const first_slot_;
  std::uint64_t* out_;
  std::uint64_t expected_;  // the low half of a change that would go on from the last run
  std::uint64_t seq_;
  const std::uint64_t page_bits_;
};

// Records every run `find` yields, `most` changes at most in all: straight into the ring when
// that many fit before anything kept must go, else one by one, dropping the oldest as they go.
template <class Find>
void Journal::record_all(std::size_t most, Find find) {
  Run run;
  if (room_for_changes() < most) {
    while (find(run)) record(run.position, run.length, run.old_index, run.new_index);
    return;
  }
  RunWriter writer(*this, most);
  while (find(run)) writer.add(run.position, run.old_index, run.new_index, run.length);
  writer.finish();
}

// The changes in bytes [start, limit) of the copy, to the page's bytes or (kSolid) to `index`
// throughout, recorded straight into the ring; the copy takes the page's bytes (kSolid: the
// caller writes the index). Runs here are often a pixel or two long (a dotted fill over a
// picture, or a bar over one), so a word that is not one run is taken a byte at a time
// without branches; a word with no change is passed over, and long stretches of them a block at
// a time. False, recording nothing, when that many changes might not fit before the oldest go.
template <bool kSolid>
bool Journal::record_bytes(std::size_t start, std::size_t limit, std::uint8_t index) {
  if (room_for_changes() < limit - start) return false;
  const std::uint8_t* const now = page_->pixels.data();
  std::uint8_t* const seen = shadow_->pixels.data();
  RunWriter writer(*this, limit - start);
  const std::uint64_t index_word = kEveryByte * index;
  auto after = [&](std::size_t k) { return kSolid ? index_word : load_word(now + k); };
  std::size_t k = start;
  for (; k + 8 <= limit; k += 8) {
    const std::uint64_t old_word = load_word(seen + k), new_word = after(k);
    if (old_word == new_word) {
      writer.gap();
      if constexpr (kSolid) {
        auto other = [&](std::size_t j) { return load_word(seen + j) ^ index_word; };
        while (limit - k >= 40 && (other(k + 8) | other(k + 16) | other(k + 24) | other(k + 32)) == 0) k += 32;
      } else {
        while (limit - k >= 72 && std::memcmp(now + k + 8, seen + k + 8, 64) == 0) k += 64;
      }
      continue;
    }
    const auto old_first = static_cast<std::uint8_t>(old_word), new_first = static_cast<std::uint8_t>(new_word);
    if (old_word == kEveryByte * old_first && new_word == kEveryByte * new_first) {
      // One index to another across the word, and on while whole words do the same.
      auto other = [&](std::size_t j) { return (load_word(seen + j) ^ old_word) | (after(j) ^ new_word); };
      std::size_t n = 8;
      while (limit - k - n >= 32 && (other(k + n) | other(k + n + 8) | other(k + n + 16) | other(k + n + 24)) == 0) {
        n += 32;
      }
      while (limit - k - n >= 8 && other(k + n) == 0) n += 8;
      writer.add(k, old_first, new_first, n);
      if constexpr (!kSolid) std::memcpy(seen + k, now + k, n);
      k += n - 8;  // the loop's step passes the last word of the run
      continue;
    }
    for (std::size_t b = 0; b < 8; ++b) {
      const auto o = static_cast<std::uint8_t>(old_word >> (8 * b)), n = static_cast<std::uint8_t>(new_word >> (8 * b));
      writer.add(k + b, o, n, 1, o != n);
    }
    if constexpr (!kSolid) std::memcpy(seen + k, now + k, 8);
  }
  for (; k < limit; ++k) {
    const std::uint8_t o = seen[k], n = kSolid ? index : now[k];
    writer.add(k, o, n, 1, o != n);
    if constexpr (!kSolid) seen[k] = n;
  }
  writer.finish();
  return true;
}

// The ring of runs is full: its oldest runs go, and the changes they held. A large journal lets
// a small share of its runs go at once, so that recording seldom stops to drop; a small one
// drops one run at a time.
void Journal::drop_oldest_runs() {
  const std::uint64_t batch = std::max<std::uint64_t>(run_capacity_ / kDropShare, 1);
  first_run_ += std::min(batch, end_run_ - first_run_);
  first_kept_ = std::max(first_kept_, first_run_ < end_run_ ? run_first(first_run_) : next_);
}

// More changes than the journal keeps: the oldest go (a small share of them at once when it is
// large, so that it keeps no more than its capacity).
void Journal::drop_oldest_changes() {
  const std::uint64_t batch = change_capacity_ / kDropShare;
  first_kept_ = std::max(first_kept_, std::min(next_, next_ - change_capacity_ + batch));
  drop_runs_before_first_kept();
}

// The ring's allocation grows to hold at least `slots` slots (within its capacity); it is kept
// across resets, and a new one is left uninitialised, since every slot is written before read.
void Journal::grow_runs(std::size_t slots) {
  const std::size_t allocated = std::min(run_capacity_, std::max({2 * runs_allocated_, slots, std::size_t{4096}}));
  std::unique_ptr<std::uint64_t[]> runs(new std::uint64_t[allocated]);
  std::copy_n(runs_.get(), runs_allocated_, runs.get());
  runs_ = std::move(runs);
  runs_allocated_ = allocated;
}

// The runs that hold no kept change go: found by halving, not one by one.
void Journal::drop_runs_before_first_kept() {
  if (first_run_ == end_run_ || run_end(first_run_) > first_kept_) return;
  first_run_ = first_kept_ < next_ ? run_index(first_kept_) : end_run_;
}

// Where the run of pixels changed from old_index to new_index that goes on at `from` ends.
std::size_t Journal::same_run_end(std::size_t from, std::size_t limit, std::uint8_t old_index,
                                  std::uint8_t new_index) {
  const std::uint8_t* now = page_->pixels.data();
  const std::uint8_t* seen = shadow_->pixels.data();
  const std::uint64_t new_word = kEveryByte * new_index, old_word = kEveryByte * old_index;
  // Bytes where either side differs from its index, a word at a time.
  return end_of_run(
      from, limit, [&](std::size_t j) { return (load_word(now + j) ^ new_word) | (load_word(seen + j) ^ old_word); },
      [&](std::size_t j) { return now[j] == new_index && seen[j] == old_index; });
}

// The changes in [start, limit) of the page against the journal's copy, in order, as runs; the
// copy is brought up to date. Its rows must hold their bytes (materialized).
void Journal::compare_range(std::size_t start, std::size_t limit) {
  const std::uint8_t* now = page_->pixels.data();
  std::uint8_t* seen = shadow_->pixels.data();
  if (limit - start <= 16 && same_short(now + start, seen + start, limit - start)) return;
  if (record_bytes<false>(start, limit, 0)) return;
  // Not enough room before the oldest go: run by run, dropping as they go.
  std::size_t i = start;
  // The next pixel that differs at or after i, or limit: a few words first, since most changes
  // lie close together, then whole blocks.
  auto difference = [&](std::size_t j) { return load_word(now + j) ^ load_word(seen + j); };
  auto next_difference = [&] {
    for (int words = 0; words < 8 && i + 8 <= limit; ++words, i += 8) {
      if (const std::uint64_t d = difference(i)) return i + first_nonzero_byte(d);
    }
    while (limit - i >= 512 && std::memcmp(now + i, seen + i, 512) == 0) i += 512;
    while (limit - i >= 64 && std::memcmp(now + i, seen + i, 64) == 0) i += 64;
    for (; i + 8 <= limit; i += 8) {
      if (const std::uint64_t d = difference(i)) return i + first_nonzero_byte(d);
    }
    while (i < limit && now[i] == seen[i]) ++i;
    return i;
  };
  record_all(limit - start, [&](Run& run) {
    i = next_difference();
    if (i == limit) return false;
    run.old_index = seen[i];
    run.new_index = now[i];
    const std::size_t stop = same_run_end(i + 1, limit, run.old_index, run.new_index);
    std::memset(seen + i, run.new_index, stop - i);
    run.position = i;
    run.length = stop - i;
    i = stop;
    return true;
  });
}

void Journal::pixel(long long x, long long y) {
  if (!open_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const auto at = static_cast<std::size_t>(y * width_ + x);
  materialize(y);
  compare_range(at, at + 1);
}

// A rectangle given by any two corners, cut to the page; false when nothing of it is on the page.
bool Journal::clip_to_page(long long& left, long long& top, long long& right, long long& bottom) const {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max(left, 0LL);
  top = std::max(top, 0LL);
  right = std::min<long long>(right, width_ - 1);
  bottom = std::min<long long>(bottom, height_ - 1);
  return left <= right && top <= bottom;
}

void Journal::area(long long left, long long top, long long right, long long bottom) {
  if (!open_) return;
  if (!clip_to_page(left, top, right, bottom)) return;
  materialize_rows(top, bottom);
  if (left == 0 && right == width_ - 1) {  // whole rows lie end to end: one range
    compare_range(static_cast<std::size_t>(top * width_), static_cast<std::size_t>((bottom + 1) * width_));
    return;
  }
  for (long long y = top; y <= bottom; ++y) {
    compare_range(static_cast<std::size_t>(y * width_ + left), static_cast<std::size_t>(y * width_ + right + 1));
  }
}

void Journal::segment(long long x1, long long y1, long long x2, long long y2, int margin) {
  if (!open_) return;
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Walk the major axis; at each step look at the pixels within the margin across it.
  const long long major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
  const long long major_delta = x_major ? dx : dy, minor_delta = x_major ? dy : dx;
  const long long major_size = x_major ? width_ : height_, minor_size = x_major ? height_ : width_;
  const long long steps = std::llabs(major_delta);
  const long long direction = major_delta < 0 ? -1 : 1;
  // Steps run a margin beyond both ends (thick ends, caps); only those on the page are looked at.
  long long first = -margin, last = steps + margin;
  if (direction > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_size - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_size - 1));
    last = std::min(last, major_start);
  }
  if (first > last) return;
  materialize_rows(std::min(y1, y2) - margin, std::max(y1, y2) + margin);
  std::uint8_t* now = page_->pixels.data();
  std::uint8_t* seen = shadow_->pixels.data();
  const long long major_stride = x_major ? 1 : width_, minor_stride = x_major ? width_ : 1;
  // The minor offset at step `along` is the nearest whole number to along * minor_delta / steps
  // (halves up): floor((2 along minor_delta + steps) / 2 steps), kept as a quotient and remainder.
  const long long denominator = std::max(2 * steps, 1LL), increment = 2 * minor_delta;
  long long along = std::clamp(first, 0LL, steps), remainder = 0;
  long long offset = steps == 0 ? 0 : floor_div(static_cast<i128>(2) * along * minor_delta + steps, denominator, remainder);
  for (long long i = first; i <= last; ++i) {
    const long long minor = minor_start + offset;
    const long long from = std::max(minor - margin, 0LL), to = std::min(minor + margin, minor_size - 1);
    const long long base = (major_start + direction * i) * major_stride;
    for (long long m = from; m <= to; ++m) {
      const auto at = static_cast<std::size_t>(base + m * minor_stride);
      if (now[at] != seen[at]) {
        record(at, 1, seen[at], now[at]);
        seen[at] = now[at];
      }
    }
    if (i >= 0 && i < steps) {  // on to the next step of the segment itself
      remainder += increment;
      if (remainder >= denominator) {
        remainder -= denominator;
        ++offset;
      } else if (remainder < 0) {
        remainder += denominator;
        --offset;
      }
    }
  }
}

void Journal::ring(long long cx, long long cy, long long rx, long long ry, int margin) {
  if (!open_) return;
  rx = std::llabs(rx);
  ry = std::llabs(ry);
  if (!raster::valid_radii(rx, ry)) return;  // such an outline draws nothing
  if (margin <= 0) {
    outline(cx, cy, rx, ry);
    return;
  }
  const long long m = std::max(margin, 0);
  const long long top = std::max(cy - ry - m, 0LL), bottom = std::min<long long>(cy + ry + m, height_ - 1);
  if (top > bottom) return;
  // The outline's rows within the margin of the page's rows, as distances from the centre row.
  const long long nearest = top > cy ? top - cy : bottom < cy ? cy - bottom : 0;
  const long long farthest = std::max(std::llabs(top - cy), std::llabs(bottom - cy));
  const long long first_row = std::max(nearest - m, 0LL), last_row = std::min(farthest + m, ry);
  if (first_row > last_row) return;
  const raster::EllipseRows rows(rx, ry, first_row, last_row);
  // Right of the centre, the outline pixels of the row at distance d lie in lo[d]..hi[d].
  outline_lo_.clear();
  outline_hi_.clear();
  for (long long d = first_row; d <= last_row; ++d) {
    const raster::OutlineRun run = rows.outline_run(d);
    outline_lo_.push_back(run.lo);
    outline_hi_.push_back(run.hi);
  }
  // Both ends only move inward as d grows, so over the rows within the margin of a row the
  // outline reaches farthest in at the farthest row and farthest out at the nearest.
  for (long long y = top; y <= bottom; ++y) {
    const long long dy = std::llabs(y - cy);
    if (dy - m > ry) continue;
    const long long lo = outline_lo_[static_cast<std::size_t>(std::min(dy + m, ry) - first_row)];
    const long long hi = outline_hi_[static_cast<std::size_t>(std::max(dy - m, 0LL) - first_row)];
    if (lo - m <= 0) {
      row_range(cx - hi - m, cx + hi + m, y);
    } else {
      row_range(cx - hi - m, cx - lo + m, y);
      row_range(cx + lo - m, cx + hi + m, y);
    }
  }
}

// The outline's own pixels, a row above and a row below the centre at a time: the run right of
// the centre and its mirror image left of it.
void Journal::outline(long long cx, long long cy, long long rx, long long ry) {
  const long long top = std::max(cy - ry, 0LL), bottom = std::min<long long>(cy + ry, height_ - 1);
  if (top > bottom) return;
  const long long nearest = top > cy ? top - cy : bottom < cy ? cy - bottom : 0;
  const long long farthest = std::max(std::llabs(top - cy), std::llabs(bottom - cy));
  const raster::EllipseRows rows(rx, ry, nearest, farthest);
  auto both_halves = [&](const raster::OutlineRun& run, long long y) {
    if (y < top || y > bottom) return;
    if (run.lo == 0) {
      row_range(cx - run.hi, cx + run.hi, y);
    } else {
      row_range(cx - run.hi, cx - run.lo, y);
      row_range(cx + run.lo, cx + run.hi, y);
    }
  };
  for (long long d = nearest; d <= farthest; ++d) {
    const raster::OutlineRun run = rows.outline_run(d);
    both_halves(run, cy - d);
    if (d != 0) both_halves(run, cy + d);
  }
}

// Columns left..right of page row y, clipped to the page.
void Journal::row_range(long long left, long long right, long long y) {
  left = std::max(left, 0LL);
  right = std::min<long long>(right, width_ - 1);
  if (left > right) return;
  materialize(y);
  const auto start = static_cast<std::size_t>(y * width_ + left), count = static_cast<std::size_t>(right - left + 1);
  // Most pieces of an outline are short and unchanged.
  if (count <= 16 && same_short(page_->pixels.data() + start, shadow_->pixels.data() + start, count)) return;
  compare_range(start, start + count);
}

void Journal::fill_row(long long y) {
  std::memset(shadow_->row(static_cast<int>(y)), row_fill_[y], static_cast<std::size_t>(width_));
  row_fill_[y] = -1;
}

void Journal::materialize_rows(long long top, long long bottom) {
  if (!*any_fill_) return;  // every row holds its bytes
  top = std::max(top, 0LL);
  bottom = std::min<long long>(bottom, height_ - 1);
  for (long long y = top; y <= bottom; ++y) materialize(y);
}

void Journal::materialize_page(std::size_t page) {
  if (!any_row_fill_[page]) return;
  any_row_fill_[page] = 0;
  std::vector<std::int8_t>& fills = row_fills_[page];
  for (std::size_t y = 0; y < fills.size(); ++y) {
    if (fills[y] < 0) continue;
    std::memset(shadows_[page].row(static_cast<int>(y)), fills[y], static_cast<std::size_t>(width_));
    fills[y] = -1;
  }
}

void Journal::writes(const raster::WriteLog& log) {
  if (!open_ || log.empty()) return;
  if (*any_fill_) {
    // The rows between the first and the last written hold their bytes: two divisions a call,
    // not one a pixel (a segment's rows are all of those rows).
    std::uint32_t lowest = log.begin()->position, highest = lowest;
    for (const raster::PixelWrite& write : log) {
      lowest = std::min(lowest, write.position);
      highest = std::max(highest, write.position);
    }
    const auto w = static_cast<std::uint32_t>(width_);
    materialize_rows(lowest / w, highest / w);
  }
  const raster::PixelWrite* write = log.begin();
  while (write != log.end()) {
    const std::size_t room = room_for_changes();
    if (room == 0) {  // the oldest changes go first, as they would one change at a time
      record(write->position, 1, write->old_index, write->index);
      shadow_->pixels[write->position] = write->index;
      ++write;
      continue;
    }
    const std::size_t n = std::min(room, static_cast<std::size_t>(log.end() - write));
    append_writes(write, n);
    write += n;
  }
}

// How many changes can be recorded, each as a run of its own, before anything kept must be
// dropped or the ring of runs wraps. A full journal lets a share of what it keeps go at once,
// so a long program keeps recording at this speed; a small one drops them one by one.
std::size_t Journal::room_for_changes() {
  if (end_run_ - first_run_ == run_capacity_ && run_capacity_ >= kDropShare) drop_oldest_runs();
  if (next_ - first_kept_ == change_capacity_ && change_capacity_ >= kDropShare) drop_oldest_changes();
  const std::uint64_t free_runs = run_capacity_ - (end_run_ - first_run_);
  const std::uint64_t free_changes = change_capacity_ - (next_ - first_kept_);
  const std::uint64_t to_ring_end = run_capacity_ - end_slot_;
  return static_cast<std::size_t>(std::min({free_runs, free_changes, to_ring_end}));
}

// n logged writes (n within room_for_changes()) into the copy and the ring.
void Journal::append_writes(const raster::PixelWrite* writes, std::size_t n) {
  std::uint8_t* const seen = shadow_->pixels.data();
  RunWriter writer(*this, n);
  for (std::size_t i = 0; i < n; ++i) {
    const raster::PixelWrite write = writes[i];
    seen[write.position] = write.index;
    writer.add(write.position, write.old_index, write.index, 1);
  }
  writer.finish();
}

void Journal::changed(long long x, long long y, std::uint8_t old_index, std::uint8_t new_index) {
  if (!open_ || old_index == new_index) return;
  const auto at = static_cast<std::size_t>(y * width_ + x);
  materialize(y);
  record(at, 1, old_index, new_index);
  shadow_->pixels[at] = new_index;
}

void Journal::solid(long long left, long long top, long long right, long long bottom, std::uint8_t index) {
  if (!open_) return;
  if (!clip_to_page(left, top, right, bottom)) return;
  const bool whole_rows = left == 0 && right == width_ - 1;
  std::uint8_t* seen = shadow_->pixels.data();
  for (long long y = top; y <= bottom; ++y) {
    const auto row = static_cast<std::size_t>(y * width_);
    if (whole_rows && row_fill_[y] >= 0) {  // a row of one index becomes a row of another
      const auto old_index = static_cast<std::uint8_t>(row_fill_[y]);
      if (old_index != index) record(row, static_cast<std::size_t>(width_), old_index, index);
      row_fill_[y] = static_cast<std::int8_t>(index);
      continue;
    }
    materialize(y);
    // Each run of one old index other than `index` is a run of changes.
    const std::size_t limit = row + static_cast<std::size_t>(right) + 1;
    std::size_t i = row + static_cast<std::size_t>(left);
    if (!record_bytes<true>(i, limit, index)) {  // not enough room before the oldest go: run by run
      record_all(limit - i, [&](Run& run) {
        i = end_of_equal(seen, i, limit, index);
        if (i == limit) return false;
        run.old_index = seen[i];
        run.new_index = index;
        const std::size_t stop = end_of_equal(seen, i + 1, limit, run.old_index);
        run.position = i;
        run.length = stop - i;
        i = stop;
        return true;
      });
    }
    if (whole_rows) {
      row_fill_[y] = static_cast<std::int8_t>(index);
      *any_fill_ = 1;
    } else {
      std::memset(seen + row + left, index, static_cast<std::size_t>(right - left + 1));
    }
  }
}

void Journal::end() {
  if (!open_) return;
  open_ = false;
  run_open_ = false;
  if (current_.count == 0) {
    if (current_.has_text) texts_.pop_back();
    return;
  }
  current_.number = ++calls_made_;
  calls_.push_back(current_);
  if (calls_.size() > call_capacity_) {  // the oldest calls go, a share at once when there are many
    const std::size_t batch = std::max<std::size_t>(call_capacity_ / kDropShare, 1);
    const JournalCall& last_dropped = calls_[std::min(batch, calls_.size()) - 1];
    first_kept_ = std::max(first_kept_, last_dropped.first + last_dropped.count);
    drop_runs_before_first_kept();
  }
  // Calls whose changes all went go too; the oldest call is looked at only when changes went.
  if (first_kept_ != calls_pruned_for_) {
    while (!calls_.empty() && calls_.front().first + calls_.front().count <= first_kept_) drop_oldest_call();
    calls_pruned_for_ = first_kept_;
  }
}

void Journal::drop_oldest_call() {
  if (calls_.front().has_text) {
    texts_.pop_front();
    ++first_text_;
  }
  calls_.pop_front();
}

std::uint64_t Journal::sweep(std::vector<raster::Page>& pages, const char* name, const char* routine) {
  if (open_) end();
  std::uint64_t found = 0;
  for (std::size_t p = 0; p < pages.size() && p < shadows_.size(); ++p) {
    materialize_page(p);
    if (pages[p].pixels == shadows_[p].pixels) continue;
    const std::uint64_t before = next_;
    begin(name, {}, static_cast<int>(p), pages[p], routine);
    area(0, 0, width_ - 1, height_ - 1);
    end();
    found += next_ - before;
  }
  return found;
}

// The run holding change seq: the one looked up last or a neighbour when stepping, else found by
// halving.
std::uint64_t Journal::run_index(std::uint64_t seq) const {
  assert(seq >= first_kept_ && seq < next_ && first_run_ < end_run_);
  for (const std::uint64_t r : {looked_up_, looked_up_ + 1, looked_up_ - 1}) {
    if (r >= first_run_ && r < end_run_ && run_first(r) <= seq && seq < run_end(r)) return looked_up_ = r;
  }
  std::uint64_t low = first_run_, high = end_run_;  // the run is the last one starting at or before seq
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (run_first(middle) <= seq) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return looked_up_ = low;
}

ChangeRun Journal::run_of(std::uint64_t seq) const {
  const std::uint64_t index = run_index(seq);
  const std::uint64_t packed = packed_run(index);
  ChangeRun run;
  run.page = static_cast<int>((packed >> 22) & 3);
  run.position = static_cast<std::uint32_t>(packed) & kPositionMask;
  run.old_index = static_cast<std::uint8_t>((packed >> 24) & 15);
  run.new_index = static_cast<std::uint8_t>((packed >> 28) & 15);
  run.first = run_first(index);
  const std::uint64_t stop = run_end(index);
  if (run.first < first_kept_) {  // the oldest run may be kept in part
    run.position += static_cast<std::uint32_t>(first_kept_ - run.first);
    run.first = first_kept_;
  }
  run.length = static_cast<std::uint32_t>(stop - run.first);
  return run;
}

PixelChange Journal::change(std::uint64_t seq) const {
  const ChangeRun run = run_of(seq);
  const std::uint32_t position = run.position + static_cast<std::uint32_t>(seq - run.first);
  PixelChange c;
  c.page = run.page;
  c.x = static_cast<int>(position % static_cast<std::uint32_t>(width_));
  c.y = static_cast<int>(position / static_cast<std::uint32_t>(width_));
  c.old_index = run.old_index;
  c.new_index = run.new_index;
  return c;
}

const JournalCall& Journal::call_of(std::uint64_t seq) const {
  assert(!calls_.empty());
  auto after = std::upper_bound(calls_.begin(), calls_.end(), seq,
                                [](std::uint64_t s, const JournalCall& c) { return s < c.first; });
  return after == calls_.begin() ? *after : *(after - 1);
}

std::string Journal::call_text(const JournalCall& call) const {
  std::string text = std::string(call.name) + "(";
  for (int i = 0; i < call.arg_count; ++i) text += (i ? ", " : "") + std::to_string(call.args[static_cast<std::size_t>(i)]);
  if (call.has_text && call.text >= first_text_ && call.text - first_text_ < texts_.size()) {
    text += (call.arg_count ? ", " : "") + texts_[call.text - first_text_];
  }
  return text + ")";
}

}  // namespace rasterlab::device
