// Runs a program in a child process with a clean headless environment and collects its output.
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

// Runs a child with one pipe for its input and one for its output, and collects what it prints
// until end of file or the deadline. The child's environment is built in layers before the fork:
// this process's variables, then the headless settings, then options.env.
extern char** environ;

namespace rasterlab::testing {

RunResult run_program(const std::string& executable, const RunOptions& options) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) env[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
  }
  env["RASTERLAB_DISPLAY"] = "headless";
  env["RASTERLAB_KEYS"] = options.keys;
  if (options.snapshots.empty()) {
    env.erase("RASTERLAB_SNAPSHOTS");
  } else {
    env["RASTERLAB_SNAPSHOTS"] = options.snapshots;
  }
  // Applied last, so a test can override or unset even the RASTERLAB variables set above.
  for (const auto& [name, value] : options.env) {
    if (value.empty()) {
      env.erase(name);
    } else {
      env[name] = value;
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  // The pointers refer into the strings of entries, so they are taken only once that vector has
  // stopped growing.
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out[2], in[2];
  RunResult result;
  if (pipe(out) != 0 || pipe(in) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    // If the child kept this write end, it would never see end of file on its own standard input.
    close(in[1]);
    close(out[0]);
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    execve(executable.c_str(), argv, envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and the caller sees status 127.
    _exit(127);
  }
  close(in[0]);
  // read can report end of file only after every write end is closed, including this one.
  close(out[1]);
  if (!options.input.empty()) {
    [[maybe_unused]] auto written = write(in[1], options.input.data(), options.input.size());
  }
  close(in[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  char buffer[4096];
  bool timed_out = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    // Waits at most a second at a time, then checks the deadline again; with 250 ms left it waits
    // 250.
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  // Must come before waitpid, which would otherwise block for as long as the child runs.
  if (timed_out) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = (!timed_out && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string fresh_dir(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    if (c == '/') c = '_';
  }
  // Per process: CTest runs the tests of one binary as parallel processes.
  const auto dir = std::filesystem::absolute("test_output") / (safe + "." + std::to_string(getpid()));
  // A second call with the same name in one process clears the folder the first call filled.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace rasterlab::testing
