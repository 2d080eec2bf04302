// Packing calls into blocks of bytes and reading them back: a flag byte, then the place's number
// when it differs from the call before, the count of changes when not one, the gap before the
// first change when there is one, and the arguments (differences from the call before when made at
// the same place), each a zigzag number in groups of seven bits.
#include "journal_calls.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace rasterlab::device {
namespace {

constexpr std::uint8_t kNewShape = 1;  // the place's number follows: not the call before's place
constexpr std::uint8_t kOneChange = 2;
constexpr std::uint8_t kGap = 4;  // changes lie between the call before's and this one's

// Writes at `out`, returning where the next goes.
std::uint8_t* put_number(std::uint8_t* out, std::uint64_t value) {
  while (value >= 0x80) {
    *out++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}

std::uint64_t get_number(const std::uint8_t* bytes, std::size_t& offset) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = bytes[offset++];
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return value;
  }
}

// Small differences either way in few bytes. Differences wrap as unsigned 32-bit numbers, so
// that any two ints give back the second exactly.
std::uint32_t zigzag(std::uint32_t difference) {
  return (difference << 1) ^ (0u - (difference >> 31));
}
std::uint32_t unzigzag(std::uint32_t value) { return (value >> 1) ^ (0u - (value & 1)); }

}  // namespace

std::size_t JournalCalls::ShapeHash::operator()(const Shape& s) const {
  std::size_t h = std::hash<const void*>{}(s.name);
  for (const std::size_t part : {std::hash<const void*>{}(s.routine), std::hash<const void*>{}(s.file),
                                 static_cast<std::size_t>(s.line) << 11 | std::size_t{s.arg_count} << 8 | s.page |
                                     std::size_t{s.has_text} << 3}) {
    h = h * 0x9E3779B97F4A7C15ull ^ part;
  }
  return h;
}

JournalCalls::JournalCalls()
    : scratch_(new std::uint8_t[kScratchBytes]), decoded_(std::make_unique<std::array<JournalCall, kDecoded>>()) {}

void JournalCalls::clear() {
  blocks_.clear();
  front_ = end_ = 0;
  bytes_ = 0;
  last_end_seq_ = 0;
  next_text_ = 0;
  reader_ = Reader{};
  looked_up_ = 0;
  decoded_->fill(JournalCall{});
}

std::uint32_t JournalCalls::shape_of(const JournalCall& call) {
  const Shape shape{call.name, call.routine, call.file, call.line, call.arg_count, call.page, call.has_text};
  if (!shapes_.empty() && shapes_[last_shape_] == shape) return last_shape_;
  const auto [at, added] = shape_numbers_.try_emplace(shape, static_cast<std::uint32_t>(shapes_.size()));
  if (added) shapes_.push_back(shape);
  return at->second;
}

void JournalCalls::push(const JournalCall& call) {
  if (empty()) front_ = end_ = call.number;
  assert(call.number == end_ && (!call.has_text || empty() || call.text == next_text_));
  if (blocks_.empty() || blocks_.back().calls == kBlockCalls) {
    if (!blocks_.empty()) seal(blocks_.back());
    Block& block = blocks_.emplace_back();
    block.first_number = call.number;
    block.first_seq = last_end_seq_ = call.first;
    block.first_text = next_text_ = call.has_text ? call.text : next_text_;
    block.bytes = scratch_.get();
    bytes_ += kBlockBytes;
  }
  Block& block = blocks_.back();
  const std::uint32_t shape = shape_of(call);
  const bool same_place = block.calls > 0 && shape == last_shape_;
  std::uint8_t* const flags = scratch_.get() + block.size;
  std::uint8_t* out = flags + 1;
  *flags = static_cast<std::uint8_t>((same_place ? 0 : kNewShape) | (call.count == 1 ? kOneChange : 0) |
                                     (call.first != last_end_seq_ ? kGap : 0));
  if (!same_place) out = put_number(out, shape);
  if (call.count != 1) out = put_number(out, call.count);
  if (*flags & kGap) out = put_number(out, call.first - last_end_seq_);
  for (std::size_t i = 0; i < call.arg_count; ++i) {
    const auto arg = static_cast<std::uint32_t>(call.args[i]);
    out = put_number(out, zigzag(same_place ? arg - static_cast<std::uint32_t>(last_args_[i]) : arg));
  }
  block.size = static_cast<std::uint32_t>(out - scratch_.get());
  ++block.calls;
  last_shape_ = shape;
  last_args_ = call.args;
  last_end_seq_ = call.first + call.count;
  if (call.has_text) next_text_ = call.text + 1;
  ++end_;
}

