// The rasterlab command run for real: listing, running a program with options, slow motion seen
// in a recording, and the tour's files.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "program_run.h"
#include "programs.h"

namespace launcher {
namespace {

using rasterlab::testing::fresh_dir;
using rasterlab::testing::RunOptions;

// rasterlab with these arguments, split by a shell that reads the command line as its input.
rasterlab::testing::RunResult rasterlab_with(const std::string& args) {
  RunOptions options;
  options.input = std::string("exec '") + RASTERLAB_COMMAND + "' " + args + "\n";
  return rasterlab::testing::run_program("/bin/sh", options);
}

struct GifFacts {
  int frames = 0;
  int centiseconds = 0;
};

GifFacts gif_facts(const std::string& path) {
  GifFacts facts;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    ADD_FAILURE() << "no GIF at " << path << ": " << GifErrorString(error);
    return facts;
  }
  if (DGifSlurp(gif) == GIF_OK) {
    facts.frames = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock control{};
      if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) facts.centiseconds += control.DelayTime;
    }
  }
  DGifCloseFile(gif, &error);
  return facts;
}

TEST(Launcher, AloneListsTheNinePrograms) {
  const auto result = rasterlab_with("");
  ASSERT_EQ(result.status, 0) << result.output;
  for (const Program& p : programs()) {
    EXPECT_NE(result.output.find(std::string("  ") + p.name + " "), std::string::npos) << p.name;
  }
}

TEST(Launcher, RunsAProgramWithItsOptionsAndItsExitStatus) {
  const std::string shots = fresh_dir("launcher_octants");
  const auto result = rasterlab_with("octants --keys '{Enter}{Enter}{Enter}{Enter}{Enter}' --snapshots " + shots);
  EXPECT_EQ(result.status, 0) << result.output;  // octants ends with 0 after its fifth Enter
  EXPECT_TRUE(std::filesystem::exists(shots + "/final.png"));
}

TEST(Launcher, AScriptThatRunsOutEndsWithThree) {
  const auto result = rasterlab_with("octants --keys '{Enter}'");
  EXPECT_EQ(result.status, 3) << result.output;
}

TEST(Launcher, ABadOptionIsRefusedWithTwo) {
  const auto result = rasterlab_with("octants --slow quickly");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.output.find("--slow needs pixels per second"), std::string::npos) << result.output;
}

// seedfill's two seed fills alone write 2,401 + 6,001 pixels: at 20,000 pixels per second they
// take at least 0.42 s, shown as a new picture every few hundredths of a second. At full speed
// the recording holds the empty text screen and the finished picture only.
TEST(Launcher, SlowMotionShowsTheFillGrowing) {
  const std::string dir = fresh_dir("launcher_slow");
  const auto fast = rasterlab_with("seedfill --keys '{Enter}' --record " + dir + "/fast.gif");
  ASSERT_EQ(fast.status, 0) << fast.output;
  const auto slow = rasterlab_with("seedfill --keys '{Enter}' --slow 20000 --record " + dir + "/slow.gif");
  ASSERT_EQ(slow.status, 0) << slow.output;
  const GifFacts at_full_speed = gif_facts(dir + "/fast.gif");
  const GifFacts slowed = gif_facts(dir + "/slow.gif");
  EXPECT_LE(at_full_speed.frames, 2);
  EXPECT_GE(slowed.frames, 10);
  EXPECT_GE(slowed.centiseconds, 42 + 100);  // the drawing, then the last picture held a second
}

TEST(Launcher, TheTourWritesEveryPicture) {
  const std::string dir = fresh_dir("launcher_tour") + "/pictures";
  const auto result = rasterlab_with("tour " + dir);
  for (const Program& p : programs()) {
    const std::string name = p.name;
    if (std::regex_search(result.output, std::regex(name + " +not built"))) continue;  // not in this build
    EXPECT_GE(gif_facts(dir + "/" + name + ".gif").frames, 2) << name;
    for (const std::string& picture : p.tour.pictures) {
      EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + "-" + picture + ".png")) << name << " " << picture;
    }
    // A replay shows at least one of its fills frame by frame: seedfill's Rc4 alone paints the
    // 49 x 49 inside of its square.
    if (p.tour.replay_every) {
      EXPECT_GE(gif_facts(dir + "/" + name + "-replay.gif").frames, 49 * 49 / static_cast<int>(p.tour.replay_every))
          << name;
    }
  }
  EXPECT_EQ(result.output.find("failed"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("no picture"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace launcher
