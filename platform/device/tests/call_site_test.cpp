// The place of each public drawing call lands in its journal entries: the file and line of the
// call as written, with no argument for it, also for the calls that draw through others (bar3d,
// outtext) and for a helper that passes its caller's place on; drawing outside a call has none.
// Each case draws on one line, so every entry it makes names that line; a case that must first
// draw what it changes (putimage, the clears) does so on the same line.
#include <gtest/gtest.h>
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;

struct Placed {
  const char* name;
  unsigned line;  // the line the call is written on: each case is written on one line
  std::function<void()> draw;
};

void PrintTo(const Placed& c, std::ostream* out) { *out << c.name; }

// A helper that draws for its caller, as a program's own plotting routine would.
void plot(int x, int y, rasterlab::CallSite site = rasterlab::CallSite::here()) { putpixel(x, y, 13, site); }

unsigned char image[4096];

const std::vector<Placed>& placed_calls() {
  static const std::vector<Placed> calls = {
      {"line", __LINE__, [] { line(10, 10, 600, 400); }},
      {"lineto", __LINE__, [] { moveto(5, 400); lineto(200, 5); }},
      {"linerel", __LINE__, [] { moveto(20, 20); linerel(50, 90); }},
      {"rectangle", __LINE__, [] { rectangle(50, 60, 300, 200); }},
      {"drawpoly", __LINE__, [] { const int p[] = {10, 300, 60, 250, 90, 330}; drawpoly(3, p); }},
      {"circle", __LINE__, [] { circle(320, 240, 100); }},
      {"arc", __LINE__, [] { arc(320, 240, 10, 170, 60); }},
      {"ellipse", __LINE__, [] { ellipse(330, 390, 20, 160, 64, 78); }},
      {"bar", __LINE__, [] { setfillstyle(SOLID_FILL, 4); bar(400, 300, 500, 350); }},
      {"bar3d", __LINE__, [] { setfillstyle(SOLID_FILL, 6); bar3d(100, 100, 150, 160, 20, 1); }},
      {"fillellipse", __LINE__, [] { setfillstyle(SOLID_FILL, 2); fillellipse(200, 380, 50, 40); }},
      {"pieslice", __LINE__, [] { pieslice(450, 420, 30, 300, 45); }},
      {"sector", __LINE__, [] { sector(550, 100, 0, 200, 40, 30); }},
      {"fillpoly", __LINE__, [] { const int p[] = {10, 470, 90, 400, 150, 479}; fillpoly(3, p); }},
      {"floodfill", __LINE__, [] { setfillstyle(SOLID_FILL, 5); floodfill(250, 150, 15); }},
      {"putpixel", __LINE__, [] { putpixel(639, 479, 9); }},
      {"outtextxy", __LINE__, [] { outtextxy(320, 20, "Rc4"); }},
      {"outtext", __LINE__, [] { moveto(20, 440); outtext("Rc8"); }},
      {"putimage", __LINE__, [] { bar(300, 200, 340, 230); getimage(300, 200, 340, 230, image); putimage(10, 200, image, XOR_PUT); }},
      {"clearviewport", __LINE__, [] { bar(500, 400, 560, 440); setviewport(500, 400, 560, 440, 1); clearviewport(); setviewport(0, 0, 639, 479, 1); }},
      {"cleardevice", __LINE__, [] { putpixel(1, 1, 3); cleardevice(); }},
      {"a helper's caller", __LINE__, [] { plot(7, 7); }},
  };
  return calls;
}

class CallSites : public ::testing::TestWithParam<Placed> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
    Device::get().start_journal();
  }
};

TEST_P(CallSites, NameTheFileAndLineOfTheCall) {
  const Placed& c = GetParam();
  const auto& journal = *Device::get().journaling().journal();
  const std::size_t before = journal.calls().size();
  c.draw();
  ASSERT_GT(journal.calls().size(), before) << c.name << " made no entry";
  for (std::size_t i = before; i < journal.calls().size(); ++i) {
    const auto& entry = journal.calls()[i];
    ASSERT_NE(entry.file, nullptr) << journal.call_text(entry);
    EXPECT_STREQ(entry.file, __FILE__) << journal.call_text(entry);
    EXPECT_EQ(entry.line, c.line) << journal.call_text(entry);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDrawingCall, CallSites, ::testing::ValuesIn(placed_calls()),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           for (char& ch : name) ch = ch == ' ' || ch == '\'' ? '_' : ch;
                           return name;
                         });

// Console text on the graphics screen is drawn by no drawing call: its sweep names no place.
TEST_F(CallSites, DrawingOutsideACallHasNoPlace) {
  const auto& journal = *Device::get().journaling().journal();
  const std::size_t before = journal.calls().size();
  rasterlab::printf("text");
  Device::get().journaling().sync("text");
  ASSERT_GT(journal.calls().size(), before);
  EXPECT_EQ(journal.calls().back().file, nullptr);
  EXPECT_EQ(journal.calls().back().line, 0u);
}

}  // namespace
