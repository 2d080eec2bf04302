// Writing to a temporary file in the final file's folder, syncing it and renaming it over the
// final name; the partial files of the moment are kept in a fixed table that a signal handler
// may walk.
#include "output_file.h"
#ifdef __EMSCRIPTEN__
#include "web/web_glue.h"
#endif

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace rasterlab::device {
namespace {

// A run writes at most a snapshot, a recording and a replay GIF at once; more files still work,
// only without removal by a signal.
constexpr int kSlots = 8;
constexpr std::size_t kLongestTemporaryBase = 200;  // keeps the temporary name under NAME_MAX

char partial_paths[kSlots][PATH_MAX];
volatile std::sig_atomic_t partial_in_use[kSlots];

int claim_slot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (partial_in_use[i]) continue;
    std::memcpy(partial_paths[i], path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path is complete before it counts
    partial_in_use[i] = 1;
    return i;
  }
  return -1;
}

void release_slot(int slot) {
  if (slot >= 0) partial_in_use[slot] = 0;
}

// The folder and the name of a path ("." for a bare name).
void split(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

}  // namespace

bool OutputFile::open(const std::string& path, std::string& error) {
  abandon();
  path_ = path;
  error_number_ = 0;
  std::string target = path;
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    // A device or a pipe: written as it is; failures are still reported.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    stream_ = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!stream_) {
      const int why = errno;
      if (fd >= 0) ::close(fd);
      error_number_ = why;
      error = failure();
      return false;
    }
    return true;
  }
  if (exists) {  // replace the file a link points to, not the link
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  std::string folder, name;
  split(target, folder, name);
  if (name.empty()) {
    error_number_ = EISDIR;
    error = failure();
    return false;
  }
  static unsigned counter = 0;
  const std::string base = folder + "/." + name.substr(0, kLongestTemporaryBase) + "." +
                           std::to_string(::getpid()) + "-";
  int fd = -1;
  int why = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = base + std::to_string(++counter) + ".part";
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    why = errno;
    if (fd < 0 && why != EEXIST) break;
  }
  if (fd < 0) {
    error_number_ = why;
    temporary_.clear();
    error = failure();
    return false;
  }
  slot_ = claim_slot(temporary_);
  if (exists) ::fchmod(fd, existing.st_mode & 07777);  // a replaced file keeps its permissions
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    error_number_ = errno;
    ::close(fd);
    abandon();
    error = failure();
    return false;
  }
  target_ = target;
  return true;
}

bool OutputFile::write(const void* data, std::size_t size) {
  if (!stream_ || failed()) return false;
  errno = 0;
  if (std::fwrite(data, 1, size, stream_) != size) {
    fail(errno);
    return false;
  }
  return true;
}

bool OutputFile::write_at(long offset, const void* data, std::size_t size) {
  if (!stream_ || failed()) return false;
  if (temporary_.empty()) {
    fail(ESPIPE);
    return false;
  }
  errno = 0;
  if (std::fseek(stream_, offset, SEEK_SET) != 0 || std::fwrite(data, 1, size, stream_) != size ||
      std::fseek(stream_, 0, SEEK_END) != 0) {
    fail(errno);
    return false;
  }
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (!stream_) {
    if (!failed()) fail(EBADF);
    error = failure();
    return false;
  }
  errno = 0;
  if (!failed() && std::fflush(stream_) != 0) fail(errno);
  // On disk before it takes the final name: a file that replaces an older one is never empty
  // after a crash, and errors the kernel reports only when the data goes out are seen here.
  if (!failed() && !temporary_.empty() && ::fdatasync(::fileno(stream_)) != 0) fail(errno);
  close_stream();
  if (!failed() && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail(errno);
  }
  if (failed()) {
    error = failure();
    abandon();
    return false;
  }
  temporary_.clear();
  release_slot(slot_);
  slot_ = -1;
#ifdef __EMSCRIPTEN__
  rasterlab_web_file_written(path_.c_str());  // the page offers it for download
#endif
  return true;
}

void OutputFile::abandon() {
  close_stream();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  release_slot(slot_);
  slot_ = -1;
}

void OutputFile::fail(int error_number) {
  if (error_number_ == 0) error_number_ = error_number != 0 ? error_number : EIO;
}

void OutputFile::close_stream() {
  if (!stream_) return;
  errno = 0;
  const int closed = std::fclose(stream_);
  stream_ = nullptr;
  if (closed != 0) fail(errno);
}

std::string OutputFile::failure() const {
  return "cannot write " + path_ + ": " + std::strerror(error_number_);
}

void remove_partial_outputs() {
  for (int i = 0; i < kSlots; ++i) {
    if (partial_in_use[i]) ::unlink(partial_paths[i]);
  }
}

}  // namespace rasterlab::device
