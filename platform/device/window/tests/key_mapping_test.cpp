// Key presses and typed text become the codes programs read.
#include "device/window/key_mapping.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

using Codes = std::vector<std::uint8_t>;

// One key press with its modifiers. An empty `expected` says that the key event gives nothing,
// either because the character comes as text or because the key has no code.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  std::uint16_t modifiers;
  Codes expected;
  // Found by GoogleTest through argument-dependent lookup, so failures show the case name instead
  // of raw bytes.
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// Instantiated three times below. Each instantiation has its own prefix, so case names must be
// unique only within one of them.
class KeyPress : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, GivesItsCodes) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(codes_for_key(c.scancode, c.modifiers), c.expected);
}

// Right and keypad Enter are pressed with Num Lock on to show that it affects neither. F10 at 59 +
// 9 = 68 is the last function key with a code; F11 checks the end of the range.
INSTANTIATE_TEST_SUITE_P(
    SpecialKeys, KeyPress,
    ::testing::Values(
        KeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
        KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, {13}},
        KeyCase{"EnterWithCtrl", SDL_SCANCODE_RETURN, KMOD_LCTRL, {13}},
        KeyCase{"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
        KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
        KeyCase{"Tab", SDL_SCANCODE_TAB, KMOD_NONE, {9}},
        KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},
        KeyCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}},
        KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, {0, 75}},
        KeyCase{"Right", SDL_SCANCODE_RIGHT, KMOD_NUM, {0, 77}},
        KeyCase{"Home", SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},
        KeyCase{"End", SDL_SCANCODE_END, KMOD_NONE, {0, 79}},
        KeyCase{"PgUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, {0, 73}},
        KeyCase{"PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}},
        KeyCase{"Ins", SDL_SCANCODE_INSERT, KMOD_NONE, {0, 82}},
        KeyCase{"Del", SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
        KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
        KeyCase{"F5", SDL_SCANCODE_F5, KMOD_NONE, {0, 63}},
        KeyCase{"F10", SDL_SCANCODE_F10, KMOD_NONE, {0, 68}},
        KeyCase{"F11HasNoCode", SDL_SCANCODE_F11, KMOD_NONE, {}},
        KeyCase{"ShiftedUpIsStillUp", SDL_SCANCODE_UP, KMOD_LSHIFT, {0, 72}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// With Num Lock off each keypad key gives the same scan code as its dedicated twin, so keypad 8
// matches Up at 72. With Num Lock on the key event must stay empty, because the digit arrives
// through codes_for_text and would otherwise count twice. Keypad 5 has no twin and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyPress,
    ::testing::Values(
        KeyCase{"Keypad8IsUpWithoutNumLock", SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},
        KeyCase{"Keypad2IsDown", SDL_SCANCODE_KP_2, KMOD_NONE, {0, 80}},
        KeyCase{"Keypad4IsLeft", SDL_SCANCODE_KP_4, KMOD_NONE, {0, 75}},
        KeyCase{"Keypad6IsRight", SDL_SCANCODE_KP_6, KMOD_NONE, {0, 77}},
        KeyCase{"Keypad7IsHome", SDL_SCANCODE_KP_7, KMOD_NONE, {0, 71}},
        KeyCase{"Keypad1IsEnd", SDL_SCANCODE_KP_1, KMOD_NONE, {0, 79}},
        KeyCase{"Keypad9IsPgUp", SDL_SCANCODE_KP_9, KMOD_NONE, {0, 73}},
        KeyCase{"Keypad3IsPgDn", SDL_SCANCODE_KP_3, KMOD_NONE, {0, 81}},
        KeyCase{"Keypad0IsIns", SDL_SCANCODE_KP_0, KMOD_NONE, {0, 82}},
        KeyCase{"KeypadPointIsDel", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, {0, 83}},
        KeyCase{"Keypad8TypesTextWithNumLock", SDL_SCANCODE_KP_8, KMOD_NUM, {}},
        KeyCase{"Keypad5HasNoCode", SDL_SCANCODE_KP_5, KMOD_NONE, {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A letter or space is typed text: its key press alone must not give a code, or it would arrive twice.
INSTANTIATE_TEST_SUITE_P(
    KeysThatType, KeyPress,
    ::testing::Values(KeyCase{"Letter", SDL_SCANCODE_A, KMOD_NONE, {}},
                      KeyCase{"Digit", SDL_SCANCODE_1, KMOD_NONE, {}},
                      KeyCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, {}},
                      KeyCase{"ShiftAlone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// `utf8` is a null-terminated string that becomes a string_view in the call, so a case cannot hold
// a zero byte.
struct TextCase {
  const char* name;
  const char* utf8;
  std::uint16_t modifiers;
  Codes expected;
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

// A separate fixture, since the parameter type differs from that of KeyPress.
class TypedText : public ::testing::TestWithParam<TextCase> {};

// Compares the whole list, so order and count matter as well as the values.
TEST_P(TypedText, GivesItsCodes) {
  const TextCase& c = GetParam();
  EXPECT_EQ(codes_for_text(c.utf8, c.modifiers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TypedText,
    ::testing::Values(
        TextCase{"Letter", "a", KMOD_NONE, {97}},
        TextCase{"ShiftedLetter", "A", KMOD_LSHIFT, {65}},
        TextCase{"Space", " ", KMOD_NONE, {32}},
        TextCase{"Digit", "7", KMOD_NUM, {55}},
        TextCase{"CyrillicCapitalA", "\u0410", KMOD_NONE, {128}},
        TextCase{"CyrillicCapitalYa", "\u042F", KMOD_LSHIFT, {159}},
        TextCase{"CyrillicSmallZhe", "\u0436", KMOD_NONE, {166}},
        TextCase{"CyrillicSmallEr", "\u0440", KMOD_NONE, {224}},
        TextCase{"CyrillicSmallYo", "\u0451", KMOD_NONE, {241}},
        TextCase{"SeveralCharactersAtOnce", "\u0414a1", KMOD_NONE, {132, 97, 49}},
        TextCase{"AltGrTypes", "@", KMOD_MODE, {64}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Covers the two ways to give nothing: a modifier that rejects the whole text, and a character
// dropped by itself while the rest is kept. The literals "\xFF" "b" and "\xD0" "b" are split
// because b is a hex digit and would be read into the escape. After D0 the decoder expects a
// continuation byte, finds b (0x62) and leaves it for the next round, so 98 survives. In
// "a\xE2\x82" the text ends one byte early and only 97 remains.
INSTANTIATE_TEST_SUITE_P(
    NotInput, TypedText,
    ::testing::Values(
        TextCase{"WithLeftCtrl", "c", KMOD_LCTRL, {}},
        TextCase{"WithRightCtrl", "c", KMOD_RCTRL, {}},
        TextCase{"WithLeftAlt", "x", KMOD_LALT, {}},
        TextCase{"WithRightAlt", "x", KMOD_RALT, {}},
        TextCase{"CyrillicWithCtrl", "\u0436", KMOD_LCTRL, {}},
        TextCase{"ControlCharacter", "\t", KMOD_NONE, {}},
        TextCase{"Delete", "\x7F", KMOD_NONE, {}},
        TextCase{"NoCodePageCode", "\u20AC", KMOD_NONE, {}},
        TextCase{"MalformedByteSkipped", "\xFF" "b", KMOD_NONE, {98}},
        TextCase{"CutSequenceKeepsNextCharacter", "\xD0" "b", KMOD_NONE, {98}},
        TextCase{"TruncatedAtEnd", "a\xE2\x82", KMOD_NONE, {97}},
        TextCase{"Empty", "", KMOD_NONE, {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace rasterlab::device
