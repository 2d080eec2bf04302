// rasterlab compare refusing, run for real: each refusal says why on standard error, ends with
// its status and leaves no picture (an old one stays as it was) and no temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "compare_run.h"
#include "device/tests/small_filesystem.h"
#include "pixel_art.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using rasterlab::testing::fresh_dir;
using rasterlab::testing::names_in;
using testing::contains;
using testing::counts_text;
using testing::rasterlab_with;
using testing::segment;

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
    text.replace(at, what.size(), with);
  }
  return text;
}

struct Refusal {
  const char* name;
  std::string args;  // after "rasterlab compare"; OUT is the picture's path
  std::string said;  // on standard error, whole lines; OUT as above
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, SaysWhyEndsWithTwoAndLeavesNoPicture) {
  const Refusal& r = GetParam();
  const std::string dir = fresh_dir(std::string("compare_refused_") + r.name);
  const std::string out = dir + "/d.png";
  const auto result = rasterlab_with("compare " + replaced(r.args, "OUT", out));
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_TRUE(contains(result.output, replaced(r.said, "OUT", out))) << result.output;
  EXPECT_TRUE(fs::is_empty(dir));
}

const std::string kKeysOfTwoRuns = " --keys " + segment("0 0 5 0", 2) + " --keys " + segment("0 0 5 0", 3);

