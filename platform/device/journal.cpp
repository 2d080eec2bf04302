// Recording the journal: regions compared with the journal's page copies, changes packed into a
// ring, calls kept in order with their arguments.
#include "journal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rasterlab::device {
namespace {

constexpr std::uint32_t kPositionMask = (1u << 22) - 1;

}  // namespace

Journal::Journal(std::uint64_t change_capacity, std::size_t call_capacity)
    : change_capacity_(std::max<std::uint64_t>(change_capacity, 1)),
      call_capacity_(std::max<std::size_t>(call_capacity, 1)) {}

bool Journal::reset(int width, int height, int pages) {
  if (open_) end();
  shadows_.clear();
  changes_.clear();
  calls_.clear();
  texts_.clear();
  first_text_ = 0;
  first_kept_ = next_ = calls_made_ = 0;
  width_ = width;
  height_ = height;
  if (width <= 0 || height <= 0 || pages <= 0 || pages > kMostPages ||
      static_cast<long long>(width) * height > kLargestPage) {
    return false;
  }
  shadows_.assign(static_cast<std::size_t>(pages), raster::Page(width, height));
  return true;
}

void Journal::start_from(const std::vector<raster::Page>& pages) {
  for (std::size_t p = 0; p < pages.size() && p < shadows_.size(); ++p) {
    if (pages[p].width == width_ && pages[p].height == height_) shadows_[p].pixels = pages[p].pixels;
  }
}

void Journal::begin(const char* name, std::initializer_list<int> args, int page_index, raster::Page& page,
                    const char* routine, const char* text) {
  if (open_) end();
  if (page_index < 0 || page_index >= static_cast<int>(shadows_.size()) || page.width != width_ ||
      page.height != height_) {
    return;  // not a page this journal knows: nothing is recorded
  }
  current_ = JournalCall{};
  current_.name = name;
  current_.arg_count = static_cast<std::uint8_t>(std::min(args.size(), current_.args.size()));
  std::copy_n(args.begin(), current_.arg_count, current_.args.begin());
  current_.page = static_cast<std::uint8_t>(page_index);
  current_.routine = routine;
  current_.first = next_;
  current_.has_text = text != nullptr;
  if (text) {
    texts_.emplace_back(text);
    current_.text = first_text_ + static_cast<std::uint32_t>(texts_.size() - 1);
  }
  page_ = &page;
  shadow_ = &shadows_[static_cast<std::size_t>(page_index)];
  open_ = true;
}

void Journal::record(std::uint32_t position, std::uint8_t old_index, std::uint8_t new_index) {
  const std::uint32_t packed = position | static_cast<std::uint32_t>(current_.page) << 22 |
                               static_cast<std::uint32_t>(old_index & 15) << 24 |
                               static_cast<std::uint32_t>(new_index & 15) << 28;
  if (changes_.size() < change_capacity_) {
    changes_.push_back(packed);
  } else {
    changes_[next_ % change_capacity_] = packed;
  }
  ++next_;
  if (next_ - first_kept_ > change_capacity_) ++first_kept_;
  ++current_.count;
}

void Journal::compare_run(std::uint8_t* now, std::uint8_t* seen, std::size_t start, std::size_t length) {
  if (length >= 32 && std::memcmp(now + start, seen + start, length) == 0) return;
  for (std::size_t i = start; i < start + length; ++i) {
    if (now[i] != seen[i]) {
      record(static_cast<std::uint32_t>(i), seen[i], now[i]);
      seen[i] = now[i];
    }
  }
}

void Journal::pixel(long long x, long long y) {
  if (!open_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  compare_run(page_->pixels.data(), shadow_->pixels.data(), static_cast<std::size_t>(y * width_ + x), 1);
}

void Journal::area(long long left, long long top, long long right, long long bottom) {
  if (!open_) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max(left, 0LL);
  top = std::max(top, 0LL);
  right = std::min<long long>(right, width_ - 1);
  bottom = std::min<long long>(bottom, height_ - 1);
  if (left > right || top > bottom) return;
  for (long long y = top; y <= bottom; ++y) {
    compare_run(page_->pixels.data(), shadow_->pixels.data(), static_cast<std::size_t>(y * width_ + left),
                static_cast<std::size_t>(right - left + 1));
  }
}

void Journal::segment(long long x1, long long y1, long long x2, long long y2, int margin) {
  if (!open_) return;
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Walk the major axis; at each step look at the pixels within the margin across it.
  const long long major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
  const long long major_delta = x_major ? dx : dy, minor_delta = x_major ? dy : dx;
  const long long major_size = x_major ? width_ : height_, minor_size = x_major ? height_ : width_;
  const long long steps = std::llabs(major_delta);
  const long long direction = major_delta < 0 ? -1 : 1;
  // Steps run a margin beyond both ends (thick ends, caps); only those on the page are looked at.
  long long first = -margin, last = steps + margin;
  if (direction > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_size - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_size - 1));
    last = std::min(last, major_start);
  }
  std::uint8_t* now = page_->pixels.data();
  std::uint8_t* seen = shadow_->pixels.data();
  const long long major_stride = x_major ? 1 : width_, minor_stride = x_major ? width_ : 1;
  const double slope = steps == 0 ? 0.0 : static_cast<double>(minor_delta) / static_cast<double>(steps);
  for (long long i = first; i <= last; ++i) {
    const long long along = std::clamp(i, 0LL, steps);
    const long long major = major_start + direction * i;
    const long long minor = minor_start + static_cast<long long>(std::floor(static_cast<double>(along) * slope + 0.5));
    const long long from = std::max(minor - margin, 0LL), to = std::min(minor + margin, minor_size - 1);
    for (long long m = from; m <= to; ++m) {
      const auto at = static_cast<std::size_t>(major * major_stride + m * minor_stride);
      if (now[at] != seen[at]) {
        record(static_cast<std::uint32_t>(at), seen[at], now[at]);
        seen[at] = now[at];
      }
    }
  }
}

