// SIGINT, SIGTERM and SIGHUP during a headless recording end the run as the window's close button
// does: the recording finished to its trailer, the final snapshot written, status 128 + the
// signal's number. A second signal ends at once and leaves no partial file.
#include <gtest/gtest.h>

#include <filesystem>

#include "built_programs.h"
#include "pixel_art.h"
#include "program_run.h"
#include "small_filesystem.h"
#include "stopped_process.h"

namespace rasterlab::device {
namespace {

using testing::built;
using testing::eventually;
using testing::fresh_dir;
using testing::names_in;
using testing::Started;

// cartoon animates for a minute of its clock, which headless takes seconds to draw: long enough
// to be stopped in the middle.
constexpr const char* kLongAnimation = "{wait 60000}x";

// The hidden file the recording grows in until it is finished, and its size; 0 while none.
std::uintmax_t partial_gif_size(const std::string& dir) {
  std::error_code code;
  for (const std::string& name : names_in(dir)) {
    if (name.starts_with(".cartoon.gif.") && name.ends_with(".part")) {
      return std::filesystem::file_size(dir + "/" + name, code);
    }
  }
  return 0;
}

bool any_partial_file(const std::string& dir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().filename().string().ends_with(".part")) return true;
  }
  return false;
}

struct Recording {
  explicit Recording(const std::string& test, std::vector<int> ignored = {})
      : dir(fresh_dir(test)),
        program(built("cartoon")),
        run(program,
            {{"RASTERLAB_KEYS", kLongAnimation}, {"RASTERLAB_RECORD", dir + "/cartoon.gif"},
             {"RASTERLAB_SNAPSHOTS", dir + "/shots"}},
            dir + "/output.txt", std::move(ignored)) {}
  // Frames have gone out to the file: the recording is well under way.
  bool under_way() {
    return eventually([this] { return partial_gif_size(dir) > 0; });
  }
  std::string dir, program;
  Started run;
};

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, FinishesTheRecordingAndTheFinalSnapshot) {
  SKIP_UNLESS_BUILT(built("cartoon"));
  const int number = GetParam();
  Recording recording(std::string("stop_signal_") + sigabbrev_np(number));
  ASSERT_TRUE(recording.under_way()) << recording.run.output();
  recording.run.signal(number);
  const testing::Ending end = recording.run.wait();
  ASSERT_TRUE(end.ended) << "still running 10 s after SIG" << sigabbrev_np(number);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 128 + number) << recording.run.output();
  EXPECT_GE(testing::gif_frames(recording.dir + "/cartoon.gif"), 1);  // read to its trailer
  const testing::Snapshot final_picture = testing::load_snapshot(recording.dir + "/shots/final.png");
  EXPECT_EQ(final_picture.page.width, 640);  // the animation's screen, two pages of 640 x 350
  EXPECT_EQ(final_picture.page.height, 350);
  EXPECT_FALSE(any_partial_file(recording.dir));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

// Two signals pending together: the first starts the finish, the second (Linux delivers the
// lower number first, and the handler holds the other back until it returns) ends the process
// at once, before anything is finished. No partial file is left, no final name appears.
TEST(StopSignal, ASecondSignalEndsAtOnceAndLeavesNoPartialFile) {
  SKIP_UNLESS_BUILT(built("cartoon"));
  Recording recording("stop_signal_twice");
  ASSERT_TRUE(recording.under_way()) << recording.run.output();
  ASSERT_TRUE(recording.run.stop());
  recording.run.signal(SIGTERM);
  recording.run.signal(SIGINT);
  recording.run.signal(SIGCONT);
  const testing::Ending end = recording.run.wait();
  ASSERT_TRUE(end.ended);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 128 + SIGTERM) << recording.run.output();
  EXPECT_FALSE(std::filesystem::exists(recording.dir + "/cartoon.gif"));
  EXPECT_FALSE(std::filesystem::exists(recording.dir + "/shots/final.png"));
  EXPECT_FALSE(any_partial_file(recording.dir));
}

// Started ignoring SIGHUP (nohup): the hang-up is no stop; the recording goes on growing, and a
// later SIGTERM ends the run with its own status.
TEST(StopSignal, OneIgnoredFromTheStartStaysIgnored) {
  SKIP_UNLESS_BUILT(built("cartoon"));
  Recording recording("stop_signal_ignored", {SIGHUP});
  ASSERT_TRUE(recording.under_way()) << recording.run.output();
  recording.run.signal(SIGHUP);
  const std::uintmax_t at_hang_up = partial_gif_size(recording.dir);
  constexpr std::uintmax_t kGrowth = 256 * 1024;  // many frames: had the hang-up stopped it, the file would be finished
  ASSERT_TRUE(eventually([&] { return partial_gif_size(recording.dir) > at_hang_up + kGrowth; }))
      << recording.run.output();
  recording.run.signal(SIGTERM);
  const testing::Ending end = recording.run.wait();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.status, 128 + SIGTERM) << recording.run.output();
  EXPECT_GE(testing::gif_frames(recording.dir + "/cartoon.gif"), 1);
}

// A signal to the tour itself (not to its program): the program running then finishes, and the
// tour stops there with the signal's status instead of going on to the next one.
TEST(StopSignal, StopsTheTourAfterTheProgramItRuns) {
  const std::string rasterlab = built("rasterlab");
  SKIP_UNLESS_BUILT(rasterlab);
  const std::string dir = fresh_dir("stop_signal_tour");
  Started tour(rasterlab, {{"RASTERLAB_DISPLAY", ""}}, dir + "/output.txt", {}, {"tour", dir + "/pictures"});
  // A program's hidden snapshot folder: the tour has started it, and its handlers are in place.
  ASSERT_TRUE(eventually([&] {
    for (const std::string& name : names_in(dir + "/pictures")) {
      if (name.starts_with(".") && name.find("-snapshots-") != std::string::npos) return true;
    }
    return false;
  })) << tour.output();
  ASSERT_TRUE(tour.stop());
  tour.signal(SIGTERM);
  tour.signal(SIGCONT);
  const testing::Ending end = tour.wait(60);
  ASSERT_TRUE(end.ended);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 128 + SIGTERM) << tour.output();
  EXPECT_NE(tour.output().find("The tour was stopped.\n"), std::string::npos) << tour.output();
  EXPECT_EQ(tour.output().find("cartoon "), std::string::npos) << tour.output();  // the last program never ran
}

}  // namespace
}  // namespace rasterlab::device
