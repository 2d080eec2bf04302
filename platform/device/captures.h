// What the run writes of its screen and what the title bar says: snapshots, the window's
// screenshots and GIF recording, the news of where a capture went, and whether any file could
// not be written (the run then ends with kWriteFailedStatus: nothing written is lost in silence).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "../capture/gif_recorder.h"
#include "screen.h"

namespace rasterlab::device {

class Captures {
 public:
  // Snapshots go into snapshot_folder (none when empty), the window's captures into
  // capture_folder as PROGRAM-NNN.png and .gif.
  void set_folders(std::string snapshot_folder, std::string capture_folder) {
    snapshot_folder_ = std::move(snapshot_folder);
    capture_folder_ = std::move(capture_folder);
  }
  // The program's clock, which recordings and messages are timed by.
  void set_clock(Backend& clock) { clock_ = &clock; }

  // NAME.png of the visible screen, and in text mode NAME.txt of its rows.
  void write_snapshot(const std::string& name, Screen& screen);
  void take_screenshot(Screen& screen);

  bool recording() const { return recorder_ != nullptr; }
  // A recording going on without a failure so far.
  bool recording_well() const { return recorder_ && recorder_->recording(); }
  // Starts recording into path, from the screen as it is; false with a reason.
  bool start_recording(const std::string& path, std::string& error, Screen& screen);
  // The same into the next numbered file of the capture folder; a failure is said in the title.
  bool start_numbered_recording(Screen& screen);
  // The screen shows a new picture at `now`: it goes into the recording. False when the recording
  // failed.
  bool record(Screen& screen, std::uint64_t now);
  // Finishes the recording (its last picture must have been shown) and says where it went when
  // `report` is set.
  void stop_recording(bool report);

  // News for the title bar, shown for a while.
  void say(const std::string& message);
  const std::string& message() const { return message_; }
  void clear_message() { message_.clear(); }
  // True when a message was shown and its time ran out (it is gone now).
  bool message_expired(std::uint64_t now);
  // Whether the title bar must be told this status: false when it says so already.
  bool retitle(const std::string& status);

  // A file that could not be written: said on standard error; the run's status will tell.
  void write_failed(const std::string& what, const std::string& error);
  bool any_write_failed() const { return write_failed_; }

 private:
  Backend* clock_ = nullptr;
  std::string snapshot_folder_, capture_folder_ = "captures";
  std::unique_ptr<capture::GifRecorder> recorder_;
  std::string message_;  // the latest capture's news
  std::uint64_t message_until_ = 0;
  std::string title_;  // the status the title bar shows
  bool write_failed_ = false;
};

}  // namespace rasterlab::device
