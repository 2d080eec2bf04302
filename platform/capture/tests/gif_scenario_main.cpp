// Writes the scenario's recording into the file named: the giflib build and the own encoding's
// build of this program must write the same bytes.
#include <cstdio>
#include <string>

#include "gif_scenario.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.gif\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!rasterlab::capture::record_scenario(argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
