// Stepping through the journal: each step undoes or redoes recorded changes of the page, a run
// (or the part of one the step covers) at a time.
#include "replay_view.h"

#include <algorithm>
#include <cstring>

namespace rasterlab::device {

void ReplayView::start(const Journal& journal, const raster::Page& present, int page) {
  picture_ = present;
  page_ = page;
  cursor_ = journal.next();
}

// Undoes up to `count` of the page's changes, none before `floor`. Changes of other pages are
// passed over; the cursor stays put when no change of the page is left to undo.
long long ReplayView::back(const Journal& journal, long long count, std::uint64_t floor) {
  long long moved = 0;
  floor = std::max(floor, journal.first_kept());
  for (std::uint64_t seq = cursor_; moved < count && seq > floor;) {
    const ChangeRun run = journal.run_of(seq - 1);
    const std::uint64_t start = std::max(run.first, floor);
    if (run.page != page_) {
      seq = start;
      continue;
    }
    const auto k = static_cast<std::uint64_t>(std::min<long long>(count - moved, static_cast<long long>(seq - start)));
    seq -= k;
    std::memset(picture_.pixels.data() + run.position + (seq - run.first), run.old_index, k);
    cursor_ = seq;
    moved += static_cast<long long>(k);
  }
  return moved;
}

// Redoes up to `count` of the page's changes, none from `ceiling` on.
long long ReplayView::forward(const Journal& journal, long long count, std::uint64_t ceiling) {
  long long moved = 0;
  ceiling = std::min(ceiling, journal.next());
  for (std::uint64_t seq = std::max(cursor_, journal.first_kept()); moved < count && seq < ceiling;) {
    const ChangeRun run = journal.run_of(seq);
    const std::uint64_t stop = std::min(run.first + run.length, ceiling);
    if (run.page != page_) {
      seq = stop;
      continue;
    }
    const auto k = static_cast<std::uint64_t>(std::min<long long>(count - moved, static_cast<long long>(stop - seq)));
    std::memset(picture_.pixels.data() + run.position + (seq - run.first), run.new_index, k);
    seq += k;
    cursor_ = seq;
    moved += static_cast<long long>(k);
  }
  return moved;
}

long long ReplayView::step_changes(const Journal& journal, long long count) {
  if (count < 0) return back(journal, -count, 0);
  return forward(journal, count, journal.next());
}

long long ReplayView::step_calls(const Journal& journal, long long count) {
  long long moved = 0;
  for (; count < 0; ++count) {
    const auto latest = latest_shown(journal);
    if (!latest) break;
    moved += back(journal, kAll, journal.call_of(*latest).first);
  }
  for (; count > 0; --count) {
    const long long one = forward(journal, 1, journal.next());
    if (one == 0) break;
    const JournalCall& call = journal.call_of(cursor_ - 1);
    moved += one + forward(journal, kAll, call.first + call.count);
  }
  return moved;
}

void ReplayView::to_start(const Journal& journal) { back(journal, kAll, 0); }

void ReplayView::to_end(const Journal& journal) {
  forward(journal, kAll, journal.next());
  cursor_ = journal.next();
}

std::optional<std::uint64_t> ReplayView::latest_shown(const Journal& journal) const {
  for (std::uint64_t seq = std::min(cursor_, journal.next()); seq > journal.first_kept();) {
    const ChangeRun run = journal.run_of(seq - 1);
    if (run.page == page_) return seq - 1;
    seq = run.first;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ReplayView::last_write(const Journal& journal, int x, int y) const {
  const auto position = static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(journal.width()) +
                        static_cast<std::uint64_t>(x);
  for (std::uint64_t seq = std::min(cursor_, journal.next()); seq > journal.first_kept();) {
    const ChangeRun run = journal.run_of(seq - 1);
    const std::uint64_t shown = seq - run.first;  // the part of the run before the cursor
    if (run.page == page_ && position >= run.position && position < run.position + shown) {
      return run.first + (position - run.position);
    }
    seq = run.first;
  }
  return std::nullopt;
}

}  // namespace rasterlab::device
