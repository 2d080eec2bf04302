// The lens's lines on the pixel under the pointer, for each kind of writer, and the lens as the
// device shows it: writers from the journal, the current call's pixels dotted, the screen
// itself untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/display_frame.h"
#include "device/lens.h"
#include "lens_drawing.h"
#include "pixel_art.h"

namespace rasterlab::device {
namespace {

using Kind = PixelWriter::Kind;
using Lines = std::vector<std::string>;

LensPixelInfo pixel_at(int x, int y) {
  LensPixelInfo info;
  info.x = x;
  info.y = y;
  info.viewport_x = x - 10;
  info.viewport_y = y - 20;
  info.index = 14;
  info.ega = 62;
  info.rgb = 0xFFFF55;
  info.journaled = true;
  return info;
}

LensPixelInfo kept_by(std::string call, std::string routine) {
  LensPixelInfo info = pixel_at(30, 40);
  info.writer = {Kind::kKept, 99};
  info.step = 100;
  info.call_number = 7;
  info.call_text = std::move(call);
  info.routine = std::move(routine);
  return info;
}

TEST(LensLines, EachKindOfWriter) {
  struct Case {
    const char* name;
    LensPixelInfo info;
    Lines expected;
  };
  LensPixelInfo outside = pixel_at(5, 6);
  outside.in_viewport = false;
  outside.ega = -1;
  outside.writer.kind = Kind::kNotWritten;
  LensPixelInfo off = pixel_at(30, 40);
  off.journaled = false;
  LensPixelInfo turned_off = off;
  turned_off.no_journal = "the journal is off";
  LensPixelInfo dropped = pixel_at(30, 40);
  dropped.writer.kind = Kind::kDropped;
  LensPixelInfo not_kept = pixel_at(30, 40);
  not_kept.writer.kind = Kind::kNotKept;
  LensPixelInfo sourced = kept_by("putpixel(30, 40, 14)", "Rc4");
  sourced.source = "FILL.cpp:57";
  sourced.marked_call = 7;
  const std::vector<Case> cases = {
      {"kept, in a routine", kept_by("putpixel(30, 40, 14)", "Rc4"),
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "call 7 putpixel(30, 40, 14)",
        "in Rc4, step 100"}},
      {"kept, no routine", kept_by("line(0, 0, 7, 3)", ""),
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "call 7 line(0, 0, 7, 3)", "step 100"}},
      {"with its source line and the dots", sourced,
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "call 7 putpixel(30, 40, 14)",
        "in Rc4, step 100", "at FILL.cpp:57", "dots: the pixels of call 7"}},
      {"outside the viewport, colour not known", outside,
       {"screen (5, 6) viewport (-5, -14) outside", "index 14: #FFFF55", "not written since the journal began"}},
      {"no journal", off,
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "who wrote it: no journal"}},
      {"no journal, and why", turned_off,
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "who wrote it: the journal is off"}},
      {"dropped", dropped,
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55",
        "written by a change the journal has dropped"}},
      {"not kept", not_kept,
       {"screen (30, 40) viewport (20, 20)", "index 14: EGA 62 #FFFF55", "not written by a change the journal keeps"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lens_lines(c.info, 60, 7), c.expected) << c.name;
}

// Where a call was made, once journal entries keep it: the file without its folders.
struct PlacedCall {
  const char* file;
  std::uint32_t line;
};

TEST(LensLines, TheSourceOfACallWhereItsEntryKeepsOne) {
  struct Case {
    PlacedCall call;
    std::string expected;
  };
  for (const Case& c : {Case{{"/home/student/rasterlab/seedfill/FILL.cpp", 57}, "FILL.cpp:57"},
                        Case{{"seedfill\\FILL.cpp", 60}, "FILL.cpp:60"}, Case{{"main.cpp", 7}, "main.cpp:7"},
                        Case{{"", 7}, ""}, Case{{nullptr, 7}, ""}}) {
    EXPECT_EQ(call_source(c.call), c.expected) << (c.call.file ? c.call.file : "no file");
  }
  struct UnplacedCall {
    const char* name;
  };
  EXPECT_EQ(call_source(UnplacedCall{"line"}), "") << "an entry without a place has none to show";
}

