// The rasterlab command run for real: listing, running a program with options, what it says when
// a run cannot go on, key scripts from files and their limits, slow motion seen in a recording,
// recordings of one screen size, and the tour's files.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "capture/gif_recorder.h"
#include "gif_frames.h"
#include "pixel_art.h"
#include "program_run.h"
#include "programs.h"

namespace launcher {
namespace {

using rasterlab::testing::colours_of;
using rasterlab::testing::fresh_dir;
using rasterlab::testing::GifContents;
using rasterlab::testing::read_gif;
using rasterlab::testing::RunOptions;

// rasterlab with these arguments, split by a shell that reads the command line as its input;
// `before` runs in that shell first (it may set or unset variables).
rasterlab::testing::RunResult rasterlab_with(const std::string& args, const std::string& before = "") {
  RunOptions options;
  options.input = before + "\nexec '" + RASTERLAB_COMMAND + "' " + args + "\n";
  return rasterlab::testing::run_program("/bin/sh", options);
}

// The lines of a run's output.
std::vector<std::string> lines_of(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(output.substr(start, end - start));
  }
  if (start < output.size()) lines.push_back(output.substr(start));
  return lines;
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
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
  // octants waits for its second Enter: one line says why the run ended.
  EXPECT_EQ(lines_of(result.output),
            std::vector<std::string>{"rasterlab: the key script ran out when octants waited for a key (exit status 3)"});
}

// Without a display a program runs headless; with no keys it can only stop, and says what to use.
TEST(Launcher, WithoutADisplayItSaysWhatToUseInstead) {
  const auto result = rasterlab_with("octants", "unset DISPLAY WAYLAND_DISPLAY RASTERLAB_DISPLAY RASTERLAB_KEYS");
  EXPECT_EQ(result.status, 3) << result.output;
  const std::vector<std::string> lines = lines_of(result.output);
  ASSERT_EQ(lines.size(), 1u) << result.output;
  EXPECT_TRUE(lines[0].starts_with("rasterlab: no display (DISPLAY and WAYLAND_DISPLAY are not set)")) << lines[0];
  EXPECT_NE(lines[0].find("--keys SCRIPT"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("rasterlab tour DIR"), std::string::npos) << lines[0];
}

TEST(Launcher, AnUnknownNameSuggestsTheClosest) {
  const auto result = rasterlab_with("octant");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "rasterlab: there is no program 'octant'; did you mean octants? (rasterlab alone lists them)\n");
}

// A key script means headless, even where a window could open; asked for a window as well, the
// run is refused before it starts.
TEST(Launcher, AKeyScriptIsTypedHeadlessOnly) {
  const std::string shots = fresh_dir("launcher_script_display");
  const std::string keys = "RASTERLAB_KEYS='{Enter}{Enter}{snap two}{Enter}{Enter}{Enter}' RASTERLAB_SNAPSHOTS=" + shots;
  // A display that no window could open on: a window would fall back to the terminal and fail.
  const auto with_display = rasterlab_with("octants", "unset RASTERLAB_DISPLAY; export DISPLAY=:7734 " + keys);
  EXPECT_EQ(with_display.status, 0) << with_display.output;
  EXPECT_TRUE(std::filesystem::exists(shots + "/two.png"));

  std::filesystem::remove_all(shots);
  const auto window = rasterlab_with("octants", "export RASTERLAB_DISPLAY=window " + keys);
  EXPECT_EQ(window.status, 2) << window.output;
  EXPECT_EQ(window.output,
            "rasterlab: a key script (RASTERLAB_KEYS) is typed only headless, and RASTERLAB_DISPLAY is "
            "'window'; drop one of them\n");
  EXPECT_FALSE(std::filesystem::exists(shots + "/final.png"));  // nothing ran

  const auto malformed = rasterlab_with("octants", "export RASTERLAB_DISPLAY=window RASTERLAB_KEYS='{Jump}'");
  EXPECT_EQ(malformed.status, 2) << malformed.output;
}

// Scripts that reach a limit, or are malformed, are refused with 2 when they are read: the program
// never runs, so not even its final snapshot is written.
TEST(Launcher, ScriptsBeyondTheLimitsAreRefusedBeforeTheRun) {
  struct Refused {
    const char* name;
    std::string keys;
    std::string reason;
  };
  const Refused cases[] = {
      {"a wait of more than a day", "{Enter}{wait 86400001}{Enter}",
       "rasterlab: key script: {wait 86400001} at offset 7 is longer than a day; a wait may be 86400000 ms at most"},
      {"a snapshot name longer than a file name", "{snap " + std::string(252, 'a') + "}",
       "rasterlab: key script: the snapshot name at offset 0 has 252 bytes; a name may have 251 at most, so "
       "that NAME.png fits in a file name"},
      {"a snapshot without a name", "{Enter}{snap}", "rasterlab: key script: {snap} at offset 7 needs a name, as in {snap start}"},
  };
  for (const Refused& c : cases) {
    const std::string shots = fresh_dir("launcher_limits");
    const auto result = rasterlab_with("octants --keys '" + c.keys + "' --snapshots " + shots);
    EXPECT_EQ(result.status, 2) << c.name << ": " << result.output;
    EXPECT_EQ(lines_of(result.output), std::vector<std::string>{c.reason}) << c.name;
    EXPECT_FALSE(std::filesystem::exists(shots + "/final.png")) << c.name;
  }
}

// One environment string holds 128 KiB at most; a file holds more. Its line ends type nothing.
TEST(Launcher, AKeyScriptMayComeFromAFile) {
  const std::string dir = fresh_dir("launcher_keys_file");
  std::string script = "{Enter}\n{Enter}\r\n{snap two}\n";
  while (script.size() < 200 * 1024) script += "{wait 1}\n";
  script += "{Enter}{Enter}{Enter}\n";
  write_file(dir + "/octants.keys", script);
  const auto by_option = rasterlab_with("octants --keys-file " + dir + "/octants.keys --snapshots " + dir + "/option");
  EXPECT_EQ(by_option.status, 0) << by_option.output;  // five Enters end octants
  EXPECT_TRUE(std::filesystem::exists(dir + "/option/two.png"));
  const auto by_variable = rasterlab_with(
      "octants", "unset RASTERLAB_KEYS; export RASTERLAB_DISPLAY=headless RASTERLAB_KEYS_FILE=" + dir +
                     "/octants.keys RASTERLAB_SNAPSHOTS=" + dir + "/variable");
  EXPECT_EQ(by_variable.status, 0) << by_variable.output;
  EXPECT_TRUE(std::filesystem::exists(dir + "/variable/two.png"));
}

TEST(Launcher, AKeyScriptFileThatCannotBeReadIsRefused) {
  const std::string dir = fresh_dir("launcher_keys_file_bad");
  write_file(dir + "/huge.keys", std::string((1 << 20) + 1, 'x'));
  struct Refused {
    const char* name;
    std::string args;
    std::string reason;
  };
  const Refused cases[] = {
      {"a missing file", "octants --keys-file " + dir + "/missing.keys",
       "rasterlab: RASTERLAB_KEYS_FILE: cannot read " + dir + "/missing.keys: No such file or directory"},
      {"a folder", "octants --keys-file " + dir, "rasterlab: RASTERLAB_KEYS_FILE: cannot read " + dir + ": Is a directory"},
      {"a file larger than a script may be", "octants --keys-file " + dir + "/huge.keys",
       "rasterlab: RASTERLAB_KEYS_FILE: " + dir + "/huge.keys is larger than 1048576 bytes, the most a key script may have"},
      {"a script given both ways", "octants --keys '{Enter}' --keys-file " + dir + "/huge.keys",
       "rasterlab: --keys and --keys-file both give a key script; use one of them"},
  };
  for (const Refused& c : cases) {
    const auto result = rasterlab_with(c.args);
    EXPECT_EQ(result.status, 2) << c.name << ": " << result.output;
    EXPECT_EQ(lines_of(result.output), std::vector<std::string>{c.reason}) << c.name;
  }
  const auto both = rasterlab_with("octants", "export RASTERLAB_DISPLAY=headless RASTERLAB_KEYS='{Enter}' "
                                              "RASTERLAB_KEYS_FILE=" + dir + "/huge.keys");
  EXPECT_EQ(both.status, 2) << both.output;
  EXPECT_EQ(lines_of(both.output), std::vector<std::string>{"rasterlab: RASTERLAB_KEYS and RASTERLAB_KEYS_FILE "
                                                            "both give a key script; set one of them"});
  // A script on the command line is the script, whatever the environment names.
  const auto option = rasterlab_with("octants --keys '{Enter}'", "export RASTERLAB_KEYS_FILE=" + dir + "/huge.keys");
  EXPECT_EQ(option.status, 3) << option.output;
}

TEST(Launcher, ABadOptionIsRefusedWithTwo) {
  const auto result = rasterlab_with("octants --slow quickly");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.output.find("--slow needs pixels per second"), std::string::npos) << result.output;
}

