// Files the system writes (snapshots, screenshots, recordings) are written under a temporary name
// beside their final one and renamed into place only when complete and on disk: a full disk, a
// failing device or an interrupted run never leaves a truncated file under the final name.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace rasterlab::device {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file at path; false with a reason ("cannot write PATH: why"). A path that names a
  // device or a pipe (/dev/stdout) is written directly: there is nothing to rename over it.
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return stream_ != nullptr; }
  const std::string& path() const { return path_; }

  // Appends bytes; after the first failure nothing more is written and commit reports it.
  bool write(const void* data, std::size_t size);
  // Overwrites bytes already written (a header completed at the end); false on a device or pipe.
  bool write_at(long offset, const void* data, std::size_t size);
  bool failed() const { return error_number_ != 0; }
  // What failed, as commit would say it.
  std::string failure() const;

  // Flushes and syncs the file, then gives it its final name; on any failure the partial file is
  // removed and the reason returned. The file is closed either way.
  bool commit(std::string& error);
  // Closes and removes the partial file (nothing to do when none is open).
  void abandon();

 private:
  void fail(int error_number);
  void close_stream();

  std::FILE* stream_ = nullptr;
  std::string path_;        // the final name, as given (messages use it)
  std::string target_;      // the final name with its links resolved: what is renamed over
  std::string temporary_;   // where the bytes go until commit; empty when written directly
  int slot_ = -1;           // its entry among the partial files a signal removes
  int error_number_ = 0;    // errno of the first failure
};

// Removes every partial file still open. Async-signal-safe: for a signal that ends the process
// at once.
void remove_partial_outputs();

// Told of every file committed, with its final name (the browser build offers each for download).
void on_file_committed(void (*hook)(const char* path));

}  // namespace rasterlab::device
