// Fonts generated from the Debian font files, and graphics text: placement, magnification,
// clipping, widths, the stroked font's box, vertical text, console cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "pixel_art.h"
#include "raster/canvas.h"
#include "text/cp866.h"
#include "text/text_render.h"

namespace rasterlab::text {
namespace {

using raster::Canvas;
using raster::Page;
using raster::Rect;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

// These are the heights that glyph_rows tells apart: 16 and more gives the 16-row table, 14 and 15
// the 14-row one, and anything else the 8-row one.
constexpr int kHeights[] = {8, 14, 16};

// True when the glyph's h row bytes are all zero. h must be 8, 14 or 16: with 15, for instance,
// glyph_rows would return a 14-row glyph and the loop would read one byte past it.
bool blank(int h, std::uint8_t code) {
  const std::uint8_t* rows = glyph_rows(h, code);
  for (int r = 0; r < h; ++r)
    if (rows[r]) return false;
  return true;
}

// Compares the row bytes of two codes within one font height, so it tells whether the drawings are
// equal, not whether the characters are.
bool same_glyph(int h, std::uint8_t a, std::uint8_t b) {
  return std::equal(glyph_rows(h, a), glyph_rows(h, a) + h, glyph_rows(h, b));
}

// Counts colour 1 over the whole page; the corner coordinates are inclusive, hence the - 1. Pixels
// in another colour are not counted, so tests that draw in 2 add those separately.
int lit(const Page& p) { return count_pixels(p, 0, 0, p.width - 1, p.height - 1, 1); }

// ---- The bitmap fonts, facts read from FullCyrSlav-VGA8/14/16 ----

TEST(Glyphs, The8x8AIsTheFontsA) {
  Page page(8, 8);
  // TextStyle holds font, direction and size in that order, so {0, 0, 1} is the 8 x 8 bitmap font,
  // horizontal, unmagnified.
  draw_text(Canvas::whole(page), TextStyle{0, 0, 1}, 0, 0, "A", 1);
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"..111...", ".11.11..", "11...11.", "1111111.", "11...11.", "11...11.", "11...11.",
                            "........"}));
}

TEST(Glyphs, The8x8ZheIsTheFontsZhe) {
  Page page(8, 8);
  // draw_text takes one code page 866 byte per character, so Cyrillic literals are converted
  // first: Ж is U+0416, which becomes 0x80 + 6 = 0x86.
  draw_text(Canvas::whole(page), TextStyle{0, 0, 1}, 0, 0, utf8_to_cp866("Ж"), 1);
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"11.1.11.", "11.1.11.", ".11111..", "...1....", ".11111..", "11.1.11.", "11.1.11.",
                            "........"}));
}

TEST(Glyphs, ArrowCodesAreArrows) {
  Page page(16, 8);
  // Codes 18 and 29 are the symbols ↕ and ↔; being code page bytes already, they go to draw_text
  // unconverted.
  draw_text(Canvas::whole(page), TextStyle{0, 0, 1}, 0, 0, "\x12\x1D", 1);
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"...11...........", "..1111....1..1..", ".111111..11..11.", "...11...11111111",
                            "...11....11..11.", ".111111...1..1..", "..1111..........", "...11..........."}));
}

TEST(Glyphs, LettersAreDrawnAndDistinct) {
  for (int h : kHeights) {
    for (const char* letters : {"ABCXYZabcxyz0123456789", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгджзийклмнопрстуфхцчшщъыьэюяЁё"}) {
      // After the conversion one byte is one character, so the index below steps through letters
      // rather than through UTF-8 bytes.
      const std::string codes = utf8_to_cp866(letters);
      for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(codes[i]);
        EXPECT_FALSE(blank(h, c)) << "height " << h << " code " << int(c);
        // Compares neighbours in the string, not all pairs, so the order of the letters decides
        // what is checked.
        if (i > 0) {
          EXPECT_FALSE(same_glyph(h, c, static_cast<std::uint8_t>(codes[i - 1]))) << h << " " << int(c);
        }
      }
    }
    // Latin and Cyrillic look-alikes may share a glyph; different letters do not.
    EXPECT_FALSE(same_glyph(h, 'A', 'B'));
    EXPECT_FALSE(same_glyph(h, 0x86, 0x85));  // Ж Е
    EXPECT_FALSE(same_glyph(h, 0x86, 0x87));  // Ж З
  }
}

