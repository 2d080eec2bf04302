// The launcher's command line: what each option sets, and clear refusals.
#include "command_line.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// One command line and all that parsing it must yield. The name becomes the end of the test's
// name, so GoogleTest needs it unique in its table and free of blanks and dashes.
struct Accepted {
  const char* name;
  std::vector<std::string> args;
  Invocation::Kind kind;
  std::string program;
  Environment env;
};

// Empty, because it is there only to tie the parameter type to the TEST_P below.
class AcceptedCommandLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, SetsTheVariables) {
  Invocation invocation;
  std::string error;
  // ASSERT stops here on a refusal and prints its reason, as the fields compared below mean
  // something only after a successful parse.
  ASSERT_TRUE(parse_command_line(GetParam().args, invocation, error)) << error;
  EXPECT_EQ(invocation.kind, GetParam().kind);
  EXPECT_EQ(invocation.program, GetParam().program);
  // The whole environment is compared, so a variable set without need fails a case just as a
  // missing one does.
  EXPECT_EQ(invocation.env, GetParam().env);
}

// Three rules show in the expected values. A key script, typed or from a file, sets the display to
// headless and the other script's variable to an empty text, so both variables are always given
// together. A repeated option leaves one entry: --scale 2 --scale 4 gives RASTERLAB_SCALE 4 alone.
// Help and version win wherever they stand and leave the program empty, even after seedfill, but
// behind a double dash --help/x is taken as a program's path. Options may come before or after the
// program, with their value after = or as the next argument.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedCommandLine,
    ::testing::Values(
        Accepted{"NothingLists", {}, Invocation::kList, "", {}},
        Accepted{"HelpAnywhere", {"seedfill", "--help"}, Invocation::kHelp, "", {}},
        Accepted{"ProgramAlone", {"octants"}, Invocation::kRun, "octants", {}},
        Accepted{"KeysImplyHeadless",
                 {"segraster", "--keys", "1 2{Enter}"},
                 Invocation::kRun,
                 "segraster",
                 {{"RASTERLAB_KEYS", "1 2{Enter}"}, {"RASTERLAB_KEYS_FILE", ""}, {"RASTERLAB_DISPLAY", "headless"}}},
        Accepted{"KeysFromAFile",
                 {"fplot", "--keys-file", "fplot.keys"},
                 Invocation::kRun,
                 "fplot",
                 {{"RASTERLAB_KEYS_FILE", "fplot.keys"}, {"RASTERLAB_KEYS", ""}, {"RASTERLAB_DISPLAY", "headless"}}},
        // An empty script is none: the file that follows is the only script.
        Accepted{"AnEmptyScriptThenAFile",
                 {"fplot", "--keys=", "--keys-file", "fplot.keys"},
                 Invocation::kRun,
                 "fplot",
                 {{"RASTERLAB_KEYS", ""}, {"RASTERLAB_KEYS_FILE", "fplot.keys"}, {"RASTERLAB_DISPLAY", "headless"}}},
        Accepted{"EveryOption",
                 {"--slow=2000", "seedfill", "--headless", "--snapshots", "shots", "--record",
                  "fill.gif", "--scale", "3", "--fullscreen", "--aspect"},
                 Invocation::kRun,
                 "seedfill",
                 {{"RASTERLAB_SLOW", "2000"},
                  {"RASTERLAB_DISPLAY", "headless"},
                  {"RASTERLAB_SNAPSHOTS", "shots"},
                  {"RASTERLAB_RECORD", "fill.gif"},
                  {"RASTERLAB_SCALE", "3"},
                  {"RASTERLAB_FULLSCREEN", "1"},
                  {"RASTERLAB_ASPECT", "1"}}},
        Accepted{"ReplayGif",
                 {"seedfill", "--keys", "{Enter}", "--replay-gif", "fill.gif", "--replay-every=1"},
                 Invocation::kRun,
                 "seedfill",
                 {{"RASTERLAB_KEYS", "{Enter}"},
                  {"RASTERLAB_KEYS_FILE", ""},
                  {"RASTERLAB_DISPLAY", "headless"},
                  {"RASTERLAB_REPLAY_GIF", "fill.gif"},
                  {"RASTERLAB_REPLAY_EVERY", "1"}}},
        Accepted{"JournalBytes", {"seedfill", "--journal-bytes", "64M"}, Invocation::kRun, "seedfill",
                 {{"RASTERLAB_JOURNAL_BYTES", "64M"}}},
        Accepted{"ALaterValueWins",
                 {"cartoon", "--scale", "2", "--scale", "4"},
                 Invocation::kRun,
                 "cartoon",
                 {{"RASTERLAB_SCALE", "4"}}},
        Accepted{"VersionAnywhere", {"seedfill", "--version"}, Invocation::kVersion, "", {}},
        Accepted{"APathIsAProgram", {"--slow", "50", "./mine"}, Invocation::kRun, "./mine", {{"RASTERLAB_SLOW", "50"}}},
        Accepted{"DoubleDashEndsTheOptions", {"--headless", "--", "octants"}, Invocation::kRun, "octants",
                 {{"RASTERLAB_DISPLAY", "headless"}}},
        Accepted{"AfterDoubleDashHelpIsAPath", {"--", "--help/x"}, Invocation::kRun, "--help/x", {}},
        Accepted{"CapturesFolder", {"cartoon", "--captures", "shots"}, Invocation::kRun, "cartoon",
                 {{"RASTERLAB_CAPTURES", "shots"}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The word tour stands where a program's name would. Both parses use one Invocation, so the second
// also shows that a folder given replaces the default left by the first.
TEST(TourCommandLine, TakesAnOptionalFolder) {
  Invocation invocation;
  std::string error;
  ASSERT_TRUE(parse_command_line({"tour"}, invocation, error));
  EXPECT_EQ(invocation.kind, Invocation::kTour);
  EXPECT_EQ(invocation.tour_dir, kDefaultTourDir);
  ASSERT_TRUE(parse_command_line({"tour", "pictures"}, invocation, error));
  EXPECT_EQ(invocation.tour_dir, "pictures");
}

// The reason is the complete message as the parser gives it, without the "rasterlab: " that main
// prints before it.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  std::string reason;
};

class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, SaysWhy) {
  Invocation invocation;
  std::string error;
  // EXPECT rather than ASSERT, so that a line wrongly accepted still shows what was left in the
  // error text.
  EXPECT_FALSE(parse_command_line(GetParam().args, invocation, error));
  // Compared as a whole, not searched for a part: a change to the wording of a message has to be
  // made in the table below too.
  EXPECT_EQ(error, GetParam().reason);
}

// Suggestions are tried from each side: octant lacks one letter, surfveiw has two neighbours
// swapped, Cartoon differs in one letter and seed begins one name only. The start se fits both
// seedfill and segraster, so none is suggested. Two key scripts are refused in either order, so
// neither quietly wins. An empty --keys-file= is refused although an empty --keys= is accepted
// above. Numbers are tried outside their ranges: scale 40 is over 16, replay-every 0 is under 1
// and 1000 journal bytes are under 1M. After a double dash, --headless counts as a second program.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusedCommandLine,
    ::testing::Values(
        Refused{"UnknownProgram", {"paint"}, "there is no program 'paint' (rasterlab alone lists them)"},
        Refused{"ALetterLeftOut", {"octant"},
                "there is no program 'octant'; did you mean octants? (rasterlab alone lists them)"},
        Refused{"TwoLettersSwapped", {"surfveiw"},
                "there is no program 'surfveiw'; did you mean surfview? (rasterlab alone lists them)"},
        Refused{"TheStartOfOneName", {"seed"},
                "there is no program 'seed'; did you mean seedfill? (rasterlab alone lists them)"},
        Refused{"CapitalLetters", {"Cartoon"},
                "there is no program 'Cartoon'; did you mean cartoon? (rasterlab alone lists them)"},
        Refused{"TheStartOfTwoNames", {"se"}, "there is no program 'se' (rasterlab alone lists them)"},
        Refused{"KeysBothWays", {"octants", "--keys", "{Enter}", "--keys-file", "octants.keys"},
                "--keys and --keys-file both give a key script; use one of them"},
        Refused{"KeysBothWaysFileFirst", {"octants", "--keys-file", "octants.keys", "--keys", "{Enter}"},
                "--keys and --keys-file both give a key script; use one of them"},
        Refused{"KeysFileWithoutAName", {"octants", "--keys-file="},
                "--keys-file needs the name of a file holding a key script"},
        Refused{"TwoPrograms", {"octants", "seedfill"}, "one program at a time: 'octants' and 'seedfill'"},
        Refused{"OptionsWithoutProgram", {"--headless"}, "which program? (rasterlab alone lists them)"},
        Refused{"UnknownOption", {"octants", "--fast"}, "unknown option --fast (rasterlab --help lists them)"},
        Refused{"MissingValue", {"octants", "--slow"}, "--slow needs a value"},
        Refused{"SlowNotANumber", {"octants", "--slow", "fast"},
                "--slow needs pixels per second, a whole number such as 2000, not 'fast'"},
        Refused{"ScaleTooLarge", {"octants", "--scale=40"},
                "--scale needs a whole number from 1 to 16, not '40'"},
        Refused{"RecordNotAGif", {"octants", "--record", "out.png"},
                "--record needs a file name ending in .gif, not 'out.png'"},
        Refused{"ReplayGifNotAGif", {"seedfill", "--replay-gif", "fill"},
                "--replay-gif needs a file name ending in .gif, not 'fill'"},
        Refused{"ReplayEveryZero", {"seedfill", "--replay-every", "0"},
                "--replay-every needs pixel changes per frame, a whole number from 1, not '0'"},
        Refused{"JournalBytesTooFew", {"seedfill", "--journal-bytes=1000"},
                "--journal-bytes needs the journal's memory, such as 64M (1M to 64G), not '1000'"},
        Refused{"TourWithTwoFolders", {"tour", "a", "b"}, "the tour takes one folder at most: rasterlab tour [DIR]"},
        Refused{"OptionAfterDoubleDash", {"--", "octants", "--headless"}, "one program at a time: 'octants' and '--headless'"},
        Refused{"CapturesWithoutAFolder", {"octants", "--captures="},
                "--captures needs a folder for the window's screenshots and recordings"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace launcher
