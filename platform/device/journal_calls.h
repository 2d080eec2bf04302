// The journal's calls, packed so that a call of one pixel costs a few bytes: what calls made at
// one place share (name, page, routine, file and line, how many arguments) is kept once, and a
// call keeps a byte of flags, its count of changes when not one, and its arguments as differences
// from the call before it at the same place, each in as few bytes as it needs. Calls are packed
// in blocks of kBlockCalls, a block going once all its calls have gone, and read back into a
// small table of decoded calls.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rasterlab::device {

// One public drawing call that changed at least one pixel.
struct JournalCall {
  const char* name = "";
  std::array<int, 6> args{};
  std::uint8_t arg_count = 0;
  std::uint8_t page = 0;
  bool has_text = false;          // a text argument, kept in the journal's text list
  const char* routine = nullptr;  // the program routine it was made in, if it named one
  const char* file = nullptr;     // where in the program the call was made, if known
  std::uint32_t line = 0;
  std::uint64_t number = 0;  // counted from 1 since the journal began
  std::uint64_t first = 0;   // sequence number of its first change
  std::uint32_t count = 0;   // how many changes it made
  std::uint32_t text = 0;
};

class JournalCalls {
 public:
  static constexpr std::size_t kBlockCalls = 128;
  // A reference to a decoded call stays valid until kDecoded other calls have been read.
  static constexpr std::size_t kDecoded = 256;

  JournalCalls();

  // None kept; the next call pushed may have any number.
  void clear();
  // The newest call (its number one more than the last pushed, its changes after theirs).
  void push(const JournalCall& call);
  // The oldest kept call goes.
  void pop_front();

  // Kept calls are numbered [front_number(), end_number()).
  std::uint64_t front_number() const { return front_; }
  std::uint64_t end_number() const { return end_; }
  std::size_t size() const { return static_cast<std::size_t>(end_ - front_); }
  bool empty() const { return end_ == front_; }
  // Kept call `number`, decoded.
  const JournalCall& at(std::uint64_t number) const;
  // The kept call whose changes hold change seq (the oldest when seq lies before all of them).
  const JournalCall& holding(std::uint64_t seq) const;
  // As a list of the calls kept, oldest first.
  const JournalCall& operator[](std::size_t i) const { return at(front_ + i); }
  const JournalCall& front() const { return at(front_); }
  const JournalCall& back() const { return at(end_ - 1); }
  class Iterator {
   public:
    Iterator(const JournalCalls& calls, std::uint64_t number) : calls_(&calls), number_(number) {}
    const JournalCall& operator*() const { return calls_->at(number_); }
    Iterator& operator++() {
      ++number_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return number_ == other.number_; }

   private:
    const JournalCalls* calls_;
    std::uint64_t number_;
  };
  Iterator begin() const { return {*this, front_}; }
  Iterator end() const { return {*this, end_}; }
  // Bytes held for the calls kept (and the calls of their blocks already gone).
  std::size_t bytes() const { return bytes_ + shapes_.size() * kShapeBytes + kScratchBytes; }

 private:
  // What the calls made at one place share.
  struct Shape {
    const char* name;
    const char* routine;
    const char* file;
    std::uint32_t line;
    std::uint8_t arg_count, page;
    bool has_text;
    bool operator==(const Shape&) const = default;
  };
  struct ShapeHash {
    std::size_t operator()(const Shape& s) const;
  };
  // Each shape is in the list and the map, with a few words of the map's own.
  static constexpr std::size_t kShapeBytes = 2 * sizeof(Shape) + 32;
  struct Block {
    std::uint64_t first_number = 0, first_seq = 0;
    std::uint32_t first_text = 0;
    std::uint32_t calls = 0;
    std::uint32_t size = 0;         // bytes packed
    const std::uint8_t* bytes = nullptr;  // the newest block's are in the scratch, others' in `own`
    std::unique_ptr<std::uint8_t[]> own;
  };
  static constexpr std::size_t kBlockBytes = sizeof(Block) + 16;  // with the bytes' allocation's own
  // The most bytes a call takes: flags, place, count, gap and six arguments at their longest.
  static constexpr std::size_t kLongestCall = 1 + 5 + 5 + 10 + 6 * 5;
  static constexpr std::size_t kScratchBytes = kBlockCalls * kLongestCall;
  // A full block keeps its bytes in an allocation of their size.
  void seal(Block& block);
  // Where reading a block has got to: enough to read the next call.
  struct Reader {
    const Block* block = nullptr;
    std::size_t offset = 0;
    std::uint64_t number = 0, seq = 0;
    std::uint32_t text = 0;
    std::uint32_t shape = 0;
    std::array<int, 6> args{};
  };

  std::uint32_t shape_of(const JournalCall& call);
  const Block& block_of(std::uint64_t number) const {
    return blocks_[static_cast<std::size_t>((number - blocks_.front().first_number) / kBlockCalls)];
  }
  // The reader at the start of a block, and one call read from it into the table.
  static Reader start(const Block& block);
  const JournalCall& read(Reader& reader) const;

  std::deque<Block> blocks_;
  std::vector<Shape> shapes_;
  std::unordered_map<Shape, std::uint32_t, ShapeHash> shape_numbers_;
  std::uint64_t front_ = 0, end_ = 0;
  std::size_t bytes_ = 0;
  // The newest block is packed here, without a check per byte.
  std::unique_ptr<std::uint8_t[]> scratch_;
  // The last call pushed, which the next one is packed against.
  std::uint32_t last_shape_ = 0;
  std::array<int, 6> last_args_{};
  std::uint64_t last_end_seq_ = 0;
  std::uint32_t next_text_ = 0;
  // Calls decoded, call n in slot n % kDecoded; where reading got to last.
  std::unique_ptr<std::array<JournalCall, kDecoded>> decoded_;
  mutable Reader reader_;
  mutable std::uint64_t looked_up_ = 0;
};

}  // namespace rasterlab::device
