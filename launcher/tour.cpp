// Running the tour: one headless run per program, snapshots renamed to NAME-PICTURE.png, and for
// the fills a replay GIF of the drawing, NAME-replay.gif. A program that could not write its
// files, or a stop signal, is reported in the tour's status.
#include "tour.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "capture/gif_recorder.h"
#include "device/backend.h"
#include "device/stop_signals.h"
#include "program_files.h"
#include "programs.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using rasterlab::device::kWriteFailedStatus;

// A program's own statuses, and 3 when the script ran out: anything else is a failure.
bool normal_end(int status) { return status == 0 || status == 1 || status == 3; }

// A recording keeps each screen size in a file of its own: the further files NAME-2.gif, ...
// that exist.
std::vector<fs::path> further_files(const fs::path& first) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (int n = 2;; ++n) {
    const fs::path file = rasterlab::capture::GifRecorder::path_for(first.string(), n);
    if (!fs::exists(file, ignored)) return files;
    files.push_back(file);
  }
}

// The names of a recording's files, first to last.
std::string recording_names(const fs::path& first) {
  std::string names = first.filename().string();
  for (const fs::path& file : further_files(first)) names += ", " + file.filename().string();
  return names;
}

// The status of a program that finished its files after a stop signal (INT, TERM or HUP).
bool stopped(int status) { return status == 128 + 1 || status == 128 + 2 || status == 128 + 15; }

enum class Outcome { kWritten, kFailed, kWriteFailed, kStopped };

struct Result {
  Outcome outcome = Outcome::kFailed;
  int status = 0;  // the program's, for kStopped
};

Result tour_one(const Program& program, const fs::path& dir) {
  const std::string executable = find_executable(program.name);
  if (executable.empty()) {
    std::printf("%-10s  not built: skipped\n", program.name);
    return {};
  }
  const fs::path shots = dir / (std::string(".") + program.name + "-snapshots-" + std::to_string(getpid()));
  const fs::path gif = dir / (std::string(program.name) + ".gif");
  Environment env = {{"RASTERLAB_DISPLAY", "headless"},
                     {"RASTERLAB_KEYS", program.tour.keys},
                     {"RASTERLAB_KEYS_FILE", ""},  // a script file named in the environment is not the tour's
                     {"RASTERLAB_SNAPSHOTS", shots.string()},
                     {"RASTERLAB_RECORD", gif.string()},
                     {"RASTERLAB_SLOW", std::to_string(program.tour.slow)}};
  // The drawing replayed at a fixed number of pixel changes a frame: the order fills visit pixels.
  const fs::path replay = dir / (std::string(program.name) + "-replay.gif");
  if (program.tour.replay_every) {
    env.push_back({"RASTERLAB_REPLAY_GIF", replay.string()});
    env.push_back({"RASTERLAB_REPLAY_EVERY", std::to_string(program.tour.replay_every)});
  }
  // Files an earlier tour left for screen sizes this one may not show.
  for (const fs::path& recording : {gif, replay}) {
    for (const fs::path& file : further_files(recording)) {
      std::error_code ignored_here;
      fs::remove(file, ignored_here);
    }
  }
  std::string error;
  const int status = run_to_end(executable, env, error);
  std::error_code ignored;
  if (stopped(status)) {
    std::printf("%-10s  stopped by a signal\n", program.name);
    fs::remove_all(shots, ignored);
    return {Outcome::kStopped, status};
  }
  if (status == kWriteFailedStatus) {  // the program said what on standard error
    std::printf("%-10s  failed: a file could not be written\n", program.name);
    fs::remove_all(shots, ignored);
    return {Outcome::kWriteFailed};
  }
  bool ok = true;
  if (!normal_end(status)) {
    std::printf("%-10s  failed: %s\n", program.name,
                status < 0 ? error.c_str() : ("exit status " + std::to_string(status)).c_str());
    ok = false;
  }
  std::string written = recording_names(gif);
  if (program.tour.replay_every) written += ", " + recording_names(replay);
  for (const std::string& picture : program.tour.pictures) {
    const fs::path from = shots / (picture + ".png");
    const fs::path to = dir / (std::string(program.name) + "-" + picture + ".png");
    std::error_code code;
    fs::rename(from, to, code);
    if (code) {
      std::printf("%-10s  no picture '%s': %s\n", program.name, picture.c_str(), code.message().c_str());
      ok = false;
    } else {
      written += ", " + to.filename().string();
    }
  }
  fs::remove_all(shots, ignored);
  if (ok) std::printf("%-10s  %s\n", program.name, written.c_str());
  return {ok ? Outcome::kWritten : Outcome::kFailed};
}

}  // namespace

int run_tour(const std::string& dir) {
  std::error_code code;
  fs::create_directories(dir, code);
  if (code || !fs::is_directory(dir)) {
    std::fprintf(stderr, "rasterlab: cannot make the folder %s%s\n", dir.c_str(),
                 code ? (": " + code.message()).c_str() : "");
    return 2;
  }
  std::printf("The tour writes into %s:\n", fs::absolute(dir).string().c_str());
  std::fflush(stdout);
  // Ctrl+C reaches the running program too: the tour waits for it to finish its files.
  rasterlab::device::install_stop_signals();
  int failures = 0;
  bool write_failed = false;
  for (const Program& program : programs()) {
    const Result result = tour_one(program, dir);
    std::fflush(stdout);
    const int signal = rasterlab::device::stop_signal();
    if (signal != 0 || result.outcome == Outcome::kStopped) {
      std::printf("The tour was stopped.\n");
      return signal != 0 ? 128 + signal : result.status;
    }
    failures += result.outcome == Outcome::kWritten ? 0 : 1;
    write_failed = write_failed || result.outcome == Outcome::kWriteFailed;
  }
  if (failures) std::printf("%d of %zu programs did not finish their tour\n", failures, programs().size());
  if (write_failed) return kWriteFailedStatus;
  return failures ? 1 : 0;
}

}  // namespace launcher