TEST(Glyphs, SpaceAndZeroAreBlankAndBlocksAreBlocks) {
  for (int h : kHeights) {
    EXPECT_TRUE(blank(h, 32)) << h;
    EXPECT_TRUE(blank(h, 0)) << h;
    EXPECT_TRUE(blank(h, 255)) << h;  // no-break space
    const std::uint8_t* full = glyph_rows(h, 219);  // █
    const std::uint8_t* lower = glyph_rows(h, 220);  // ▄
    const std::uint8_t* left = glyph_rows(h, 221);   // ▌
    const std::uint8_t* right = glyph_rows(h, 222);  // ▐
    const std::uint8_t* upper = glyph_rows(h, 223);  // ▀
    for (int r = 0; r < h; ++r) {
      EXPECT_EQ(full[r], 0xFF) << h << " row " << r;
      // Bit 7 is the leftmost pixel, so 0xF0 is the left four columns and 0x0F the right four.
      EXPECT_EQ(left[r], 0xF0) << h << " row " << r;
      EXPECT_EQ(right[r], 0x0F) << h << " row " << r;
      // ▀ and ▄: bands of full rows, apart (the 16-row font leaves a row between them).
      EXPECT_TRUE(lower[r] == 0 || lower[r] == 0xFF) << h << " row " << r;
      EXPECT_TRUE(upper[r] == 0 || upper[r] == 0xFF) << h << " row " << r;
      EXPECT_EQ(lower[r] & upper[r], 0) << h << " row " << r;
      // Going down, ▀ may stop but not start again, and ▄ may start but not stop again. Together
      // with the checks of the first and last row below, this makes each a single band that
      // touches its own edge of the cell.
      if (r > 0) {
        EXPECT_TRUE(!upper[r] || upper[r - 1]) << h << " row " << r;
        EXPECT_TRUE(!lower[r - 1] || lower[r]) << h << " row " << r;
      }
    }
    // The - 1 allows for a blank row between the bands: at least 7 full rows of 16, 6 of 14 and 3
    // of 8.
    EXPECT_GE(std::count(upper, upper + h, 0xFF), h / 2 - 1);
    EXPECT_GE(std::count(lower, lower + h, 0xFF), h / 2 - 1);
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(lower[h - 1], 0xFF);
  }
}

TEST(Glyphs, BoxDrawingLinesRunEdgeToEdge) {
  for (int h : kHeights) {
    const std::uint8_t* vertical = glyph_rows(h, 179);    // │
    const std::uint8_t* horizontal = glyph_rows(h, 196);  // ─
    int full_rows = 0;
    for (int r = 0; r < h; ++r) {
      // Equal rows from top to bottom make │ join the same character in the cells above and below;
      // a full 0xFF row does the same for ─ sideways.
      EXPECT_EQ(vertical[r], vertical[0]) << h;
      EXPECT_TRUE(horizontal[r] == 0 || horizontal[r] == 0xFF) << h;
      full_rows += horizontal[r] == 0xFF;
    }
    EXPECT_NE(vertical[0], 0);
    EXPECT_EQ(full_rows, 1) << h;
  }
}

TEST(Glyphs, MixedBoxDrawingJoinsTheFontsLines) {
  // ╫ is ║ crossed by ─ (in the 14-row font, which lacks it, composed so; the 16-row font has it
  // so drawn).
  for (int h : {14, 16}) {
    const std::uint8_t* cross = glyph_rows(h, 215);
    const std::uint8_t* dbl = glyph_rows(h, 186);
    const std::uint8_t* single = glyph_rows(h, 196);
    // Where ─ has its full row the crossing must be full too; in the other rows it must equal ║
    // exactly.
    for (int r = 0; r < h; ++r) EXPECT_EQ(cross[r], single[r] ? 0xFF : dbl[r]) << h << " row " << r;
    // Codes 176 to 223 are the whole range of shades, box drawing and blocks (0xB0-0xDF), none of
    // which may be empty in these two fonts.
    for (int code = 176; code < 224; ++code) EXPECT_FALSE(blank(h, static_cast<std::uint8_t>(code))) << code;
  }
}

