// The device's side of replay mode: it starts from the journal and the pages of the moment,
// holds the program while it lasts, and takes the replay keys and clicks.
#include "device.h"

namespace rasterlab::device {

// Replay in graphics mode shows the page being drawn; over text mode, the graphics screen closed
// last, as it was when it closed.
void Device::toggle_replay() {
  if (replay_.on()) {
    replay_.leave();
    watch_.release_after_replay();
    return;
  }
  const bool over_text = !screen_.graphics_open() && !replay_.closed_pages().empty();
  if (!journaling_.ready() || !(screen_.graphics_open() || over_text)) {
    captures_.say(journaling_.on() ? "replay: nothing drawn in graphics mode yet"
                                   : "replay: the journal is off (RASTERLAB_JOURNAL=0)");
    return;
  }
  journaling_.sync_all(kUnjournaled);
  replay_.start(*journaling_.journal(), over_text ? replay_.closed_pages() : screen_.pages(),
                over_text ? 0 : screen_.active_index());
  captures_.clear_message();  // a capture's news from before would stand in the replay's title
  watch_.hold_for_replay();   // a program that was drawing stays where it is until replay ends
}

void Device::replay(ReplayKey key, int amount) {
  if (!replay_.on()) return;
  if (key == ReplayKey::kLeave) {
    toggle_replay();
  } else {
    replay_.key(*journaling_.journal(), key, amount);
  }
  show_changes();
}

// (x, y) is a pixel of the window's picture, where the screen may lie below the hidden page's band.
void Device::replay_point(int x, int y) {
  if (!replay_.point_at(x, y - picture_.screen_top())) return;
  update_status();
  screen_.mark_changed();
  present_if_changed();
}

std::vector<std::string> Device::replay_lines() const {
  return replay_.lines(*journaling_.journal(), !screen_.graphics_open());
}

}  // namespace rasterlab::device
