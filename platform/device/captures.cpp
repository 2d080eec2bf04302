// Snapshots, screenshots and recordings, written whole or not at all, and the title bar's news of
// them.
#include "captures.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "../capture/png_file.h"
#include "../files/output_file.h"
#include "capture_names.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kMessageMs = 5000;  // how long the title bar tells where a capture went

// glibc sets this from argv[0] without its directories, so a program run as ./bin/demo gives
// "demo" and the capture's name gains no slash.
std::string program_name() { return program_invocation_short_name; }

}  // namespace

void Captures::write_snapshot(const std::string& name, Screen& screen) {
  if (snapshot_folder_.empty()) return;
  const std::string what = "snapshot " + name;
  std::error_code code;
  std::filesystem::create_directories(snapshot_folder_, code);
  if (code) {
    write_failed(what, "cannot make the folder " + snapshot_folder_ + ": " + code.message());
    return;
  }
  const std::string base = snapshot_folder_ + "/" + name;
  std::string error;
  if (!capture::write_indexed_png(base + ".png", screen.visible_page(), screen.colours(), error)) {
    // No return here: in text mode the rows are still tried after a failed picture, so one
    // snapshot can report two failures.
    write_failed(what, error);
  }
  if (!screen.graphics_open()) {
    OutputFile text;
    if (text.open(base + ".txt", error)) {
      for (int r = 1; r <= console::TextScreen::kRows; ++r) {
        const std::string row = screen.text().row_text(r) + '\n';
        text.write(row.data(), row.size());
      }
      // Only a finished commit leaves here; a failed open or commit falls through to the one
      // report below.
      if (text.commit(error)) return;
    }
    write_failed(what, error);
  }
}

void Captures::take_screenshot(Screen& screen) {
  std::string error;
  const std::string path = next_capture_path(capture_folder_, program_name(), "png", error);
  // An empty path skips the writer, so error still holds the reason the folder could not be made.
  if (!path.empty() && capture::write_indexed_png(path, screen.visible_page(), screen.colours(), error)) {
    say("screenshot " + path);
  } else {
    say("no screenshot: " + error);  // the program goes on; its status will tell
    // Where picture files are not available at all, only the title bar tells, and the run is not
    // marked as failed.
    if (capture::picture_files_available()) write_failed("screenshot", error);
  }
}

bool Captures::start_recording(const std::string& path, std::string& error, Screen& screen) {
  auto recorder = std::make_unique<capture::GifRecorder>();
  if (!recorder->open(path, error)) return false;
  // Handed over only after open succeeded: a failed start leaves recorder_ as it was.
  recorder_ = std::move(recorder);
  // The first picture is timed by clock_, which is null until set_clock; record() gets its times
  // from the caller.
  recorder_->add(screen.visible_page(), screen.colours(), clock_->now_ms());
  return true;
}

bool Captures::start_numbered_recording(Screen& screen) {
  std::string error;
  const std::string path = next_capture_path(capture_folder_, program_name(), "gif", error);
  if (!path.empty() && start_recording(path, error, screen)) return true;
  say("no recording: " + error);
  if (capture::picture_files_available()) write_failed("recording", error);
  return false;
}

bool Captures::record(Screen& screen, std::uint64_t now) {
  if (!recorder_) return true;
  recorder_->add(screen.visible_page(), screen.colours(), now);
  // A failed recorder stays in place, so recording() remains true until stop_recording() closes it
  // and reports the error.
  return recorder_->recording();
}

void Captures::stop_recording(bool report) {
  if (!recorder_) return;
  std::string error;
  const bool written = recorder_->close(clock_->now_ms(), error);
  std::string paths;  // one file per screen size
  // Joined before the reset below, which destroys the recorder that lists them.
  for (const std::string& path : recorder_->paths()) paths += (paths.empty() ? "" : ", ") + path;
  recorder_.reset();
  if (!written) {
    // Reported even when `report` is false, which silences only the title bar.
    write_failed("recording", error);
    if (report) say("recording failed: " + error);
  } else if (report) {
    say("recorded " + paths);
  }
}

void Captures::say(const std::string& message) {
  message_ = message;
  // Said at 12000 ms, a message lasts until 17000: message_expired(16999) is false,
  // message_expired(17000) clears it.
  message_until_ = clock_->now_ms() + kMessageMs;
}

bool Captures::message_expired(std::uint64_t now) {
  if (message_.empty() || now < message_until_) return false;
  message_.clear();
  return true;
}

bool Captures::retitle(const std::string& status) {
  if (status == title_) return false;
  title_ = status;
  return true;
}

void Captures::write_failed(const std::string& what, const std::string& error) {
  std::fprintf(stderr, "rasterlab: %s: %s\n", what.c_str(), error.c_str());
  // Nothing in the class resets this, so one failure marks the whole run.
  write_failed_ = true;
}

}  // namespace rasterlab::device