// ---- draw_text, font 0 ----

TEST(DrawText, MagnifiedBlockCoversExactlyItsBox) {
  Page page(24, 24);
  draw_text(Canvas::whole(page), TextStyle{0, 0, 2}, 3, 5, "\xDB", 1);
  // At size 2 the block is 16 x 16 pixels, from (3, 5) to (18, 20) inclusive. The page total on
  // the next line being the same 256 shows that nothing fell outside.
  EXPECT_EQ(count_pixels(page, 3, 5, 18, 20, 1), 256);
  EXPECT_EQ(lit(page), 256);
}

TEST(DrawText, EachFontPixelBecomesASizeBySizeBlock) {
  const std::string text = utf8_to_cp866("AЖ\x12");
  // The size 1 page is the reference. Its glyphs lie wholly inside the clip and take the direct
  // pixel loop in draw_bitmap_glyph, while larger sizes fill runs of set bits as rectangles, so
  // the comparison checks one path against the other.
  Page one(24, 8);
  draw_text(Canvas::whole(one), TextStyle{0, 0, 1}, 0, 0, text, 1);
  for (int size : {2, 3, 5}) {
    Page big(24 * size, 8 * size);
    draw_text(Canvas::whole(big), TextStyle{0, 0, size}, 0, 0, text, 1);
    for (int y = 0; y < big.height; ++y)
      for (int x = 0; x < big.width; ++x) ASSERT_EQ(big.at(x, y), one.at(x / size, y / size)) << size;
  }
}

TEST(DrawText, WritesOnlyGlyphPixels) {
  Page page(16, 8);
  // A background that is neither 0 nor the text colour makes a write to an unset glyph pixel show
  // up.
  std::fill(page.pixels.begin(), page.pixels.end(), 7);
  draw_text(Canvas::whole(page), TextStyle{0, 0, 1}, 0, 0, "A ", 1);
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"77111777", "71171177", "11777117", "11111117", "11777117", "11777117", "11777117",
                            "77777777"}));
  EXPECT_EQ(count_pixels(page, 8, 0, 15, 7, 7), 64);  // the space wrote nothing
}

TEST(DrawText, ClipsAtThePageEdges) {
  Page page(8, 8);
  const Canvas c = Canvas::whole(page);
  draw_text(c, TextStyle{0, 0, 1}, -4, -4, "\xDB", 1);
  // The 8 x 8 block from -4 reaches pixel 3, which leaves 4 x 4 = 16 pixels on the page.
  EXPECT_EQ(count_pixels(page, 0, 0, 3, 3, 1), 16);
  draw_text(c, TextStyle{0, 0, 1}, 6, 5, "\xDB", 2);
  // Columns 6-7 and rows 5-7 remain, 6 pixels; the two blocks do not overlap, so the page holds 16
  // + 6 = 22 in all.
  EXPECT_EQ(count_pixels(page, 6, 5, 7, 7, 2), 6);
  EXPECT_EQ(lit(page) + count_pixels(page, 0, 0, 7, 7, 2), 22);
  // Size 3 across the whole page and beyond on every side.
  Page all(8, 8);
  // The block is 24 pixels square and spans x -5 to 18 and y -7 to 16, so all 64 page pixels are
  // covered.
  draw_text(Canvas::whole(all), TextStyle{0, 0, 3}, -5, -7, "\xDB", 1);
  EXPECT_EQ(lit(all), 64);
}

