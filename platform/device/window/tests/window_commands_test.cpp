// Which key presses are the window's own: commands for the window and the device, and in replay
// mode the replay's keys.
#include "device/window/window_commands.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

// Checks the window's key tables as plain lookups: a scancode and modifier bits go in, and an
// action, a command or a replay step comes out, with no window or event queue involved. Two tables
// of named cases each drive one parameterised test, through control_key for normal running and
// replay_input for replay mode; a plain test between them checks which commands works_in_replay
// lets through. Both tables also hold keys that must give nothing, so a lookup that claims too
// much fails as well.
struct CommandCase {
  const char* name;
  SDL_Scancode scancode;
  std::uint16_t modifiers;
  WindowAction action;
  WindowCommand command;  // for kDeviceCommand
  // GoogleTest finds this by argument-dependent lookup and prints the case's name, where it would
  // otherwise dump the struct's bytes.
  friend void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }
};

class ControlKeys : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ControlKeys, AreTheWindowsOwn) {
  const CommandCase& c = GetParam();
  const ControlKey got = control_key(c.scancode, c.modifiers);
  EXPECT_EQ(got.action, c.action);
  // The command is compared only for device commands; rows with another action carry kScreenshot
  // merely to fill the field.
  if (c.action == WindowAction::kDeviceCommand) {
    EXPECT_EQ(got.command, c.command);
  }
}

constexpr auto kNone = WindowAction::kNone;
constexpr auto kDevice = WindowAction::kDeviceCommand;

// Modifiers decide between neighbours: Ctrl+F5 is a screenshot, Shift added makes it recording,
// and F7 needs Ctrl, not Alt. Left and right Ctrl both appear, so a lookup that knew one side
// alone would fail. The names become suffixes of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ControlKeys,
    ::testing::Values(
        CommandCase{"PlainPausePauses", SDL_SCANCODE_PAUSE, KMOD_NONE, kDevice, WindowCommand::kTogglePause},
        CommandCase{"AltPausePauses", SDL_SCANCODE_PAUSE, KMOD_LALT, kDevice, WindowCommand::kTogglePause},
        CommandCase{"CtrlPPauses", SDL_SCANCODE_P, KMOD_LCTRL, kDevice, WindowCommand::kTogglePause},
        CommandCase{"PlainPIsTheProgramsKey", SDL_SCANCODE_P, KMOD_NONE, kNone, WindowCommand::kScreenshot},
        CommandCase{"AltEnterIsFullscreen", SDL_SCANCODE_RETURN, KMOD_LALT, WindowAction::kToggleFullscreen,
                    WindowCommand::kScreenshot},
        CommandCase{"CtrlF1IsHelp", SDL_SCANCODE_F1, KMOD_RCTRL, kDevice, WindowCommand::kToggleHelp},
        CommandCase{"CtrlF2IsTheHiddenPage", SDL_SCANCODE_F2, KMOD_LCTRL, kDevice, WindowCommand::kToggleHiddenPage},
        CommandCase{"CtrlF3IsTheSourceLines", SDL_SCANCODE_F3, KMOD_RCTRL, kDevice, WindowCommand::kToggleSource},
        CommandCase{"PlainF3IsTheProgramsKey", SDL_SCANCODE_F3, KMOD_NONE, kNone, WindowCommand::kScreenshot},
        CommandCase{"CtrlF7IsTheLens", SDL_SCANCODE_F7, KMOD_RCTRL, kDevice, WindowCommand::kCycleLens},
        CommandCase{"F7AloneIsTheProgramsKey", SDL_SCANCODE_F7, KMOD_NONE, kNone, WindowCommand::kScreenshot},
        CommandCase{"AltF7IsNoLens", SDL_SCANCODE_F7, KMOD_LALT, kNone, WindowCommand::kScreenshot},
        CommandCase{"CtrlShiftF5Records", SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, kDevice,
                    WindowCommand::kToggleRecording},
        CommandCase{"CtrlF5IsAScreenshot", SDL_SCANCODE_F5, KMOD_LCTRL, kDevice, WindowCommand::kScreenshot},
        CommandCase{"TabIsTheProgramsKey", SDL_SCANCODE_TAB, KMOD_NONE, kNone, WindowCommand::kScreenshot}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// In replay the help, the captures, the source lines and leaving still work; pause and speed wait.
TEST(ControlKeys, InReplayOnlyThoseOfTheReplayWork) {
  for (const auto command : {WindowCommand::kToggleReplay, WindowCommand::kToggleHelp, WindowCommand::kScreenshot,
                             WindowCommand::kToggleRecording, WindowCommand::kToggleHiddenPage,
                             WindowCommand::kToggleSource}) {
    // EXPECT lets the loop go on after a failure, and the printed number tells which command it
    // was.
    EXPECT_TRUE(works_in_replay(command)) << static_cast<int>(command);
  }
  for (const auto command : {WindowCommand::kTogglePause, WindowCommand::kStep, WindowCommand::kSlower,
                             WindowCommand::kFaster}) {
    EXPECT_FALSE(works_in_replay(command)) << static_cast<int>(command);
  }
}

struct ReplayCase {
  const char* name;
  SDL_Scancode scancode;
  std::uint16_t modifiers;
  bool any;  // whether the key means anything in replay
  ReplayKey key;
  // Signed steps in the unit that key names: negative is back or up, so PgUp is -100 calls and
  // Left is -1 change.
  int amount;
  friend void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }
};

class ReplayKeys : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayKeys, MeanWhatTheReplayTableSays) {
  const ReplayCase& c = GetParam();
  const auto got = replay_input(c.scancode, c.modifiers);
  // This must be ASSERT: an empty result where one was wanted has to end the test before got is
  // dereferenced below.
  ASSERT_EQ(got.has_value(), c.any);
  if (!c.any) return;
  EXPECT_EQ(got->key, c.key);
  EXPECT_EQ(got->amount, c.amount);
}

// Modifiers change an arrow's unit: Left alone steps by changes, Shift+Right by calls, and Up
// moves the pointer with Ctrl+Shift but gives nothing alone. In rows with any false, the key and
// amount are fillers that are not compared.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReplayKeys,
    ::testing::Values(ReplayCase{"TabMovesTheLines", SDL_SCANCODE_TAB, KMOD_NONE, true, ReplayKey::kMoveLines, 1},
                      ReplayCase{"LeftIsOneChangeBack", SDL_SCANCODE_LEFT, KMOD_NONE, true, ReplayKey::kChanges, -1},
                      ReplayCase{"ShiftRightIsOneCall", SDL_SCANCODE_RIGHT, KMOD_LSHIFT, true, ReplayKey::kCalls, 1},
                      ReplayCase{"PgUpIsAHundredCallsBack", SDL_SCANCODE_PAGEUP, KMOD_NONE, true, ReplayKey::kCalls, -100},
                      ReplayCase{"CtrlShiftUpIsTenPixelsUp", SDL_SCANCODE_UP, KMOD_LCTRL | KMOD_LSHIFT, true,
                                 ReplayKey::kPointerY, -10},
                      ReplayCase{"EscLeaves", SDL_SCANCODE_ESCAPE, KMOD_NONE, true, ReplayKey::kLeave, 0},
                      ReplayCase{"PlainUpMeansNothing", SDL_SCANCODE_UP, KMOD_NONE, false, ReplayKey::kChanges, 0},
                      ReplayCase{"ALetterMeansNothing", SDL_SCANCODE_A, KMOD_NONE, false, ReplayKey::kChanges, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace rasterlab::device
