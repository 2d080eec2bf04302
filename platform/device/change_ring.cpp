// The ring of runs: calls begun and ended, the oldest runs, changes and calls dropped when full,
// and runs found again by sequence number.
#include "change_ring.h"

#include <algorithm>
#include <cassert>

namespace rasterlab::device {
namespace {

constexpr std::uint32_t kPositionMask = (1u << 22) - 1;

// What a text kept for a call holds: the string, and its characters when they are not in it.
std::size_t text_size(const std::string& text) {
  return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() + 1 : 0);
}

}  // namespace

ChangeRing::ChangeRing(std::uint64_t change_capacity, std::size_t call_capacity, std::size_t run_capacity,
                       std::size_t byte_budget)
    : change_capacity_(std::clamp<std::uint64_t>(change_capacity, 1, std::uint64_t{1} << 31)),
      call_capacity_(std::max<std::size_t>(call_capacity, 1)),
      run_capacity_(std::max<std::size_t>(run_capacity, 1)),
      byte_budget_(byte_budget) {}

void ChangeRing::clear() {
  if (open_) end();
  first_run_ = end_run_ = looked_up_ = 0;
  for (auto& block : blocks_) {
    if (spares_.size() == kSparesKept) break;
    spares_.push_back(std::move(block));
  }
  blocks_.clear();
  first_block_ = 0;
  run_open_ = false;
  calls_.clear();
  texts_.clear();
  text_bytes_ = 0;
  first_text_ = 0;
  first_kept_ = next_ = calls_made_ = calls_pruned_for_ = 0;
}

void ChangeRing::begin(const char* name, std::initializer_list<int> args, int page, const char* routine,
                       const char* text) {
  if (open_) end();
  current_ = JournalCall{};
  current_.name = name;
  current_.arg_count = static_cast<std::uint8_t>(std::min(args.size(), current_.args.size()));
  std::copy_n(args.begin(), current_.arg_count, current_.args.begin());
  current_.page = static_cast<std::uint8_t>(page);
  current_.routine = routine;
  current_.first = next_;
  current_.has_text = text != nullptr;
  if (text) {
    text_bytes_ += text_size(texts_.emplace_back(text));
    current_.text = first_text_ + static_cast<std::uint32_t>(texts_.size() - 1);
  }
  open_ = true;
  run_open_ = false;  // runs never span two calls
}

void ChangeRing::end_call() {
  open_ = false;
  run_open_ = false;
  if (current_.count == 0) {
    if (current_.has_text) {
      text_bytes_ -= text_size(texts_.back());
      texts_.pop_back();
    }
    return;
  }
  current_.number = ++calls_made_;
  calls_.push(current_);
  if (calls_.size() > call_capacity_) {  // the oldest calls go, a share at once when there are many
    const std::size_t batch = std::max<std::size_t>(call_capacity_ / kDropShare, 1);
    const JournalCall& last_dropped = calls_[std::min(batch, calls_.size()) - 1];
    first_kept_ = std::max(first_kept_, last_dropped.first + last_dropped.count);
    drop_runs_before_first_kept();
  }
  prune_calls();
  keep_within_budget(0);
}

// Calls whose changes all went go too; the oldest call is looked at only when changes went.
void ChangeRing::prune_calls() {
  if (first_kept_ == calls_pruned_for_) return;
  while (!calls_.empty() && calls_.front().first + calls_.front().count <= first_kept_) drop_oldest_call();
  calls_pruned_for_ = first_kept_;
}

void ChangeRing::drop_oldest_call() {
  if (calls_.front().has_text) {
    text_bytes_ -= text_size(texts_.front());
    texts_.pop_front();
    ++first_text_;
  }
  calls_.pop_front();
}

// Past the budget the oldest block of runs goes, with its changes and the calls left with none;
// with only one block, half of the changes kept go at a time, and the calls with them.
void ChangeRing::drop_for_budget(std::size_t more) {
  while (!spares_.empty() && bytes_used() + more > byte_budget_) spares_.pop_back();  // blocks unused go first
  while (bytes_used() + more > byte_budget_ && first_kept_ < next_) {
    const std::uint64_t next_block = ((first_run_ >> kBlockBits) + 1) << kBlockBits;
    if (next_block < end_run_ && run_first(next_block) >= first_kept_) {
      // The oldest kept change is the next block's first: no search for its run.
      first_kept_ = run_first(next_block);
      first_run_ = next_block;
      release_blocks();
    } else {
      if (next_block < end_run_) {
        first_kept_ = std::max(first_kept_, run_first(next_block));
      } else {
        first_kept_ += (next_ - first_kept_ + 1) / 2;
      }
      drop_runs_before_first_kept();
    }
    prune_calls();
  }
  if (first_run_ == end_run_) run_open_ = false;  // a run dropped cannot go on
}

void ChangeRing::add_block(std::uint64_t block) {
  if (spares_.empty()) keep_within_budget(kBlockBytes);  // which may free a block to be the spare
  if (spares_.empty()) {
    spares_.emplace_back(new std::uint64_t[kBlockSlots]);  // uninitialised: slots are written before read
  }
  if (blocks_.empty()) first_block_ = block;
  blocks_.push_back(std::move(spares_.back()));
  spares_.pop_back();
}

