// rasterlab compare: each run gets a folder of its own under the system's temporary folder for
// its snapshots and its messages, removed when the run has been read. A run's messages are shown
// only when it failed: the line a finished key script ends with says nothing about the pictures.
#include "compare.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "capture/png_file.h"
#include "device/backend.h"
#include "device/stop_signals.h"
#include "palette_png.h"
#include "pixel_comparison.h"
#include "program_files.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using rasterlab::device::kWriteFailedStatus;

constexpr const char* kOrdinal[2] = {"first", "second"};

class RunFolder {
 public:
  RunFolder() = default;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  bool make(std::string& error) {
    std::error_code code;
    const fs::path base = fs::temp_directory_path(code);
    if (code) {
      const char* tmpdir = std::getenv("TMPDIR");
      error = "cannot make a temporary folder for a run: " + code.message() + " (TMPDIR=" + (tmpdir ? tmpdir : "") + ")";
      return false;
    }
    std::string name = (base / "rasterlab-compare-XXXXXX").string();
    if (!mkdtemp(name.data())) {
      error = "cannot make a temporary folder for a run in " + base.string() + ": " + std::strerror(errno);
      return false;
    }
    path_ = name;
    fs::create_directory(snapshots(), code);
    if (code) {
      error = "cannot make " + snapshots().string() + ": " + code.message();
      return false;
    }
    return true;
  }
  fs::path snapshots() const { return path_ / "snapshots"; }
  fs::path messages() const { return path_ / "messages.txt"; }

 private:
  fs::path path_;
};

// The statuses the system gives to a run that went wrong: a bad setting (2), a lost display (4),
// a failed write (5), a sanitizer's stop (86), a program that could not start (127), a signal.
bool failed(int status) {
  return status < 0 || status == 2 || status == 4 || status == kWriteFailedStatus || status == 86 ||
         status == 127 || status >= 128;
}

// The status of a run that finished its files after a stop signal (INT, TERM or HUP).
bool stopped(int status) { return status == 128 + 1 || status == 128 + 2 || status == 128 + 15; }

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The snapshots a run left, by name, sorted: "final, drawn" or "none".
std::string snapshot_names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

std::string describe(const CompareRun& run) {
  return (run.from_file ? "--keys-file '" : "--keys '") + run.keys + "'";
}

struct Snapshot {
  rasterlab::raster::Page page;
  rasterlab::capture::Palette palette{};
};

// Runs the program once and reads the snapshot it left; the exit status to end with on failure,
// after saying why, or -1 when the snapshot was read.
int run_once(const std::string& executable, const CompareRequest& request, int which, Snapshot& snapshot) {
  const CompareRun& run = request.runs[which];
  const std::string who = std::string("the ") + kOrdinal[which] + " run of " + request.program;
  RunFolder folder;
  std::string error;
  if (!folder.make(error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return kWriteFailedStatus;
  }
  const Environment env = {{"RASTERLAB_DISPLAY", "headless"},
                           {run.from_file ? "RASTERLAB_KEYS_FILE" : "RASTERLAB_KEYS", run.keys},
                           {run.from_file ? "RASTERLAB_KEYS" : "RASTERLAB_KEYS_FILE", ""},
                           {"RASTERLAB_SNAPSHOTS", folder.snapshots().string()},
                           // Nothing else an exported variable may ask for is written by both runs.
                           {"RASTERLAB_RECORD", ""},
                           {"RASTERLAB_REPLAY_GIF", ""},
                           {"RASTERLAB_REPLAY_EVERY", ""},
                           {"RASTERLAB_SLOW", ""}};
  const int status = run_to_end(executable, env, error, folder.messages().string());
  if (const int signal = rasterlab::device::stop_signal(); signal != 0) return 128 + signal;
  if (failed(status)) {
    std::fprintf(stderr, "rasterlab: %s (%s) failed: %s\n", who.c_str(), describe(run).c_str(),
                 status < 0 ? error.c_str() : ("exit status " + std::to_string(status)).c_str());
    std::fputs(read_text(folder.messages()).c_str(), stderr);
    if (status == kWriteFailedStatus || stopped(status)) return status;
    return kCannotCompare;
  }
  const fs::path file = folder.snapshots() / (request.snapshot + ".png");
  std::error_code code;
  if (!fs::exists(file, code)) {
    std::fprintf(stderr, "rasterlab: %s (%s, exit status %d) left no snapshot '%s'; it left: %s\n", who.c_str(),
                 describe(run).c_str(), status, request.snapshot.c_str(), snapshot_names(folder.snapshots()).c_str());
    return kCannotCompare;
  }
  if (!rasterlab::capture::read_indexed_png(file.string(), snapshot.page, snapshot.palette, error)) {
    std::fprintf(stderr, "rasterlab: %s: %s\n", who.c_str(), error.c_str());
    return kCannotCompare;
  }
  return -1;
}

void print_counts(const CompareRequest& request, const rasterlab::raster::Page& page, const PixelCounts& counts) {
  const std::string in_run = request.ink < 0 ? "its index is not 0 (the background)"
                                             : "its index is " + std::to_string(request.ink);
  std::printf("%s, snapshot %s, %d x %d; a pixel is in a run where %s:\n", request.program.c_str(),
              request.snapshot.c_str(), page.width, page.height, in_run.c_str());
  std::printf("  only in the first run   %llu\n", static_cast<unsigned long long>(counts.only_first));
  std::printf("  only in the second run  %llu\n", static_cast<unsigned long long>(counts.only_second));
  std::printf("  in both                 %llu\n", static_cast<unsigned long long>(counts.both));
}

}  // namespace

int run_compare(const CompareRequest& request) {
  std::string error;
  const std::string executable = locate_program(request.program, error);
  if (executable.empty()) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return kCannotCompare;
  }
  // Ctrl+C reaches the running program too: it finishes, and its folder is removed.
  rasterlab::device::install_stop_signals();
  Snapshot snapshots[2];
  for (int which = 0; which < 2; ++which) {
    if (const int status = run_once(executable, request, which, snapshots[which]); status >= 0) return status;
  }
  const rasterlab::raster::Page &first = snapshots[0].page, &second = snapshots[1].page;
  if (first.width != second.width || first.height != second.height) {
    std::fprintf(stderr,
                 "rasterlab: the snapshots '%s' have different sizes, %d x %d in the first run and %d x %d in "
                 "the second: only pictures of one size can be compared\n",
                 request.snapshot.c_str(), first.width, first.height, second.width, second.height);
    return kCannotCompare;
  }
  const Comparison comparison = compare_snapshots(first, snapshots[0].palette, second, InRun{request.ink});
  print_counts(request, first, comparison.counts);
  std::fflush(stdout);
  if (!write_palette_png(request.out, comparison.picture, comparison.palette, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return kWriteFailedStatus;
  }
  std::printf("%s: only in the first run red, only in the second sky blue, in both white, over the first "
              "run's picture dimmed\n",
              request.out.c_str());
  const bool differ = comparison.counts.only_first != 0 || comparison.counts.only_second != 0;
  return differ ? kRunsDiffer : kRunsAgree;
}

}  // namespace launcher
