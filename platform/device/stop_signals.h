// SIGINT, SIGTERM and SIGHUP end a run the way the window's close button does: the device
// finishes the recording, the replay GIF and the final snapshot, restores the terminal and ends
// with 128 + the signal's number. The handler only notes the signal and wakes a waiting poll
// through a pipe; the device looks at the note whenever it waits, polls or draws. A second
// signal ends the process at once, after removing partial files and restoring the terminal.
// SIGQUIT keeps its default action (a core dump), with the same two clean-ups first.
#pragma once

#include <csignal>

namespace rasterlab::device {

// Set by the handler; read it through stop_signal().
extern volatile std::sig_atomic_t received_stop_signal;

// Installs the handlers (once); signals the process was started ignoring stay ignored.
void install_stop_signals();

// 0, or the number of the first stop signal received.
inline int stop_signal() { return received_stop_signal; }

// A descriptor that becomes readable when a stop signal arrives, for waits that poll: -1 before
// the handlers are installed.
int stop_signal_fd();

}  // namespace rasterlab::device
