// Reading the key script's setting and choosing the display it implies.
#include "key_script_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace rasterlab::device {
namespace {

// Works out which key script a run gets, which display that leads to, and what to say once the
// script is used up. The environment is read into a KeyScriptSource, whose flags then steer both
// the choice of display and the wording of messages. An unset variable and an empty one are
// treated alike here. Failures come back as false with a finished message for the user.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool read_key_script_file(const std::string& path, std::string& text, std::string& error) {
  const std::string where = "RASTERLAB_KEYS_FILE: cannot read " + path + ": ";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = where + std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before the descriptor is closed, since close may change errno.
      error = where + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Read as a stream, so a pipe works too; the limit keeps /dev/zero from filling memory.
    if (text.size() + static_cast<std::size_t>(n) > kLargestKeyScriptFile) {
      // The chunk that would pass the limit is not appended; a file of exactly 1048576 bytes is
      // still accepted.
      error = "RASTERLAB_KEYS_FILE: " + path + " is larger than " + std::to_string(kLargestKeyScriptFile) +
              " bytes, the most a key script may have";
      ::close(fd);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool read_key_script_source(KeyScriptSource& source, std::string& error) {
  source = KeyScriptSource{};
  const std::string keys = env("RASTERLAB_KEYS");
  const std::string file = env("RASTERLAB_KEYS_FILE");
  if (!keys.empty() && !file.empty()) {
    error = "RASTERLAB_KEYS and RASTERLAB_KEYS_FILE both give a key script; set one of them";
    return false;
  }
  if (!file.empty()) {
    if (!read_key_script_file(file, source.text, error)) return false;
    // Set only after the file was read. An empty file still counts as a given script, unlike an
    // empty RASTERLAB_KEYS.
    source.from_file = source.given = true;
    return true;
  }
  source.text = keys;
  source.given = !keys.empty();
  return true;
}

bool choose_display(const char* asked, bool has_display, const KeyScriptSource& keys, std::string& display,
                    std::string& error) {
  if (!asked) {
    display = keys.given || !has_display ? "headless" : "window";
    return true;
  }
  display = asked;
  // Only "window" conflicts with a key script; other names are handed on unchecked.
  if (display == "window" && keys.given) {
    error = std::string("a key script (") + (keys.from_file ? "RASTERLAB_KEYS_FILE" : "RASTERLAB_KEYS") +
            ") is typed only headless, and RASTERLAB_DISPLAY is 'window'; drop one of them";
    return false;
  }
  return true;
}

std::string script_ran_out_message(const std::string& program, const KeyScriptSource& keys, bool no_display,
                                   bool waiting) {
  const std::string looking = waiting ? "waited for a key" : "looked for a key";
  // Without a display or keys the user may not have expected a headless run, so this message also
  // explains why it happened. Once a script was given, no_display no longer matters.
  if (!keys.given && no_display) {
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set), so " + program +
           " ran headless with no keys and stopped when it " + looking +
           " (exit status 3); give it keys with --keys SCRIPT, or see every program at work with: "
           "rasterlab tour DIR";
  }
  if (!keys.given) return program + " ran headless with no key script and stopped when it " + looking + " (exit status 3)";
  return "the key script ran out when " + program + " " + looking + " (exit status 3)";
}

}  // namespace rasterlab::device
