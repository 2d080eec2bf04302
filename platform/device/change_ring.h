// The journal's record of changes: runs of pixel changes (neighbouring positions in memory order
// that one call changed from the same index to the same index) packed into blocks of eight-byte
// slots, and the calls that made them with their arguments (journal_calls.h). A change is a
// position, a page number and two indices; the ring knows nothing of pages beyond that. Every
// change keeps its own sequence number for stepping. Memory is bounded by a budget of bytes for
// runs, calls and their texts together, and optionally by counts: at most a given number of
// changes, of runs and of calls. Past a count a large ring lets a small share of its oldest go at
// once; past the budget its oldest block of runs goes.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "journal_calls.h"

namespace rasterlab::device {

// Consecutive changes of one call: `length` pixels from `position` (y * width + x) on, in that
// order, each from old_index to new_index; the first has sequence number `first`.
struct ChangeRun {
  int page = 0;
  std::uint32_t position = 0, length = 0;
  std::uint8_t old_index = 0, new_index = 0;
  std::uint64_t first = 0;
};

class ChangeRing {
 public:
  // The packing of a run: position in 22 bits, page in 2, old and new index in 4 each, and the
  // low 32 bits of its first sequence number (so at most 2^31 changes are kept).
  static constexpr long long kLargestPosition = 1 << 22;
  static constexpr int kMostPages = 4;
  // A full ring with room for at least this many changes (or runs) drops 1/kDropShare of them at
  // once: it keeps between 99.6% and all of its capacity.
  static constexpr std::uint64_t kDropShare = 256;
  // Runs are kept in blocks of this many slots, a block freed once its runs have all gone.
  static constexpr int kBlockBits = 13;
  static constexpr std::size_t kBlockSlots = std::size_t{1} << kBlockBits;
  static constexpr std::size_t kBlockBytes = kBlockSlots * sizeof(std::uint64_t);

  ChangeRing(std::uint64_t change_capacity, std::size_t call_capacity, std::size_t run_capacity,
             std::size_t byte_budget);

  // Empty again, sequence numbers and call numbers from the start.
  void clear();

  // One call: begin, its changes, end. A call that changed nothing is not kept.
  void begin(const char* name, std::initializer_list<int> args, int page, const char* routine, const char* text);
  // Where in the program the call begun was made.
  void placed(const char* file, std::uint32_t line) {
    current_.file = file;
    current_.line = line;
  }
  void end() {
    if (!open_) return;
    end_call();
  }
  bool call_open() const { return open_; }

  // `length` changes from `position` on, from old_index to new_index; the oldest go as needed.
  void record(std::size_t position, std::size_t length, std::uint8_t old_index, std::uint8_t new_index) {
    const std::uint64_t low = low_half(position, page_bits(), old_index, new_index);
    if (!run_open_ || low != run_last_low_ + 1) {
      if (end_run_ - first_run_ == run_capacity_) drop_oldest_runs();
      *run_slots(end_run_) = low | static_cast<std::uint64_t>(static_cast<std::uint32_t>(next_)) << 32;
      advance_end_run(1);
      run_open_ = true;
    }
    run_last_low_ = low + length - 1;
    next_ += length;
    current_.count += static_cast<std::uint32_t>(length);
    if (next_ - first_kept_ > change_capacity_) drop_oldest_changes();
  }
  // How many changes can be recorded, each as a run of its own, before anything kept must be
  // dropped (by a count) or a block of runs ends.
  std::size_t room_for_changes();

  // Runs written straight into the ring's free slots (room for `most` changes must have been
  // made), with the ring's state in locals meanwhile: the pages' bytes may alias anything, so
  // members would be reloaded at every run. Each slot is written whether or not it starts a run,
  // so that the loops that feed it need no branch.
  class Writer {
   public:
    Writer(ChangeRing& ring, std::size_t most)
        : ring_(ring),
          first_slot_(ring.run_slots(ring.end_run_)),
          out_(first_slot_),
          expected_(ring.run_open_ ? ring.run_last_low_ + 1 : kNoRun),
          seq_(ring.next_),
          page_bits_(ring.page_bits()) {
      assert(most <= kBlockSlots - (ring.end_run_ & (kBlockSlots - 1)));
      (void)most;
    }

    // n changes from `position` on, from old_index to new_index; with changed false, a pixel that
    // kept its index, which ends the run before it.
    void add(std::size_t position, std::uint8_t old_index, std::uint8_t new_index, std::size_t n,
             bool changed = true) {
      const std::uint64_t low = low_half(position, page_bits_, old_index, new_index);
      *out_ = low | static_cast<std::uint64_t>(static_cast<std::uint32_t>(seq_)) << 32;
      out_ += changed & (low != expected_);  // kept when it does not go on from the last run
      expected_ = changed ? low + n : kNoRun;
      seq_ += changed ? n : 0;
    }
    // Pixels that kept their index.
    void gap() { expected_ = kNoRun; }
    // The ring takes the runs written.
    void finish() {
      if (seq_ == ring_.next_) return;
      ring_.advance_end_run(static_cast<std::size_t>(out_ - first_slot_));
      ring_.current_.count += static_cast<std::uint32_t>(seq_ - ring_.next_);
      ring_.next_ = seq_;
      ring_.run_open_ = expected_ != kNoRun;  // the next run may go on from the last
      ring_.run_last_low_ = expected_ - 1;
    }

