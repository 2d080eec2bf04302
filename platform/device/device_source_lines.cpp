// The device's side of the source lines (Ctrl+F3): in replay, the program's lines around the one
// that made the call shown, composed over the picture with the replay's own lines.
#include "device.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kLinesAround = 4;  // before and after the call's own line

}  // namespace

// Outside replay the choice is kept for the next replay, and the title says so.
void Device::toggle_source_lines() {
  source_shown_ = !source_shown_;
  if (!replaying_) say(source_shown_ ? "source lines on: replay (Ctrl+R) shows them" : "source lines off");
}

SourcePanel Device::replay_source_lines() const {
  if (!replaying_) return {};
  const auto latest = replay_view_.latest_shown(*journal_);
  if (!latest) return source_panel(nullptr, "", kLinesAround);
  const JournalCall& call = journal_->call_of(*latest);
  SourcePanel panel = source_panel(&call, journal_->call_text(call), kLinesAround);
  panel.clear_row = journal_->change(*latest).y;
  return panel;
}

}  // namespace rasterlab::device
