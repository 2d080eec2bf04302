// Whole runs whose files cannot be written: each says on standard error what could not be written
// and why, leaves no partial file, and ends with the write-failure status in place of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "built_programs.h"
#include "device/backend.h"
#include "program_list.h"
#include "program_run.h"
#include "small_filesystem.h"

namespace rasterlab::device {
namespace {

using testing::built;
using testing::fresh_dir;
using testing::names_in;
using testing::ReadOnlyFolder;
using testing::RunOptions;
using testing::SmallFilesystem;

enum class Place { kFullDisk, kReadOnly, kDevFull };

// A folder where writes fail, for the life of the object; `dir` is it, `why` the reason.
struct FailingFolder {
  FailingFolder(const std::string& test, Place place) {
    dir = fresh_dir(test) + "/place";
    if (place == Place::kFullDisk) {
      disk.emplace(dir, 4);
      problem = disk->problem();
      if (problem.empty() && !disk->fill_leaving(0)) problem = "cannot fill the tmpfs at " + dir;
      why = "No space left on device";
      before = {"filler"};
    } else if (place == Place::kReadOnly) {
      read_only.emplace(dir);
      problem = read_only->problem();
      why = read_only->why();
    } else {
      why = "No space left on device";
    }
  }
  std::string dir, why, problem;
  std::vector<std::string> before;  // what it holds before the run
  std::optional<SmallFilesystem> disk;
  std::optional<ReadOnlyFolder> read_only;
};

std::string filled_in(std::string text, const FailingFolder& folder) {
  for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, folder.dir);
  for (std::size_t at; (at = text.find("WHY")) != std::string::npos;) text.replace(at, 3, folder.why);
  return text;
}

struct FailedRun {
  const char* name;
  const char* program;
  const char* keys;
  Place place;
  std::vector<std::pair<std::string, std::string>> env;  // DIR: the failing folder
  std::vector<std::string> said;  // lines on standard error; DIR, and WHY for the system's reason
};

void PrintTo(const FailedRun& run, std::ostream* out) { *out << run.name; }
void PrintTo(Place place, std::ostream* out) {
  *out << (place == Place::kFullDisk ? "a full disk" : place == Place::kReadOnly ? "a read-only folder" : "/dev/full");
}

class FailedWrites : public ::testing::TestWithParam<FailedRun> {};

TEST_P(FailedWrites, SayWhatAndWhyAndEndWithTheirStatus) {
  const FailedRun& run = GetParam();
  const std::string program = built(run.program);
  SKIP_UNLESS_BUILT(program);
  const FailingFolder folder(std::string("failed_writes_") + run.name, run.place);
  if (!folder.problem.empty()) GTEST_SKIP() << folder.problem;
  RunOptions options;
  options.keys = run.keys;
  for (const auto& [name, value] : run.env) options.env.push_back({name, filled_in(value, folder)});
  const auto result = testing::run_program(program, options);
  EXPECT_EQ(result.status, kWriteFailedStatus) << result.output;
  for (const std::string& line : run.said) {
    EXPECT_NE(result.output.find(filled_in(line, folder) + "\n"), std::string::npos)
        << "missing: " << filled_in(line, folder) << "\nin:\n" << result.output;
  }
  if (run.place != Place::kDevFull) {
    EXPECT_EQ(names_in(folder.dir), folder.before);  // nothing half written
  }
}

const std::pair<std::string, std::string> kSnapshotsThere{"RASTERLAB_SNAPSHOTS", "DIR"};

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedWrites,
    ::testing::Values(
        // seedfill ends with 0 after its key; the status says the pictures were lost.
        FailedRun{"SnapshotsOnAFullDisk", "seedfill", "{snap start}{Enter}", Place::kFullDisk, {kSnapshotsThere},
                  {"rasterlab: snapshot start: cannot write DIR/start.png: WHY",
                   "rasterlab: snapshot final: cannot write DIR/final.png: WHY"}},
        FailedRun{"SnapshotsInAReadOnlyFolder", "seedfill", "{snap start}{Enter}", Place::kReadOnly,
                  {kSnapshotsThere},
                  {"rasterlab: snapshot start: cannot write DIR/start.png: WHY",
                   "rasterlab: snapshot final: cannot write DIR/final.png: WHY"}},
        // In text mode a snapshot is a PNG and a text file; the script runs out (3) meanwhile.
        FailedRun{"TextSnapshotsOnAFullDisk", "fplot", "{snap menu}", Place::kFullDisk, {kSnapshotsThere},
                  {"rasterlab: snapshot menu: cannot write DIR/menu.png: WHY",
                   "rasterlab: snapshot menu: cannot write DIR/menu.txt: WHY",
                   "rasterlab: snapshot final: cannot write DIR/final.png: WHY",
                   "rasterlab: snapshot final: cannot write DIR/final.txt: WHY"}},
        FailedRun{"ASnapshotFolderThatCannotBeMade", "seedfill", "{Enter}", Place::kReadOnly,
                  {{"RASTERLAB_SNAPSHOTS", "DIR/shots"}},
                  {"rasterlab: snapshot final: cannot make the folder DIR/shots: WHY"}},
        // The disk fills while the program runs: said when it happens, the status at the end.
        FailedRun{"RecordingOnAFullDisk", "cartoon", "{wait 2000}x", Place::kFullDisk,
                  {{"RASTERLAB_RECORD", "DIR/cartoon.gif"}},
                  {"rasterlab: recording: cannot write DIR/cartoon.gif: WHY"}},
        FailedRun{"RecordingInAReadOnlyFolder", "cartoon", "{wait 2000}x", Place::kReadOnly,
                  {{"RASTERLAB_RECORD", "DIR/cartoon.gif"}},
                  {"rasterlab: RASTERLAB_RECORD: cannot write DIR/cartoon.gif: WHY"}},
        FailedRun{"RecordingToDevFull", "seedfill", "{Enter}", Place::kDevFull, {{"RASTERLAB_RECORD", "/dev/full"}},
                  {"rasterlab: recording: cannot write /dev/full: WHY"}},
        FailedRun{"ReplayGifOnAFullDisk", "seedfill", "{Enter}", Place::kFullDisk,
                  {{"RASTERLAB_REPLAY_GIF", "DIR/fill.gif"}},
                  {"rasterlab: replay GIF: cannot write DIR/fill.gif: WHY"}},
        FailedRun{"ReplayGifInAReadOnlyFolder", "seedfill", "{Enter}", Place::kReadOnly,
                  {{"RASTERLAB_REPLAY_GIF", "DIR/fill.gif"}},
                  {"rasterlab: RASTERLAB_REPLAY_GIF: cannot write DIR/fill.gif: WHY"}}),
    [](const auto& test) { return std::string(test.param.name); });