TEST(DrawText, ClipsToTheCanvasAndIsCanvasRelative) {
  Page page(12, 12);
  // The origin (2, 3) shifts the text, while the clip rectangle is in page coordinates with
  // inclusive edges: 8 columns by 6 rows, 48 pixels. The second block would start at column 10,
  // just right of the clip.
  const Canvas c{&page, 2, 3, Rect{2, 3, 9, 8}};
  draw_text(c, TextStyle{0, 0, 1}, 0, 0, "\xDB\xDB", 1);
  EXPECT_EQ(count_pixels(page, 2, 3, 9, 8, 1), 48);
  EXPECT_EQ(lit(page), 48);
  // The stroked font clips the same way.
  Page small(12, 12);
  const Canvas cs{&small, 2, 3, Rect{2, 3, 9, 8}};
  // Strokes reach the page through the line drawing rather than the rectangle fill of the bitmap
  // glyphs, so their clipping needs its own check.
  draw_text(cs, TextStyle{2, 0, 3}, -3, -3, "WM", 1);
  EXPECT_EQ(lit(small), count_pixels(small, 2, 3, 9, 8, 1));
  EXPECT_GT(lit(small), 0);
}

TEST(DrawText, HugeCoordinatesDrawNothingAndReturnAtOnce) {
  Page page(16, 16);
  const Canvas c = Canvas::whole(page);
  const std::string long_text(100000, '\xDB');
  const auto start = std::chrono::steady_clock::now();
  for (long long x : {-2000000000LL, 2000000000LL, 0LL})
    for (long long y : {-2000000000LL, 2000000000LL, 0LL}) {
      // At (0, 0) the text would be visible; in the other eight positions the whole text box
      // misses the page, and draw_text returns before its glyph loop.
      if (x == 0 && y == 0) continue;
      for (int font : {0, 2})
        for (int dir : {0, 1}) {
          draw_text(c, TextStyle{font, dir, 10}, x, y, long_text, 1);
          draw_text(c, TextStyle{font, dir, 1}, x, y, "-1.49012e-08", 1);
        }
    }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(lit(page), 0);
  EXPECT_LT(ms.count(), 1000);
}

TEST(DrawText, LongTextStartingFarLeftShowsOnlyItsTail) {
  Page page(16, 8);
  const std::string text(1000, '\xDB');
  // The last glyph starts at -7996 + 999 * 8 = -4, so its right four columns show: 4 x 8 = 32
  // pixels. Glyphs left of the clip must be skipped without ending the loop, since later ones can
  // still be visible.
  draw_text(Canvas::whole(page), TextStyle{0, 0, 1}, -7996, 0, text, 1);  // the last glyph at -4
  EXPECT_EQ(count_pixels(page, 0, 0, 3, 7, 1), 32);
  EXPECT_EQ(lit(page), 32);
}

TEST(DrawText, VerticalTextIsTheHorizontalTurnedCounterClockwise) {
  for (int font : {0, 2}) {
    for (int size : {1, 2}) {
      const std::string text = utf8_to_cp866("Ab1Ж\xDB");
      const TextStyle h{font, 0, size}, v{font, 1, size};
      // Width is measured along the text and height across it, whatever the direction, so the page
      // for the vertical text swaps the two.
      const int w = text_width(h, text), ht = text_height(h, text);
      EXPECT_EQ(text_width(v, text), w);
      EXPECT_EQ(text_height(v, text), ht);
      Page horizontal(w, ht), vertical(ht, w);
      draw_text(Canvas::whole(horizontal), h, 0, 0, text, 1);
      draw_text(Canvas::whole(vertical), v, 0, 0, text, 1);
      if (font == 0) {
        for (int y = 0; y < ht; ++y)
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(horizontal.at(x, y), vertical.at(y, w - 1 - x)) << size << " " << x << "," << y;
      } else {
        // Strokes are lines between the turned end points: the same picture up to the lines'
        // rounding.
        int agree = 0;
        for (int y = 0; y < ht; ++y)
          for (int x = 0; x < w; ++x) agree += horizontal.at(x, y) == 1 && vertical.at(y, w - 1 - x) == 1;
        EXPECT_NEAR(lit(vertical), lit(horizontal), lit(horizontal) / 10) << size;
        EXPECT_GT(agree, lit(horizontal) * 8 / 10) << size;
      }
    }
  }
}

// ---- Widths and the stroked font ----

