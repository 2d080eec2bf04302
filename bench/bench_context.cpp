// What a run was measured on, written into the results' context for bench/ratios.py's header: the
// build type (the guard's -O2 build and the table's -O3 build differ in several rows) and the
// partner libraries built in. Google Benchmark adds the date, the machine and its load average.
#include <benchmark/benchmark.h>

namespace {

const bool kRecorded = [] {
  benchmark::AddCustomContext("rasterlab_build_type", RASTERLAB_BENCH_BUILD_TYPE);
  benchmark::AddCustomContext("rasterlab_partners", RASTERLAB_BENCH_PARTNERS);
  return true;
}();

}  // namespace