// At 24 columns lines wrap at spaces, indented; with room for 5 lines the call's text gives
// way, cut with "...", and the routine's line stays.
TEST(LensLines, LongLinesWrapAndTheCallGivesWay) {
  const LensPixelInfo info = kept_by("outtextxy(100, 200, Press any key to go on)", "Title");
  EXPECT_EQ(lens_lines(info, 24, 9), (Lines{"screen (30, 40) viewport",
                                            "  (20, 20)",
                                            "index 14: EGA 62 #FFFF55",
                                            "call 7 outtextxy(100,",
                                            "  200, Press any key to",
                                            "  go on)",
                                            "in Title, step 100"}));
  EXPECT_EQ(lens_lines(info, 24, 5), (Lines{"screen (30, 40) viewport",
                                            "  (20, 20)",
                                            "index 14: EGA 62 #FFFF55",
                                            "call 7 outtextxy(100,...",
                                            "in Title, step 100"}));
}

// The lens over a journaled page: the writers of the area, the words on the middle pixel, and
// in replay the pixels of the current call dotted.
TEST(Lens, ShowsWhoWroteThePixelsAroundThePointer) {
  lens_testing::Drawing d(8, 5, 1);
  d.bar(1, 1, 4, 2, 9);        // changes 0-7, call 1
  d.putpixel(3, 4, 12);        // 8, call 2
  d.bar(2, 2, 3, 4, 5, 0, "Rc4");  // 9-14, call 3
  const raster::Page screen_before = d.pages[0];
  Frame frame;
  frame.pixels = d.pages[0].pixels.data();
  frame.width = 8;
  frame.height = 5;
  frame.rgb[5] = 0xAA00AA;
  LensScene scene;
  scene.page = &d.pages[0];
  scene.x = 2;
  scene.y = 2;
  scene.screen = raster::Rect{0, 0, 7, 4};
  scene.viewport = raster::Rect{1, 1, 7, 4};
  scene.ega[5] = 5;
  scene.journal = &d.journal;

  Lens lens(LensGeometry{3, 3, 3, 1, 1, 7});
  EXPECT_EQ(lens.show(frame, scene).pixels, frame.pixels) << "off until its key";
  lens.next_place();
  const Frame shown = lens.show(frame, scene);
  EXPECT_EQ(shown.width, 8 + kPageGap + lens_width(LensGeometry{3, 3, 3, 1, 1, 7}));
  const LensPixelInfo& info = lens.info();
  EXPECT_EQ(info.index, 5);
  EXPECT_EQ(info.ega, 5);
  EXPECT_EQ(info.rgb, 0xAA00AAu);
  EXPECT_EQ(info.viewport_x, 1);
  EXPECT_EQ(info.viewport_y, 1);
  EXPECT_EQ(info.writer.kind, Kind::kKept);
  EXPECT_EQ(info.writer.change, 9u);
  EXPECT_EQ(info.step, 10u);
  EXPECT_EQ(info.call_number, 3u);
  EXPECT_EQ(info.call_text, "bar(2, 2, 3, 4)");
  EXPECT_EQ(info.routine, "Rc4");
  EXPECT_TRUE(info.source.empty());
  // The area (1..3, 1..3), row by row.
  const std::uint64_t now[] = {0, 1, 2, 4, 9, 10, 99, 11, 12};
  ASSERT_EQ(lens.writers().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    if (now[i] == 99) {
      EXPECT_EQ(lens.writers()[i].kind, Kind::kNotWritten) << i;
    } else {
      EXPECT_EQ(lens.writers()[i].change, now[i]) << i;
    }
  }

  // Replay after change 11 (the first bar, the pixel and (2, 2), (3, 2) of the second): the
  // page as it was then, the second bar's pixels so far dotted.
  raster::Page replayed = testing::page_from_art({"........",
                                                  ".9999...",
                                                  ".9559...",
                                                  "........",
                                                  "...c...."});
  scene.page = &replayed;
  scene.as_of = 11;
  scene.marked = &d.journal.calls().back();
  lens.next_place();  // over a corner: no room on so small a screen, beside
  lens.show(frame, scene);
  EXPECT_EQ(lens.info().writer.change, 9u);
  EXPECT_EQ(lens.info().marked_call, 3u);
  EXPECT_EQ(lens.info().index, 5);
  const std::uint64_t then[] = {0, 1, 2, 4, 9, 10, 99, 99, 99};
  for (std::size_t i = 0; i < 9; ++i) {
    const PixelWriter& w = lens.writers()[i];
    EXPECT_EQ(w.kind == Kind::kKept ? w.change : 99, then[i]) << i;
  }
  lens.next_place();
  EXPECT_EQ(lens.place(), LensPlace::kOff);
  EXPECT_EQ(d.pages[0].pixels, screen_before.pixels) << "the lens never draws on the screen";
}