INSTANTIATE_TEST_SUITE_P(
    Runs, Refused,
    ::testing::Values(
        Refusal{"AnUnknownProgram", "segrastr" + kKeysOfTwoRuns + " --out OUT",
                "rasterlab: there is no program 'segrastr'; did you mean segraster? (rasterlab alone lists them)\n"},
        Refusal{"APathThatIsNoProgram", "./no/such/program" + kKeysOfTwoRuns + " --out OUT",
                "rasterlab: ./no/such/program is not a program file that can be run\n"},
        Refusal{"NoKeys", "segraster --out OUT",
                "rasterlab: compare needs two runs: --keys A --keys B (or --keys-file FILE for either)\n"},
        Refusal{"OneKeys", "segraster --keys " + segment("0 0 5 0", 2) + " --out OUT",
                "rasterlab: compare needs two runs: --keys A --keys B (or --keys-file FILE for either)\n"},
        // The second run cannot read its script: it ends with 2 and says so.
        Refusal{"AKeysFileThatIsNotThere", "segraster --keys " + segment("0 0 5 0", 2) +
                                               " --keys-file /no/such/script --out OUT",
                "rasterlab: the second run of segraster (--keys-file '/no/such/script') failed: exit status 2\n"
                "rasterlab: RASTERLAB_KEYS_FILE: cannot read /no/such/script: No such file or directory\n"},
        // Without its closing key the second script runs out where segraster asks for another
        // segment (3), while the first ends it (0): what each run said is shown.
        Refusal{"RunsThatEndDifferently",
                "segraster --keys " + segment("0 0 5 0", 2) + " --keys '0 0 5 0 4{Enter}3{Enter}' --out OUT",
                "rasterlab: the two runs of segraster ended differently, the first with status 0 and the second "
                "with status 3, so their snapshots are not of the same moment: end both key scripts alike\n"
                "rasterlab: the second run (--keys '0 0 5 0 4{Enter}3{Enter}') said:\n"
                "rasterlab: the key script ran out when segraster looked for a key (exit status 3)\n"},
        Refusal{"AnAreaPastTheSnapshot", "segraster" + kKeysOfTwoRuns + " --area 600,400,640,479 --out OUT",
                "rasterlab: --area 600,400,640,479 reaches past the snapshots 'final', 640 x 480 (x 0-639, y "
                "0-479)\n"},
        // The snapshot named is not among those the runs left.
        Refusal{"ASnapshotThatIsNotThere",
                "segraster --snap drawn --keys '0 0 5 0 4{Enter}2{Enter}{snap drawn}x' --keys "
                "'0 0 5 0 4{Enter}3{Enter}{snap other}x' --out OUT",
                "rasterlab: the second run of segraster (--keys '0 0 5 0 4{Enter}3{Enter}{snap other}x', exit status "
                "0) left no snapshot 'drawn'; it left: final, other\n"},
        // A run that ends in text mode leaves the 640 x 400 text screen as its final snapshot; both
        // scripts run out (3).
        Refusal{"PicturesOfDifferentSizes", "segraster --keys '0 0 5 0 4{Enter}2{Enter}' --keys '' --out OUT",
                "rasterlab: the snapshots 'final' have different sizes, 640 x 480 in the first run and 640 x 400 "
                "in the second: only pictures of one size can be compared\n"},
        Refusal{"AFailedRun", "segraster --keys '{snap'" + std::string(" --keys ") + segment("0 0 5 0", 2) +
                                  " --out OUT",
                "rasterlab: the first run of segraster (--keys '{snap') failed: exit status 2\n"
                "rasterlab: key script: '{' at offset 0 is not closed\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Where the picture cannot be written: the counts are printed first, then why, and the status is
// 5; nothing of the new picture is left, and a picture there before keeps its bytes.
enum class Place { kFullDisk, kReadOnly, kNoFolder, kAFolderOfThatName, kUnderAFile };

struct Unwritable {
  const char* name;
  Place place;
  std::string why;  // the system's reason, or "" for the read-only folder's own
};

void PrintTo(const Unwritable& u, std::ostream* out) { *out << u.name; }

class UnwritablePicture : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritablePicture, SaysWhyEndsWithFiveAndLeavesNothingOfIt) {
  const Unwritable& u = GetParam();
  const std::string dir = fresh_dir(std::string("compare_unwritable_") + u.name) + "/place";
  std::optional<rasterlab::testing::SmallFilesystem> disk;
  std::optional<rasterlab::testing::ReadOnlyFolder> read_only;
  std::string out = dir + "/d.png", why = u.why;
  const std::string old_picture = "the picture of an earlier comparison";
  const auto put_old_picture = [&] { std::ofstream(out, std::ios::binary) << old_picture; };
  switch (u.place) {
    case Place::kFullDisk:
      disk.emplace(dir, 4);
      if (!disk->problem().empty()) GTEST_SKIP() << disk->problem();
      put_old_picture();
      ASSERT_TRUE(disk->fill_leaving(0));
      break;
    case Place::kReadOnly:
      read_only.emplace(dir);
      if (!read_only->problem().empty()) GTEST_SKIP() << read_only->problem();
      why = read_only->why();
      break;
    case Place::kNoFolder:
      out = dir + "/no/such/folder/d.png";
      fs::create_directories(dir);
      break;
    case Place::kAFolderOfThatName:
      fs::create_directories(out);
      break;
    case Place::kUnderAFile:
      fs::create_directories(dir);
      std::ofstream(dir + "/file") << "a file";
      out = dir + "/file/d.png";
      break;
  }
  const std::vector<std::string> before = names_in(dir);
  const auto result = rasterlab_with("compare segraster" + kKeysOfTwoRuns + " --ink 4 --out " + out);
  EXPECT_EQ(result.status, 5) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text({1, 1, 4}))) << result.output;  // counted before the write
  EXPECT_TRUE(contains(result.output, "rasterlab: cannot write " + out + ": " + why + "\n")) << result.output;
  EXPECT_EQ(names_in(dir), before);
  if (u.place == Place::kFullDisk) {
    EXPECT_EQ(rasterlab::testing::read_file(out), old_picture);
  }
  if (u.place == Place::kAFolderOfThatName) {
    EXPECT_TRUE(fs::is_empty(out));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritablePicture,
    ::testing::Values(Unwritable{"OnAFullDisk", Place::kFullDisk, "No space left on device"},
                      Unwritable{"InAReadOnlyFolder", Place::kReadOnly, ""},
                      Unwritable{"InAFolderThatIsNotThere", Place::kNoFolder, "No such file or directory"},
                      Unwritable{"WhereAFolderIs", Place::kAFolderOfThatName, "Is a directory"},
                      Unwritable{"UnderAFile", Place::kUnderAFile, "Not a directory"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Each run's snapshots and messages go into a temporary folder of its own, gone afterwards
// whether the comparison succeeded or not.
TEST(Compare, LeavesNoTemporaryFolder) {
  const std::string temporary = fresh_dir("compare_temporary");
  const std::string out = fresh_dir("compare_temporary_out") + "/d.png";
  // Pictures that agree, a run that fails, runs that end differently, pictures of different sizes.
  const std::pair<std::string, std::string> runs[] = {{segment("0 0 5 0", 2), segment("0 0 5 0", 3)},
                                                      {segment("0 0 5 0", 2), "'{snap'"},
                                                      {segment("0 0 5 0", 2), "'x{Enter}'"},
                                                      {"'0 0 5 0 4{Enter}2{Enter}'", "''"}};
  const int statuses[] = {0, 2, 2, 2};
  for (int i = 0; i < 4; ++i) {
    const auto result = rasterlab_with(
        "compare segraster --keys " + runs[i].first + " --keys " + runs[i].second + " --out " + out,
        "export TMPDIR='" + temporary + "'");
    EXPECT_EQ(result.status, statuses[i]) << result.output;
    EXPECT_TRUE(fs::is_empty(temporary)) << runs[i].second;
  }
  // The folders are made where TMPDIR says: where there is none, no run starts.
  const auto result = rasterlab_with("compare segraster --keys a --keys b --out " + out,
                                     "export TMPDIR='" + temporary + "/none'");
  EXPECT_EQ(result.status, 5) << result.output;
  EXPECT_TRUE(contains(result.output, "rasterlab: cannot make a temporary folder for a run: ")) << result.output;
  EXPECT_TRUE(contains(result.output, "(TMPDIR=" + temporary + "/none)\n")) << result.output;
}

}  // namespace
}  // namespace launcher