// seedfill's two seed fills alone write 2,401 + 6,001 pixels: at 20,000 pixels per second they
// take at least 0.42 s, shown as a new picture every few hundredths of a second. At full speed
// the whole run takes no time on the virtual clock, and the recording holds the finished picture
// only: not the text screen the program ends on.
TEST(Launcher, SlowMotionShowsTheFillGrowing) {
  const std::string dir = fresh_dir("launcher_slow");
  const auto fast = rasterlab_with("seedfill --keys '{Enter}' --record " + dir + "/fast.gif");
  ASSERT_EQ(fast.status, 0) << fast.output;
  const auto slow = rasterlab_with("seedfill --keys '{Enter}' --slow 20000 --record " + dir + "/slow.gif");
  ASSERT_EQ(slow.status, 0) << slow.output;
  const GifContents at_full_speed = read_gif(dir + "/fast.gif");
  const GifContents slowed = read_gif(dir + "/slow.gif");
  EXPECT_LE(at_full_speed.frames, 2);
  EXPECT_EQ(read_gif(dir + "/fast.gif").height, 480);
  EXPECT_FALSE(std::filesystem::exists(dir + "/fast-2.gif"));
  EXPECT_GE(slowed.frames, 10);
  EXPECT_GE(slowed.centiseconds, 42 + 100);  // the drawing, then the last picture held a second
}

