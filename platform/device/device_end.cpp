// The end of a run in a window: the program's last screen stays until a key or the close button,
// so that a run-time error's line or a picture meant to stay can be read; and the two ways a
// window ends from outside, its close and the loss of the display.
#include <cstdio>
#include <cstdlib>

#include "device.h"
#include "run_end.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kHoldSliceMs = 20;  // how often the wait after the end looks for its key

}  // namespace

std::string end_text(int status) {
  return "ended with status " + std::to_string(status) + "; any key closes the window";
}

// Called from the exit handler, where no exit may be asked for again: a close (or a stop signal)
// only ends the wait. The status stays the program's; keys go nowhere. The window's own keys still
// work (a screenshot of the last screen, the help, replay).
void Device::hold_last_screen(int status) {
  // Above 128 the run was stopped from outside (the close button, a signal): nothing to read.
  if (!live_ || status < 0 || status > 128) return;
  keys_.clear();
  paused_ = false;
  step_ = false;
  holding_ = true;
  update_pacing();
  update_status();
  changed_ = true;
  present_if_changed();
  // A stop signal ends the wait as the close button does.
  while (keys_.empty() && !hold_dismissed_ && stop_signal() == 0) backend_->sleep_ms(*this, kHoldSliceMs);
  holding_ = false;
}

void Device::close_requested() {
  if (ended_status_ >= 0) {  // the program has ended: this closes the window it left
    hold_dismissed_ = true;
    return;
  }
  std::exit(kWindowClosedStatus);
}

// The backend has said why on standard error. Nothing more is shown; the run ends as a close
// would, with a status of its own, or (when it ends already) at once with the program's status.
void Device::display_lost() {
  live_ = false;
  presenting_ = recorder_ != nullptr;
  update_pixel_access();
  if (ended_status_ >= 0) {
    std::fflush(stdout);
    std::_Exit(write_failed_ ? kWriteFailedStatus : ended_status_);
  }
  std::exit(kDisplayLostStatus);
}

}  // namespace rasterlab::device