// The dots at full size in replay: in the squares of the marked call's pixels only.
TEST(Lens, TheCurrentCallsPixelsAreDotted) {
  lens_testing::Drawing d(8, 5, 1);
  d.bar(1, 1, 4, 2, 9);
  d.bar(2, 2, 3, 4, 5);  // (2, 2) 8, (3, 2) 9, (2, 3) 10, (3, 3) 11, (2, 4) 12, (3, 4) 13
  Frame frame;
  frame.pixels = d.pages[0].pixels.data();
  frame.width = 8;
  frame.height = 5;
  LensScene scene;
  scene.page = &d.pages[0];
  scene.x = 3;
  scene.y = 3;
  scene.screen = raster::Rect{0, 0, 7, 4};
  scene.journal = &d.journal;
  scene.marked = &d.journal.calls().back();
  const LensGeometry g{3, 3, 12, 2, 4, 0};
  Lens lens(g);
  lens.set_place(LensPlace::kBeside);
  const Frame shown = lens.show(frame, scene);
  const int lens_left = 8 + kPageGap;
  // Area (2..4, 2..4): the bar's pixels are the 2 x 3 on the left; (4, 2) is the first bar's.
  const bool dotted[3][3] = {{true, true, false}, {true, true, false}, {true, true, false}};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int x = lens_left + lens_square_left(g, i) + 5, y = lens_square_top(g, j) + 5;
      EXPECT_EQ(shown.pixels[static_cast<std::size_t>(y * shown.width + x)] == kLensDotCentre, dotted[j][i])
          << i << ", " << j;
    }
  }
}

// The lens's own picture is drawn again only when what it shows changed: the pixels of its area,
// their writers (the words on the middle one) or the dots; not for a new picture of the screen
// alone, nor for drawing outside its area.
TEST(Lens, DrawsItsPictureOnlyWhenWhatItShowsChanged) {
  lens_testing::Drawing d(40, 30, 1);
  d.bar(1, 1, 4, 2, 9);
  Frame frame;
  frame.pixels = d.pages[0].pixels.data();
  frame.width = 40;
  frame.height = 30;
  LensScene scene;
  scene.page = &d.pages[0];
  scene.x = 3;
  scene.y = 2;
  scene.screen = raster::Rect{0, 0, 39, 29};
  scene.journal = &d.journal;
  Lens lens;  // the area: -7..13 across, -5..9 down
  lens.set_place(LensPlace::kBeside);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool drawn;
  };
  const std::vector<Step> steps = {
      {"the first picture", [] {}, true},
      {"the same again", [] {}, false},
      {"drawn far away", [&] { d.bar(30, 20, 35, 25, 4); }, false},
      {"drawn in the area", [&] { d.putpixel(5, 4, 12); }, true},
      {"the middle pixel in its own index again: no change", [&] { d.putpixel(3, 2, 9); }, false},
      {"the middle pixel painted over and back: the same pixels, another writer",
       [&] {
         d.putpixel(3, 2, 5);
         d.putpixel(3, 2, 9);
       },
       true},
      {"the pointer moved", [&] { scene.x = 4; }, true},
      {"a picture of the screen with another colour for an index", [&] { frame.rgb[3] = 0x123456; }, false},
      {"the pointer back where it was", [&] { scene.x = 3; }, true},
  };
  std::uint64_t drawings = 0;
  for (const Step& step : steps) {
    step.change();
    lens.show(frame, scene);
    EXPECT_EQ(lens.drawings(), drawings + (step.drawn ? 1 : 0)) << step.what;
    drawings = lens.drawings();
  }
}

}  // namespace
}  // namespace rasterlab::device