void Journal::ring(long long cx, long long cy, long long rx, long long ry, int margin) {
  if (!open_) return;
  rx = std::llabs(rx);
  ry = std::llabs(ry);
  const long long outer_x = rx + margin, outer_y = ry + margin;
  const long long inner_x = rx - margin, inner_y = ry - margin;
  const long long top = std::max(cy - outer_y, 0LL), bottom = std::min<long long>(cy + outer_y, height_ - 1);
  for (long long y = top; y <= bottom; ++y) {
    const double d = static_cast<double>(y - cy);
    const double outer_t = 1.0 - (d * d) / (static_cast<double>(outer_y) * outer_y);
    const long long out = static_cast<long long>(std::ceil(outer_x * std::sqrt(std::max(outer_t, 0.0)))) + 1;
    long long in = -1;  // the whole row between the outer ends
    if (inner_x > 0 && inner_y > 0 && std::fabs(d) < inner_y) {
      const double inner_t = 1.0 - (d * d) / (static_cast<double>(inner_y) * inner_y);
      in = static_cast<long long>(std::floor(inner_x * std::sqrt(inner_t))) - 1;
    }
    if (in < 0) {
      area(cx - out, y, cx + out, y);
    } else {
      area(cx - out, y, cx - in, y);
      area(cx + in, y, cx + out, y);
    }
  }
}

void Journal::end() {
  if (!open_) return;
  open_ = false;
  if (current_.count == 0) {
    if (current_.has_text) texts_.pop_back();
    return;
  }
  current_.number = ++calls_made_;
  calls_.push_back(current_);
  if (calls_.size() > call_capacity_) {
    const JournalCall& oldest = calls_.front();
    first_kept_ = std::max(first_kept_, oldest.first + oldest.count);
  }
  while (!calls_.empty() && calls_.front().first + calls_.front().count <= first_kept_) drop_oldest();
}

void Journal::drop_oldest() {
  if (calls_.front().has_text) {
    texts_.pop_front();
    ++first_text_;
  }
  calls_.pop_front();
}

std::uint64_t Journal::sweep(std::vector<raster::Page>& pages, const char* name, const char* routine) {
  if (open_) end();
  std::uint64_t found = 0;
  for (std::size_t p = 0; p < pages.size() && p < shadows_.size(); ++p) {
    if (pages[p].pixels == shadows_[p].pixels) continue;
    const std::uint64_t before = next_;
    begin(name, {}, static_cast<int>(p), pages[p], routine);
    area(0, 0, width_ - 1, height_ - 1);
    end();
    found += next_ - before;
  }
  return found;
}

PixelChange Journal::change(std::uint64_t seq) const {
  assert(seq >= first_kept_ && seq < next_);
  const std::uint32_t packed = changes_[seq % change_capacity_];
  const std::uint32_t position = packed & kPositionMask;
  PixelChange c;
  c.page = static_cast<int>((packed >> 22) & 3);
  c.x = static_cast<int>(position % static_cast<std::uint32_t>(width_));
  c.y = static_cast<int>(position / static_cast<std::uint32_t>(width_));
  c.old_index = static_cast<std::uint8_t>((packed >> 24) & 15);
  c.new_index = static_cast<std::uint8_t>(packed >> 28);
  return c;
}

const JournalCall& Journal::call_of(std::uint64_t seq) const {
  assert(!calls_.empty());
  auto after = std::upper_bound(calls_.begin(), calls_.end(), seq,
                                [](std::uint64_t s, const JournalCall& c) { return s < c.first; });
  return after == calls_.begin() ? *after : *(after - 1);
}

std::string Journal::call_text(const JournalCall& call) const {
  std::string text = std::string(call.name) + "(";
  for (int i = 0; i < call.arg_count; ++i) text += (i ? ", " : "") + std::to_string(call.args[static_cast<std::size_t>(i)]);
  if (call.has_text && call.text >= first_text_ && call.text - first_text_ < texts_.size()) {
    text += (call.arg_count ? ", " : "") + texts_[call.text - first_text_];
  }
  return text + ")";
}

}  // namespace rasterlab::device
