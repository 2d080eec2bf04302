// Keys from standard input: bytes of UTF-8 become code page 866 codes, a line feed is Enter. On a
// terminal the keys are read unbuffered and unechoed, for the duration of each read only. At the
// end of input the run ends as a finished key script does, so a program waiting for keys never
// hangs. A stop signal ends a wait at once (the device then finishes the run).
#include "terminal_backend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../text/cp866.h"
#include "../stop_signals.h"

namespace rasterlab::device {
namespace {

// The terminal's settings from before the current key read, while that read has it unechoed;
// kept where a signal handler can reach them.
termios saved_terminal{};
volatile std::sig_atomic_t terminal_raw = 0;

// Unbuffered, unechoed input for the duration of one read, when standard input is a terminal.
class RawMode {
 public:
  RawMode() {
    termios settings{};
    if (!isatty(0) || tcgetattr(0, &settings) != 0) return;
    saved_terminal = settings;
    terminal_raw = 1;
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    if (tcsetattr(0, TCSANOW, &settings) != 0) terminal_raw = 0;
  }
  ~RawMode() { restore_terminal(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

std::uint64_t clock_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Waits up to timeout_ms (-1: no limit) for standard input; false when the time ran out or a
// stop signal came first.
bool wait_for_input(int timeout_ms) {
  const int stop = stop_signal_fd();
  pollfd waits[2] = {{0, POLLIN, 0}, {stop, POLLIN, 0}};
  const std::uint64_t deadline = clock_ms() + static_cast<std::uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    if (stop_signal() != 0) return false;
    int left = timeout_ms;
    if (timeout_ms >= 0) {
      const std::uint64_t now = clock_ms();
      left = now >= deadline ? 0 : static_cast<int>(deadline - now);
    }
    const int ready = poll(waits, stop >= 0 ? 2 : 1, left);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (waits[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0 && stop_signal() == 0;
  }
}

// The bytes of one key; empty at the end of input.
std::string read_key_bytes() {
  std::string utf8;
  unsigned char byte = 0;
  if (read(0, &byte, 1) != 1) return utf8;
  utf8 += static_cast<char>(byte);
  const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  for (int i = 0; i < extra && read(0, &byte, 1) == 1; ++i) utf8 += static_cast<char>(byte);
  return utf8;
}

class TerminalBackend final : public Backend {
 public:
  bool open(std::string&) override { return true; }
  void present(const Frame&) override {}
  void close() override { restore_terminal(); }
  std::uint64_t now_ms() override { return clock_ms(); }
  bool text_only() const override { return true; }  // console text is echoed to standard output

  // Ends early when a stop signal comes, so that a long delay never holds the end of the run.
  void sleep_ms(Host&, unsigned ms) override {
    const int stop = stop_signal_fd();
    const std::uint64_t deadline = clock_ms() + ms;
    for (std::uint64_t now = clock_ms(); now < deadline && stop_signal() == 0; now = clock_ms()) {
      pollfd wait{stop, POLLIN, 0};
      poll(&wait, stop >= 0 ? 1 : 0, static_cast<int>(deadline - now));
    }
  }

  void pump(Host& host, bool block) override {
    std::fflush(stdout);
    std::string utf8;
    {
      RawMode raw;
      if (!wait_for_input(block ? -1 : 0)) return;
      utf8 = read_key_bytes();
    }
    if (utf8.empty()) std::exit(kScriptEndedStatus);  // with the terminal as it was
    if (utf8 == "\n") {
      host.push_key(13);
      return;
    }
    const std::string code = text::utf8_to_cp866(utf8);
    if (!code.empty()) host.push_key(static_cast<std::uint8_t>(code[0]));
  }
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

void restore_terminal() {
  if (!terminal_raw) return;
  terminal_raw = 0;
  tcsetattr(0, TCSANOW, &saved_terminal);
}

}  // namespace rasterlab::device
