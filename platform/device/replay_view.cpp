// Stepping through the journal: each step undoes or redoes one recorded change of the page.
#include "replay_view.h"

namespace rasterlab::device {

void ReplayView::start(const Journal& journal, const raster::Page& present, int page) {
  picture_ = present;
  page_ = page;
  cursor_ = journal.next();
}

bool ReplayView::back_one(const Journal& journal) {
  for (std::uint64_t seq = cursor_; seq > journal.first_kept();) {
    --seq;
    const PixelChange c = journal.change(seq);
    if (c.page != page_) continue;
    picture_.row(c.y)[c.x] = c.old_index;
    cursor_ = seq;
    return true;
  }
  return false;
}

bool ReplayView::forward_one(const Journal& journal) {
  for (std::uint64_t seq = std::max(cursor_, journal.first_kept()); seq < journal.next(); ++seq) {
    const PixelChange c = journal.change(seq);
    if (c.page != page_) continue;
    picture_.row(c.y)[c.x] = c.new_index;
    cursor_ = seq + 1;
    return true;
  }
  return false;
}

long long ReplayView::step_changes(const Journal& journal, long long count) {
  long long moved = 0;
  for (; count < 0 && back_one(journal); ++count) ++moved;
  for (; count > 0 && forward_one(journal); --count) ++moved;
  return moved;
}

long long ReplayView::step_calls(const Journal& journal, long long count) {
  long long moved = 0;
  for (; count < 0; ++count) {
    const auto latest = latest_shown(journal);
    if (!latest) break;
    const JournalCall& call = journal.call_of(*latest);
    while (cursor_ > call.first && back_one(journal)) ++moved;
  }
  for (; count > 0; --count) {
    if (!forward_one(journal)) break;
    ++moved;
    const JournalCall& call = journal.call_of(cursor_ - 1);
    while (cursor_ < call.first + call.count && forward_one(journal)) ++moved;
  }
  return moved;
}

void ReplayView::to_start(const Journal& journal) {
  while (back_one(journal)) {
  }
}

void ReplayView::to_end(const Journal& journal) {
  while (forward_one(journal)) {
  }
  cursor_ = journal.next();
}

std::optional<std::uint64_t> ReplayView::latest_shown(const Journal& journal) const {
  for (std::uint64_t seq = std::min(cursor_, journal.next()); seq > journal.first_kept();) {
    --seq;
    if (journal.change(seq).page == page_) return seq;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ReplayView::last_write(const Journal& journal, int x, int y) const {
  for (std::uint64_t seq = std::min(cursor_, journal.next()); seq > journal.first_kept();) {
    --seq;
    const PixelChange c = journal.change(seq);
    if (c.page == page_ && c.x == x && c.y == y) return seq;
  }
  return std::nullopt;
}

}  // namespace rasterlab::device
