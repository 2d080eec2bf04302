// Waiting: for a key, for a poll, for time to pass; a window's waits in slices short enough to
// notice a stop signal soon.
#include <algorithm>

#include "device.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kStopCheckMs = 5;  // a window's waits look for a stop signal this often

}  // namespace

int Device::read_key() {
  journaling_.sync(kUnjournaled);
  while (!screen_.has_key()) {
    present_if_changed();
    wait_for_key();
  }
  return screen_.take_key();
}

bool Device::key_waiting() {
  journaling_.sync(kUnjournaled);
  if (!screen_.has_key()) {
    present_if_changed();
    backend_->pump(*this, false);
    if (stop_signal() != 0) notice_stop();
  }
  if (screen_.has_key()) {
    watch_.key_found();
    return true;
  }
  // A program that only polls (waiting for any key) would spin a core; after a run of empty
  // polls with no drawing between them, each poll gives up a millisecond. Animations draw
  // between their polls and are never slowed.
  if (live_ && watch_.idle_poll()) wait_ms(1);
  return screen_.has_key();
}

void Device::sleep(unsigned ms) {
  journaling_.sync(kUnjournaled);
  if (!live_) {
    present_if_changed();
    wait_ms(ms);
    return;
  }
  // The delay runs from the call: presenting the picture takes part of it instead of adding to it.
  const std::uint64_t deadline = backend_->now_ms() + ms;
  present_if_changed();
  // A present that took the whole delay: its events are still looked at, as every wait does.
  if (ms > 0 && backend_->now_ms() >= deadline) backend_->pump(*this, false);
  wait_until(deadline);
}

void Device::wait_for_key() {
  if (stop_signal() != 0) notice_stop();
  if (live_ && !backend_->key_wait_sees_signals()) {  // its own wait would return only with a key
    backend_->pump(*this, false);
    if (!screen_.has_key()) backend_->sleep_ms(*this, kStopCheckMs);
    if (stop_signal() != 0) notice_stop();
    return;
  }
  backend_->pump(*this, true);  // headless never blocks; the terminal's wait ends at a signal
  if (stop_signal() != 0) notice_stop();
}

void Device::wait_ms(unsigned ms) {
  if (stop_signal() != 0) notice_stop();
  if (!live_) {
    backend_->sleep_ms(*this, ms);
    if (stop_signal() != 0) notice_stop();
  } else {
    wait_until(backend_->now_ms() + ms);
  }
}

void Device::wait_until(std::uint64_t deadline) {
  if (stop_signal() != 0) notice_stop();
  for (std::uint64_t now = backend_->now_ms(); now < deadline; now = backend_->now_ms()) {
    backend_->sleep_ms(*this, static_cast<unsigned>(std::min<std::uint64_t>(deadline - now, kStopCheckMs)));
    if (stop_signal() != 0) notice_stop();
  }
  if (stop_signal() != 0) notice_stop();
}

}  // namespace rasterlab::device
