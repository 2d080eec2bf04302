// rasterlab graphics: the 16-colour graphics operations every program draws with.
//
// Pixels are palette indices 0-15 on pages of 640 x 480 or 640 x 350. All state (colour, styles,
// viewport, current position, pages, palette, text settings) is global to the process, as the
// programs expect, and carries over from one call to the next. Coordinates are viewport-relative;
// everything is clipped at the screen's edges (and at the viewport when clipping is on), so any
// int coordinate is safe to pass. Each call that draws takes, last, the place it was made
// (call_site.h), filled in by the compiler: programs never pass it themselves.
//
// A complete program:
//
//   #include <rasterlab/console.h>
//   #include <rasterlab/graphics.h>
//
//   int main() {
//     int driver = 0, mode = 0;
//     initgraph(&driver, &mode, "");
//     if (int code = graphresult(); code != grOk) {
//       rasterlab::printf("Graphics error %s\n", grapherrormsg(code));
//       getch();
//       return 1;
//     }
//     setcolor(14);
//     circle(getmaxx() / 2, getmaxy() / 2, 100);
//     outtextxy(10, 10, "Привет");
//     getch();
//     closegraph();
//     return 0;
//   }
#pragma once

#include "call_site.h"
#include "pixel_access.h"

// Result codes of graphresult().
enum GraphResult {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};

// Drivers and modes accepted by initgraph().
enum GraphDriver { DETECT = 0, EGA = 3, VGA = 9 };
enum GraphMode {
  EGALO = 0,   // 640 x 200, four pages
  EGAHI = 1,   // 640 x 350, two pages
  VGALO = 0,   // 640 x 200, four pages
  VGAMED = 1,  // 640 x 350, two pages
  VGAHI = 2,   // 640 x 480, one page
};

enum LineStyle { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum LineWidth { NORM_WIDTH = 1, THICK_WIDTH = 3 };

// Fill patterns: set bits take the fill colour, clear bits colour 0.
enum FillPattern {
  EMPTY_FILL = 0,
  SOLID_FILL = 1,
  LINE_FILL = 2,
  LTSLASH_FILL = 3,
  SLASH_FILL = 4,
  BKSLASH_FILL = 5,
  LTBKSLASH_FILL = 6,
  HATCH_FILL = 7,
  XHATCH_FILL = 8,
  CLOSE_DOT_FILL = 9,
  WIDE_DOT_FILL = 10,
  INTERLEAVE_FILL = 11,
  USER_FILL = 12,
};

enum TextFont { DEFAULT_FONT = 0, SMALL_FONT = 2 };
enum TextDirection { HORIZ_DIR = 0, VERT_DIR = 1 };
enum TextJustify { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

enum PutImageOp { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

// Opening and closing.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();  // reading it resets the code to grOk
const char* grapherrormsg(int errorcode);
void closegraph();
int getmaxx();
int getmaxy();
int getmaxcolor();

// Colours and palette. setbkcolor(c) shows the standard colour c in entry 0; setpalette(entry,
// colour) shows one of the 64 EGA colours in an entry. Both recolour what is already drawn.
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();
void setpalette(int entry, int color);

// Styles.
void setlinestyle(int linestyle, unsigned pattern, int thickness);
void setfillstyle(int pattern, int color);
void setfillpattern(const char* upattern, int color);  // 8 rows of 8 bits
void setaspectratio(int xasp, int yasp);
void getaspectratio(int* xasp, int* yasp);
void setwritemode(int mode);  // 0 copy, 1 exclusive-or, for lines

// Position and lines.
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx();
int gety();
void lineto(int x, int y, rasterlab::CallSite site = rasterlab::CallSite::here());
void linerel(int dx, int dy, rasterlab::CallSite site = rasterlab::CallSite::here());
void line(int x1, int y1, int x2, int y2, rasterlab::CallSite site = rasterlab::CallSite::here());
void rectangle(int left, int top, int right, int bottom, rasterlab::CallSite site = rasterlab::CallSite::here());
void drawpoly(int numpoints, const int* polypoints, rasterlab::CallSite site = rasterlab::CallSite::here());

// Curves: angles in degrees, counter-clockwise from +x; radius is the horizontal radius.
void circle(int x, int y, int radius, rasterlab::CallSite site = rasterlab::CallSite::here());
void arc(int x, int y, int stangle, int endangle, int radius, rasterlab::CallSite site = rasterlab::CallSite::here());
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius,
             rasterlab::CallSite site = rasterlab::CallSite::here());

// Filled shapes: filled with the fill style; all but bar are outlined in the drawing colour.
void bar(int left, int top, int right, int bottom, rasterlab::CallSite site = rasterlab::CallSite::here());
void bar3d(int left, int top, int right, int bottom, int depth, int topflag,
           rasterlab::CallSite site = rasterlab::CallSite::here());
void fillellipse(int x, int y, int xradius, int yradius, rasterlab::CallSite site = rasterlab::CallSite::here());
void pieslice(int x, int y, int stangle, int endangle, int radius,
              rasterlab::CallSite site = rasterlab::CallSite::here());
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius,
            rasterlab::CallSite site = rasterlab::CallSite::here());
void fillpoly(int numpoints, const int* polypoints, rasterlab::CallSite site = rasterlab::CallSite::here());
void floodfill(int x, int y, int border, rasterlab::CallSite site = rasterlab::CallSite::here());

// Pixels. putpixel writes colour & 15 where the clip allows; getpixel reads anywhere on the
// page, 0 off it. Both are inline: one comparison per axis and the access itself, unless the
// device has to see the write or graphics mode is closed.
inline void putpixel(int x, int y, int color, rasterlab::CallSite site = rasterlab::CallSite::here()) {
  const rasterlab::detail::PixelAccess& a = rasterlab::detail::pixel_access;
  if (!a.clip_corner) return rasterlab::detail::putpixel_through_device(x, y, color, site);
  const unsigned cx = rasterlab::detail::offset_in(x, a.clip_shift_x);
  const unsigned cy = rasterlab::detail::offset_in(y, a.clip_shift_y);
  if (cx < a.clip_width && cy < a.clip_height) rasterlab::detail::store_index(a.clip_corner + cy * a.width + cx, color & 15);
}

inline unsigned getpixel(int x, int y) {
  const rasterlab::detail::PixelAccess& a = rasterlab::detail::pixel_access;
  if (!a.page) return rasterlab::detail::getpixel_through_device(x, y);
  const unsigned px = rasterlab::detail::offset_in(x, a.origin_x);
  const unsigned py = rasterlab::detail::offset_in(y, a.origin_y);
  // The offset is formed before the test (wrapping is harmless, it is used only inside), so that
  // reads of neighbouring pixels share their rows' products.
  const unsigned offset = py * a.width + px;
  return px < a.width && py < a.height ? a.page[offset] : 0;
}

// Viewport and pages.
void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport(rasterlab::CallSite site = rasterlab::CallSite::here());
void cleardevice(rasterlab::CallSite site = rasterlab::CallSite::here());
void setactivepage(int page);
void setvisualpage(int page);

// Graphics text. Strings are UTF-8 and shown in code page 866.
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char* textstring, rasterlab::CallSite site = rasterlab::CallSite::here());
void outtext(const char* textstring, rasterlab::CallSite site = rasterlab::CallSite::here());
int textwidth(const char* textstring);
int textheight(const char* textstring);

// Image blocks: imagesize gives the bytes getimage stores for the rectangle (0 if too large).
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op, rasterlab::CallSite site = rasterlab::CallSite::here());
