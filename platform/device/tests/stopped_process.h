// A program started in the background for the tests of stop signals: its output in a file, its
// end waited for with a limit, so that a program that does not stop fails the test instead of
// hanging it.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rasterlab::testing {

struct Ending {
  bool ended = false;    // within the time allowed
  bool exited = false;   // by exit (else by a signal)
  int status = -1;       // the exit status, or the signal's number
};

class Started {
 public:
  // Starts program headless with these variables set ("" unsets one) and these arguments;
  // `ignored` signals start ignored, as under nohup.
  Started(const std::string& program, const std::vector<std::pair<std::string, std::string>>& env,
          const std::string& log, std::vector<int> ignored = {}, std::vector<std::string> args = {})
      : log_(log) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("RASTERLAB_DISPLAY", "headless", 1);
    for (const auto& [name, value] : env) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(number, SIG_DFL);
    for (int number : ignored) ::signal(number, SIG_IGN);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(log.c_str(), "w", stdout) ||
        ::dup2(::fileno(stdout), 2) < 0) {
      ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ~Started() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const { ::kill(pid_, number); }

  // Stops it and waits until it is stopped, so that signals sent now wait until SIGCONT.
  bool stop() const {
    ::kill(pid_, SIGSTOP);
    int status = 0;
    return ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }

  // Waits up to seconds for the end; a program still running then is killed and counts as not
  // ended.
  Ending wait(int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Ending ending;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return ending;  // killed by the destructor
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reaped_ = true;
    ending.ended = true;
    ending.exited = WIFEXITED(status);
    ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return ending;
  }

  std::string output() const {
    std::ifstream in(log_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Waits up to seconds for the condition; false when it never held.
inline bool eventually(const std::function<bool()>& condition, int seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace rasterlab::testing
