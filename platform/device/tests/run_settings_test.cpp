// The window, slow-motion and recording settings: accepted values and clear refusals.
#include "device/run_settings.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

// One text for parse_scale. The scale is compared only when the text is accepted, so the 0 in a
// refused row is a filler.
struct ScaleCase {
  const char* name;
  const char* text;
  bool accepted;
  int scale;
};

class ScaleSetting : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSetting, IsReadOrRefused) {
  // No accepted row expects -1, so a parser that returns true without storing a scale fails here.
  int scale = -1;
  std::string error;
  EXPECT_EQ(parse_scale(GetParam().text, scale, error), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(scale, GetParam().scale);
  } else {
    // A refusal has to name the setting and quote the text as it was given, so the user can see
    // which value was wrong.
    EXPECT_NE(error.find("RASTERLAB_SCALE is '" + std::string(GetParam().text) + "'"), std::string::npos) << error;
  }
}

// The rows sit on both sides of the range 1 to 16. Empty text yields 0, yet a written "0" is
// refused, so only leaving the setting empty asks for the fitted size. "99999999999999" is too big
// for a 32-bit int and must be refused, not wrapped into the range.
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

TEST_P(RateSetting, IsReadOrRefused) {
  // As with the scale, 7 is a rate no accepted row expects, so an untouched value shows up.
  std::uint32_t rate = 7;
  std::string error;
  EXPECT_EQ(parse_rate(GetParam().text, rate, error), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(rate, GetParam().rate);
  } else {
    EXPECT_NE(error.find("RASTERLAB_SLOW"), std::string::npos);
  }
}

// Here "0" is accepted and means the same as empty text, unlike for the scale. The upper limit
// itself passes and one more is refused, and digits followed by a unit are refused as a whole
// instead of being read as 2000.
INSTANTIATE_TEST_SUITE_P(Values, RateSetting,
                         ::testing::Values(RateCase{"EmptyIsFullSpeed", "", true, 0},
                                           RateCase{"ZeroIsFullSpeed", "0", true, 0},
                                           RateCase{"TwoThousand", "2000", true, 2000},
                                           RateCase{"Fastest", "100000000", true, 100000000},
                                           RateCase{"TooFast", "100000001", false, 0},
                                           RateCase{"WithUnit", "2000px", false, 0},
                                           RateCase{"Negative", "-5", false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SwitchSetting, TakesZeroOneOrNothing) {
  // The value starts true and each accepted call expects the opposite of what is there, so every
  // one of them must store its result, the empty text included.
  bool on = true;
  std::string error;
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "", on, error));
  EXPECT_FALSE(on);
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "1", on, error));
  EXPECT_TRUE(on);
  EXPECT_TRUE(parse_switch("RASTERLAB_ASPECT", "0", on, error));
  EXPECT_FALSE(on);
  EXPECT_FALSE(parse_switch("RASTERLAB_FULLSCREEN", "yes", on, error));
  // The name passed in comes back in the message, so one parser serves several switches.
  EXPECT_EQ(error, "RASTERLAB_FULLSCREEN is 'yes'; it must be 0 or 1");
}

}  // namespace
}  // namespace rasterlab::device
