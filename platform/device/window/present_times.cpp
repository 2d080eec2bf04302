// The presents' time stamps and their summary line.
#include "present_times.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/resource.h>

namespace rasterlab::device {
namespace {

// Turns stamps gathered while pictures are shown into one line of statistics. During the run add
// only appends four clock readings; the sorting, the copy timing and the file access all wait for
// write, so they stay out of the presents being measured. write drops the warm-up presents, splits
// the rest into upload, draw and show times, and reduces each list to a median. The stamps must
// come from now_ns, since they are subtracted from one another and from a later reading of that
// steady clock.
constexpr std::uint64_t kWarmUpNs = 1'000'000'000;  // the first second (window mapping, first fits) left out
constexpr int kCopies = 41;

// Works on its own copy because nth_element reorders it. An even count gives the upper of the two
// middle values: 10, 20, 30, 40 has its middle at index 2, so 30.
std::uint64_t median(std::vector<std::uint64_t> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The index rounds down and, for percents up to 100, stays inside the list: ten values at 90
// percent give 9 * 90 / 100 = 8, the ninth smallest.
std::uint64_t percentile(std::vector<std::uint64_t> values, unsigned percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) * percent / 100];
}

double us(std::uint64_t ns) { return static_cast<double>(ns) / 1000.0; }

}  // namespace

std::uint64_t PresentTimes::now_ns() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void PresentTimes::add(std::uint64_t start, std::uint64_t uploaded, std::uint64_t drawn, std::uint64_t end) {
  presents_.push_back(Present{start, uploaded, drawn, end});
}

std::uint64_t memcpy_median_ns(std::size_t bytes) {
  if (bytes == 0) return 0;
  const auto from = std::make_unique<std::uint8_t[]>(bytes), to = std::make_unique<std::uint8_t[]>(bytes);
  std::memset(from.get(), 0x55, bytes);
  std::memset(to.get(), 0, bytes);  // both touched before timing: no page faults in the copies
  std::vector<std::uint64_t> times;
  for (int i = 0; i < kCopies; ++i) {
    const std::uint64_t start = PresentTimes::now_ns();
    std::memcpy(to.get(), from.get(), bytes);
    times.push_back(PresentTimes::now_ns() - start);
    // The index wraps so that a buffer shorter than kCopies bytes is not overrun.
    from[static_cast<std::size_t>(i) % bytes] = static_cast<std::uint8_t>(to[bytes - 1] + 1);  // each copy is used
  }
  return median(std::move(times));
}

bool PresentTimes::write(const Setup& setup, std::string& error) const {
  if (!on()) return true;
  std::vector<std::uint64_t> whole, upload, draw, show;
  std::uint64_t first = 0, last = 0;
  // The warm-up counts from the first present, not from the start of the process. A run shorter
  // than that leaves the lists empty, and its line is still written, with zeros for the present
  // times.
  const std::uint64_t begin = presents_.empty() ? 0 : presents_.front().start + kWarmUpNs;
  for (const Present& p : presents_) {
    if (p.start < begin) continue;
    if (first == 0) first = p.start;
    last = p.start;
    whole.push_back(p.end - p.start);
    upload.push_back(p.uploaded - p.start);
    draw.push_back(p.drawn - p.uploaded);
    show.push_back(p.end - p.drawn);
  }
  const double seconds = static_cast<double>(last - first) / 1e9;
  // Intervals are counted, not pictures: 61 presents whose starts span one second give 60.0. A
  // single present spans no time and gives 0.
  const double per_second = whole.size() > 1 && seconds > 0 ? static_cast<double>(whole.size() - 1) / seconds : 0;
  const std::size_t scaled_bytes =
      static_cast<std::size_t>(setup.output_width) * static_cast<std::size_t>(setup.output_height) * 4;
  const std::uint64_t copy = memcpy_median_ns(scaled_bytes);
  const std::uint64_t present = median(whole);
  // The whole process's processor time (all its threads: an OpenGL renderer may draw on many)
  // over its time since the first present, in cores kept busy.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  const double alive = presents_.empty() ? 0 : static_cast<double>(now_ns() - presents_.front().start) / 1e9;
  std::FILE* out = std::fopen(file_.c_str(), "a");
  if (!out) {
    error = "cannot write " + file_ + ": " + std::strerror(errno);
    return false;
  }
  std::fprintf(out,
               "renderer=%s upload=%s frame=%dx%d output=%dx%d pictures=%zu seconds=%.2f per_second=%.1f "
               "present_us=%.1f present_p90_us=%.1f upload_us=%.1f draw_us=%.1f show_us=%.1f memcpy_us=%.1f "
               "present_per_memcpy=%.2f cores=%.2f\n",
               setup.renderer.c_str(), setup.upload.c_str(), setup.frame_width, setup.frame_height,
               setup.output_width, setup.output_height, whole.size(), seconds, per_second, us(present),
               us(percentile(whole, 90)), us(median(upload)), us(median(draw)), us(median(show)), us(copy),
               copy > 0 ? static_cast<double>(present) / static_cast<double>(copy) : 0.0,
               alive > 0 ? cpu_seconds / alive : 0.0);
  // Buffered text may be written out only at fclose, so a full disk can show up here first.
  const bool written = std::fclose(out) == 0;
  if (!written) error = "cannot write " + file_;
  return written;
}

}  // namespace rasterlab::device
