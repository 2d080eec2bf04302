// rasterlab compare: each run gets a folder of its own under the system's temporary folder for
// its snapshots and its messages, removed when the comparison ends. A run's messages are shown
// only when it failed or the two runs ended differently: the line a used-up key script ends
// with says nothing about the pictures when both ended so.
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
#include "picture_part.h"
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

// One run of the program: its folder lives as long as the object, so both runs can end before
// either's snapshot is read.
struct Run {
  RunFolder folder;
  int status = 0;
};

// Runs the program once; the exit status to end with on failure, after saying why, or -1 when
// the run ended in a way its snapshots can be compared after.
int run_once(const std::string& executable, const CompareRequest& request, int which, Run& run) {
  const CompareRun& keys = request.runs[which];
  const std::string who = std::string("the ") + kOrdinal[which] + " run of " + request.program;
  std::string error;
  if (!run.folder.make(error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return kWriteFailedStatus;
  }
  const Environment env = {{"RASTERLAB_DISPLAY", "headless"},
                           {keys.from_file ? "RASTERLAB_KEYS_FILE" : "RASTERLAB_KEYS", keys.keys},
                           {keys.from_file ? "RASTERLAB_KEYS" : "RASTERLAB_KEYS_FILE", ""},
                           {"RASTERLAB_SNAPSHOTS", run.folder.snapshots().string()},
                           // Nothing else an exported variable may ask for is written by both runs.
                           {"RASTERLAB_RECORD", ""},
                           {"RASTERLAB_REPLAY_GIF", ""},
                           {"RASTERLAB_REPLAY_EVERY", ""},
                           {"RASTERLAB_SLOW", ""}};
  run.status = run_to_end(executable, env, error, run.folder.messages().string());
  if (const int signal = rasterlab::device::stop_signal(); signal != 0) return 128 + signal;
  if (failed(run.status)) {
    std::fprintf(stderr, "rasterlab: %s (%s) failed: %s\n", who.c_str(), describe(keys).c_str(),
                 run.status < 0 ? error.c_str() : ("exit status " + std::to_string(run.status)).c_str());
    std::fputs(read_text(run.folder.messages()).c_str(), stderr);
    if (run.status == kWriteFailedStatus || stopped(run.status)) return run.status;
    return kCannotCompare;
  }
  return -1;
}

// Runs that end with different statuses stopped at different moments of the program (one
// script ran out, say, where the other ended it), so their snapshots are not of one moment.
bool ended_alike(const CompareRequest& request, const Run (&runs)[2]) {
  if (runs[0].status == runs[1].status) return true;
  std::fprintf(stderr,
               "rasterlab: the two runs of %s ended differently, the first with status %d and the second with "
               "status %d, so their snapshots are not of the same moment: end both key scripts alike\n",
               request.program.c_str(), runs[0].status, runs[1].status);
  for (int which = 0; which < 2; ++which) {
    const std::string said = read_text(runs[which].folder.messages());
    if (said.empty()) continue;
    std::fprintf(stderr, "rasterlab: the %s run (%s) said:\n%s", kOrdinal[which],
                 describe(request.runs[which]).c_str(), said.c_str());
    if (said.back() != '\n') std::fputc('\n', stderr);
  }
  return false;
}

// Reads the snapshot a run left; false after saying why.
bool read_snapshot(const CompareRequest& request, int which, const Run& run, Snapshot& snapshot) {
  const std::string who = std::string("the ") + kOrdinal[which] + " run of " + request.program;
  const fs::path file = run.folder.snapshots() / (request.snapshot + ".png");
  std::error_code code;
  if (!fs::exists(file, code)) {
    std::fprintf(stderr, "rasterlab: %s (%s, exit status %d) left no snapshot '%s'; it left: %s\n", who.c_str(),
                 describe(request.runs[which]).c_str(), run.status, request.snapshot.c_str(),
                 snapshot_names(run.folder.snapshots()).c_str());
    return false;
  }
  std::string error;
  if (!rasterlab::capture::read_indexed_png(file.string(), snapshot.page, snapshot.palette, error)) {
    std::fprintf(stderr, "rasterlab: %s: %s\n", who.c_str(), error.c_str());
    return false;
  }
  return true;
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
  Run runs[2];
  for (int which = 0; which < 2; ++which) {
    if (const int status = run_once(executable, request, which, runs[which]); status >= 0) return status;
  }
  if (!ended_alike(request, runs)) return kCannotCompare;
  Snapshot snapshots[2];
  for (int which = 0; which < 2; ++which) {
    if (!read_snapshot(request, which, runs[which], snapshots[which])) return kCannotCompare;
  }
  const rasterlab::raster::Page &first = snapshots[0].page, &second = snapshots[1].page;
  if (first.width != second.width || first.height != second.height) {
    std::fprintf(stderr,
                 "rasterlab: the snapshots '%s' have different sizes, %d x %d in the first run and %d x %d in "
                 "the second: only pictures of one size can be compared\n",
                 request.snapshot.c_str(), first.width, first.height, second.width, second.height);
    return kCannotCompare;
  }
  const PictureArea& area = request.area;
  if (!area.whole() && (area.right >= first.width || area.bottom >= first.height)) {
    std::fprintf(stderr, "rasterlab: --area %d,%d,%d,%d reaches past the snapshots '%s', %d x %d (x 0-%d, y 0-%d)\n",
                 area.left, area.top, area.right, area.bottom, request.snapshot.c_str(), first.width, first.height,
                 first.width - 1, first.height - 1);
    return kCannotCompare;
  }
  Comparison comparison = compare_snapshots(first, snapshots[0].palette, second, InRun{request.ink});
  print_counts(request, first, comparison.counts);
  std::fflush(stdout);
  std::string part;  // what of the picture the file holds, when not all of it at its size
  if (!area.whole() || request.scale != 1) {
    const rasterlab::raster::Rect shown = area.whole() ? rasterlab::raster::Rect{0, 0, first.width - 1, first.height - 1}
                                                       : rasterlab::raster::Rect{area.left, area.top, area.right,
                                                                                 area.bottom};
    comparison.picture = enlarged_part(comparison.picture, shown, request.scale);
    part = " (x " + std::to_string(shown.left) + "-" + std::to_string(shown.right) + ", y " +
           std::to_string(shown.top) + "-" + std::to_string(shown.bottom) + ", each pixel " +
           std::to_string(request.scale) + " x " + std::to_string(request.scale) + ")";
  }
  if (!rasterlab::capture::write_indexed_png(request.out, comparison.picture, comparison.palette, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    return kWriteFailedStatus;
  }
  std::printf("%s%s: only in the first run red, only in the second sky blue, in both white, over the first "
              "run's picture dimmed\n",
              request.out.c_str(), part.c_str());
  const bool differ = comparison.counts.only_first != 0 || comparison.counts.only_second != 0;
  return differ ? kRunsDiffer : kRunsAgree;
}

}  // namespace launcher
