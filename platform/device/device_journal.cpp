// The device's side of the journal and of replay mode: entries for the public calls, syncs at
// waits, the replay keys and what the window and its title show while replaying.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "device.h"

namespace rasterlab::device {
namespace {

constexpr const char* kUnjournaled = "unjournaled drawing";

// A line cut into pieces of at most `columns` characters, at spaces where it can be; the
// pieces after the first are indented, so a call and its routine stay readable at any width.
void wrap_into(const std::string& line, std::size_t columns, std::vector<std::string>& lines) {
  constexpr std::size_t kIndent = 2;
  columns = std::max<std::size_t>(columns, kIndent + 8);
  std::string rest = line;
  std::string indent;
  while (indent.size() + rest.size() > columns) {
    const std::size_t room = columns - indent.size();
    std::size_t cut = rest.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = room;
    lines.push_back(indent + rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    indent.assign(kIndent, ' ');
  }
  lines.push_back(indent + rest);
}

}  // namespace

void Device::start_journal() {
  if (!journal_) journal_ = std::make_unique<Journal>();
  journaling_ = true;
  open_journal_for_mode();
  update_pixel_access();
}

// A graphics mode was opened (or the journal started with one open): the journal follows its pages.
void Device::open_journal_for_mode() {
  if (!journal_ || !graphics_open_) return;
  closed_pages_.clear();  // their changes are the old journal's
  lens_.forget();         // and so is what the lens knows of writers
  // Whatever the pages hold already (the journal started late) is its starting point.
  if (!journal_->reset(width_, height_, page_count())) return;
  journal_->start_from(pages_);
  if (replay_gif_) replay_gif_->reset(width_, height_, page_count(), screen_palette());
  journal_dirty_ = false;
}

Journal& Device::journal_begin(const char* name, std::initializer_list<int> args, const char* text) {
  journal_->begin(name, args, active_, pages_[static_cast<std::size_t>(active_)], routine(), text);
  return *journal_;
}

void Device::journal_end() {
  journal_->end();
  journal_recorded_ = true;
  if (replay_gif_) replay_gif_->follow(*journal_, screen_palette());
}

void Device::journal_sync(const char* name) {
  if (!journaling_ || !graphics_open_ || !journal_dirty_) return;
  journal_dirty_ = false;
  journal_->sweep(pages_, name, routine());
  if (replay_gif_) replay_gif_->follow(*journal_, screen_palette());
}

// Replay in graphics mode shows the page being drawn; over text mode, the graphics screen closed
// last, as it was when it closed.
void Device::toggle_replay() {
  if (replaying_) {
    replaying_ = false;
    paused_ = paused_before_replay_;
    return;
  }
  const bool over_text = !graphics_open_ && !closed_pages_.empty();
  if (!journaling_ || !(graphics_open_ || over_text) || !journal_->ready()) {
    say(journaling_ ? "replay: nothing drawn in graphics mode yet" : "replay: the journal is off (RASTERLAB_JOURNAL=0)");
    return;
  }
  journal_dirty_ = true;
  journal_sync(kUnjournaled);
  // The page being drawn: the one the latest call changed.
  const std::vector<raster::Page>& pages = over_text ? closed_pages_ : pages_;
  int page = over_text ? 0 : active_;
  if (!journal_->calls().empty()) page = journal_->calls().back().page;
  page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  replay_view_.start(*journal_, pages[static_cast<std::size_t>(page)], page);
  if (pointer_x_ >= replay_view_.picture().width || pointer_y_ >= replay_view_.picture().height) pointer_x_ = pointer_y_ = -1;
  message_.clear();  // a capture's news from before would stand in the replay's title
  paused_before_replay_ = paused_;
  paused_ = true;  // a program that was drawing stays where it is until replay ends
  replaying_ = true;
}

void Device::replay(ReplayKey key, int amount) {
  if (!replaying_) return;
  switch (key) {
    case ReplayKey::kChanges: replay_view_.step_changes(*journal_, amount); break;
    case ReplayKey::kCalls: replay_view_.step_calls(*journal_, amount); break;
    case ReplayKey::kStart: replay_view_.to_start(*journal_); break;
    case ReplayKey::kPresent: replay_view_.to_end(*journal_); break;
    case ReplayKey::kPointerX:
    case ReplayKey::kPointerY: {
      const raster::Page& picture = replay_view_.picture();
      if (pointer_x_ < 0) pointer_x_ = picture.width / 2, pointer_y_ = picture.height / 2;
      (key == ReplayKey::kPointerX ? pointer_x_ : pointer_y_) += amount;
      pointer_x_ = std::clamp(pointer_x_, 0, picture.width - 1);
      pointer_y_ = std::clamp(pointer_y_, 0, picture.height - 1);
      break;
    }
    case ReplayKey::kMoveLines:
      replay_lines_place_ = replay_lines_place_ == ReplayLines::kBottom ? ReplayLines::kTop
                            : replay_lines_place_ == ReplayLines::kTop  ? ReplayLines::kHidden
                                                                        : ReplayLines::kBottom;
      break;
    case ReplayKey::kLeave: toggle_replay(); break;
  }
  update_pacing();
  update_status();
  changed_ = true;
  present_if_changed();
}

// (x, y) is a pixel of the window's picture, where the screen may lie below the hidden page's band.
void Device::replay_point(int x, int y) {
  y -= display_screen_top_;
  const raster::Page& picture = replay_view_.picture();
  if (!replaying_ || x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  pointer_x_ = x;
  pointer_y_ = y;
  update_status();
  changed_ = true;
  present_if_changed();
}

// The title bar while replaying: where the replay stands and the call of the latest change shown.
std::string Device::replay_status() const {
  if (!replaying_) return "";
  const std::uint64_t kept = journal_->next() - journal_->first_kept();
  const std::uint64_t shown = replay_view_.cursor() - journal_->first_kept();
  std::string status = std::string(graphics_open_ ? "replay" : "replay of the graphics screen closed last,") +
                       " page " + std::to_string(replay_view_.page()) + ": change " + std::to_string(shown) + " of " +
                       std::to_string(kept);
  if (const auto latest = replay_view_.latest_shown(*journal_)) {
    const JournalCall& call = journal_->call_of(*latest);
    status += ", call " + std::to_string(call.number) + " " + journal_->call_text(call) +
              (call.routine ? std::string(" in ") + call.routine : "") + ", " + std::to_string(call.count) +
              (call.count == 1 ? " pixel" : " pixels");
  } else {
    status += ", before the first call";
  }
  return status;
}

// The overlay while replaying: the status, the pixel asked about, a note on dropped changes,
// each wrapped to the width of the screen (eight pixels a character).
std::vector<std::string> Device::replay_lines() const {
  std::vector<std::string> lines{replay_status()};
  if (journal_->first_kept() > 0) {
    lines.push_back("the oldest " + std::to_string(journal_->first_kept()) +
                    " pixel changes were dropped: the journal keeps the latest " +
                    std::to_string(journal_->next() - journal_->first_kept()));
  }
  if (pointer_x_ >= 0) {
    const int index = replay_view_.picture().at(pointer_x_, pointer_y_);
    std::string line = "pixel (" + std::to_string(pointer_x_) + ", " + std::to_string(pointer_y_) + ") = " +
                       std::to_string(index) + ": ";
    if (const auto write = replay_view_.last_write(*journal_, pointer_x_, pointer_y_)) {
      const JournalCall& call = journal_->call_of(*write);
      line += "written by call " + std::to_string(call.number) + " " + journal_->call_text(call) +
              (call.routine ? std::string(" in ") + call.routine : "");
    } else {
      line += "not written since the journal began";
    }
    lines.push_back(line);
  }
  lines.push_back("Left/Right pixel, Shift call, PgUp/PgDn 100 calls, Home/End, Ctrl+arrows or click: pixel, "
                  "Tab moves these lines, Esc leaves");
  std::vector<std::string> wrapped;
  const int columns = std::max(replay_view_.picture().width / 8, 1);
  for (const std::string& line : lines) wrap_into(line, static_cast<std::size_t>(columns), wrapped);
  return wrapped;
}

}  // namespace rasterlab::device
