// Starting the journal with a graphics mode, closing entries and sweeping what was drawn outside
// them, with the replay GIF following each.
#include "journaling.h"

namespace rasterlab::device {

void Journaling::start() {
  if (!journal_) journal_ = std::make_unique<Journal>();
  on_ = true;
  follow_mode();
}

void Journaling::follow_mode() {
  if (!journal_ || !screen_.graphics_open()) return;
  // Whatever the pages hold already (the journal started late) is its starting point.
  if (!journal_->reset(screen_.width(), screen_.height(), screen_.page_count())) return;
  journal_->start_from(screen_.pages());
  if (replay_gif_) replay_gif_->reset(screen_.width(), screen_.height(), screen_.page_count(), screen_.colours());
  dirty_ = false;
}

bool Journaling::open_replay_gif(const std::string& path, std::uint64_t every, std::string& error) {
  replay_gif_ = std::make_unique<ReplayGif>();
  return replay_gif_->open(path, every, error);
}

bool Journaling::close_replay_gif(std::string& error) {
  if (!replay_gif_) return true;
  const bool closed = replay_gif_->close(error);
  replay_gif_.reset();
  return closed;
}

void Journaling::end() {
  journal_->end();
  recorded_ = true;
  if (replay_gif_) replay_gif_->follow(*journal_, screen_.colours());
}

void Journaling::sync(const char* name) {
  if (!on_ || !screen_.graphics_open() || !dirty_) return;
  dirty_ = false;
  journal_->sweep(screen_.pages(), name, routine());
  if (replay_gif_) replay_gif_->follow(*journal_, screen_.colours());
}

}  // namespace rasterlab::device
