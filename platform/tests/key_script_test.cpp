// The key script grammar: characters, named keys, waits, snapshots, bursts, and clear errors.
#include <gtest/gtest.h>

#include "device/headless/key_script.h"

namespace rasterlab::device {
namespace {

using Codes = std::vector<std::uint8_t>;

// Flattens the items into a readable trace: key codes as numbers, waits as "w<ms>", snaps as "s:<name>",
// items separated by '|'.
std::string trace(const std::vector<ScriptItem>& items) {
  std::string out;
  for (const ScriptItem& item : items) {
    if (!out.empty()) out += '|';
    switch (item.kind) {
      case ScriptItem::kKeys:
        for (std::size_t i = 0; i < item.codes.size(); ++i) out += (i ? "," : "") + std::to_string(item.codes[i]);
        break;
      case ScriptItem::kWait: out += "w" + std::to_string(item.wait_ms); break;
      case ScriptItem::kSnap: out += "s:" + item.name; break;
    }
  }
  return out;
}

struct Case {
  const char* script;
  const char* expected;
};

TEST(KeyScript, ParsesEachKindOfItem) {
  const Case cases[] = {
      {"ab", "97|98"},
      {"{Enter}{ESC}{space}{Tab}{Backspace}", "13|27|32|9|8"},
      {"{Up}{down}{Left}{Right}", "0,72|0,80|0,75|0,77"},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", "0,71|0,79|0,73|0,81|0,82|0,83"},
      {"{F1}{f10}", "0,59|0,68"},
      {"{{x", "123|120"},
      {"Да", "132|160"},  // code page 866: Д 0x84, а 0xA0
      {"1{wait 250}2", "49|w250|50"},
      {"{snap first-screen_2}", "s:first-screen_2"},
      {"{burst}12{Down}{end}3", "49,50,0,80|51"},
      {"", ""},
      {"a\nb", "97|10|98"},             // in an environment string a line end is a character
      {"{wait 86400000}", "w86400000"},  // a whole day is the longest wait
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(parse_key_script(c.script, items, error)) << c.script << ": " << error;
    EXPECT_EQ(trace(items), c.expected) << c.script;
  }
}

TEST(KeyScript, RejectsBadScriptsWithAReason) {
  const Case cases[] = {
      {"{Enter", "not closed"},
      {"{Jump}", "unknown key {jump}"},
      {"{wait soon}", "bad wait"},
      {"{wait -5}", "bad wait"},
      {"{snap a/b}", "bad snapshot name"},
      {"{snap }", "{snap} at offset 0 needs a name"},
      {"1{snap}", "{snap} at offset 1 needs a name"},
      {"{wait}", "{wait} at offset 0 needs milliseconds"},
      {"{wait 86400001}", "{wait 86400001} at offset 0 is longer than a day"},
      {"{wait 4294967296}", "bad wait"},
      {"{burst}1", "without {end}"},
      {"{burst}{burst}", "nested"},
      {"{burst}{wait 5}{end}", "inside a burst"},
      {"☃", "no key code"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(parse_key_script(c.script, items, error)) << c.script;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << " gave: " << error;
  }
}

// A snapshot NAME becomes the file NAME.png, and a file name holds 255 bytes.
TEST(KeyScript, SnapshotNamesFitInAFileName) {
  const std::string longest(251, 'n');
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(parse_key_script("{snap " + longest + "}", items, error)) << error;
  EXPECT_EQ(trace(items), "s:" + longest);
  EXPECT_FALSE(parse_key_script("x{snap " + longest + "n}", items, error));
  EXPECT_NE(error.find("the snapshot name at offset 1 has 252 bytes"), std::string::npos) << error;
}

// A script from a file may be broken into lines: they type nothing, and a position is still the
// byte offset in the file.
TEST(KeyScript, AFileScriptLeavesOutItsLineEnds) {
  const Case cases[] = {
      {"12\n{Enter}\r\n{wait 5}\n", "49|50|13|w5"},
      {"\n\n", ""},
      {"{burst}1\n2{end}", "49,50"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(parse_key_script(c.script, items, error, false)) << c.script << ": " << error;
    EXPECT_EQ(trace(items), c.expected) << c.script;
  }
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_FALSE(parse_key_script("1\n{Jump}", items, error, false));
  EXPECT_NE(error.find("unknown key {jump} at offset 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace rasterlab::device