// The blocks before the oldest run kept go; one is kept as the spare.
void ChangeRing::release_blocks() {
  const std::uint64_t oldest = first_run_ >> kBlockBits;
  while (!blocks_.empty() && first_block_ < oldest) {
    if (spares_.empty()) spares_.push_back(std::move(blocks_.front()));
    blocks_.pop_front();
    ++first_block_;
  }
}

// The full sequence number of a run from the 32 bits it keeps: kept runs lie less than 2^32
// changes before the present.
std::uint64_t ChangeRing::run_first(std::uint64_t index) const {
  const auto low = static_cast<std::uint32_t>(packed_run(index) >> 32);
  return next_ - static_cast<std::uint32_t>(static_cast<std::uint32_t>(next_) - low);
}

// A full ring lets a share of what it keeps go at once, so a long program keeps recording at
// this speed; a small one drops them one by one.
std::size_t ChangeRing::room_for_changes() {
  if (end_run_ - first_run_ == run_capacity_ && run_capacity_ >= kDropShare) drop_oldest_runs();
  if (next_ - first_kept_ == change_capacity_ && change_capacity_ >= kDropShare) drop_oldest_changes();
  const std::uint64_t free_runs = run_capacity_ - (end_run_ - first_run_);
  const std::uint64_t free_changes = change_capacity_ - (next_ - first_kept_);
  const std::uint64_t to_block_end = kBlockSlots - (end_run_ & (kBlockSlots - 1));
  return static_cast<std::size_t>(std::min({free_runs, free_changes, to_block_end}));
}

// The ring of runs is full: its oldest runs go, and the changes they held. A large ring lets a
// small share of its runs go at once, so that recording seldom stops to drop; a small one drops
// one run at a time.
void ChangeRing::drop_oldest_runs() {
  const std::uint64_t batch = std::max<std::uint64_t>(run_capacity_ / kDropShare, 1);
  first_run_ += std::min(batch, end_run_ - first_run_);
  first_kept_ = std::max(first_kept_, first_run_ < end_run_ ? run_first(first_run_) : next_);
  release_blocks();
}

// More changes than the ring keeps: the oldest go (a small share of them at once when it is
// large, so that it keeps no more than its capacity).
void ChangeRing::drop_oldest_changes() {
  const std::uint64_t batch = change_capacity_ / kDropShare;
  first_kept_ = std::max(first_kept_, std::min(next_, next_ - change_capacity_ + batch));
  drop_runs_before_first_kept();
}

// The runs that hold no kept change go: found by halving, not one by one.
void ChangeRing::drop_runs_before_first_kept() {
  if (first_run_ == end_run_ || run_end(first_run_) > first_kept_) return;
  first_run_ = first_kept_ < next_ ? run_index(first_kept_) : end_run_;
  release_blocks();
}

// The run holding change seq: the one looked up last or a neighbour when stepping, else found by
// halving.
std::uint64_t ChangeRing::run_index(std::uint64_t seq) const {
  assert(seq >= first_kept_ && seq < next_ && first_run_ < end_run_);
  for (const std::uint64_t r : {looked_up_, looked_up_ + 1, looked_up_ - 1}) {
    if (r >= first_run_ && r < end_run_ && run_first(r) <= seq && seq < run_end(r)) return looked_up_ = r;
  }
  std::uint64_t low = first_run_, high = end_run_;  // the run is the last one starting at or before seq
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (run_first(middle) <= seq) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return looked_up_ = low;
}

ChangeRun ChangeRing::run_of(std::uint64_t seq) const {
  const std::uint64_t index = run_index(seq);
  const std::uint64_t packed = packed_run(index);
  ChangeRun run;
  run.page = static_cast<int>((packed >> 22) & 3);
  run.position = static_cast<std::uint32_t>(packed) & kPositionMask;
  run.old_index = static_cast<std::uint8_t>((packed >> 24) & 15);
  run.new_index = static_cast<std::uint8_t>((packed >> 28) & 15);
  run.first = run_first(index);
  const std::uint64_t stop = run_end(index);
  if (run.first < first_kept_) {  // the oldest run may be kept in part
    run.position += static_cast<std::uint32_t>(first_kept_ - run.first);
    run.first = first_kept_;
  }
  run.length = static_cast<std::uint32_t>(stop - run.first);
  return run;
}

std::string ChangeRing::call_text(const JournalCall& call) const {
  std::string text = std::string(call.name) + "(";
  for (int i = 0; i < call.arg_count; ++i) text += (i ? ", " : "") + std::to_string(call.args[static_cast<std::size_t>(i)]);
  if (call.has_text && call.text >= first_text_ && call.text - first_text_ < texts_.size()) {
    text += (call.arg_count ? ", " : "") + texts_[call.text - first_text_];
  }
  return text + ")";
}

}  // namespace rasterlab::device
