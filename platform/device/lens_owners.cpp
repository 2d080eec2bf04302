// The per-pixel owner map, kept up to date from the journal's newest changes, and the walk back
// through the journal for a moment before the latest change of a pixel.
#include "lens_owners.h"

#include <algorithm>

namespace rasterlab::device {
namespace {

bool same_change(const PixelChange& a, const PixelChange& b) {
  return a.page == b.page && a.x == b.x && a.y == b.y && a.old_index == b.old_index && a.new_index == b.new_index;
}

template <std::size_t N>
bool any_common(const std::array<std::uint64_t, N>& a, const std::array<std::uint64_t, N>& b) {
  std::uint64_t common = 0;
  for (std::size_t i = 0; i < a.size(); ++i) common |= a[i] & b[i];
  return common != 0;
}

}  // namespace

void PixelOwners::forget() {
  journal_ = nullptr;
  width_ = height_ = 0;
  for (auto& map : latest_) map.clear();
  for (auto& map : earliest_) map.clear();
  from_ = followed_ = 0;
  blocks_.clear();
}

// Whether what was taken in still belongs to this journal: the same pages, and the change last
// taken in still there as it was (a reset starts the numbers again, with other changes).
bool PixelOwners::same_journal(const Journal& journal) const {
  if (journal_ != &journal || journal.width() != width_ || journal.height() != height_) return false;
  if (journal.next() < followed_) return false;
  if (followed_ > journal.first_kept()) return same_change(journal.change(followed_ - 1), last_seen_);
  return true;
}

// From the oldest change kept on; the maps keep their memory when the pages keep their size.
void PixelOwners::restart(const Journal& journal) {
  if (journal.width() != width_ || journal.height() != height_) {
    for (auto& map : latest_) map.clear();
    for (auto& map : earliest_) map.clear();
  }
  for (auto& map : latest_) std::fill(map.begin(), map.end(), kNone);
  for (auto& map : earliest_) std::fill(map.begin(), map.end(), kNone);
  journal_ = &journal;
  width_ = journal.width();
  height_ = journal.height();
  // Tiles as small as the bits of a block allow for the largest number of pages.
  tile_shift_ = 4;
  const auto tiles = [&] {
    tiles_across_ = ((width_ - 1) >> tile_shift_) + 1;
    tiles_down_ = ((height_ - 1) >> tile_shift_) + 1;
    return static_cast<std::size_t>(tiles_across_) * static_cast<std::size_t>(tiles_down_) * Journal::kMostPages;
  };
  while (tiles() > kTileWords * 64) ++tile_shift_;
  from_ = followed_ = journal.first_kept();
  blocks_.clear();
}

void PixelOwners::follow(const Journal& journal) {
  if (!journal.ready()) {
    forget();
    return;
  }
  // Fallen behind the ring (the lens was off while much was drawn): what went unseen is gone.
  if (!same_journal(journal) || followed_ < journal.first_kept()) restart(journal);
  // Changes of a call still open are left for the next look: its entry is not there yet.
  const auto& calls = journal.calls();
  const std::uint64_t closed = calls.empty() ? followed_ : calls.back().first + calls.back().count;
  for (std::uint64_t seq = followed_; seq < closed;) {
    const ChangeRun run = journal.run_of(seq);
    const std::uint64_t end = std::min<std::uint64_t>(run.first + run.length, closed);
    take_in(run.page, run.position + static_cast<std::uint32_t>(seq - run.first), static_cast<std::uint32_t>(end - seq),
            seq);
    seq = end;
  }
  if (closed > followed_) {
    followed_ = closed;
    last_seen_ = journal.change(closed - 1);
  }
  while (!blocks_.empty() && blocks_.front().end <= journal.first_kept()) blocks_.pop_front();
}

void PixelOwners::take_in(int page, std::uint32_t position, std::uint32_t length, std::uint64_t first) {
  auto& latest = latest_[static_cast<std::size_t>(page)];
  auto& earliest = earliest_[static_cast<std::size_t>(page)];
  if (latest.empty()) {
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    latest.assign(size, kNone);
    earliest.assign(size, kNone);
  }
  std::uint64_t* const last = latest.data() + position;
  std::uint64_t* const once = earliest.data() + position;
  for (std::uint32_t i = 0; i < length; ++i) {
    last[i] = first + i;
    once[i] = std::min(once[i], first + i);
  }
  if (blocks_.empty() || blocks_.back().runs == kBlockRuns) blocks_.push_back(Block{first, first, 0, {}});
  Block& block = blocks_.back();
  mark_tiles(block.tiles, page, position, length);
  block.end = first + length;
  ++block.runs;
}

std::size_t PixelOwners::tile_of(int page, int x, int y) const {
  return (static_cast<std::size_t>(page) * static_cast<std::size_t>(tiles_down_) +
          static_cast<std::size_t>(y >> tile_shift_)) *
             static_cast<std::size_t>(tiles_across_) +
         static_cast<std::size_t>(x >> tile_shift_);
}

// The tiles of the pixels [position, position + length) in memory order: part of a first row,
// whole rows, part of a last row.
void PixelOwners::mark_tiles(Tiles& tiles, int page, std::uint32_t position, std::uint32_t length) const {
  const auto width = static_cast<std::uint32_t>(width_);
  const std::uint32_t last = position + length - 1;
  const auto set = [&](int y, int x0, int x1) {
    for (std::size_t t = tile_of(page, x0, y), end = tile_of(page, x1, y); t <= end; ++t) {
      tiles[t >> 6] |= std::uint64_t{1} << (t & 63);
    }
  };
  const auto y0 = static_cast<int>(position / width), y1 = static_cast<int>(last / width);
  const auto x0 = static_cast<int>(position % width), x1 = static_cast<int>(last % width);
  if (y0 == y1) {
    set(y0, x0, x1);
    return;
  }
  set(y0, x0, width_ - 1);
  set(y1, 0, x1);
  // The rows between, a row of tiles at a time.
  for (int y = y0 + 1; y < y1; y = ((y >> tile_shift_) + 1) << tile_shift_) set(y, 0, width_ - 1);
}

PixelWriter PixelOwners::writer(const Journal& journal, int page, int x, int y, std::uint64_t as_of) {
  std::vector<PixelWriter> one;
  writers(journal, page, raster::Rect{x, y, x, y}, as_of, one);
  return one.front();
}

void PixelOwners::writers(const Journal& journal, int page, const raster::Rect& area, std::uint64_t as_of,
                          std::vector<PixelWriter>& out) {
  using Kind = PixelWriter::Kind;
  follow(journal);
  out.clear();
  if (area.empty()) return;
  as_of = std::min(as_of, followed_);
  const std::uint64_t first_kept = journal.first_kept();
  const Kind unwritten = from_ == 0 ? Kind::kNotWritten : Kind::kNotKept;
  const bool known = journal.ready() && page >= 0 && page < Journal::kMostPages &&
                     !latest_[static_cast<std::size_t>(page)].empty();
  sought_.clear();
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        out.push_back({Kind::kNotWritten, 0});
        continue;
      }
      if (!known) {
        out.push_back({unwritten, 0});
        continue;
      }
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      const std::uint64_t latest = latest_[static_cast<std::size_t>(page)][at];
      const std::uint64_t earliest = earliest_[static_cast<std::size_t>(page)][at];
      if (latest < as_of) {
        out.push_back(latest >= first_kept ? PixelWriter{Kind::kKept, latest} : PixelWriter{Kind::kDropped, 0});
      } else if (earliest >= as_of) {  // nothing seen before that moment (kNone is the largest)
        out.push_back({unwritten, 0});
      } else {  // written before the moment and again since: looked for walking back
        out.push_back({earliest < first_kept ? Kind::kDropped : Kind::kNotKept, 0});
        sought_.push_back({out.size() - 1, std::max(earliest, first_kept)});
      }
    }
  }
  if (!sought_.empty()) walk_back(journal, page, area, as_of, out);
}

