// Code page 866 <-> Unicode and UTF-8: Russian text both ways, the symbol codes, malformed input.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/cp866.h"

namespace rasterlab::text {
namespace {

// Converts text between UTF-8 and code page 866 and checks single codes, whole strings and damaged
// input. The string functions are held to the same table as the single-character ones, and the
// round trips tie the two directions together. The directions are not mirror images for control
// codes: a control character and its screen symbol share one code, which comes back as the symbol.
// Input that has no code becomes a question mark, and conversion carries on after it.
TEST(Cp866, RussianTextRoundTrips) {
  for (const char* utf8 : {"Введите размер растра", "Выход", "ПИВО", "Съешь же ещё этих мягких французских булок"}) {
    const std::string codes = utf8_to_cp866(utf8);
    // None of the samples contains a question mark, so finding one means a letter had no code.
    EXPECT_EQ(codes.find('?'), std::string::npos) << utf8;
    EXPECT_EQ(cp866_to_utf8(codes), utf8);
  }
  EXPECT_EQ(utf8_to_cp866("ПИВО"), "\x8F\x88\x82\x8E");
  EXPECT_EQ(utf8_to_cp866("Выход"), "\x82\xEB\xE5\xAE\xA4");
  EXPECT_EQ(utf8_to_cp866("Ёё"), "\xF0\xF1");
  // One byte per character, though each Cyrillic letter takes two bytes in UTF-8.
  EXPECT_EQ(utf8_to_cp866("Введите размер растра").size(), 21u);
}

TEST(Cp866, LettersAndBoxDrawingSitWhereCodePage866HasThem) {
  EXPECT_EQ(cp866_to_unicode(0x80), U'А');
  EXPECT_EQ(cp866_to_unicode(0x9F), U'Я');
  EXPECT_EQ(cp866_to_unicode(0xA0), U'а');
  // The lower-case letters are split: after 0xAF the next letter sits at 0xE0, with box drawing
  // between, so one fixed offset cannot serve the whole alphabet.
  EXPECT_EQ(cp866_to_unicode(0xAF), U'п');
  EXPECT_EQ(cp866_to_unicode(0xE0), U'р');
  EXPECT_EQ(cp866_to_unicode(0xEF), U'я');
  EXPECT_EQ(cp866_to_unicode(0xB0), U'░');
  EXPECT_EQ(cp866_to_unicode(0xC4), U'─');
  EXPECT_EQ(cp866_to_unicode(0xC9), U'╔');
  EXPECT_EQ(cp866_to_unicode(0xDB), U'█');
  EXPECT_EQ(cp866_to_unicode(0xF8), U'°');
  EXPECT_EQ(cp866_to_unicode(0xFC), U'№');
  EXPECT_EQ(cp866_to_unicode(0xFF), U'\u00A0');
}

TEST(Cp866, AsciiIsItself) {
  for (int c = 0; c < 128; ++c) {
    EXPECT_EQ(unicode_to_cp866(static_cast<char32_t>(c)), c);
    // The way back is checked for printable codes only, because codes 1 to 31 and 127 return as
    // symbols.
    if (c >= 32 && c < 127) {
      EXPECT_EQ(cp866_to_unicode(static_cast<std::uint8_t>(c)), static_cast<char32_t>(c));
    }
  }
  EXPECT_EQ(cp866_to_unicode(0), U'\0');
  const std::string ascii = "Hello, world! 0123456789 ~{|}";
  EXPECT_EQ(utf8_to_cp866(ascii), ascii);
  EXPECT_EQ(cp866_to_utf8(ascii), ascii);
}

TEST(Cp866, ArrowCodes18And29BothWays) {
  // Control bytes in program strings stay codes...
  EXPECT_EQ(utf8_to_cp866("\x12"), "\x12");
  EXPECT_EQ(utf8_to_cp866("\x1D"), "\x1D");
  // The literals are split because a hex escape takes in following hex digits: "\x12b" would be
  // read as a single escape.
  EXPECT_EQ(utf8_to_cp866("a\x12" "b\x1D" "c\n"), "a\x12" "b\x1D" "c\n");
  // ...the symbols give the same codes...
  EXPECT_EQ(utf8_to_cp866("↕"), "\x12");
  EXPECT_EQ(utf8_to_cp866("↔"), "\x1D");
  EXPECT_EQ(unicode_to_cp866(U'↕'), 18);
  EXPECT_EQ(unicode_to_cp866(U'↔'), 29);
  // ...and the codes come back as the symbols the screen shows.
  EXPECT_EQ(cp866_to_unicode(18), U'↕');
  EXPECT_EQ(cp866_to_unicode(29), U'↔');
  EXPECT_EQ(cp866_to_utf8("\x12"), "↕");
  EXPECT_EQ(cp866_to_utf8("x\x1Dy"), "x↔y");
}

TEST(Cp866, SymbolCodesBecomeTheirGlyphsInUtf8) {
  EXPECT_EQ(cp866_to_utf8("\x01\x02\x03"), "☺☻♥");
  EXPECT_EQ(cp866_to_utf8("\x0A"), "◙");
  EXPECT_EQ(cp866_to_utf8("\x0D"), "♪");
  EXPECT_EQ(cp866_to_utf8("\x1B\x1A\x18\x19"), "←→↑↓");
  EXPECT_EQ(cp866_to_utf8("\x7F"), "⌂");
  // The explicit length keeps the zero byte, where a plain literal would end. The result is a
  // space, although cp866_to_unicode(0) is U+0000.
  EXPECT_EQ(cp866_to_utf8(std::string_view("\0", 1)), " ");  // code 0's glyph is blank
}

TEST(Cp866, EveryCodeRoundTripsThroughUnicode) {
  std::set<char32_t> seen;
  // Code 0 is left out because its UTF-8 form is a space, which converts back to 32.
  for (int c = 1; c < 256; ++c) {
    const char32_t u = cp866_to_unicode(static_cast<std::uint8_t>(c));
    EXPECT_NE(u, 0u) << c;
    // Two codes sharing a character could not both convert back, so each character must be new to
    // the set.
    EXPECT_TRUE(seen.insert(u).second) << "code " << c << " repeats U+" << std::hex << static_cast<unsigned>(u);
    EXPECT_EQ(unicode_to_cp866(u), c) << c;
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(utf8_to_cp866(cp866_to_utf8(one)), one) << c;
  }
}

TEST(Cp866, UnknownCharactersBecomeQuestionMarks) {
  // The single-character function reports failure as -1; the question mark is put in by the string
  // conversion, once per character even for a four-byte one.
  EXPECT_EQ(unicode_to_cp866(U'€'), -1);
  EXPECT_EQ(unicode_to_cp866(U'Ω'), -1);
  EXPECT_EQ(utf8_to_cp866("a€b"), "a?b");
  EXPECT_EQ(utf8_to_cp866("😀"), "?");
  EXPECT_EQ(utf8_to_cp866("ü"), "?");
}

// The number of question marks shows where decoding resumes. A lead byte and the continuation
// bytes that belong to it give one mark, even if the form is cut short or its value is not
// allowed. A byte that cannot start a character gives a mark of its own, so C0 AF gives two and
// the F8 sequence five.
TEST(Cp866, MalformedUtf8BecomesQuestionMarks) {
  EXPECT_EQ(utf8_to_cp866("\xFF"), "?");
  EXPECT_EQ(utf8_to_cp866("a\x80z"), "a?z");            // stray continuation byte
  EXPECT_EQ(utf8_to_cp866("\xD0"), "?");                // truncated at the end
  // The A is not swallowed by the broken sequence; it is decoded afresh.
  EXPECT_EQ(utf8_to_cp866("\xD0" "A"), "?A");           // missing continuation
  EXPECT_EQ(utf8_to_cp866("\xE2\x86"), "?");            // truncated three-byte form
  EXPECT_EQ(utf8_to_cp866("\xC0\xAF"), "??");           // overlong '/'
  EXPECT_EQ(utf8_to_cp866("\xE0\x80\xAF"), "?");        // overlong three-byte form
  EXPECT_EQ(utf8_to_cp866("\xED\xA0\x80"), "?");        // surrogate
  EXPECT_EQ(utf8_to_cp866("\xF4\x90\x80\x80"), "?");    // beyond U+10FFFF
  EXPECT_EQ(utf8_to_cp866("\xF8\x88\x80\x80\x80"), "?????");
  EXPECT_EQ(utf8_to_cp866("Вы\xFFход"), "\x82\xEB?\xE5\xAE\xA4");
}

}  // namespace
}  // namespace rasterlab::text
