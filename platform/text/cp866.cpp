// Code page 866 <-> Unicode and UTF-8.
//
// The table is the IBM/MS-DOS code page 866 with the classic CP437 symbol glyphs for 1-31 and 127
// (what the VGA character generator shows for those codes). It is shared with tools/fontgen, which
// uses it to pick each code's glyph from the console fonts' Unicode tables.
//
// Directions:
//  - utf8_to_cp866: characters U+0000-U+007F are their own codes (so "\x12" is code 18 and "\n"
//    stays 10 for the console to act on); the symbols ☺ ... ▼ and ⌂ also give 1-31 and 127;
//    everything else in the table gives its code; anything else, and every malformed UTF-8
//    sequence, gives '?'.
//  - cp866_to_utf8 (screen rows, text snapshots): each code becomes what the screen shows for it,
//    so 1-31 and 127 become their symbols (0x0A is ◙ U+25D9, 0x0D is ♪ U+266A, 0x1B is ← U+2190).
//    Code 0, whose glyph is blank, becomes a space so that the text never carries a NUL;
//    cp866_to_unicode(0) itself stays 0.
#include "cp866.h"

#include <array>

namespace rasterlab::text {
namespace {

constexpr std::array<char32_t, 32> kLow = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

// 0xB0-0xDF: shades, box drawing and blocks.
constexpr std::array<char32_t, 48> kBox = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
};

// 0xF0-0xFF.
constexpr std::array<char32_t, 16> kHigh = {
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0-F7: Ё ё Є є Ї ї Ў ў
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8-FF: ° ∙ · √ № ¤ ■ nbsp
};

constexpr std::array<char32_t, 256> make_table() {
  std::array<char32_t, 256> t{};
  for (int i = 0; i < 32; ++i) t[i] = kLow[i];
  for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  t[127] = 0x2302;                                                         // ⌂
  for (int i = 0; i < 48; ++i) t[0x80 + i] = static_cast<char32_t>(0x0410 + i);  // А-Я а-п
  for (int i = 0; i < 48; ++i) t[0xB0 + i] = kBox[i];
  for (int i = 0; i < 16; ++i) t[0xE0 + i] = static_cast<char32_t>(0x0440 + i);  // р-я
  for (int i = 0; i < 16; ++i) t[0xF0 + i] = kHigh[i];
  return t;
}

constexpr std::array<char32_t, 256> kTable = make_table();

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one code point at s[i], advancing i. A malformed sequence (bad lead byte, missing or
// bad continuation, overlong form, surrogate, beyond U+10FFFF) consumes its valid prefix and
// gives -1, so each bad sequence becomes one '?'.
long decode_one(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t c = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    return -1;  // continuation byte, C0/C1 overlong lead, or F5-FF
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return -1;
    c = (c << 6) | (b & 0x3F);
    ++i;
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  return static_cast<long>(c);
}

}  // namespace

char32_t cp866_to_unicode(std::uint8_t code) { return kTable[code]; }

int unicode_to_cp866(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x043F) return static_cast<int>(0x80 + (c - 0x0410));
  if (c >= 0x0440 && c <= 0x044F) return static_cast<int>(0xE0 + (c - 0x0440));
  for (int i = 1; i < 32; ++i)
    if (kTable[i] == c) return i;
  if (c == 0x25B6) return 16;  // ▶, the other common form of ►
  if (c == 0x25C0) return 17;  // ◀, of ◄
  for (int i = 127; i < 256; ++i)
    if (kTable[i] == c) return i;
  return -1;
}

std::string utf8_to_cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const long c = decode_one(utf8, i);
    const int code = c < 0 ? -1 : unicode_to_cp866(static_cast<char32_t>(c));
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

std::string cp866_to_utf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) {
    const auto code = static_cast<std::uint8_t>(ch);
    append_utf8(out, code == 0 ? U' ' : kTable[code]);
  }
  return out;
}

}  // namespace rasterlab::text
