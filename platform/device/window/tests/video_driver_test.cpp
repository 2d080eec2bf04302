// Only drivers that reach a real display are tried.
#include "device/window/video_driver.h"

#include <gtest/gtest.h>

namespace rasterlab::device {
namespace {

// Each row feeds two display values to video_drivers_to_try and compares the whole returned list,
// so the order of the drivers counts as well as their names. Null stands for an unset variable and
// "" for one set to nothing; both must leave their driver out.
struct DriverCase {
  const char* name;
  const char* display;
  const char* wayland_display;
  std::vector<std::string> expected;
  friend void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }
};

class VideoDrivers : public ::testing::TestWithParam<DriverCase> {};

TEST_P(VideoDrivers, FollowTheDisplayVariables) {
  const DriverCase& c = GetParam();
  EXPECT_EQ(video_drivers_to_try(c.display, c.wayland_display), c.expected);
}

// BothPreferX pins the order: open() tries the drivers in turn, so x11 must come before wayland
// when both displays are set.
INSTANTIATE_TEST_SUITE_P(
    Environments, VideoDrivers,
    ::testing::Values(DriverCase{"X", ":0", nullptr, {"x11"}},
                      DriverCase{"Wayland", nullptr, "wayland-0", {"wayland"}},
                      DriverCase{"BothPreferX", ":1", "wayland-0", {"x11", "wayland"}},
                      DriverCase{"EmptyDisplayIsUnset", "", "wayland-0", {"wayland"}},
                      DriverCase{"Neither", nullptr, nullptr, {}},
                      DriverCase{"BothEmpty", "", "", {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace rasterlab::device
