// The end of a run: the final snapshot and the files still open, then in a window the program's
// last screen stays until a key or the close button, so that a run-time error's line or a picture
// meant to stay can be read; and the ways a run ends from outside: its window's close, the loss
// of the display, a stop signal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "device.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kHoldSliceMs = 20;  // how often the wait after the end looks for its key

}  // namespace

std::string end_text(int status) {
  return "ended with status " + std::to_string(status) + "; any key closes the window";
}

void Device::finish(int status) {
  end_.status = status;
  end_.finishing = true;  // a stop signal from now on waits for this, a second one ends at once
  journaling_.sync(kUnjournaled);
  std::string error;
  if (!journaling_.close_replay_gif(error)) captures_.write_failed("replay GIF", error);
  std::string shortfall;
  if (!journaling_.close_csv(error, shortfall)) {
    captures_.write_failed("journal CSV", error);
  } else if (!shortfall.empty()) {
    std::fprintf(stderr, "rasterlab: journal CSV %s\n", shortfall.c_str());
  }
  write_snapshot("final");
  present_if_changed();
  stop_recording(false);
  hold_last_screen(captures_.any_write_failed() ? kWriteFailedStatus : status);
  backend_->close();
  std::fflush(stdout);
  // The program's own status would report success: this run lost a file. From inside the exit
  // handlers the status can only be changed by ending here.
  if (captures_.any_write_failed()) {
    std::fflush(stderr);
    _exit(kWriteFailedStatus);
  }
}

// Called from the exit handler, where no exit may be asked for again: a close (or a stop signal)
// only ends the wait. The status stays the program's; keys go nowhere. The window's own keys still
// work (a screenshot of the last screen, the help, replay).
void Device::hold_last_screen(int status) {
  // Above 128 the run was stopped from outside (the close button, a signal): nothing to read.
  if (!live_ || status < 0 || status > 128) return;
  screen_.clear_keys();
  watch_.release();
  end_.holding = true;
  update_pacing();
  update_status();
  screen_.mark_changed();
  present_if_changed();
  // A stop signal ends the wait as the close button does.
  while (!screen_.has_key() && !end_.dismissed && stop_signal() == 0) backend_->sleep_ms(*this, kHoldSliceMs);
  end_.holding = false;
}

void Device::close_requested() {
  if (end_.status >= 0) {  // the program has ended: this closes the window it left
    end_.dismissed = true;
    return;
  }
  std::exit(kWindowClosedStatus);
}

// The backend has said why on standard error. Nothing more is shown; the run ends as a close
// would, with a status of its own, or (when it ends already) at once with the program's status.
void Device::display_lost() {
  live_ = false;
  update_presenting();
  if (end_.status >= 0) {
    std::fflush(stdout);
    std::_Exit(captures_.any_write_failed() ? kWriteFailedStatus : end_.status);
  }
  std::exit(kDisplayLostStatus);
}

void Device::notice_stop() {
  if (end_.finishing) return;
  std::exit(128 + stop_signal());  // the exit handler finishes the run
}

}  // namespace rasterlab::device