TEST(TextWidth, BitmapFontIsEightPixelsTimesSizePerCharacter) {
  EXPECT_EQ(text_width(TextStyle{0, 0, 1}, "Hello"), 40);
  EXPECT_EQ(text_width(TextStyle{0, 0, 3}, "Hello"), 120);
  // Five characters of 8 pixels at size 2 give 80. The conversion matters here, as each of these
  // letters takes two bytes in UTF-8.
  EXPECT_EQ(text_width(TextStyle{0, 1, 2}, utf8_to_cp866("Выход")), 80);
  EXPECT_EQ(text_width(TextStyle{0, 0, 1}, ""), 0);
  EXPECT_EQ(text_height(TextStyle{0, 0, 1}, "x"), 8);
  EXPECT_EQ(text_height(TextStyle{0, 0, 4}, "x"), 32);
}

TEST(TextWidth, StrokedFontIsTheSumOfItsAdvances) {
  for (int size = 1; size <= 10; ++size) {
    const TextStyle s{2, 0, size};
    const std::string text = utf8_to_cp866("-1.49012e-08 Выход \xDB");
    int sum = 0;
    // Each advance is rounded to whole pixels before it is added, and draw_text moves its pen by
    // the same rounded values, so the sum must match exactly.
    for (char ch : text) sum += text_width(s, std::string(1, ch));
    EXPECT_EQ(text_width(s, text), sum);
    EXPECT_GT(text_width(s, "W"), text_width(s, "i"));
    EXPECT_EQ(text_width(s, "\xDB"), 8 * size);  // no stroked glyph: the bitmap one
  }
  // Readable, compact axis labels: digits 6 pixels at size 1.
  const int w1 = text_width(TextStyle{2, 0, 1}, "-1.49012e-08");
  EXPECT_GE(w1, 50);
  EXPECT_LE(w1, 75);
  const int w4 = text_width(TextStyle{2, 0, 4}, "-1.49012e-08");
  // Rounding per character keeps widths from scaling exactly: 19 units are 6 pixels at size 1 but
  // 23, not 24, at size 4. The tolerance is one pixel for each of the 12 characters.
  EXPECT_NEAR(w4, 4 * w1, 12);
  // The stroked line height comes from the extent of the whole font, not from the letters in the
  // string.
  EXPECT_EQ(text_height(TextStyle{2, 0, 1}, "x"), text_height(TextStyle{2, 0, 1}, "Жy"));
}

// Rows that hold pixels of the colour.
std::pair<int, int> row_extent(const Page& p) {
  // Both stay -1 when no row holds colour 1; the caller asserts on top before it computes a
  // height.
  int top = -1, bottom = -1;
  for (int y = 0; y < p.height; ++y)
    if (count_pixels(p, 0, y, p.width - 1, y, 1)) {
      if (top < 0) top = y;
      bottom = y;
    }
  return {top, bottom};
}

TEST(StrokedFont, CapitalsAreAboutSevenPixelsHighAndScale) {
  for (int size : {1, 2, 3}) {
    const TextStyle s{2, 0, size};
    for (const char* caps : {"H", "E", "0", "Н", "П"}) {
      const std::string text = utf8_to_cp866(caps);
      Page page(text_width(s, text), text_height(s, text));
      draw_text(Canvas::whole(page), s, 0, 0, text, 1);
      const auto [top, bottom] = row_extent(page);
      ASSERT_GE(top, 0) << caps;
      // Capitals span 21 units, which round to 6, 13 and 19 pixels at sizes 1, 2 and 3, or about
      // 7, 14 and 20 rows with both ends counted.
      EXPECT_NEAR(bottom - top + 1, 7 * size, size) << caps << " size " << size;
    }
  }
}

TEST(StrokedFont, GlyphsStayInsideTheirBox) {
  for (int size : {1, 2, 3, 7, 10}) {
    for (int dir : {0, 1}) {
      const TextStyle s{2, dir, size};
      for (int code = 0; code < 256; ++code) {
        // Built with an explicit length, so code 0 is also a text of one character and not an
        // empty one.
        const std::string text(1, static_cast<char>(code));
        const int w = text_width(s, text), h = text_height(s, text);
        const int bw = dir ? h : w, bh = dir ? w : h;
        // A margin of 20 pixels on each side lets strokes that leave the box land on the page and
        // be counted, instead of being clipped away.
        Page page(bw + 40, bh + 40);
        draw_text(Canvas::whole(page), s, 20, 20, text, 1);
        EXPECT_EQ(count_pixels(page, 20, 20, 20 + bw - 1, 20 + bh - 1, 1), lit(page))
            << "code " << code << " size " << size << " direction " << dir;
      }
    }
  }
}

