// rasterlab compare's command line: what it takes, its defaults, and clear refusals.
#include <gtest/gtest.h>

#include "command_line.h"

namespace launcher {
namespace {

// Takes its own copy of the arguments, because the word has to go in front of them: compare is
// recognised as the first argument.
std::vector<std::string> with_compare(std::vector<std::string> args) {
  args.insert(args.begin(), "compare");
  return args;
}

TEST(CompareCommandLine, TwoScriptsAndTheDefaults) {
  Invocation invocation;
  std::string error;
  ASSERT_TRUE(parse_command_line(with_compare({"segraster", "--keys", "1{Enter}", "--keys-file", "b.keys"}),
                                 invocation, error))
      << error;
  EXPECT_EQ(invocation.kind, Invocation::kCompare);
  const CompareRequest& request = invocation.compare;
  EXPECT_EQ(request.program, "segraster");
  // The flag tells a script's file (true) from a script typed on the command line (false). The
  // order is that of the options, which decides which run is called the first.
  EXPECT_EQ(request.runs, (std::vector<CompareRun>{{false, "1{Enter}"}, {true, "b.keys"}}));
  EXPECT_EQ(request.snapshot, "final");
  EXPECT_EQ(request.out, "segraster-compare.png");
  // -1 stands for no ink given. It cannot be mistaken for a choice, as --ink takes 0 to 15 only
  // and refuses -1.
  EXPECT_EQ(request.ink, -1);
  EXPECT_TRUE(request.area.whole());
  EXPECT_EQ(request.scale, 1);
}

// Mixes both ways of giving a value, puts the program last behind a double dash, and uses the
// largest ink and scale accepted, 15 and 16. The two --keys stand apart with other options between
// them and still count as first and second run.
TEST(CompareCommandLine, EveryOptionAndValuesAfterEquals) {
  Invocation invocation;
  std::string error;
  ASSERT_TRUE(parse_command_line(with_compare({"--keys=", "--snap", "drawn_2", "--out=d.png", "--ink", "15",
                                               "--area", "0,10,639,479", "--scale=16", "--keys", "x", "--", "./mine"}),
                                 invocation, error))
      << error;
  const CompareRequest& request = invocation.compare;
  EXPECT_EQ(request.program, "./mine");
  // An empty script is a run too: it stops where the program first wants a key.
  EXPECT_EQ(request.runs, (std::vector<CompareRun>{{false, ""}, {false, "x"}}));
  EXPECT_EQ(request.snapshot, "drawn_2");
  EXPECT_EQ(request.out, "d.png");
  EXPECT_EQ(request.ink, 15);
  EXPECT_EQ(request.area, (PictureArea{0, 10, 639, 479}));
  EXPECT_EQ(request.scale, 16);
}

// The right and bottom edges belong to the area, so equal corners make one pixel and not an empty
// area; 320,240,320,240 must therefore pass the check that LEFT <= RIGHT and TOP <= BOTTOM.
TEST(CompareCommandLine, AnAreaOfOnePixel) {
  Invocation invocation;
  std::string error;
  ASSERT_TRUE(parse_command_line(with_compare({"segraster", "--keys", "a", "--keys", "b", "--area=320,240,320,240"}),
                                 invocation, error))
      << error;
  EXPECT_EQ(invocation.compare.area, (PictureArea{320, 240, 320, 240}));
  // Even the smallest area must stay distinct from no area given, which is what whole() reports in
  // the defaults above.
  EXPECT_FALSE(invocation.compare.area.whole());
}

// The folders of the path are dropped, so the default picture is a bare file name and does not
// land beside the program.
TEST(CompareCommandLine, TheDefaultPictureOfAPathIsNamedAfterItsFile) {
  EXPECT_EQ(default_compare_picture("../bin/myprogram"), "myprogram-compare.png");
}

// The unnamed namespace keeps this type apart from others called Refused in tests linked into the
// same executable.
struct Refused {
  const char* name;
  std::vector<std::string> args;  // after "compare"
  std::string error;
};

class RefusedCompare : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCompare, SaysWhy) {
  Invocation invocation;
  std::string error;
  EXPECT_FALSE(parse_command_line(with_compare(GetParam().args), invocation, error));
  EXPECT_EQ(error, GetParam().error);
}

// Builds the expected message with the value quoted back exactly as typed, blanks and empty text
// included.
std::string area_refused(const std::string& value) {
  return "--area needs LEFT,TOP,RIGHT,BOTTOM, pixels with LEFT <= RIGHT and TOP <= BOTTOM, not '" + value + "'";
}

// Expected both for one run and for none; a third run has a message of its own.
const std::string kTwoRuns = "compare needs two runs: --keys A --keys B (or --keys-file FILE for either)";

// Many cases give no key scripts at all and still expect the message about their own mistake: a
// bad value, or a second program, is reported before the missing runs. Limits are tried one step
// outside: a snapshot name of 252 bytes, ink 16 and -1, scale 0 and 17. For --area, 6,0,5,5 has
// its left past its right and 0,6,5,5 its top below its bottom, while 99999999999 does not fit a
// 32-bit int. The value -1,0,5,5 begins with a dash but is still read as the value of --area, not
// as an option.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCompare,
    ::testing::Values(
        Refused{"OneRun", {"segraster", "--keys", "a"}, kTwoRuns},
        Refused{"NoRun", {"segraster"}, kTwoRuns},
        Refused{"ThreeRuns",
                {"segraster", "--keys", "a", "--keys", "b", "--keys-file", "c"},
                "compare compares two runs: --keys (or --keys-file) twice, not three times"},
        Refused{"NoProgram", {"--keys", "a", "--keys", "b"}, "which program? rasterlab compare NAME --keys A --keys B"},
        Refused{"TwoPrograms", {"octants", "segraster"}, "compare runs one program: 'octants' and 'segraster'"},
        Refused{"AMisspeltProgram",
                {"segrastr", "--keys", "a", "--keys", "b"},
                "there is no program 'segrastr'; did you mean segraster? (rasterlab alone lists them)"},
        Refused{"AKeysFileWithoutAName",
                {"segraster", "--keys", "a", "--keys-file="},
                "--keys-file needs the name of a file holding a key script"},
        Refused{"ASnapshotNameWithABlank",
                {"segraster", "--snap", "a b"},
                "--snap needs a snapshot's name (letters, digits, - and _, 251 bytes at most), not 'a b'"},
        Refused{"AnEmptySnapshotName",
                {"segraster", "--snap="},
                "--snap needs a snapshot's name (letters, digits, - and _, 251 bytes at most), not ''"},
        Refused{"ASnapshotNameTooLong",
                {"segraster", "--snap", std::string(252, 'n')},
                "--snap needs a snapshot's name (letters, digits, - and _, 251 bytes at most), not '" +
                    std::string(252, 'n') + "'"},
        Refused{"APictureThatIsNoPng", {"segraster", "--out", "d.gif"}, "--out needs a file name ending in .png, not 'd.gif'"},
        Refused{"APictureWithoutAName", {"segraster", "--out", ".png"}, "--out needs a file name ending in .png, not '.png'"},
        Refused{"AnInkPastThePalette", {"segraster", "--ink", "16"}, "--ink needs a palette index from 0 to 15, not '16'"},
        Refused{"ANegativeInk", {"segraster", "--ink=-1"}, "--ink needs a palette index from 0 to 15, not '-1'"},
        Refused{"AnInkThatIsNoNumber", {"segraster", "--ink", "4x"}, "--ink needs a palette index from 0 to 15, not '4x'"},
        Refused{"AnOptionOfARunOnly",
                {"segraster", "--slow", "100"},
                "compare takes --keys, --keys-file, --snap, --out, --ink, --area and --scale, not --slow (rasterlab "
                "--help explains them)"},
        Refused{"AnAreaOfThreeNumbers", {"segraster", "--area", "1,2,3"}, area_refused("1,2,3")},
        Refused{"AnAreaOfFiveNumbers", {"segraster", "--area", "1,2,3,4,5"}, area_refused("1,2,3,4,5")},
        Refused{"AnAreaWithANegativeCorner", {"segraster", "--area", "-1,0,5,5"}, area_refused("-1,0,5,5")},
        Refused{"AnAreaRightOfItsRightEdge", {"segraster", "--area", "6,0,5,5"}, area_refused("6,0,5,5")},
        Refused{"AnAreaBelowItsBottom", {"segraster", "--area", "0,6,5,5"}, area_refused("0,6,5,5")},
        Refused{"AnAreaWithBlanks", {"segraster", "--area", "0, 0, 5, 5"}, area_refused("0, 0, 5, 5")},
        Refused{"AnAreaWithAnEmptyCorner", {"segraster", "--area", "0,,5,5"}, area_refused("0,,5,5")},
        Refused{"AnAreaPastTheLargestNumber", {"segraster", "--area", "0,0,5,99999999999"},
                area_refused("0,0,5,99999999999")},
        Refused{"AnEmptyArea", {"segraster", "--area="}, area_refused("")},
        Refused{"AScaleOfNothing", {"segraster", "--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
        Refused{"AScalePastSixteen", {"segraster", "--scale", "17"}, "--scale needs a whole number from 1 to 16, not '17'"},
        Refused{"AnEmptyScale", {"segraster", "--scale="}, "--scale needs a whole number from 1 to 16, not ''"},
        Refused{"AValueMissing", {"segraster", "--keys"}, "--keys needs a value"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace launcher
