// Numbered capture names: the first free number, counted per extension.
#include "device/capture_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_run.h"

namespace rasterlab::device {
namespace {

TEST(CaptureNames, NumbersFromOneAndSkipsTakenNames) {
  const std::string folder = testing::fresh_dir("capture_names") + "/captures";
  std::string error;
  EXPECT_EQ(next_capture_path(folder, "seedfill", "png", error), folder + "/seedfill-001.png");
  // An ofstream makes no folders and fails silently, so the files below could not exist without
  // this one; hence ASSERT.
  ASSERT_TRUE(std::filesystem::is_directory(folder));  // made on the way
  std::ofstream(folder + "/seedfill-001.png") << "x";
  // Two taken numbers in a row: the search must go on past 002, not just add one to the first
  // clash.
  std::ofstream(folder + "/seedfill-002.png") << "x";
  EXPECT_EQ(next_capture_path(folder, "seedfill", "png", error), folder + "/seedfill-003.png");
  EXPECT_EQ(next_capture_path(folder, "seedfill", "gif", error), folder + "/seedfill-001.gif");
  // The program's name counts too: seedfill's 001 and 002 leave octants at 001.
  EXPECT_EQ(next_capture_path(folder, "octants", "png", error), folder + "/octants-001.png");
}

TEST(CaptureNames, AFileInTheFolderPlaceIsAClearError) {
  const std::string dir = testing::fresh_dir("capture_names_blocked");
  // A plain file holds the name, so no directory can be made there.
  std::ofstream(dir + "/captures") << "not a folder";
  std::string error;
  // Failure comes back as an empty path, with the reason in error.
  EXPECT_EQ(next_capture_path(dir + "/captures", "octants", "png", error), "");
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace rasterlab::device
