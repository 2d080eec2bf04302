// The public graphics operations in-process: modes, state after initgraph, viewport, pages,
// palette, position, text placement and images.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <vector>

#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

// Drives the drawing library through its public calls and checks the result in the page's stored
// pixels, the palette and the library's own queries. The headless device is opened once for the
// suite, and the library state is shared by the whole process, so SetUp runs initgraph before each
// test to bring back 640 x 480, the default colours and a black page. A test may therefore close
// graphics or leave an odd state behind. Drawing calls take viewport coordinates, while the page
// helpers take screen coordinates with both corners included.
class Graphics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override { open(VGA, VGAHI); }
  // The parameters are copies because initgraph writes through both pointers. The ASSERT returns
  // from this helper alone, so a failure here is recorded but does not stop the calling test's
  // body.
  static void open(int driver, int mode) {
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
};

TEST_F(Graphics, ModesOfEachDriver) {
  struct Case {
    int driver, mode;
    int result, width, height, pages, driver_after, mode_after;
  };
  const Case cases[] = {
      {DETECT, 0, grOk, 640, 480, 1, VGA, VGAHI}, {EGA, EGAHI, grOk, 640, 350, 2, EGA, EGAHI},
      {VGA, VGAMED, grOk, 640, 350, 2, VGA, VGAMED}, {VGA, VGAHI, grOk, 640, 480, 1, VGA, VGAHI},
      {VGA, VGALO, grOk, 640, 200, 4, VGA, VGALO},  {EGA, 2, grInvalidMode, 0, 0, 0, grInvalidMode, 2},
      {VGA, 7, grInvalidMode, 0, 0, 0, grInvalidMode, 7}, {5, 0, grInvalidDriver, 0, 0, 0, grInvalidDriver, 0},
  };
  for (const Case& c : cases) {
    // Start each case from a working mode, so that a refused case before it cannot colour the
    // result.
    open(VGA, VGAHI);
    int driver = c.driver, mode = c.mode;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), c.result) << c.driver << "/" << c.mode;
    EXPECT_EQ(graphresult(), grOk) << "reading the result resets it";
    // On refusal the driver variable receives the error code and the mode keeps what was asked:
    // EGA with mode 2 leaves grInvalidMode and 2. DETECT is replaced by the driver and mode
    // chosen.
    EXPECT_EQ(driver, c.driver_after) << c.driver << "/" << c.mode;
    EXPECT_EQ(mode, c.mode_after) << c.driver << "/" << c.mode;
    if (c.result == grOk) {
      EXPECT_EQ(getmaxx(), c.width - 1);
      EXPECT_EQ(getmaxy(), c.height - 1);
      EXPECT_EQ(rasterlab::device::Device::get().screen().page_count(), c.pages);
    }
  }
}

TEST_F(Graphics, ErrorMessagesAreDistinctAndReadable) {
  std::vector<std::string> seen;
  for (int code = 0; code >= -14; --code) {
    const std::string message = grapherrormsg(code);
    EXPECT_FALSE(message.empty()) << code;
    for (const auto& other : seen) EXPECT_NE(message, other) << code;
    seen.push_back(message);
  }
  // A code outside the table still gets a message, and it must contain the number.
  EXPECT_NE(std::string(grapherrormsg(-99)).find("-99"), std::string::npos);
}

TEST_F(Graphics, StateAfterInitgraph) {
  setcolor(3);
  setfillstyle(CLOSE_DOT_FILL, 2);
  moveto(40, 40);
  putpixel(5, 5, 9);
  // Reopening without closegraph must undo all four changes made above.
  open(VGA, VGAHI);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(getpixel(5, 5), 0u);  // the screen is black again
  bar(10, 10, 12, 11);            // solid fill in 15
  EXPECT_TRUE(all_pixels(active_page(), 10, 10, 12, 11, 15));
  outtextxy(0, 0, "█");  // text by its top-left corner, 8 x 8: the full block
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 7, 7, 15));
  // Column 8 is the first one past the 8-pixel cell.
  EXPECT_EQ(getpixel(8, 0), 0u);
}

TEST_F(Graphics, DrawingWhenGraphicsIsClosedDoesNothing) {
  closegraph();
  putpixel(1, 1, 4);
  line(0, 0, 10, 10);
  // The refused calls leave an error for graphresult, and getpixel answers 0 rather than reading a
  // page.
  EXPECT_EQ(graphresult(), grNoInitGraph);
  EXPECT_EQ(getpixel(1, 1), 0u);
}

