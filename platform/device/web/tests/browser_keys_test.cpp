// Browser key presses become the codes the window gives, and the window's control keys commands.
#include "device/web/browser_keys.h"
#include "device/window_keys.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

using Codes = std::vector<std::uint8_t>;

// Names each parameterised case after its `name`.
struct CaseName {
  // Being a template lets one namer serve KeyCase, CommandCase and ReplayCase, whose parameter
  // types differ. GoogleTest takes only letters, digits and underscores in these names and wants
  // them unique within a list, so a new case's `name` must keep to that.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const { return test.param.name; }
};

struct KeyCase {
  const char* name;
  // Filled by position as key, ctrl, alt, shift, alt_graph, with the rest false: {"Q", false,
  // false, true} is Shift+Q. The key is a view, so it must point at text that outlives the case,
  // as string literals do.
  BrowserKey press;
  Codes expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure,
  // not the raw bytes of the struct.
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// One test body serves both lists below, the special keys and the characters.
class KeyPress : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, GivesTheWindowsCodes) {
  const KeyCase& c = GetParam();
  // Not paused, so '.' would count as a character here and not as a step.
  const BrowserKeyAction action = browser_key_action(c.press, false);
  EXPECT_EQ(action.codes, c.expected);
  // WebBackend::key drops the codes when a command is set, so a key meant for the program must
  // leave the command empty.
  EXPECT_FALSE(action.command.has_value());
}

// Function keys count up from scan code 59: F1 is 59 + 1 - 1 = 59 and F10 is 59 + 10 - 1 = 68. F11
// is past that range, and as a three-byte name it is no single character either, so it gives
// nothing. Ctrl+Enter still gives 13 because the named keys are matched before shortcuts are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    SpecialKeys, KeyPress,
    ::testing::Values(
        KeyCase{"Enter", {"Enter"}, {13}},
        KeyCase{"EnterWithCtrl", {"Enter", true}, {13}},
        KeyCase{"Esc", {"Escape"}, {27}},
        KeyCase{"Backspace", {"Backspace"}, {8}},
        KeyCase{"Tab", {"Tab"}, {9}},
        KeyCase{"Up", {"ArrowUp"}, {0, 72}},
        KeyCase{"Down", {"ArrowDown"}, {0, 80}},
        KeyCase{"Left", {"ArrowLeft"}, {0, 75}},
        KeyCase{"Right", {"ArrowRight"}, {0, 77}},
        KeyCase{"Home", {"Home"}, {0, 71}},
        KeyCase{"End", {"End"}, {0, 79}},
        KeyCase{"PgUp", {"PageUp"}, {0, 73}},
        KeyCase{"PgDn", {"PageDown"}, {0, 81}},
        KeyCase{"Ins", {"Insert"}, {0, 82}},
        KeyCase{"Del", {"Delete"}, {0, 83}},
        KeyCase{"F1", {"F1"}, {0, 59}},
        KeyCase{"F10", {"F10"}, {0, 68}},
        KeyCase{"F5WithoutCtrl", {"F5"}, {0, 63}},
        KeyCase{"F11IsNoKeyOfTheProgram", {"F11"}, {}},
        KeyCase{"ModifierAloneGivesNothing", {"Shift", false, false, true}, {}},
        KeyCase{"UnknownNameGivesNothing", {"AudioVolumeUp"}, {}}),
    CaseName{});

