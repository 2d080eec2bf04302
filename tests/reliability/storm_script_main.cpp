// Prints the key storm's script of each seed given, one a line, so that other test drivers (the
// browser test) play the same storms as the native key storm test.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_storm.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || seed > 0xFFFFFFFFul) {
      std::fprintf(stderr, "%s: the seed '%s' is not a number from 0 to 4294967295\n", argv[0], argv[i]);
      return 2;
    }
    std::printf("%s\n", rasterlab::reliability::storm_script(static_cast<std::uint32_t>(seed)).c_str());
  }
  return 0;
}
