// Program executables and process start.
#include "program_files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Finds a program's executable and starts it, either in place of this process or in a child that
// is waited for. locate_program adds a reason to what find_executable could not find. run_to_end
// forks and lets the child call exec_program, which sets the variables and then executes the file.
// The variables are set in the calling process, so going through the child leaves the launcher's
// own environment as it was.
bool executable(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

void apply(const Environment& env) {
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace

std::string find_executable(const std::string& name) {
  if (names_a_file(name)) return executable(name) ? name : std::string();
  std::error_code code;
  // The link names the launcher's own file, whatever the current folder. If it cannot be read,
  // only the PATH is searched.
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  if (!code) {
    const fs::path here = self.parent_path();
    const fs::path installed = (here / RASTERLAB_PROGRAMS_FROM_LAUNCHER / name).lexically_normal();
    for (const fs::path& candidate : {installed, here / name, here.parent_path() / name / name}) {
      if (executable(candidate)) return candidate.string();
    }
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    // An empty PATH entry is skipped, not taken as the current folder. For "/a::/b" the entries
    // tried are /a and /b.
    if (end > start && executable(candidate)) return candidate.string();
    start = end + 1;
  }
  return {};
}

std::string locate_program(const std::string& program, std::string& error) {
  const std::string found = find_executable(program);
  if (!found.empty()) return found;
  if (names_a_file(program)) {
    error = program + " is not a program file that can be run";
  } else {
    error = program + " is not installed or built (looked in " RASTERLAB_PROGRAMS_FROM_LAUNCHER
                      "/ and beside rasterlab, in ../" + program + "/ and on the PATH)";
  }
  return {};
}

std::string exec_program(const std::string& executable, const Environment& env) {
  apply(env);
  char* const argv[] = {const_cast<char*>(executable.c_str()), nullptr};
  execv(executable.c_str(), argv);
  // execv returns only when it fails, so reaching this line means errno holds the reason.
  return "cannot start " + executable + ": " + std::strerror(errno);
}

int run_to_end(const std::string& executable, const Environment& env, std::string& error,
               const std::string& output_file) {
  const pid_t child = fork();
  if (child < 0) {
    error = std::string("cannot start a process: ") + std::strerror(errno);
    return -1;
  }
  if (child == 0) {
    if (!output_file.empty()) {
      // The close-on-exec flag is not copied by dup2, so the program keeps its standard output and
      // error while this extra descriptor closes.
      const int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
        std::fprintf(stderr, "rasterlab: cannot write %s: %s\n", output_file.c_str(), std::strerror(errno));
        _exit(127);
      }
    }
    const std::string reason = exec_program(executable, env);
    std::fprintf(stderr, "rasterlab: %s\n", reason.c_str());
    // _exit skips the exit handlers and the buffered output the child copied from the launcher,
    // which would otherwise run or be written twice.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal handled during the wait interrupts it without ending the child, so the wait is
    // repeated.
    if (errno != EINTR) {
      error = std::string("lost the program: ") + std::strerror(errno);
      return -1;
    }
  }
  if (WIFSIGNALED(status)) {
    error = executable + " was killed by signal " + std::to_string(WTERMSIG(status));
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace launcher