// The UTF-8 is decoded first: D0 90 gives (0x10 << 6) | 0x10 = 0x410, which becomes code 0x80. A
// lone D0 announces two bytes but has one, and "ab" announces one but has two, so both are
// refused. Ctrl and Alt together drop '@' as a shortcut, while the same press with alt_graph set
// types it.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyPress,
    ::testing::Values(
        KeyCase{"Letter", {"a"}, {'a'}},
        KeyCase{"ShiftedLetter", {"Q", false, false, true}, {'Q'}},
        KeyCase{"Space", {" "}, {32}},
        KeyCase{"Minus", {"-"}, {'-'}},
        KeyCase{"Brace", {"{"}, {'{'}},
        KeyCase{"CyrillicA", {"\xD0\x90"}, {0x80}},          // U+0410 is code 128
        KeyCase{"CyrillicSmallYa", {"\xD1\x8F"}, {0xEF}},    // U+044F is code 239
        KeyCase{"CtrlAltCharacterIsAShortcut", {"@", true, true}, {}},
        KeyCase{"AltGraphTypesAt", {"@", true, true, false, true}, {'@'}},
        KeyCase{"CtrlLetterIsAShortcut", {"c", true}, {}},
        KeyCase{"AltLetterIsAShortcut", {"x", false, true}, {}},
        KeyCase{"AltEnterIsThePagesFullScreen", {"Enter", false, true}, {}},
        KeyCase{"AltGraphEnterIsEnter", {"Enter", true, true, false, true}, {13}},
        KeyCase{"CharacterWithoutACode", {"\xE2\x82\xAC"}, {}},    // the euro sign
        KeyCase{"TwoCharactersAreNoKey", {"ab"}, {}},
        KeyCase{"MalformedUtf8", {"\xD0"}, {}}),
    CaseName{});

struct CommandCase {
  const char* name;
  BrowserKey press;
  // Matters only for '.', which is a step while paused and a character otherwise.
  bool paused;
  WindowCommand expected;
  friend void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }
};

class ControlKey : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ControlKey, IsACommandNotAKey) {
  const CommandCase& c = GetParam();
  const BrowserKeyAction action = browser_key_action(c.press, c.paused);
  // An optional equals a plain value only when it holds one, so a missing command fails here too.
  EXPECT_EQ(action.command, c.expected);
  // A control key must leave nothing for the program's key queue.
  EXPECT_TRUE(action.codes.empty());
}

// With Shift held the browser reports "P" and "R" in capitals, so both cases of the letter have to
// lead to the same chord. Recording has two chords, Ctrl+Alt+F5 and Ctrl+Shift+F5, which differ
// only in which flag follows ctrl.
INSTANTIATE_TEST_SUITE_P(
    WindowControls, ControlKey,
    ::testing::Values(
        CommandCase{"CtrlP", {"p", true}, false, WindowCommand::kTogglePause},
        CommandCase{"CtrlShiftP", {"P", true, false, true}, false, WindowCommand::kTogglePause},
        CommandCase{"Pause", {"Pause"}, false, WindowCommand::kTogglePause},
        CommandCase{"DotWhilePaused", {"."}, true, WindowCommand::kStep},
        CommandCase{"CtrlF11", {"F11", true}, false, WindowCommand::kSlower},
        CommandCase{"CtrlF12", {"F12", true}, false, WindowCommand::kFaster},
        CommandCase{"CtrlF1", {"F1", true}, false, WindowCommand::kToggleHelp},
        CommandCase{"CtrlF2", {"F2", true}, false, WindowCommand::kToggleHiddenPage},
        CommandCase{"CtrlF7", {"F7", true}, false, WindowCommand::kCycleLens},
        CommandCase{"CtrlShiftF7", {"F7", true, false, true}, false, WindowCommand::kCycleLens},
        CommandCase{"CtrlF5", {"F5", true}, false, WindowCommand::kScreenshot},
        CommandCase{"CtrlR", {"r", true}, false, WindowCommand::kToggleReplay},
        CommandCase{"CtrlShiftR", {"R", true, false, true}, false, WindowCommand::kToggleReplay},
        CommandCase{"CtrlAltF5", {"F5", true, true}, false, WindowCommand::kToggleRecording},
        CommandCase{"CtrlShiftF5", {"F5", true, false, true}, false, WindowCommand::kToggleRecording}),
    CaseName{});

TEST(BrowserKeys, DotIsTypedWhenNotPaused) {
  EXPECT_EQ(browser_key_action({"."}, false).codes, Codes{'.'});
}

