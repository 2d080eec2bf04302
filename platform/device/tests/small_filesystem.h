// Places where writes fail, for the tests of failed writes: a tmpfs of a few pages mounted for
// the test (as root; other users skip), filled up or mounted read-only, and /dev/full.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace rasterlab::testing {

inline constexpr std::size_t kPage = 4096;  // tmpfs counts its space in pages

// A tmpfs mounted at a folder for the life of the object; problem() says why not when it could
// not be mounted (the test then skips with that reason).
class SmallFilesystem {
 public:
  SmallFilesystem(const std::string& dir, std::size_t pages, bool read_only = false) : dir_(dir) {
    std::filesystem::create_directories(dir);
    if (::geteuid() != 0) {
      problem_ = "mounting a small tmpfs needs root; run the tests as root to check full and read-only disks";
      return;
    }
    const std::string options = "size=" + std::to_string(pages * kPage);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", read_only ? MS_RDONLY : 0, options.c_str()) != 0) {
      problem_ = "cannot mount a tmpfs at " + dir + ": " + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallFilesystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  const std::string& problem() const { return problem_; }
  const std::string& dir() const { return dir_; }

  // Fills it with the file "filler" until exactly `left` bytes (whole pages) stay free; false
  // when the space would not come out so.
  bool fill_leaving(std::size_t left) const {
    const std::string filler = dir_ + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::vector<char> page(kPage, 'f');
    off_t size = 0;
    for (;;) {
      const ssize_t n = ::write(fd, page.data(), page.size());
      if (n <= 0) break;
      size += n;
    }
    const bool shrunk = ::ftruncate(fd, size - static_cast<off_t>(left)) == 0;
    ::close(fd);
    return shrunk && free_bytes() == left;
  }

  std::size_t free_bytes() const {
    struct statvfs info {};
    if (::statvfs(dir_.c_str(), &info) != 0) return 0;
    return static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
  }

 private:
  std::string dir_;
  std::string problem_;
  bool mounted_ = false;
};

// A folder nobody may write into: a read-only tmpfs as root (who may write anywhere else), a
// folder without write permission otherwise. why() is the reason a write there fails.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& dir) : dir_(dir), tmpfs_(dir, 1, ::geteuid() == 0) {
    if (::geteuid() != 0) {
      ::chmod(dir.c_str(), 0555);
      why_ = std::strerror(EACCES);
    } else {
      why_ = std::strerror(EROFS);
    }
  }
  ~ReadOnlyFolder() {
    if (::geteuid() != 0) ::chmod(dir_.c_str(), 0755);
  }
  const std::string& problem() const { return ::geteuid() == 0 ? tmpfs_.problem() : none_; }
  const std::string& why() const { return why_; }

 private:
  std::string dir_;
  SmallFilesystem tmpfs_;
  std::string why_;
  std::string none_;
};

// The names in a folder, sorted; hidden ones too.
inline std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(dir, code)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rasterlab::testing
