// Keys from standard input: bytes of UTF-8 become code page 866 codes, a line feed is Enter. On a
// terminal the keys are read unbuffered and unechoed. At the end of input the run ends as a
// finished key script does, so a program waiting for keys never hangs.
#include "terminal_backend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../../text/cp866.h"

namespace rasterlab::device {
namespace {

class TerminalBackend final : public Backend {
 public:
  bool open(std::string&) override { return true; }
  void present(const Frame&) override {}
  void close() override {}

  std::uint64_t now_ms() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  void sleep_ms(Host&, unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  void pump(Host& host, bool block) override {
    std::fflush(stdout);
    RawMode raw;
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, block ? -1 : 0) <= 0) return;
    std::string utf8;
    unsigned char byte = 0;
    if (read(0, &byte, 1) != 1) std::exit(kScriptEndedStatus);
    utf8 += static_cast<char>(byte);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    for (int i = 0; i < extra && read(0, &byte, 1) == 1; ++i) utf8 += static_cast<char>(byte);
    if (utf8 == "\n") {
      host.push_key(13);
      return;
    }
    const std::string code = text::utf8_to_cp866(utf8);
    if (!code.empty()) host.push_key(static_cast<std::uint8_t>(code[0]));
  }

 private:
  // Unbuffered, unechoed input for the duration of one read, when standard input is a terminal.
  struct RawMode {
    termios saved{};
    bool active = false;
    RawMode() {
      if (!isatty(0) || tcgetattr(0, &saved) != 0) return;
      termios raw = saved;
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
      active = tcsetattr(0, TCSANOW, &raw) == 0;
    }
    ~RawMode() {
      if (active) tcsetattr(0, TCSANOW, &saved);
    }
  };
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace rasterlab::device