TEST(BrowserKeys, CtrlAltRIsNoReplay) {
  // Both modifiers without alt_graph are a real Ctrl+Alt chord, not AltGr. It matches no command,
  // and the letter is then dropped as a shortcut, so the press gives neither command nor code.
  const BrowserKeyAction action = browser_key_action({"r", true, true}, false);
  EXPECT_FALSE(action.command.has_value());
  EXPECT_TRUE(action.codes.empty());
}

// The help over a page lists the keys that work there: the page's full screen and focus key,
// recording and replay, and no captures folder, which the page does not have (it downloads).
TEST(BrowserKeys, PageHelpListsThePagesKeys) {
  std::string help;
  for (const std::string& line : page_help_lines()) help += line + '\n';
  for (const char* key : {"Alt+Enter", "Ctrl+F5", "Ctrl+Alt+F5", "Ctrl+Shift+F5", "Ctrl+P", "Ctrl+F11", "Ctrl+F2",
                          "F6", "Ctrl+R", "a click or a tap", "Ctrl+F7", "Ctrl+F1"}) {
    // Streaming the key names the missing entry, since the loop shares one assertion.
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
  for (const char* absent : {"captures/", "Window keys"}) {
    EXPECT_EQ(help.find(absent), std::string::npos) << absent;
  }
  // at() throws when there are fewer than two lines, which fails the test before back() below
  // could be called on an empty list.
  EXPECT_EQ(page_help_lines().at(1), "");  // a blank line under the title, as in the window's
  EXPECT_NE(page_help_lines().back(), "");  // the counters follow after a blank line of their own
}

TEST(BrowserKeys, PageButtonsNameTheirCommands) {
  EXPECT_EQ(page_command("pause"), WindowCommand::kTogglePause);
  EXPECT_EQ(page_command("step"), WindowCommand::kStep);
  EXPECT_EQ(page_command("slower"), WindowCommand::kSlower);
  EXPECT_EQ(page_command("faster"), WindowCommand::kFaster);
  EXPECT_EQ(page_command("help"), WindowCommand::kToggleHelp);
  EXPECT_EQ(page_command("hidden"), WindowCommand::kToggleHiddenPage);
  EXPECT_EQ(page_command("screenshot"), WindowCommand::kScreenshot);
  EXPECT_EQ(page_command("record"), WindowCommand::kToggleRecording);
  EXPECT_EQ(page_command("replay"), WindowCommand::kToggleReplay);
  EXPECT_EQ(page_command("lens"), WindowCommand::kCycleLens);
  // Names match exactly, capitals included.
  EXPECT_FALSE(page_command("Pause").has_value());
  // An unknown or empty name gives no command, and the backend then leaves the event without
  // effect.
  EXPECT_FALSE(page_command("").has_value());
}

// In replay the keys move through the journal and the pixel pointer, as the window's do.
struct ReplayCase {
  const char* name;
  BrowserKey press;
  // Empty when the press has no meaning in replay.
  std::optional<ReplayPress> expected;
  friend void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }
};

class ReplayKeyPress : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayKeyPress, MovesTheReplay) {
  const ReplayCase& c = GetParam();
  EXPECT_EQ(browser_replay_input(c.press), c.expected);
  // WebBackend::key asks replay_command first and tries browser_replay_input only when that gives
  // nothing, so a command here would hide the movement.
  EXPECT_FALSE(replay_command(c.press).has_value());
}

