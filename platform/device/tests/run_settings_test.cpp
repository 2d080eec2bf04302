// The window, slow-motion and recording settings: accepted values and clear refusals.
#include "device/run_settings.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

// The name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation. The scale is compared in accepted rows only; the 0 in refused rows is never read.
struct ScaleCase {
  const char* name;
  const char* text;
  bool accepted;
  int scale;
};

class ScaleSetting : public ::testing::TestWithParam<ScaleCase> {};

// The scale starts at -1, which no row expects, so a parser that accepts the text without storing
// a value fails even where 0 is expected.
TEST_P(ScaleSetting, IsReadOrRefused) {
  int scale = -1;
  std::string error;
  EXPECT_EQ(parse_scale(GetParam().text, scale, error), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(scale, GetParam().scale);
  } else {
    // A refusal must quote the text as given, so that the user sees what was read.
    EXPECT_NE(error.find("RASTERLAB_SCALE is '" + std::string(GetParam().text) + "'"), std::string::npos) << error;
  }
}

// Whole numbers from 1 to 16 are accepted, both ends included. Empty text yields 0, but a written
// "0" is refused. The overflowing row does not fit a 32-bit int and must be refused, not wrapped
// into range.
INSTANTIATE_TEST_SUITE_P(Values, ScaleSetting,
                         ::testing::Values(ScaleCase{"EmptyFitsTheDesktop", "", true, 0},
                                           ScaleCase{"One", "1", true, 1},
                                           ScaleCase{"Largest", "16", true, 16},
                                           ScaleCase{"Zero", "0", false, 0},
                                           ScaleCase{"TooLarge", "17", false, 0},
                                           ScaleCase{"Negative", "-2", false, 0},
                                           ScaleCase{"Fraction", "1.5", false, 0},
                                           ScaleCase{"Word", "big", false, 0},
                                           ScaleCase{"Overflowing", "99999999999999", false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct RateCase {
  const char* name;
  const char* text;
  bool accepted;
  std::uint32_t rate;
};

class RateSetting : public ::testing::TestWithParam<RateCase> {};

// The rate starts at 7, a value no row expects, so an accepted text must really store its rate.
TEST_P(RateSetting, IsReadOrRefused) {
  std::uint32_t rate = 7;
  std::string error;
  EXPECT_EQ(parse_rate(GetParam().text, rate, error), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(rate, GetParam().rate);
  } else {
    // Looks for the setting's name alone; unlike the scale's test, it does not require the refused
    // text in the message.
    EXPECT_NE(error.find("RASTERLAB_SLOW"), std::string::npos);
  }
}

// Here empty text and "0" both mean 0, full speed. The upper limit is tested from both sides:
// 100000000 passes and one more is refused, as is a number with anything after it.
INSTANTIATE_TEST_SUITE_P(Values, RateSetting,
                         ::testing::Values(RateCase{"EmptyIsFullSpeed", "", true, 0},
                                           RateCase{"ZeroIsFullSpeed", "0", true, 0},
                                           RateCase{"TwoThousand", "2000", true, 2000},
                                           RateCase{"Fastest", "100000000", true, 100000000},
                                           RateCase{"TooFast", "100000001", false, 0},
                                           RateCase{"WithUnit", "2000px", false, 0},
                                           RateCase{"Negative", "-5", false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// As in the other tables, the last field counts only when the text is accepted.
struct BytesCase {
  const char* name;
  const char* text;
  bool accepted;
  std::size_t bytes;
};

class JournalBytesSetting : public ::testing::TestWithParam<BytesCase> {};

TEST_P(JournalBytesSetting, IsReadOrRefused) {
  std::size_t bytes = 7;
  std::string error;
  EXPECT_EQ(parse_journal_bytes(GetParam().text, bytes, error), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(bytes, GetParam().bytes);
  } else {
    EXPECT_NE(error.find("RASTERLAB_JOURNAL_BYTES is '" + std::string(GetParam().text) + "'"), std::string::npos)
        << error;
  }
}

// The units are powers of 1024, so "2048K" is 2048 * 1024 = 2097152 bytes. The limits are
// inclusive: 1048576 bytes passes and one less is refused, 64G passes and 65G is refused. Empty
// text yields 0, which a written "0" may not. The gigabyte rows shift a std::size_t because 2 <<
// 30 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, JournalBytesSetting,
    ::testing::Values(BytesCase{"EmptyIsTheDefault", "", true, 0}, BytesCase{"Megabytes", "64M", true, 64u << 20},
                      BytesCase{"Kilobytes", "2048K", true, 2048u << 10},
                      BytesCase{"Gigabytes", "2G", true, std::size_t{2} << 30},
                      BytesCase{"Bytes", "1048576", true, 1048576}, BytesCase{"Largest", "64G", true, std::size_t{64} << 30},
                      BytesCase{"BelowTheLeast", "1048575", false, 0}, BytesCase{"TooLarge", "65G", false, 0},
                      BytesCase{"Zero", "0", false, 0}, BytesCase{"LowerCaseUnit", "64m", false, 0},
                      BytesCase{"UnitAlone", "M", false, 0}, BytesCase{"Negative", "-64M", false, 0},
                      BytesCase{"Fraction", "1.5G", false, 0}, BytesCase{"Spaced", "64 M", false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// One variable runs through the calls, and each accepted text must flip it: it starts true, so
// empty text has to store false, then "1" true and "0" false again. The refusal names the setting
// passed in, so its message is compared whole.
TEST(SwitchSetting, TakesZeroOneOrNothing) {
  bool on = true;
  std::string error;
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "", on, error));
  EXPECT_FALSE(on);
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "1", on, error));
  EXPECT_TRUE(on);
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "0", on, error));
  EXPECT_FALSE(on);
  EXPECT_FALSE(parse_switch("RASTERLAB_FULLSCREEN", "yes", on, error));
  EXPECT_EQ(error, "RASTERLAB_FULLSCREEN is 'yes'; it must be 0 or 1");
}

}  // namespace
}  // namespace rasterlab::device
