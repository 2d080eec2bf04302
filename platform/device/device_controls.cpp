// The device's side of the window controls: each command goes to the part it concerns, and the
// title bar and the picture follow. What the window then shows is composed in device_display.cpp.
#include <string>

#include "device.h"
#include "journal_reach.h"
#include "window_keys.h"

namespace rasterlab::device {

void Device::command(WindowCommand what) {
  switch (what) {
    case WindowCommand::kTogglePause:
      watch_.toggle_pause();
      break;
    case WindowCommand::kStep:
      watch_.step();
      break;
    case WindowCommand::kSlower:
      watch_.slower();
      break;
    case WindowCommand::kFaster:
      watch_.faster();
      break;
    case WindowCommand::kToggleHelp:
      picture_.toggle_help();
      break;
    case WindowCommand::kToggleHiddenPage:
      picture_.toggle_hidden();
      if (picture_.hidden_shown() && screen_.page_count() < 2) captures_.say("one video page: nothing is hidden");
      break;
    case WindowCommand::kScreenshot:
      captures_.take_screenshot(screen_);
      break;
    case WindowCommand::kToggleRecording:
      toggle_recording();
      break;
    case WindowCommand::kToggleReplay:
      toggle_replay();
      break;
    case WindowCommand::kToggleSource:
      toggle_source_lines();
      break;
    case WindowCommand::kCycleLens:
      picture_.lens().next_place();
      break;
  }
  show_changes();
}

void Device::show_changes() {
  update_pacing();
  update_status();
  screen_.mark_changed();  // the overlay or the hidden page may have to appear or go
  present_if_changed();
}

std::vector<std::string> Device::help_lines() const {
  // The keys where the program runs (a window, or a web page), then the counters and how far
  // back the journal reaches.
  std::vector<std::string> lines = window_key_help(backend_->on_a_page() ? KeyPlace::kPage : KeyPlace::kWindow);
  const std::vector<std::string> counters = watch_.counter_lines();
  lines.push_back("");
  lines.insert(lines.end(), counters.begin(), counters.end());
  const Journal* journal = journaling_.journal();
  lines.push_back("  journal: " + (journaling_.ready() ? journal_reach(*journal) : std::string("off")));
  return lines;
}

void Device::toggle_recording() {
  if (captures_.recording()) {
    stop_recording(true);
  } else if (captures_.start_numbered_recording(screen_)) {
    update_presenting();
  }
}

void Device::stop_recording(bool report) {
  if (!captures_.recording()) return;
  if (captures_.recording_well()) present_if_changed();  // the last picture; not after a failure
  captures_.stop_recording(report);
  update_presenting();
}

void Device::update_status() {
  std::string status;
  const auto add = [&status](const std::string& part) {
    status += (status.empty() ? "" : " - ") + part;
  };
  const std::string& message = captures_.message();
  if (watch_.rate() != 0) add(rate_text(watch_.rate()));
  if (watch_.paused() && !replay_.on()) add("paused ('.' steps)");
  if (captures_.recording() && live_) add("recording");
  if (!message.empty()) add(message);
  if (end_.holding) {
    status = end_text(captures_.any_write_failed() ? kWriteFailedStatus : end_.status) +
             (message.empty() ? "" : " - " + message);
  }
  if (replay_.on()) {
    status = replay_.status(*journaling_.journal(), !screen_.graphics_open()) + (message.empty() ? "" : " - " + message);
  }
  if (captures_.retitle(status)) backend_->set_status(status);
}

}  // namespace rasterlab::device
