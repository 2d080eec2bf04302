// Writing the journal's changes as GIF frames, a run (or the part of one a frame takes) at a time.
#include "replay_gif.h"

#include <algorithm>
#include <cstring>

namespace rasterlab::device {

// Replays the journal's changes onto pages of its own and hands a page to the recorder after
// every_ changes. A reset must give it pages before follow does anything; each follow then resumes
// at followed_, and close adds a last frame for changes still pending. An interval of 0 becomes 1,
// since follow would otherwise take zero changes per pass and never advance.
bool ReplayGif::open(const std::string& path, std::uint64_t every, std::string& error) {
  every_ = every == 0 ? 1 : every;
  return recorder_.open(path, error);
}

void ReplayGif::reset(int width, int height, int pages, const capture::Palette& palette) {
  pages_.assign(static_cast<std::size_t>(pages), raster::Page(width, height));
  followed_ = 0;
  last_page_ = 0;
  since_frame_ = 0;
  pending_ = false;
  palette_ = palette;
  if (recorder_.recording() && !pages_.empty()) {
    // The clock is not set back here, so the frames of a new mode come after those of the mode
    // before.
    recorder_.add(pages_.front(), palette_, clock_ms_);
    clock_ms_ += kFrameMs;
  }
}

void ReplayGif::follow(const Journal& journal, const capture::Palette& palette) {
  if (!recorder_.recording() || pages_.empty()) return;
  palette_ = palette;
  // Changes the journal has already dropped cannot be replayed, so following resumes at the oldest
  // one kept.
  followed_ = std::max(followed_, journal.first_kept());
  while (followed_ < journal.next()) {
    const ChangeRun run = journal.run_of(followed_);
    const std::uint64_t stop = run.first + run.length;
    if (run.page >= static_cast<int>(pages_.size())) {
      followed_ = stop;
      continue;
    }
    raster::Page& page = pages_[static_cast<std::size_t>(run.page)];
    if (page.width != journal.width() || page.height != journal.height()) {
      followed_ = stop;
      continue;
    }
    // As much of the run as the current frame still takes.
    const std::uint64_t k = std::min(stop - followed_, every_ - since_frame_);
    // A run may be entered midway: with run.first 500 and followed_ 600, filling begins 100 pixels
    // after run.position.
    std::memset(page.pixels.data() + run.position + (followed_ - run.first), run.new_index, k);
    followed_ += k;
    last_page_ = run.page;
    pending_ = true;
    since_frame_ += k;
    // With every_ at 100, a run of 250 begun just after a frame is taken as 100, 100 and 50: two
    // frames, and 50 changes left pending.
    if (since_frame_ == every_) {
      recorder_.add(page, palette_, clock_ms_);
      clock_ms_ += kFrameMs;
      since_frame_ = 0;
      pending_ = false;
    }
  }
}

bool ReplayGif::close(std::string& error) {
  if (!recorder_.recording()) return recorder_.close(clock_ms_, error);  // a write that failed says so
  if (pending_ && !pages_.empty()) {
    recorder_.add(pages_[static_cast<std::size_t>(last_page_)], palette_, clock_ms_);
    clock_ms_ += kFrameMs;
  }
  return recorder_.close(clock_ms_, error);
}

}  // namespace rasterlab::device
