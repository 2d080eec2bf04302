/*
 * Turns journal entries into CSV text gathered in a buffer, which goes to the output file in large
 * pieces. After a successful open, each follow takes up at the sequence number where the one
 * before stopped, and restart carries the step count over to a journal numbered from 0 again.
 * Commit flushes what is left before finishing the file.
 */
#include "journal_csv.h"

#include <algorithm>

#include "../text/cp866.h"

namespace rasterlab::device {
namespace {

// Looked at only between runs, so the buffer can pass this size by the lines of one run.
constexpr std::size_t kFlushAt = 1 << 16;

// A field as CSV has it: quoted when it holds a comma, a quote or a line end, with quotes doubled.
void append_field(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_number(std::string& out, std::uint64_t value) {
  // The largest 64-bit value has 20 digits. They come out lowest first and are copied backwards;
  // the do loop gives zero its one digit.
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out += digits[--n];
}

}  // namespace

bool JournalCsv::open(const std::string& path, std::uint64_t most_changes, std::string& error) {
  if (!file_.open(path, error)) return false;
  most_changes_ = most_changes;
  written_to_ = lines_ = missed_ = past_bound_ = step_base_ = 0;
  have_columns_ = false;
  buffer_ = kHeader;
  return true;
}

void JournalCsv::restart() {
  // With 500 changes written, the new journal's change 0 becomes step 501.
  step_base_ += written_to_;
  written_to_ = 0;
  // Call numbers may repeat in the new journal, so an equal number no longer proves the columns
  // fit.
  have_columns_ = false;
}

// The columns that every change of one call shares: call number, its text, routine and source.
void JournalCsv::write_call_columns(const Journal& journal, const JournalCall& call) {
  columns_.clear();
  append_number(columns_, call.number);
  columns_ += ',';
  // Text arguments are in code page 866; the table is UTF-8, as every tool reading it expects.
  append_field(columns_, text::cp866_to_utf8(journal.call_text(call)));
  columns_ += ',';
  if (call.routine) append_field(columns_, call.routine);
  columns_ += ',';
  if (call.file) {
    std::string source = call.file;
    source += ':';
    append_number(source, call.line);
    append_field(columns_, source);
  }
  columns_ += ',';
  columns_of_ = call.number;
  have_columns_ = true;
}

void JournalCsv::follow(const Journal& journal) {
  if (!is_open()) return;
  std::uint64_t seq = std::max(written_to_, journal.first_kept());
  // Written up to 100 with 130 the oldest kept: 30 changes are missed.
  missed_ += seq - written_to_;
  const std::uint64_t width = static_cast<std::uint64_t>(std::max(journal.width(), 1));
  while (seq < journal.next() && !full()) {
    const ChangeRun run = journal.run_of(seq);
    const JournalCall& call = journal.call_of(seq);
    if (!have_columns_ || call.number != columns_of_) write_call_columns(journal, call);
    // A run may have begun before seq: from run.first 100 and seq 103, k starts at 3. Columns are
    // chosen once per run, so a run has to lie within one call.
    for (std::uint64_t k = seq - run.first; k < run.length && !full(); ++k, ++seq) {
      const std::uint64_t position = run.position + k;
      append_number(buffer_, step_base_ + seq + 1);
      buffer_ += ',';
      buffer_ += columns_;
      append_number(buffer_, static_cast<std::uint64_t>(run.page));
      buffer_ += ',';
      // At width 320, position 645 is x 5, y 2.
      append_number(buffer_, position % width);
      buffer_ += ',';
      append_number(buffer_, position / width);
      buffer_ += ',';
      append_number(buffer_, run.old_index);
      buffer_ += ',';
      append_number(buffer_, run.new_index);
      buffer_ += '\n';
      ++lines_;
    }
    if (buffer_.size() >= kFlushAt) flush();
  }
  if (full()) past_bound_ += journal.next() - seq;
  // Once full, the changes left over count as dealt with, so the next follow doesn't add them to
  // past_bound_ again and restart still moves the steps past them.
  written_to_ = full() ? journal.next() : seq;
  flush();
}

std::string JournalCsv::shortfall() const {
  std::string note;
  if (past_bound_ > 0) {
    note = "holds the first " + std::to_string(lines_) + " pixel changes, its bound; the " +
           std::to_string(past_bound_) + " after them are not written";
  }
  if (missed_ > 0) {
    note += (note.empty() ? "" : "; ") + std::string("lacks ") + std::to_string(missed_) +
            " pixel changes the journal let go before they were written";
  }
  return note;
}

void JournalCsv::flush() {
  if (buffer_.empty()) return;
  file_.write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

bool JournalCsv::commit(std::string& error) {
  flush();
  return file_.commit(error);
}

}  // namespace rasterlab::device