// One lost file spoils no other: the recording beside the snapshots that failed is whole.
TEST(FailedWrites, LeaveTheOtherFilesWhole) {
  const std::string program = built("seedfill");
  SKIP_UNLESS_BUILT(program);
  const FailingFolder folder("failed_writes_others", Place::kFullDisk);
  if (!folder.problem.empty()) GTEST_SKIP() << folder.problem;
  const std::string good = fresh_dir("failed_writes_others_good");
  RunOptions options;
  options.keys = "{Enter}";
  options.snapshots = folder.dir;
  options.env = {{"RASTERLAB_RECORD", good + "/fill.gif"}};
  const auto result = testing::run_program(program, options);
  EXPECT_EQ(result.status, kWriteFailedStatus) << result.output;
  EXPECT_GE(testing::gif_frames(good + "/fill.gif"), 1);  // read whole, to its trailer
  EXPECT_EQ(names_in(good), std::vector<std::string>{"fill.gif"});
}

// The tour onto a disk with no room: no program's pictures are listed as written, nothing is left
// but what was there, and the tour ends with the write-failure status.
class FailedTour : public ::testing::TestWithParam<Place> {};

TEST_P(FailedTour, ListsNothingAsWrittenAndEndsWithTheStatus) {
  const std::string rasterlab = built("rasterlab");
  SKIP_UNLESS_BUILT(rasterlab);
  const FailingFolder folder(GetParam() == Place::kFullDisk ? "failed_tour_full" : "failed_tour_read_only", GetParam());
  if (!folder.problem.empty()) GTEST_SKIP() << folder.problem;
  RunOptions options;
  options.input = "exec '" + rasterlab + "' tour '" + folder.dir + "'\n";
  const auto result = testing::run_program("/bin/sh", options);
  EXPECT_EQ(result.status, kWriteFailedStatus) << result.output;
  const std::vector<std::string> programs = testing::program_names();
  ASSERT_FALSE(programs.empty());
  for (const std::string& name : programs) {
    char line[80];
    std::snprintf(line, sizeof line, "%-10s  failed: a file could not be written\n", name.c_str());
    EXPECT_NE(result.output.find(line), std::string::npos) << line << "in:\n" << result.output;
  }
  EXPECT_EQ(result.output.find(".png,"), std::string::npos) << result.output;  // no list of pictures written
  EXPECT_EQ(names_in(folder.dir), folder.before);
}

INSTANTIATE_TEST_SUITE_P(Places, FailedTour, ::testing::Values(Place::kFullDisk, Place::kReadOnly),
                         [](const auto& test) { return test.param == Place::kFullDisk ? "FullDisk" : "ReadOnly"; });

}  // namespace
}  // namespace rasterlab::device
