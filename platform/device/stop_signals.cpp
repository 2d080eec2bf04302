// The stop signals' handlers: a note, a byte into a pipe, or, the second time, the end.
#include "stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "../files/output_file.h"
#include "terminal/terminal_backend.h"

namespace rasterlab::device {
volatile std::sig_atomic_t received_stop_signal = 0;

namespace {
#ifndef __EMSCRIPTEN__  // a page in the browser gets no signals

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

int wake_pipe[2] = {-1, -1};

void clean_up_at_once() {
  remove_partial_outputs();
  restore_terminal();
}

void on_stop_signal(int number) {
  if (received_stop_signal != 0) {  // asked twice: the run is not finished any more
    clean_up_at_once();
    _exit(128 + number);
  }
  received_stop_signal = number;
  const int saved = errno;
  if (wake_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
  }
  errno = saved;
}

void on_quit_signal(int number) {
  clean_up_at_once();
  ::signal(number, SIG_DFL);
  ::raise(number);
}

// Installs handler for number unless the process inherited it ignored (nohup, a background job).
void catch_signal(int number, void (*handler)(int)) {
  struct sigaction old {};
  if (::sigaction(number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int other : kStopSignals) sigaddset(&action.sa_mask, other);  // one handler at a time
  action.sa_flags = SA_RESTART;  // reads and writes go on; waits that poll see the pipe
  ::sigaction(number, &action, nullptr);
}

#endif
}  // namespace

void install_stop_signals() {
#ifndef __EMSCRIPTEN__
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  for (int number : kStopSignals) catch_signal(number, on_stop_signal);
  catch_signal(SIGQUIT, on_quit_signal);
#endif
}

int stop_signal_fd() {
#ifndef __EMSCRIPTEN__
  return wake_pipe[0];
#else
  return -1;
#endif
}

}  // namespace rasterlab::device
