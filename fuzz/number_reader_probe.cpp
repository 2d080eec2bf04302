// Reads numbers the way the programs do, with the reader named by NUMBER_READER (integer, real or
// scanf), and prints each value; the number readers' fuzz target runs it with fuzzed keys.
#include <rasterlab/console.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
  const char* reader_env = std::getenv("NUMBER_READER");
  const std::string reader = reader_env ? reader_env : "";
  for (int i = 0; i < 3; ++i) {
    if (reader == "integer") {
      std::printf("value=%ld\n", read_integer());
    } else if (reader == "real") {
      std::printf("value=%g\n", read_real());
    } else if (reader == "scanf") {
      float value = 0;
      const int stored = rasterlab::scanf("%f", &value);
      std::printf("value=%d %g\n", stored, static_cast<double>(value));
      if (stored == 0) read_line();  // what a program does with a line that is no number
    } else {
      std::printf("unknown reader '%s'\n", reader.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
