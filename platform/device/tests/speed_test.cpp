// The slow-motion rates and the pacing of drawing by pixels.
#include "device/speed.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

struct RateStep {
  const char* name;
  std::uint32_t rate, slower, faster;
};

class RateLadder : public ::testing::TestWithParam<RateStep> {};

TEST_P(RateLadder, StepsToTheNeighbouringRates) {
  EXPECT_EQ(slower_rate(GetParam().rate), GetParam().slower);
  EXPECT_EQ(faster_rate(GetParam().rate), GetParam().faster);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateLadder,
    ::testing::Values(RateStep{"FullSpeedSlowsToTheFastestRate", 0, 1000000, 0},
                      RateStep{"FastestRateSpeedsUpToFullSpeed", 1000000, 500000, 0},
                      RateStep{"ListedRate", 2000, 1000, 5000},
                      RateStep{"SlowestRateStays", 10, 10, 20},
                      RateStep{"UnlistedRateFindsItsNeighbours", 3000, 2000, 5000},
                      RateStep{"BelowTheSlowest", 3, 10, 10}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RateText, NamesFullSpeedAndPixelsPerSecond) {
  EXPECT_EQ(rate_text(0), "full speed");
  EXPECT_EQ(rate_text(2000), "2000 px/s");
}

TEST(Pacer, FullSpeedNeverWaits) {
  Pacer pacer;
  EXPECT_EQ(pacer.add(1000000, 16), 0u);
}

TEST(Pacer, WaitsOnceAnIntervalIsOwed) {
  Pacer pacer;
  pacer.set_rate(2000);  // half a millisecond per pixel
  for (int i = 0; i < 31; ++i) ASSERT_EQ(pacer.add(1, 16), 0u) << "pixel " << i;
  EXPECT_EQ(pacer.add(1, 16), 16u);  // the 32nd pixel makes 16 ms
  EXPECT_EQ(pacer.add(1, 16), 0u);   // and the debt starts again
}

TEST(Pacer, KeepsTheFractionOfAMillisecond) {
  Pacer pacer;
  pacer.set_rate(3000);  // a third of a millisecond per pixel
  EXPECT_EQ(pacer.add(50, 16), 16u);  // 16.67 ms owed: 16 now, two thirds kept
  EXPECT_EQ(pacer.add(46, 16), 16u);  // 0.67 + 15.33 = 16
}

TEST(Pacer, OneOperationCostsAtMostAQuarterSecond) {
  Pacer pacer;
  pacer.set_rate(10);
  EXPECT_EQ(pacer.add(640 * 480, 16), 250u);
}

TEST(Pacer, ANewRateForgetsTheDebt) {
  Pacer pacer;
  pacer.set_rate(1000);
  EXPECT_EQ(pacer.add(10, 16), 0u);
  pacer.set_rate(1000);
  EXPECT_EQ(pacer.add(10, 16), 0u);  // 10 ms, not 20
}

}  // namespace
}  // namespace rasterlab::device