// A recording holds one screen size. cartoon animates at 640 x 350 and ends in text mode: its
// recording is the animation alone, ending on the last frame shown. fplot shows its text menu at
// 640 x 400 and plots at 640 x 480: the menu goes into one file, the plot into a second.
TEST(Launcher, ARecordingHoldsOneScreenSize) {
  using rasterlab::testing::load_snapshot;
  const std::string dir = fresh_dir("launcher_one_size");
  const auto cartoon = rasterlab_with("cartoon --keys '{wait 400}{snap last}x' --snapshots " + dir +
                                      "/cartoon --record " + dir + "/cartoon.gif");
  ASSERT_EQ(cartoon.status, 0) << cartoon.output;
  const GifContents animation = read_gif(dir + "/cartoon.gif");
  EXPECT_EQ(animation.width, 640);
  EXPECT_EQ(animation.height, 350);
  EXPECT_TRUE(animation.frames_inside);
  EXPECT_GE(animation.frames, 10);  // 400 ms of frames drawn every few tens of milliseconds
  EXPECT_EQ(animation.last, colours_of(load_snapshot(dir + "/cartoon/last.png")));
  EXPECT_FALSE(std::filesystem::exists(dir + "/cartoon-2.gif"));

  const auto fplot = rasterlab_with("fplot --keys '{wait 300}{Enter}{wait 300}-2{Enter}2{Enter}{wait 500}{snap plot}"
                                    "{Enter}{wait 500}{snap menu}' --snapshots " + dir + "/fplot --record " + dir +
                                    "/fplot.gif");
  ASSERT_EQ(fplot.status, 3) << fplot.output;  // the script runs out at the menu
  const GifContents text = read_gif(dir + "/fplot.gif");
  const GifContents graphics = read_gif(dir + "/fplot-2.gif");
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 400);
  EXPECT_EQ(graphics.width, 640);
  EXPECT_EQ(graphics.height, 480);
  EXPECT_TRUE(text.frames_inside && graphics.frames_inside);
  EXPECT_EQ(text.last, colours_of(load_snapshot(dir + "/fplot/menu.png")));
  EXPECT_EQ(graphics.last, colours_of(load_snapshot(dir + "/fplot/plot.png")));
  EXPECT_FALSE(std::filesystem::exists(dir + "/fplot-3.gif"));
}

TEST(Launcher, TheTourWritesEveryPicture) {
  const std::string dir = fresh_dir("launcher_tour") + "/pictures";
  // A file of a screen size an earlier tour recorded: this tour's cartoon shows no other size.
  std::filesystem::create_directories(dir);
  write_file(dir + "/cartoon-2.gif", "left by an earlier tour");
  // The tour types its own scripts, whatever script file the environment names.
  const auto result = rasterlab_with("tour " + dir, "export RASTERLAB_KEYS_FILE=/nonexistent/tour.keys");
  for (const Program& p : programs()) {
    const std::string name = p.name;
    if (std::regex_search(result.output, std::regex(name + " +not built"))) continue;  // not in this build
    EXPECT_GE(read_gif(dir + "/" + name + ".gif").frames, 2) << name;
    // One file per screen size, each holding its frames within it.
    std::vector<std::pair<int, int>> sizes;
    for (int n = 1;; ++n) {
      const std::string file = rasterlab::capture::GifRecorder::path_for(dir + "/" + name + ".gif", n);
      if (!std::filesystem::exists(file)) break;
      const GifContents gif = read_gif(file);
      EXPECT_TRUE(gif.frames_inside) << file;
      EXPECT_EQ(std::count(sizes.begin(), sizes.end(), std::make_pair(gif.width, gif.height)), 0) << file;
      sizes.emplace_back(gif.width, gif.height);
    }
    // The animations show 640 x 350 only, not the text screen they end on.
    if (name == "cartoon" || name == "surfview") {
      EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{640, 350}})) << name;
    }
    for (const std::string& picture : p.tour.pictures) {
      EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + "-" + picture + ".png")) << name << " " << picture;
    }
    // A replay shows at least one of its fills frame by frame: seedfill's Rc4 alone paints the
    // 49 x 49 inside of its square.
    if (p.tour.replay_every) {
      EXPECT_GE(read_gif(dir + "/" + name + "-replay.gif").frames, 49 * 49 / static_cast<int>(p.tour.replay_every))
          << name;
    }
  }
  EXPECT_EQ(result.output.find("failed"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("no picture"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace launcher
