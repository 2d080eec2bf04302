// Watching the drawing as it happens: whether pictures are shown while the program draws (a
// window, a recording), slow motion, the pause and its single steps, when the next picture is
// due, and the counters. It decides; the device does the waiting and the showing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing_counters.h"
#include "speed.h"

namespace rasterlab::device {

// The longest the drawing goes unseen by a window: the picture is shown at least this often.
inline constexpr unsigned kPresentIntervalMs = 16;

class DrawingWatch {
 public:
  // Someone sees the drawing as it happens (a window or a recording) or slows it down: only then
  // are the pixels drawn counted, paced and presented.
  bool watched() const { return presenting_ || pacing_; }
  // Pictures are shown as the program draws: a live display, or a recording.
  bool presenting() const { return presenting_; }
  void set_presenting(bool presenting) { presenting_ = presenting; }
  // Slowed down or paused, as last taken up by update_pacing().
  bool pacing() const { return pacing_; }
  void update_pacing() { pacing_ = paused_ || pacer_.rate() != 0; }

  std::uint32_t rate() const { return pacer_.rate(); }
  void set_rate(std::uint32_t pixels_per_second) { pacer_.set_rate(pixels_per_second); }
  void slower() { pacer_.set_rate(slower_rate(pacer_.rate())); }
  void faster() { pacer_.set_rate(faster_rate(pacer_.rate())); }
  bool slowed_or_paused() const { return paused_ || pacer_.rate() != 0; }

  bool paused() const { return paused_; }
  void toggle_pause() {
    paused_ = !paused_;
    step_ = false;
  }
  // '.' while paused: one more drawing operation.
  void step() { step_ = true; }
  // Held after a drawing operation: paused, and no step allowed yet.
  bool holding() const { return paused_ && !step_; }
  // The step allowed has been taken.
  void step_taken() { step_ = false; }
  // No pause and no step pending (the program has ended).
  void release() { paused_ = step_ = false; }
  // Replay keeps the program where it is, and gives it back its pause as it was.
  void hold_for_replay() {
    paused_before_replay_ = paused_;
    paused_ = true;
  }
  void release_after_replay() { paused_ = paused_before_replay_; }

  // A drawing operation that wrote `pixels`, while watched.
  void count(std::uint64_t pixels) {
    counters_.drew(pixels);
    idle_polls_ = 0;
  }
  // The milliseconds slow motion owes for it now (0 while less than a presentation interval is).
  unsigned owed_ms(std::uint64_t pixels) { return pacer_.add(pixels, kPresentIntervalMs); }
  // Whether to look at the clock for a picture after this operation: every 16th while presenting.
  bool look_at_clock() { return presenting_ && (++draw_calls_ & 15) == 0; }
  bool picture_due(std::uint64_t now) const { return now - last_present_ >= kPresentIntervalMs; }
  void presented(std::uint64_t now) {
    last_present_ = now;
    counters_.presented(now);
  }
  // The picture was due but had not changed: it counts as shown for when the next is due, so that
  // pictures come at the times they would if it had been shown again.
  void picture_kept(std::uint64_t now) { last_present_ = now; }
  void flipped() { counters_.flipped(); }

  // A poll found a key.
  void key_found() { idle_polls_ = 0; }
  // A poll found none: true after a run of them with no drawing between.
  bool idle_poll() {
    constexpr unsigned kBusyPolls = 64;
    return ++idle_polls_ > kBusyPolls;
  }

  // The deepest nesting a fill of the program has reached (rasterlab/instrument.h).
  static std::uint64_t deepest_fill();
  // The help overlay's lines on the speed and the counters.
  std::vector<std::string> counter_lines() const;

 private:
  bool presenting_ = false;
  bool pacing_ = false;
  Pacer pacer_;
  bool paused_ = false;
  bool step_ = false;
  bool paused_before_replay_ = false;
  std::uint64_t last_present_ = 0;
  unsigned draw_calls_ = 0;
  unsigned idle_polls_ = 0;  // polls that found no key with nothing drawn in between
  DrawingCounters counters_;
};

}  // namespace rasterlab::device
