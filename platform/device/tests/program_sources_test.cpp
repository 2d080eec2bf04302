// The sources a program embeds: found by their name from the root, lines around one of them.
#include <gtest/gtest.h>

#include "device/program_sources.h"

namespace {

using rasterlab::device::program_source;
using rasterlab::device::source_lines_around;

// The line ends are mixed on purpose: the second line ends in a carriage return and newline, the
// fifth in nothing, yet both must come out as plain numbered lines.
const unsigned char kText[] = "first\nsecond\r\nthird\nfourth\nfifth";

// The constructor runs during static initialisation, so the source is registered before the tests
// look it up. The size less one leaves out the terminating zero.
struct Registered {
  Registered() { rasterlab::detail::register_program_source("demo/DEMO.cpp", kText, sizeof kText - 1); }
} registered;

// Puts number and text into one string, so a wrong order, a missing line or a leftover carriage
// return fails the comparison.
std::string joined(const std::vector<rasterlab::device::SourceLine>& lines) {
  std::string text;
  for (const auto& line : lines) text += std::to_string(line.number) + ":" + std::string(line.text) + "|";
  return text;
}

TEST(ProgramSources, AreFoundByTheirNameFromTheRoot) {
  EXPECT_EQ(program_source("demo/DEMO.cpp").size(), sizeof kText - 1);
  EXPECT_TRUE(program_source("DEMO.cpp").empty());
  EXPECT_TRUE(program_source("other/DEMO.cpp").empty());
}

TEST(ProgramSources, LinesAroundOneStopAtTheFilesEnds) {
  struct Case {
    unsigned line, before, after;
    const char* expected;
  };
  for (const Case& c : {Case{3, 1, 1, "2:second|3:third|4:fourth|"}, Case{1, 2, 1, "1:first|2:second|"},
                        Case{5, 1, 3, "4:fourth|5:fifth|"}, Case{2, 0, 0, "2:second|"}, Case{6, 2, 2, ""},
                        Case{0, 2, 2, ""}}) {
    EXPECT_EQ(joined(source_lines_around("demo/DEMO.cpp", c.line, c.before, c.after)), c.expected) << c.line;
  }
  EXPECT_TRUE(source_lines_around("nowhere.cpp", 1, 1, 1).empty());
}

}  // namespace
