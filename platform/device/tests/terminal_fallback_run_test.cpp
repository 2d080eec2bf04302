// The terminal fallback (a window asked for, no display) on a pseudo-terminal: whichever way the
// run ends at a key wait, the terminal gets its echo and line editing back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "built_programs.h"
#include "program_run.h"
#include "small_filesystem.h"
#include "stopped_process.h"

namespace rasterlab::device {
namespace {

using testing::built;
using testing::eventually;
using testing::fresh_dir;

constexpr tcflag_t kEditing = ECHO | ICANON;

// A program on a pseudo-terminal of its own, as from a shell; the test keeps the terminal's
// other end, and a descriptor of the terminal itself to look at its settings.
class OnTerminal {
 public:
  OnTerminal(const std::string& program, const std::string& record) {
    char name[256] = {};
    pid_ = forkpty(&master_, name, nullptr, nullptr);
    if (pid_ == 0) {
      ::setenv("RASTERLAB_DISPLAY", "window", 1);  // and no display: the terminal fallback
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("RASTERLAB_KEYS");
      ::setenv("RASTERLAB_RECORD", record.c_str(), 1);
      for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(number, SIG_DFL);
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ > 0) {
      terminal_ = ::open(name, O_RDWR | O_NOCTTY);
      termios settings{};
      if (terminal_ >= 0 && ::tcgetattr(terminal_, &settings) == 0) before_ = settings.c_lflag & kEditing;
    }
  }
  ~OnTerminal() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }
  OnTerminal(const OnTerminal&) = delete;
  OnTerminal& operator=(const OnTerminal&) = delete;

  bool started() const { return pid_ > 0 && terminal_ >= 0 && before_ == kEditing; }
  pid_t pid() const { return pid_; }

  tcflag_t editing() const {
    termios settings{};
    return ::tcgetattr(terminal_, &settings) == 0 ? settings.c_lflag & kEditing : 0;
  }
  // The program waits for a key: it has taken echo and line editing away for the read.
  bool at_key_wait() {
    return eventually([this] {
      drain();
      return editing() == 0;
    });
  }
  void type(const std::string& bytes) const { [[maybe_unused]] auto n = ::write(master_, bytes.data(), bytes.size()); }

  testing::Ending wait() {
    testing::Ending ending;
    int status = 0;
    ending.ended = eventually([&] {
      drain();
      return ::waitpid(pid_, &status, WNOHANG) == pid_;
    });
    if (!ending.ended) return ending;
    reaped_ = true;
    ending.exited = WIFEXITED(status);
    ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return ending;
  }
  const std::string& output() const { return output_; }

 private:
  // What the program wrote; read so that it never waits for room on the terminal.
  void drain() {
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int terminal_ = -1;
  pid_t pid_ = -1;
  tcflag_t before_ = 0;
  bool reaped_ = false;
  std::string output_;
};

// How the run is ended at seedfill's key wait (no graphics: it says why and waits for a key).
struct WayOut {
  const char* name;
  const char* typed;  // sent through the terminal, or
  int signal;         // sent with kill (0: none)
  bool exited;        // ended by exit, else by the signal `status`
  int status;
  bool recording_finished;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class TerminalFallback : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalFallback, GivesTheTerminalBackItsEchoAndLineEditing) {
  const std::string program = built("seedfill");
  SKIP_UNLESS_BUILT(program);
  const WayOut& way = GetParam();
  const std::string dir = fresh_dir(std::string("terminal_") + way.name);
  OnTerminal run(program, dir + "/seedfill.gif");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.at_key_wait()) << run.output();
  if (std::string(way.name) == "ASecondSignal") {  // both pending before it runs again
    ::kill(run.pid(), SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(run.pid(), &status, WUNTRACED), run.pid());
    ::kill(run.pid(), SIGTERM);
    ::kill(run.pid(), SIGINT);
    ::kill(run.pid(), SIGCONT);
  } else if (way.signal != 0) {
    ::kill(run.pid(), way.signal);
  } else {
    run.type(way.typed);
  }
  const testing::Ending end = run.wait();
  ASSERT_TRUE(end.ended) << "still running 10 s later: " << run.output();
  EXPECT_EQ(end.exited, way.exited) << run.output();
  EXPECT_EQ(end.status, way.status) << run.output();
  EXPECT_EQ(run.editing(), kEditing) << "echo " << ((run.editing() & ECHO) ? "on" : "off") << ", line editing "
                                     << ((run.editing() & ICANON) ? "on" : "off");
  if (way.recording_finished) {
    EXPECT_GE(testing::gif_frames(dir + "/seedfill.gif"), 1);
  } else {
    EXPECT_FALSE(std::filesystem::exists(dir + "/seedfill.gif"));
  }
  EXPECT_EQ(testing::names_in(dir).size(), way.recording_finished ? 1u : 0u);  // no partial file
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TerminalFallback,
    ::testing::Values(WayOut{"AKey", "x", 0, true, 1, true},  // seedfill's own end without graphics
                      WayOut{"CtrlC", "\x03", 0, true, 128 + SIGINT, true},
                      WayOut{"Terminate", "", SIGTERM, true, 128 + SIGTERM, true},
                      WayOut{"HangUp", "", SIGHUP, true, 128 + SIGHUP, true},
                      // Ends at once; SIGINT comes first, SIGTERM ends it.
                      WayOut{"ASecondSignal", "", 0, true, 128 + SIGTERM, false},
                      // Its default action stays (a core dump where allowed), after the clean-up.
                      WayOut{"CtrlBackslash", "\x1c", 0, false, SIGQUIT, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace rasterlab::device
