// A main for builds without libFuzzer: runs the target on every file named on the command line,
// or in a folder named there. Options starting with '-' (libFuzzer's) are ignored.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace {

// Collects the files each argument stands for and feeds them to the target in turn, ending with 1
// at the first that cannot be opened. replay sets this pointer before calling the target, so that
// fuzz_failure can name the input. It points into a local of replay, so it is good only during
// that call.
const char* current_input = "";

int replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = file.string();
  current_input = name.c_str();
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return 0;
}

}  // namespace

void fuzz_failure(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz failure on %s: %s\n%s\n", current_input, what, detail);
  std::abort();
}

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    const std::filesystem::path path = argv[i];
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      // Directory iteration has no specified order; sorting makes runs repeatable.
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(path);
    }
    for (const auto& file : files) {
      if (replay(file) != 0) return 1;
      ++inputs;
    }
  }
  std::printf("replayed %d inputs\n", inputs);
  // Only options or an empty folder give 0 inputs, which counts as failure.
  return inputs > 0 ? 0 : 1;
}