// Shift has two meanings: without Ctrl it turns Left and Right from changes to calls, and with
// Ctrl it lengthens the pointer's step from 1 to 10, so Ctrl+Shift+Left is -1 * 10 = -10. Up and
// Down count only with Ctrl.
INSTANTIATE_TEST_SUITE_P(
    ReplayKeys, ReplayKeyPress,
    ::testing::Values(
        ReplayCase{"LeftOneChangeBack", {"ArrowLeft"}, ReplayPress{ReplayKey::kChanges, -1}},
        ReplayCase{"RightOneChangeOn", {"ArrowRight"}, ReplayPress{ReplayKey::kChanges, 1}},
        ReplayCase{"ShiftLeftOneCallBack", {"ArrowLeft", false, false, true}, ReplayPress{ReplayKey::kCalls, -1}},
        ReplayCase{"ShiftRightOneCallOn", {"ArrowRight", false, false, true}, ReplayPress{ReplayKey::kCalls, 1}},
        ReplayCase{"PgUpHundredCallsBack", {"PageUp"}, ReplayPress{ReplayKey::kCalls, -100}},
        ReplayCase{"PgDnHundredCallsOn", {"PageDown"}, ReplayPress{ReplayKey::kCalls, 100}},
        ReplayCase{"HomeTheStart", {"Home"}, ReplayPress{ReplayKey::kStart, 0}},
        ReplayCase{"EndThePresent", {"End"}, ReplayPress{ReplayKey::kPresent, 0}},
        ReplayCase{"CtrlLeftPointer", {"ArrowLeft", true}, ReplayPress{ReplayKey::kPointerX, -1}},
        ReplayCase{"CtrlRightPointer", {"ArrowRight", true}, ReplayPress{ReplayKey::kPointerX, 1}},
        ReplayCase{"CtrlUpPointer", {"ArrowUp", true}, ReplayPress{ReplayKey::kPointerY, -1}},
        ReplayCase{"CtrlShiftDownPointerTen", {"ArrowDown", true, false, true}, ReplayPress{ReplayKey::kPointerY, 10}},
        ReplayCase{"CtrlShiftLeftPointerTen", {"ArrowLeft", true, false, true}, ReplayPress{ReplayKey::kPointerX, -10}},
        ReplayCase{"TabMovesTheLines", {"Tab"}, ReplayPress{ReplayKey::kMoveLines, 1}},
        ReplayCase{"EscLeaves", {"Escape"}, ReplayPress{ReplayKey::kLeave, 0}},
        ReplayCase{"UpAloneIsNothing", {"ArrowUp"}, std::nullopt},
        ReplayCase{"LetterIsNothing", {"a"}, std::nullopt},
        ReplayCase{"EnterIsNothing", {"Enter"}, std::nullopt}),
    CaseName{});

// The commands of the window that still work in replay, and those that belong to the program.
TEST(BrowserKeys, ReplayKeepsItsCommandsAndNotThePrograms) {
  EXPECT_EQ(replay_command({"r", true}), WindowCommand::kToggleReplay);
  EXPECT_EQ(replay_command({"F1", true}), WindowCommand::kToggleHelp);
  EXPECT_EQ(replay_command({"F5", true}), WindowCommand::kScreenshot);
  EXPECT_EQ(replay_command({"F5", true, false, true}), WindowCommand::kToggleRecording);
  EXPECT_EQ(replay_command({"F2", true}), WindowCommand::kToggleHiddenPage);
  EXPECT_EQ(replay_command({"F7", true}), WindowCommand::kCycleLens);  // the lens follows the pixel pointer
  // Ctrl+P, Pause and Ctrl+F11 are commands outside replay, but works_in_replay turns them down.
  // ArrowLeft fails earlier, as it takes part in no chord.
  EXPECT_FALSE(replay_command({"p", true}).has_value());
  EXPECT_FALSE(replay_command({"Pause"}).has_value());
  EXPECT_FALSE(replay_command({"F11", true}).has_value());
  EXPECT_FALSE(replay_command({"ArrowLeft"}).has_value());
  // Asked directly because the page's buttons reach this check by command, without a key press:
  // handle_pending drops a button's command in replay when it is false.
  EXPECT_FALSE(works_in_replay(WindowCommand::kStep));
  EXPECT_FALSE(works_in_replay(WindowCommand::kFaster));
}

}  // namespace
}  // namespace rasterlab::device
