// The table of window keys: what its chords do where, and that the README's key table and the
// man page's window-key section name exactly its chords, grouped as its entries group them.
#include "device/window_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rasterlab::device {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<Names>;  // the chord names of each row of a listing

struct PressCase {
  const char* name;
  ChordKey key;
  std::uint8_t modifiers;
  KeyPlace place;
  std::optional<KeyEffect> effect;  // none: the key is the program's
  WindowCommand command = WindowCommand::kScreenshot;
};

class WindowKeyPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(WindowKeyPress, DoesWhatTheKeyTableSays) {
  const PressCase& press = GetParam();
  const WindowKey* entry = find_window_key(press.key, press.modifiers, press.place);
  if (!press.effect) {
    EXPECT_EQ(entry, nullptr);
    return;
  }
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->effect, *press.effect);
  if (*press.effect == KeyEffect::kCommand) {
    EXPECT_EQ(entry->command, press.command);
  }
}

constexpr auto kWin = KeyPlace::kWindow, kWeb = KeyPlace::kPage;
constexpr auto kCommand = KeyEffect::kCommand;
using enum ChordKey;
using enum WindowCommand;

INSTANTIATE_TEST_SUITE_P(
    Chords, WindowKeyPress,
    ::testing::Values(
        PressCase{"AltEnterFullscreen", kEnter, kAlt, kWin, KeyEffect::kFullscreen},
        PressCase{"ShiftAltEnterStillFullscreen", kEnter, kAlt | kShift, kWin, KeyEffect::kFullscreen},
        PressCase{"CtrlAltEnterIsNotFullscreen", kEnter, kCtrl | kAlt, kWin, std::nullopt},
        PressCase{"PlainEnterIsTheProgramsKey", kEnter, 0, kWin, std::nullopt},
        PressCase{"CtrlF5Screenshot", kF5, kCtrl, kWin, kCommand, kScreenshot},
        PressCase{"CtrlF5ScreenshotOnAPage", kF5, kCtrl, kWeb, kCommand, kScreenshot},
        PressCase{"CtrlAltF5Records", kF5, kCtrl | kAlt, kWin, kCommand, kToggleRecording},
        PressCase{"CtrlShiftF5Records", kF5, kCtrl | kShift, kWin, kCommand, kToggleRecording},
        PressCase{"CtrlAltShiftF5Records", kF5, kCtrl | kAlt | kShift, kWin, kCommand, kToggleRecording},
        PressCase{"AltF5IsTheProgramsF5", kF5, kAlt, kWin, std::nullopt},
        PressCase{"PauseAlone", kPause, 0, kWin, kCommand, kTogglePause},
        PressCase{"PauseWithAnyModifiers", kPause, kCtrl | kAlt | kShift, kWeb, kCommand, kTogglePause},
        PressCase{"CtrlP", kP, kCtrl, kWin, kCommand, kTogglePause},
        PressCase{"CtrlShiftP", kP, kCtrl | kShift, kWeb, kCommand, kTogglePause},
        PressCase{"CtrlAltPIsNoPause", kP, kCtrl | kAlt, kWin, std::nullopt},
        PressCase{"PlainPIsTyped", kP, 0, kWin, std::nullopt},
        PressCase{"CtrlF11Slower", kF11, kCtrl, kWin, kCommand, kSlower},
        PressCase{"CtrlF12Faster", kF12, kCtrl, kWeb, kCommand, kFaster},
        PressCase{"F12AloneIsNothing", kF12, 0, kWin, std::nullopt},
        PressCase{"CtrlF1Help", kF1, kCtrl, kWeb, kCommand, kToggleHelp},
        PressCase{"F1AloneIsTheProgramsF1", kF1, 0, kWin, std::nullopt},
        PressCase{"CtrlF2HiddenPage", kF2, kCtrl, kWin, kCommand, kToggleHiddenPage},
        PressCase{"CtrlF7Lens", kF7, kCtrl, kWin, kCommand, kCycleLens},
        PressCase{"CtrlShiftF7LensOnAPage", kF7, kCtrl | kShift, kWeb, kCommand, kCycleLens},
        PressCase{"F7AloneIsTheProgramsF7", kF7, 0, kWin, std::nullopt},
        PressCase{"AltF7IsTheProgramsToo", kF7, kAlt, kWeb, std::nullopt},
        PressCase{"CtrlRReplayInTheWindow", kR, kCtrl, kWin, kCommand, kToggleReplay},
        PressCase{"CtrlRReplayOnAPage", kR, kCtrl, kWeb, kCommand, kToggleReplay},
        PressCase{"CtrlAltF5RecordsOnAPage", kF5, kCtrl | kAlt, kWeb, kCommand, kToggleRecording},
        PressCase{"CtrlF3SourceLinesInTheWindow", kF3, kCtrl, kWin, kCommand, kToggleSource},
        PressCase{"CtrlF3SourceLinesOnAPage", kF3, kCtrl, kWeb, kCommand, kToggleSource},
        PressCase{"CtrlAltF3IsLeftToTheDesktop", kF3, kCtrl | kAlt, kWin, std::nullopt},
        PressCase{"CtrlAltRIsNoReplay", kR, kCtrl | kAlt, kWin, std::nullopt},
        PressCase{"F6MovesThePagesFocus", kF6, 0, kWeb, KeyEffect::kPageFocus},
        PressCase{"F6IsTheProgramsKeyInTheWindow", kF6, 0, kWin, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// The chords of the window's entries, one group per entry.
Rows table_rows(KeyPlace place) {
  Rows rows;
  for (const WindowKey& entry : window_keys()) {
    if ((static_cast<int>(entry.place) & static_cast<int>(place)) == 0) continue;
    Names names;
    for (const Chord& chord : entry.chord_list()) names.emplace_back(chord.name);
    rows.push_back(names);
  }
  return rows;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at each of the separators the listings write between chords.
Names split_chords(std::string text) {
  for (const char* separator : {", ", " / ", " or "}) {
    for (std::size_t at; (at = text.find(separator)) != std::string::npos;) {
      text.replace(at, std::string(separator).size(), " ");
    }
  }
  std::istringstream words(text);
  Names names;
  for (std::string word; words >> word;) names.push_back(word);
  return names;
}

// The first column of each row of the markdown table under the heading.
Rows markdown_table_rows(const std::vector<std::string>& lines, const std::string& heading) {
  Rows rows;
  auto line = std::find(lines.begin(), lines.end(), heading);
  if (line == lines.end()) return rows;
  while (++line != lines.end() && line->rfind("|", 0) != 0) {}
  for (line += 2; line < lines.end() && line->rfind("|", 0) == 0; ++line) {  // past the head and rule
    const std::size_t end = line->find('|', 1);
    rows.push_back(split_chords(line->substr(1, end - 1)));
  }
  return rows;
}

// The tags of the man page's section: the .B or .BR line after each .TP, quoted separators out.
Rows man_section_rows(const std::vector<std::string>& lines, const std::string& section) {
  Rows rows;
  auto line = std::find(lines.begin(), lines.end(), section);
  for (; line != lines.end() && line + 1 != lines.end(); ++line) {
    if (line->rfind(".S", 0) == 0 && *line != section) break;  // the next section
    if (line->rfind(".TP", 0) != 0) continue;
    std::string tag = *(line + 1);
    if (tag.rfind(".BR ", 0) != 0 && tag.rfind(".B ", 0) != 0) continue;
    tag = tag.substr(tag.find(' ') + 1);
    std::string words;
    bool quoted = false;
    for (char c : tag) {
      if (c == '"') quoted = !quoted;
      else words += quoted ? ' ' : c;
    }
    rows.push_back(split_chords(words));
  }
  return rows;
}

// Each listed row names the chords of whole entries (Ctrl+F11 / Ctrl+F12 are two in one row),
// and together the rows name every chord of the table once.
void expect_listing_matches(const Rows& listed, const Rows& table, const std::string& where) {
  ASSERT_FALSE(listed.empty()) << where << " lists no keys";
  Names listed_names, table_names;
  for (const Names& row : listed) listed_names.insert(listed_names.end(), row.begin(), row.end());
  for (const Names& entry : table) table_names.insert(table_names.end(), entry.begin(), entry.end());
  std::sort(listed_names.begin(), listed_names.end());
  std::sort(table_names.begin(), table_names.end());
  EXPECT_EQ(listed_names, table_names) << where;
  for (const Names& entry : table) {
    const auto row = std::find_if(listed.begin(), listed.end(), [&](const Names& r) {
      return std::find(r.begin(), r.end(), entry.front()) != r.end();
    });
    if (row == listed.end()) continue;  // reported above
    for (const std::string& name : entry) {
      EXPECT_NE(std::find(row->begin(), row->end(), name), row->end())
          << where << ": " << name << " is not listed beside " << entry.front();
    }
  }
}

TEST(WindowKeyListings, ReadmeTableNamesTheTablesChords) {
  const Rows listed = markdown_table_rows(file_lines(RASTERLAB_SOURCE_DIR "/README.md"), "### Window keys");
  expect_listing_matches(listed, table_rows(KeyPlace::kWindow), "README.md");
}

TEST(WindowKeyListings, ManPageNamesTheTablesChords) {
  const Rows listed = man_section_rows(file_lines(RASTERLAB_SOURCE_DIR "/packaging/rasterlab.1"), ".SH WINDOW KEYS");
  expect_listing_matches(listed, table_rows(KeyPlace::kWindow), "rasterlab.1");
}

// The help lists every key of its place by the name the table gives it.
TEST(WindowKeyListings, HelpNamesEachKeyOfItsPlace) {
  for (const KeyPlace place : {KeyPlace::kWindow, KeyPlace::kPage}) {
    std::string help;
    for (const std::string& line : window_key_help(place)) help += line + '\n';
    for (const Names& entry : table_rows(place)) {
      for (const std::string& name : entry) {
        if (name == "Ctrl+F12") continue;  // written "Ctrl+F11 / F12"
        EXPECT_NE(help.find(name), std::string::npos) << name;
      }
    }
  }
}

// `rasterlab --help` names every chord of the window as a word of its own ("Pause" too, not only
// inside "Alt+Pause").
TEST(WindowKeyListings, UsageNamesEveryChordOfTheWindow) {
  std::string usage = window_key_usage();
  for (char& c : usage) {
    if (c == '(' || c == ')' || c == ',' || c == ';') c = ' ';
  }
  std::istringstream words(usage);
  Names listed;
  for (std::string word; words >> word;) listed.push_back(word);
  for (const Names& entry : table_rows(KeyPlace::kWindow)) {
    for (const std::string& name : entry) {
      EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    }
  }
  EXPECT_EQ(usage.find("F6"), std::string::npos);  // the page's key, not the window's
}

// In replay the program is held: what looks at the picture works, what runs the program does not.
TEST(WindowKeysInReplay, TheCommandsThatStillWork) {
  using enum WindowCommand;
  for (const WindowCommand command : {kToggleReplay, kToggleHelp, kScreenshot, kToggleRecording, kToggleHiddenPage,
                                      kCycleLens}) {
    EXPECT_TRUE(works_in_replay(command)) << static_cast<int>(command);
  }
  for (const WindowCommand command : {kTogglePause, kStep, kSlower, kFaster}) {
    EXPECT_FALSE(works_in_replay(command)) << static_cast<int>(command);
  }
}

}  // namespace
}  // namespace rasterlab::device