   private:
    static constexpr std::uint64_t kNoRun = std::uint64_t{1} << 40;  // matches no packing
    ChangeRing& ring_;
    std::uint64_t* const first_slot_;
    std::uint64_t* out_;
    std::uint64_t expected_;  // the low half of a change that would go on from the last run
    std::uint64_t seq_;
    const std::uint64_t page_bits_;
  };

  // A run of changes as a search finds it.
  struct Found {
    std::size_t position = 0, length = 0;
    std::uint8_t old_index = 0, new_index = 0;
  };
  // Records every run `find` yields, `most` changes at most in all: through a Writer when that
  // many fit before anything kept must go, else one by one, dropping the oldest as they go.
  template <class Find>
  void record_all(std::size_t most, Find find) {
    Found run;
    if (room_for_changes() < most) {
      while (find(run)) record(run.position, run.length, run.old_index, run.new_index);
      return;
    }
    Writer writer(*this, most);
    while (find(run)) writer.add(run.position, run.old_index, run.new_index, run.length);
    writer.finish();
  }

  // Reading. Changes kept are those with sequence numbers in [first_kept(), next()).
  std::uint64_t first_kept() const { return first_kept_; }
  std::uint64_t next() const { return next_; }
  std::uint64_t runs_made() const { return end_run_; }  // runs recorded since the clear, kept or not
  // The kept part of the run holding change seq (which must be kept).
  ChangeRun run_of(std::uint64_t seq) const;
  // The call that made change seq (which must be kept).
  const JournalCall& call_of(std::uint64_t seq) const { return calls_.holding(seq); }
  const JournalCalls& calls() const { return calls_; }
  // What the runs, calls and texts kept hold, in bytes, and what they may hold.
  std::size_t bytes_used() const {
    return (blocks_.size() + spares_.size()) * kBlockBytes + calls_.bytes() + text_bytes_;
  }
  std::size_t byte_budget() const { return byte_budget_; }
  // The same less the blocks held for runs to come: what the changes and calls kept take.
  std::size_t bytes_kept() const { return bytes_used() - spares_.size() * kBlockBytes; }
  // "line(160, 238, 476, 238)"
  std::string call_text(const JournalCall& call) const;

 private:
  // The packing of a change but for its sequence number: position, page bits (the page shifted
  // into place), old and new index.
  static std::uint64_t low_half(std::size_t position, std::uint64_t page_bits, std::uint8_t old_index,
                                std::uint8_t new_index) {
    return position | page_bits | static_cast<std::uint64_t>(old_index & 15) << 24 |
           static_cast<std::uint64_t>(new_index & 15) << 28;
  }
  std::uint64_t page_bits() const { return static_cast<std::uint64_t>(current_.page) << 22; }
  // The slot of run `run` and those after it in its block.
  std::uint64_t* run_slots(std::uint64_t run) {
    const std::uint64_t block = run >> kBlockBits;
    if (blocks_.empty() || block - first_block_ >= blocks_.size()) add_block(block);
    return blocks_[static_cast<std::size_t>(block - first_block_)].get() + (run & (kBlockSlots - 1));
  }
  void add_block(std::uint64_t block);
  void release_blocks();
  void advance_end_run(std::size_t runs) { end_run_ += runs; }
  // The oldest go until the bytes kept and `more` fit the budget.
  void keep_within_budget(std::size_t more) {
    if (bytes_used() + more > byte_budget_) drop_for_budget(more);
  }
  void drop_for_budget(std::size_t more);
  void end_call();
  void prune_calls();
  void drop_oldest_runs();
  void drop_oldest_changes();
  void drop_runs_before_first_kept();
  void drop_oldest_call();
  std::uint64_t packed_run(std::uint64_t index) const {
    return blocks_[static_cast<std::size_t>((index >> kBlockBits) - first_block_)][index & (kBlockSlots - 1)];
  }
  std::uint64_t run_first(std::uint64_t index) const;
  std::uint64_t run_end(std::uint64_t index) const {
    return index + 1 < end_run_ ? run_first(index + 1) : next_;
  }
  std::uint64_t run_index(std::uint64_t seq) const;

  std::uint64_t change_capacity_;
  std::size_t call_capacity_;
  std::size_t run_capacity_;
  std::size_t byte_budget_;
  // Run r is slot r % kBlockSlots of block r / kBlockSlots; blocks_ holds blocks from
  // first_block_ on. Blocks freed are kept for the next (one as the oldest go, up to
  // kSparesKept on a clear, so that a small journal begun again allocates nothing), within the
  // budget.
  static constexpr std::size_t kSparesKept = 16;
  std::deque<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::uint64_t first_block_ = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> spares_;
  std::uint64_t first_run_ = 0, end_run_ = 0;
  mutable std::uint64_t looked_up_ = 0;  // the run found last: stepping looks at its neighbours
  std::uint64_t first_kept_ = 0, next_ = 0;
  JournalCalls calls_;
  std::deque<std::string> texts_;
  std::size_t text_bytes_ = 0;
  std::uint32_t first_text_ = 0;  // the number of the front of texts_
  std::uint64_t calls_made_ = 0;
  std::uint64_t calls_pruned_for_ = 0;  // first_kept_ when calls were last dropped for it
  // The call being recorded.
  bool open_ = false;
  JournalCall current_;
  // The latest run while it can still grow: only within the call being recorded.
  bool run_open_ = false;
  // The low half of the packing of its last change: the next change continues the run when its
  // own is one more (the next position, the same page and indices).
  std::uint64_t run_last_low_ = 0;
};

}  // namespace rasterlab::device