void JournalCalls::seal(Block& block) {
  block.own.reset(new std::uint8_t[block.size]);
  std::copy_n(scratch_.get(), block.size, block.own.get());
  block.bytes = block.own.get();
  bytes_ += block.size;
}

void JournalCalls::pop_front() {
  assert(!empty());
  ++front_;
  if (empty()) {  // numbers go on from here: the decoded calls stay as they are
    blocks_.clear();
    bytes_ = 0;
    reader_ = Reader{};
    return;
  }
  const Block& oldest = blocks_.front();
  if (front_ - oldest.first_number < oldest.calls) return;
  if (reader_.block == &oldest) reader_ = Reader{};
  bytes_ -= kBlockBytes + (oldest.own ? oldest.size : 0);
  blocks_.pop_front();
}

JournalCalls::Reader JournalCalls::start(const Block& block) {
  Reader reader;
  reader.block = &block;
  reader.number = block.first_number;
  reader.seq = block.first_seq;
  reader.text = block.first_text;
  return reader;
}

const JournalCall& JournalCalls::read(Reader& r) const {
  const std::uint8_t* bytes = r.block->bytes;
  const std::uint8_t flags = bytes[r.offset++];
  if (flags & kNewShape) r.shape = static_cast<std::uint32_t>(get_number(bytes, r.offset));
  const Shape& shape = shapes_[r.shape];
  JournalCall& call = (*decoded_)[r.number % kDecoded];
  call.name = shape.name;
  call.arg_count = shape.arg_count;
  call.page = shape.page;
  call.has_text = shape.has_text;
  call.routine = shape.routine;
  call.file = shape.file;
  call.line = shape.line;
  call.number = r.number;
  call.count = flags & kOneChange ? 1 : static_cast<std::uint32_t>(get_number(bytes, r.offset));
  if (flags & kGap) r.seq += get_number(bytes, r.offset);
  call.first = r.seq;
  call.text = r.text;
  call.args = {};
  for (std::size_t i = 0; i < shape.arg_count; ++i) {
    const std::uint32_t value = unzigzag(static_cast<std::uint32_t>(get_number(bytes, r.offset)));
    r.args[i] = static_cast<int>(flags & kNewShape ? value : static_cast<std::uint32_t>(r.args[i]) + value);
    call.args[i] = r.args[i];
  }
  ++r.number;
  r.seq += call.count;
  r.text += shape.has_text ? 1 : 0;
  return call;
}

const JournalCall& JournalCalls::at(std::uint64_t number) const {
  assert(number >= front_ && number < end_);
  const JournalCall& cached = (*decoded_)[number % kDecoded];
  if (cached.number == number) return cached;
  const Block& block = block_of(number);
  // Reading goes on from where it stopped when that is in the same block, before this call.
  if (reader_.block != &block || reader_.number > number) reader_ = start(block);
  while (reader_.number < number) read(reader_);
  return read(reader_);
}

const JournalCall& JournalCalls::holding(std::uint64_t seq) const {
  assert(!empty());
  // Stepping looks at the call found last or the one after it.
  for (const std::uint64_t n : {looked_up_, looked_up_ + 1}) {
    if (n >= front_ && n < end_) {
      const JournalCall& call = at(n);
      if (call.first <= seq && seq - call.first < call.count) return call;
    }
  }
  // The last block starting at or before seq, then its last call starting at or before seq.
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), seq,
                                      [](std::uint64_t s, const Block& b) { return s < b.first_seq; });
  if (after == blocks_.begin()) return at(looked_up_ = front_);
  const Block& block = *(after - 1);
  const std::uint64_t last = std::min(block.first_number + block.calls, end_) - 1;
  std::uint64_t n = std::max(block.first_number, front_);
  while (n < last && at(n + 1).first <= seq) ++n;
  return at(looked_up_ = n);
}

}  // namespace rasterlab::device
