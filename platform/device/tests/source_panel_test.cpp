// The source lines of a call: its place, the program's lines around it numbered with its own
// marked, tabs expanded, cut at the file's ends; or a heading that says why there are none.
#include "device/source_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/program_sources.h"

namespace rasterlab::device {
namespace {

// Ten lines; line 8 is the routine's paint, line 9 holds a tab.
const unsigned char kDemo[] =
    "// demo\n#include \"DEMO.h\"\n\nvoid Paint(int x, int y) {\n  Routine here(\"Paint\");\n"
    "  if (x < 0) return;\n  int c = 9;\n  putpixel(x, y, c);\n\tgetch();\n}\n";

struct Registered {
  Registered() { detail::register_program_source("demo/PANEL.cpp", kDemo, sizeof kDemo - 1); }
} registered;

JournalCall call_at(const char* file, std::uint32_t line, const char* routine = "Paint") {
  JournalCall call;
  call.name = "putpixel";
  call.file = file;
  call.line = line;
  call.routine = routine;
  return call;
}

struct PanelCase {
  const char* name;
  JournalCall call;
  unsigned around;
  std::vector<std::string> lines;
  int marked;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class SourcePanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SourcePanels, ShowTheLinesAroundTheCallsOwn) {
  const PanelCase& c = GetParam();
  const SourcePanel panel = source_panel(&c.call, "putpixel(3, 4, 9)", c.around);
  EXPECT_EQ(panel.lines, c.lines);
  EXPECT_EQ(panel.marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SourcePanels,
    ::testing::Values(
        PanelCase{"InTheMiddle", call_at("demo/PANEL.cpp", 8), 2,
                  {"demo/PANEL.cpp:8 in Paint: putpixel(3, 4, 9)", "   6 |   if (x < 0) return;",
                   "   7 |   int c = 9;", "►  8 |   putpixel(x, y, c);", "   9 |         getch();",
                   "  10 | }"},
                  3},
        // The numbers take the width of the widest shown; the file's first line has none before it.
        PanelCase{"AtTheTop", call_at("demo/PANEL.cpp", 1, nullptr), 1,
                  {"demo/PANEL.cpp:1: putpixel(3, 4, 9)", "► 1 | // demo", "  2 | #include \"DEMO.h\""}, 1},
        PanelCase{"AtTheEnd", call_at("demo/PANEL.cpp", 10), 1,
                  {"demo/PANEL.cpp:10 in Paint: putpixel(3, 4, 9)", "   9 |         getch();", "► 10 | }"}, 2},
        PanelCase{"PastTheEnd", call_at("demo/PANEL.cpp", 11), 1,
                  {"demo/PANEL.cpp:11 in Paint: putpixel(3, 4, 9) (that source is not built into this program)"},
                  -1},
        PanelCase{"NotEmbedded", call_at("other/OTHER.cpp", 3), 1,
                  {"other/OTHER.cpp:3 in Paint: putpixel(3, 4, 9) (that source is not built into this program)"},
                  -1},
        PanelCase{"NoPlace", call_at(nullptr, 0), 1,
                  {"putpixel(3, 4, 9) in Paint: drawn by no call of the program, no line to show"}, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SourcePanels, BeforeTheFirstCallThereIsNone) {
  const SourcePanel panel = source_panel(nullptr, "", 4);
  ASSERT_EQ(panel.lines.size(), 1u);
  EXPECT_EQ(panel.marked, -1);
}

TEST(SourcePanels, ThePlaceIsNamedOnlyWhenKnown) {
  EXPECT_EQ(call_place(call_at("seedfill/FILL.cpp", 77)), "seedfill/FILL.cpp:77");
  EXPECT_EQ(at_place(call_at("seedfill/FILL.cpp", 77)), " at seedfill/FILL.cpp:77");
  EXPECT_EQ(at_place(call_at(nullptr, 0)), "");
  EXPECT_EQ(at_place(call_at("seedfill/FILL.cpp", 0)), "");
}

}  // namespace
}  // namespace rasterlab::device