TEST_F(Graphics, ViewportOffsetsAndClipsOnlyWhenAsked) {
  setviewport(10, 10, 20, 20, 1);
  // With the corner at (10, 10) this runs from 5 to 40 on screen row 15, and clipping keeps
  // columns 10 to 20.
  line(-5, 5, 30, 5);
  EXPECT_TRUE(all_pixels(active_page(), 10, 15, 20, 15, 15));
  EXPECT_EQ(active_page().at(9, 15), 0);
  EXPECT_EQ(active_page().at(21, 15), 0);
  EXPECT_EQ(getpixel(0, 5), 15u);  // getpixel is viewport-relative too
  setviewport(10, 10, 20, 20, 0);
  line(-5, 7, 30, 7);
  EXPECT_TRUE(all_pixels(active_page(), 5, 17, 40, 17, 15));
  // The screen's edges clip whatever the viewport says.
  line(-100, 0, 10000, 0);
  // The viewport still shifts by 10, so row 0 lands on screen row 10.
  EXPECT_TRUE(all_pixels(active_page(), 0, 10, 639, 10, 15));
  // clearviewport clears the viewport alone and moves to its corner.
  setviewport(10, 10, 20, 20, 1);
  moveto(3, 3);
  clearviewport();
  EXPECT_EQ(count_pixels(active_page(), 10, 10, 20, 20, 15), 0);
  // This pixel of the unclipped line lies left of the viewport, so the clear must leave it.
  EXPECT_EQ(active_page().at(5, 17), 15);
  EXPECT_EQ(getx(), 0);
  // A band of whole rows is cleared to its last row and no further.
  setviewport(0, 0, 639, 479, 1);
  // Row 29 is just above the band, row 40 is its last row and row 41 is just below, so an error of
  // one row at either end shows.
  line(0, 29, 639, 29);
  line(0, 40, 639, 40);
  line(0, 41, 639, 41);
  setviewport(0, 30, 639, 40, 1);
  clearviewport();
  EXPECT_TRUE(all_pixels(active_page(), 0, 29, 639, 29, 15));
  EXPECT_EQ(count_pixels(active_page(), 0, 30, 639, 40, 15), 0);
  EXPECT_TRUE(all_pixels(active_page(), 0, 41, 639, 41, 15));
  // A viewport that does not fit is refused.
  setviewport(0, 0, 640, 100, 1);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Graphics, OnlyLinetoAndLinerelMoveThePosition) {
  moveto(5, 5);
  line(0, 0, 50, 50);
  EXPECT_EQ(getx(), 5);
  lineto(20, 5);
  EXPECT_EQ(getx(), 20);
  linerel(0, 10);
  EXPECT_EQ(gety(), 15);
  // The segment starts at (5, 5), where moveto left the position, and not at the end of the
  // earlier line.
  EXPECT_TRUE(all_pixels(active_page(), 5, 5, 20, 5, 15));
  EXPECT_TRUE(all_pixels(active_page(), 20, 5, 20, 15, 15));
  moverel(-20, 0);
  EXPECT_EQ(getx(), 0);
}

TEST_F(Graphics, PagesAreDrawnAndShownSeparately) {
  open(EGA, EGAHI);
  setactivepage(1);
  putpixel(3, 3, 12);
  // Page 0 is still the one shown, so drawing on page 1 must not appear yet.
  EXPECT_EQ(rasterlab::testing::visual_page().at(3, 3), 0);
  setvisualpage(1);
  EXPECT_EQ(rasterlab::testing::visual_page().at(3, 3), 12);
  setactivepage(0);
  EXPECT_EQ(getpixel(3, 3), 0u);
  open(VGA, VGAHI);  // one page only
  setactivepage(1);
  EXPECT_EQ(graphresult(), grError);
  // A refused page number leaves the active page as it was.
  EXPECT_EQ(rasterlab::device::Device::get().screen().active_index(), 0);
}

TEST_F(Graphics, BackgroundAndPaletteRecolourWithoutRepainting) {
  putpixel(0, 0, 1);
  auto& palette = rasterlab::device::Device::get().screen().palette();
  setbkcolor(9);
  EXPECT_EQ(palette[0], 57);  // standard colour 9, light blue
  // The colour number passed in is returned, not the palette value 57 that it maps to.
  EXPECT_EQ(getbkcolor(), 9);
  setpalette(1, 0);
  EXPECT_EQ(palette[1], 0);
  EXPECT_EQ(getpixel(0, 0), 1u);  // pages keep their indices
  EXPECT_EQ(getpixel(1, 0), 0u);
  // 20 is binary 010100: full red (AA) and the weak green bit (55). 57 is 111001: full blue plus
  // all three weak bits, giving 55, 55, FF.
  EXPECT_EQ(rasterlab::device::ega_rgb(20), 0xAA5500u);  // brown
  EXPECT_EQ(rasterlab::device::ega_rgb(57), 0x5555FFu);
}

TEST_F(Graphics, TextWidthJustificationAndOuttextAdvance) {
  EXPECT_EQ(textwidth("ab"), 16);
  EXPECT_EQ(textheight("ab"), 8);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(textwidth("ab"), 32);
  // Two letters of two bytes each: 2 characters x 8 pixels x size 2 = 32, where counting bytes
  // would give 64.
  EXPECT_EQ(textwidth("Жж"), 32);  // UTF-8 letters count as one character each
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(100, 100, "██");  // two full blocks centred on (100, 100): box 92..107, 96..103
  EXPECT_TRUE(all_pixels(active_page(), 92, 96, 107, 103, 15));
  // 16 x 8 = 128 pixels in a larger box shows that nothing was drawn around the text.
  EXPECT_EQ(count_pixels(active_page(), 80, 90, 120, 110, 15), 128);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  moveto(200, 50);
  outtext("abc");
  // 200 + 3 x 8 = 224.
  EXPECT_EQ(getx(), 224);
  settextjustify(RIGHT_TEXT, TOP_TEXT);
  outtext("abc");
  EXPECT_EQ(getx(), 224);  // only left-justified text moves the position
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  EXPECT_GT(textwidth("-1.49012e-08"), 30);
  EXPECT_LT(textwidth("-1.49012e-08"), 100);
}

