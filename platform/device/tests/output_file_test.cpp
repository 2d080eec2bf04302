// Files written under a temporary name and renamed into place: a failed write leaves nothing and
// says why; a finished one replaces the old file only when complete.
#include "files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "program_run.h"
#include "small_filesystem.h"

namespace rasterlab::device {
namespace {

using testing::fresh_dir;
using testing::kPage;
using testing::names_in;
using testing::ReadOnlyFolder;
using testing::SmallFilesystem;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Writes `size` bytes to path and commits; the error of whichever step failed.
std::string write_bytes(const std::string& path, std::size_t size) {
  OutputFile file;
  std::string error;
  if (!file.open(path, error)) return error;
  const std::string bytes(size, 'x');
  for (std::size_t done = 0; done < size; done += 1000) file.write(bytes.data() + done, std::min<std::size_t>(1000, size - done));
  return file.commit(error) ? "" : error;
}

// Where a write fails, and what it must say.
struct FailingPlace {
  const char* name;
  std::size_t bytes;
};

void PrintTo(const FailingPlace& place, std::ostream* out) { *out << place.name; }

class FullDisk : public ::testing::TestWithParam<FailingPlace> {};

// No space at all, or one page when the file needs three: either way no file is left, and the
// reason is the system's.
TEST_P(FullDisk, LeavesNoFileAndSaysWhy) {
  const std::string dir = fresh_dir(std::string("output_full_") + GetParam().name);
  const SmallFilesystem disk(dir, 4);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  const std::size_t left = GetParam().bytes > 3 * kPage ? kPage : 0;
  ASSERT_TRUE(disk.fill_leaving(left));
  EXPECT_EQ(write_bytes(dir + "/picture.png", GetParam().bytes),
            "cannot write " + dir + "/picture.png: No space left on device");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"filler"});
  EXPECT_EQ(disk.free_bytes(), left);  // the partial file's pages are given back
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDisk,
                         ::testing::Values(FailingPlace{"NothingFree", 100},
                                           FailingPlace{"FillsDuringTheFile", 3 * kPage + 100}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(OutputFile, DeviceThatIsFullIsWrittenDirectlyAndFails) {
  EXPECT_EQ(write_bytes("/dev/full", 100), "cannot write /dev/full: No space left on device");
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));  // still the device, not a file renamed over it
}

TEST(OutputFile, ReadOnlyFolderRefusesAtOnce) {
  const std::string dir = fresh_dir("output_read_only");
  const ReadOnlyFolder folder(dir);
  if (!folder.problem().empty()) GTEST_SKIP() << folder.problem();
  EXPECT_EQ(write_bytes(dir + "/final.png", 10), "cannot write " + dir + "/final.png: " + folder.why());
  EXPECT_TRUE(names_in(dir).empty());
}

TEST(OutputFile, MissingFolderRefusesAtOnce) {
  const std::string dir = fresh_dir("output_missing");
  EXPECT_EQ(write_bytes(dir + "/none/final.png", 10), "cannot write " + dir + "/none/final.png: No such file or directory");
}

TEST(OutputFile, TheFinalNameAppearsOnlyWhenCommitted) {
  const std::string dir = fresh_dir("output_commit");
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir + "/a.txt", error)) << error;
  ASSERT_TRUE(file.write("new", 3));
  EXPECT_FALSE(std::filesystem::exists(dir + "/a.txt"));
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"a.txt"});  // no temporary left beside it
  EXPECT_EQ(contents(dir + "/a.txt"), "new");
}

TEST(OutputFile, AReplacedFileStaysWholeUntilCommitAndKeepsItsPermissions) {
  const std::string dir = fresh_dir("output_replace");
  put(dir + "/a.txt", "old");
  ::chmod((dir + "/a.txt").c_str(), 0640);
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir + "/a.txt", error)) << error;
  file.write("newer", 5);
  EXPECT_EQ(contents(dir + "/a.txt"), "old");
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(contents(dir + "/a.txt"), "newer");
  struct stat info {};
  ASSERT_EQ(::stat((dir + "/a.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(OutputFile, AnAbandonedFileLeavesTheOldOneAlone) {
  const std::string dir = fresh_dir("output_abandon");
  put(dir + "/a.txt", "old");
  {
    OutputFile file;
    std::string error;
    ASSERT_TRUE(file.open(dir + "/a.txt", error)) << error;
    file.write("half", 4);
  }  // not committed
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(contents(dir + "/a.txt"), "old");
}

TEST(OutputFile, ALinkGoesOnPointingAtTheNewContents) {
  const std::string dir = fresh_dir("output_link");
  put(dir + "/real.txt", "old");
  std::filesystem::create_symlink("real.txt", dir + "/link.txt");
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir + "/link.txt", error)) << error;
  file.write("new", 3);
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.txt"));
  EXPECT_EQ(contents(dir + "/real.txt"), "new");
}

TEST(OutputFile, BytesOverwrittenAtTheStartLandInTheFile) {
  const std::string dir = fresh_dir("output_write_at");
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir + "/a.bin", error)) << error;
  file.write("abcdefgh", 8);
  ASSERT_TRUE(file.write_at(2, "XY", 2));
  file.write("ij", 2);
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(contents(dir + "/a.bin"), "abXYefghij");
}

TEST(OutputFile, APipeCannotBeOverwrittenAtTheStart) {
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.open("/dev/null", error)) << error;
  file.write("abc", 3);
  EXPECT_FALSE(file.write_at(0, "X", 1));
  EXPECT_EQ(file.commit(error) ? "" : error, std::string("cannot write /dev/null: ") + std::strerror(ESPIPE));
}

// What a signal that ends the process at once does: the temporaries go, the final names never
// appear.
TEST(OutputFile, PartialFilesAreRemovedForASignal) {
  const std::string dir = fresh_dir("output_signal");
  OutputFile a, b;
  std::string error;
  ASSERT_TRUE(a.open(dir + "/a.gif", error)) << error;
  ASSERT_TRUE(b.open(dir + "/b.png", error)) << error;
  a.write("GIF89a", 6);
  EXPECT_EQ(names_in(dir).size(), 2u);
  remove_partial_outputs();
  EXPECT_TRUE(names_in(dir).empty());
  EXPECT_FALSE(a.commit(error));  // nothing left to rename
  EXPECT_NE(error.find("cannot write " + dir + "/a.gif: "), std::string::npos) << error;
}

}  // namespace
}  // namespace rasterlab::device