// Back from `as_of` through the blocks that touched a tile of a pixel still sought, run by run,
// each run looked at only where it crosses the area's rows; the first change found for a pixel
// is its latest before the moment. Stops when every pixel is found or at the oldest change that
// could still be one of theirs.
void PixelOwners::walk_back(const Journal& journal, int page, const raster::Rect& area, std::uint64_t as_of,
                            std::vector<PixelWriter>& out) {
  const int across = area.right - area.left + 1;
  pending_.assign(out.size(), 0);
  std::size_t remaining = sought_.size();
  for (const Sought& s : sought_) pending_[s.slot] = 1;
  std::uint64_t floor = 0;
  Tiles wanted{};
  const auto update = [&] {  // the floor and tiles of the pixels still sought
    floor = as_of;
    wanted.fill(0);
    for (const Sought& s : sought_) {
      if (!pending_[s.slot]) continue;
      floor = std::min(floor, s.floor);
      const std::size_t t = tile_of(page, area.left + static_cast<int>(s.slot) % across,
                                    area.top + static_cast<int>(s.slot) / across);
      wanted[t >> 6] |= std::uint64_t{1} << (t & 63);
    }
  };
  update();
  const long long width = width_;
  // The changes [start, stop) of a run of the page, from the position of `start` on.
  const auto look_at = [&](const ChangeRun& run, std::uint64_t start, std::uint64_t stop) {
    const long long a = run.position + static_cast<long long>(start - run.first);
    const long long b = a + static_cast<long long>(stop - start);  // one past the last position
    for (long long y = std::max<long long>(a / width, area.top); y <= std::min<long long>((b - 1) / width, area.bottom);
         ++y) {
      const long long row = y * width;
      const long long x0 = std::max<long long>(area.left, a - row), x1 = std::min<long long>(area.right, b - 1 - row);
      for (long long x = x0; x <= x1; ++x) {
        const auto slot = static_cast<std::size_t>((y - area.top) * across + (x - area.left));
        if (!pending_[slot]) continue;
        pending_[slot] = 0;
        --remaining;
        out[slot] = {PixelWriter::Kind::kKept, run.first + static_cast<std::uint64_t>(row + x - run.position)};
      }
    }
  };
  // The first block that starts at or after the moment; the walk begins with the one before it.
  auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.first < as_of; });
  while (remaining > 0 && block != blocks_.begin()) {
    --block;
    if (block->end <= floor) break;
    if (!any_common(block->tiles, wanted)) continue;
    const std::size_t before = remaining;
    const std::uint64_t low = std::max(block->first, floor);
    for (std::uint64_t seq = std::min(block->end, as_of); seq > low && remaining > 0;) {
      const ChangeRun run = journal.run_of(seq - 1);
      const std::uint64_t start = std::max(run.first, low);
      if (run.page == page) look_at(run, start, seq);
      seq = start;
    }
    if (remaining != before) update();
  }
}

}  // namespace rasterlab::device
