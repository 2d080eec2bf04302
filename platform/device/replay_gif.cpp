// Writing the journal's changes as GIF frames.
#include "replay_gif.h"

namespace rasterlab::device {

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
    recorder_.add(pages_.front(), palette_, clock_ms_);
    clock_ms_ += kFrameMs;
  }
}

void ReplayGif::follow(const Journal& journal, const capture::Palette& palette) {
  if (!recorder_.recording() || pages_.empty()) return;
  palette_ = palette;
  followed_ = std::max(followed_, journal.first_kept());
  for (; followed_ < journal.next(); ++followed_) {
    const PixelChange c = journal.change(followed_);
    if (c.page >= static_cast<int>(pages_.size())) continue;
    raster::Page& page = pages_[static_cast<std::size_t>(c.page)];
    if (page.width != journal.width() || page.height != journal.height()) continue;
    page.row(c.y)[c.x] = c.new_index;
    last_page_ = c.page;
    pending_ = true;
    if (++since_frame_ == every_) {
      recorder_.add(page, palette_, clock_ms_);
      clock_ms_ += kFrameMs;
      since_frame_ = 0;
      pending_ = false;
    }
  }
}

bool ReplayGif::close(std::string& error) {
  if (!recorder_.recording()) return true;
  if (pending_ && !pages_.empty()) {
    recorder_.add(pages_[static_cast<std::size_t>(last_page_)], palette_, clock_ms_);
    clock_ms_ += kFrameMs;
  }
  return recorder_.close(clock_ms_, error);
}

}  // namespace rasterlab::device