TEST_F(Graphics, ImagesCopyAndExclusiveOr) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) putpixel(x, y, (x + 2 * y) % 16);
  }
  const unsigned size = imagesize(0, 0, 4, 3);
  ASSERT_GT(size, 20u);
  std::vector<unsigned char> block(size);
  getimage(0, 0, 4, 3, block.data());
  // Taken before any putimage, since the calls below must cancel out to exactly this page.
  const auto before = active_page().pixels;
  putimage(636, 100, block.data(), COPY_PUT);  // partly off the right edge
  // Columns 636 to 639 show the first four of the five image columns; the fifth is dropped and
  // does not wrap to the next row.
  EXPECT_TRUE(pixels_match(active_page(), 636, 100, {".123", "2345", "4567", "6789"}));
  putimage(636, 100, block.data(), XOR_PUT);
  // A value combined with itself by exclusive-or is 0, so all 4 x 4 visible pixels go black, as
  // they were at the start.
  EXPECT_EQ(count_pixels(active_page(), 636, 100, 639, 103, 0), 16);
  putimage(0, 0, block.data(), XOR_PUT);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 4, 3, 0), 20);
  putimage(0, 0, block.data(), XOR_PUT);
  EXPECT_EQ(active_page().pixels, before);
}

TEST_F(Graphics, FloodFillWithTheBorderColourAndDots) {
  setcolor(2);
  rectangle(10, 10, 30, 20);
  setfillstyle(CLOSE_DOT_FILL, 2);
  // The dots have the border's own colour, so the fill must not take the dots it has just drawn
  // for a wall.
  floodfill(15, 15, 2);
  // Inside: dots of colour 2 and zeros; outside untouched; the border intact.
  EXPECT_GT(count_pixels(active_page(), 11, 11, 29, 19, 2), 10);
  EXPECT_GT(count_pixels(active_page(), 11, 11, 29, 19, 0), 100);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 9, 2), 0);
  EXPECT_EQ(count_pixels(active_page(), 0, 21, 639, 479, 2), 0);
  // A solid fill of an open region stops at the screen's edges.
  setfillstyle(SOLID_FILL, 4);
  floodfill(300, 300, 2);
  EXPECT_EQ(active_page().at(0, 0), 4);
  EXPECT_EQ(active_page().at(639, 479), 4);
  // This point falls in a gap between the dots, so it is neither colour; a 4 would mean the second
  // fill had leaked through the rectangle.
  EXPECT_EQ(active_page().at(15, 15) == 4 || active_page().at(15, 15) == 2, false);
}

TEST_F(Graphics, PieSliceFollowsTheAspectRatio) {
  setfillstyle(SOLID_FILL, 7);
  setcolor(7);
  setaspectratio(1, 4);
  // The vertical radius is 80 x 1 / 4 = 20, so the slice ends near row 260; the checks stay one
  // pixel to either side of that edge.
  pieslice(320, 240, 180, 360, 80);  // the lower half: 80 to either side, 20 deep
  EXPECT_EQ(active_page().at(320, 259), 7);
  EXPECT_EQ(active_page().at(320, 261), 0);
  EXPECT_EQ(active_page().at(241, 240), 7);
  EXPECT_EQ(active_page().at(320, 230), 0);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 238, 7), 0);
}

TEST_F(Graphics, HugeCoordinatesAreSafe) {
  line(-30000, 240, 30000, 240);
  circle(0, 0, 30000);
  fillellipse(2'000'000'000, 5, 2'000'000'000, 3);
  // Of rows -5 to 2 only 0 to 2 are on the screen, which the last check reads.
  bar(-2'000'000'000, -5, 2'000'000'000, 2);
  rectangle(-30000, -30000, 30000, 30000);
  outtextxy(2'000'000'000, 2'000'000'000, "far away");
  putpixel(-2'000'000'000, 3, 1);
  // Arithmetic on extreme arguments stays defined (the sanitizer build checks it).
  pieslice(320, 240, 1073741824, -1182273565, 10);
  bar3d(600, 400, 2'147'483'000, 2'147'483'000, 2'000'000'000, 1);
  moveto(2'147'483'647, 0);
  moverel(1, 0);
  // Written as a subtraction because 2'147'483'648 does not fit in an int.
  EXPECT_EQ(getx(), -2'147'483'647 - 1);  // the position wraps like a register
  linerel(-1, 0);
  EXPECT_EQ(getx(), 2'147'483'647);
  EXPECT_TRUE(all_pixels(active_page(), 0, 240, 639, 240, 15));
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 2, 15));
}

}  // namespace