TEST(StrokedFont, LettersAreDrawnAndDistinct) {
  const TextStyle s{2, 0, 2};
  auto draw = [&](const char* utf8) {
    const std::string text = utf8_to_cp866(utf8);
    Page page(text_width(s, text), text_height(s, text));
    draw_text(Canvas::whole(page), s, 0, 0, text, 1);
    return page;
  };
  for (const char* letter : {"A", "g", "7", "%", "Ж", "й", "Я", "ы", "Ё"}) EXPECT_GT(lit(draw(letter)), 10) << letter;
  EXPECT_EQ(lit(draw(" ")), 0);
  // These pairs differ by a small mark or tail, which must survive the rounding to pixels at size
  // 2.
  EXPECT_NE(draw("Й").pixels, draw("И").pixels);
  EXPECT_NE(draw("Ё").pixels, draw("Е").pixels);
  EXPECT_NE(draw("ш").pixels, draw("щ").pixels);
  // Text of several glyphs is the glyphs side by side.
  const Page both = draw("Hi");
  const Page h = draw("H"), i = draw("i");
  // The pen moves by whole advances and strokes are clamped to their own box, so i starts exactly
  // at h.width and neither glyph spills into the other.
  EXPECT_EQ(both.width, h.width + i.width);
  for (int y = 0; y < both.height; ++y) {
    for (int x = 0; x < h.width; ++x) ASSERT_EQ(both.at(x, y), h.at(x, y));
    for (int x = 0; x < i.width; ++x) ASSERT_EQ(both.at(h.width + x, y), i.at(x, y));
  }
}

// ---- Console cells ----

TEST(DrawCell, WritesTheWholeCellOpaque) {
  for (int h : kHeights) {
    // The tallest cell, 8 x 16 at (1, 1), leaves a border one pixel wide; filled with 9, which is
    // neither foreground nor background, it reveals writes outside the cell.
    Page page(10, 18);
    std::fill(page.pixels.begin(), page.pixels.end(), 9);
    draw_cell(Canvas::whole(page), h, 1, 1, 'A', 14, 1);
    const std::uint8_t* rows = glyph_rows(h, 'A');
    int fg = 0;
    for (int r = 0; r < h; ++r)
      for (int b = 0; b < 8; ++b) {
        const bool on = rows[r] & (0x80 >> b);
        fg += on;
        ASSERT_EQ(page.at(1 + b, 1 + r), on ? 14 : 1) << h;
      }
    EXPECT_GT(fg, 10);
    EXPECT_EQ(count_pixels(page, 1, 1, 8, h, 14) + count_pixels(page, 1, 1, 8, h, 1), 8 * h);
    EXPECT_EQ(count_pixels(page, 0, 0, 9, 17, 9), 10 * 18 - 8 * h);  // nothing outside the cell
  }
}

TEST(DrawCell, ClipsAtTheEdges) {
  Page page(8, 16);
  // Columns 4-7 and rows 10-15 remain, 24 pixels. A cell that crosses the clip is plotted pixel by
  // pixel, unlike the whole cells of the test above.
  draw_cell(Canvas::whole(page), 16, 4, 10, 219, 3, 0);
  EXPECT_EQ(count_pixels(page, 4, 10, 7, 15, 3), 24);
  EXPECT_EQ(count_pixels(page, 0, 0, 7, 15, 3), 24);
  // Foreground and background are both 5, so a write of either kind would be counted.
  draw_cell(Canvas::whole(page), 16, -2000000000LL, 2000000000LL, 219, 5, 5);
  EXPECT_EQ(count_pixels(page, 0, 0, 7, 15, 5), 0);
}

}  // namespace
}  // namespace rasterlab::text
