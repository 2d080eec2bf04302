// The journal as a table: every pixel change of the run, one line each, written as the program
// draws (the device hands over what the journal recorded after each call and each sweep), so a
// long run needs no more memory than a short one. The file is renamed into place when the run
// ends; it holds at most kMostLines changes.
#pragma once

#include <cstdint>
#include <string>

#include "journal.h"
#include "../files/output_file.h"

namespace rasterlab::device {

class JournalCsv {
 public:
  static constexpr std::uint64_t kMostLines = 20'000'000;
  static constexpr const char* kHeader = "step,call,call_text,routine,source,page,x,y,old_index,new_index\n";

  // Starts the file with its header line; false with a reason.
  bool open(const std::string& path, std::uint64_t most_changes, std::string& error);
  bool is_open() const { return file_.is_open(); }
  const std::string& path() const { return file_.path(); }

  // Writes the changes the journal recorded since the last call, in their order. Changes the
  // journal has dropped already (it keeps the latest) cannot be written: they are counted.
  void follow(const Journal& journal);
  // A journal begun anew (a new graphics mode): its sequence numbers start again from 0, the
  // table's steps go on. Follow the old journal to its end first.
  void restart();

  std::uint64_t lines() const { return lines_; }
  std::uint64_t missed() const { return missed_; }
  bool full() const { return lines_ >= most_changes_; }
  // Changes made after the table was full: not written.
  std::uint64_t past_bound() const { return past_bound_; }
  // What the table lacks of the run, for a note on standard error; empty when it holds it all.
  std::string shortfall() const;
  // A write failed: nothing more is written, and commit reports why.
  bool failed() const { return file_.failed(); }
  std::string failure() const { return file_.failure(); }

  // Finishes the file; false with a reason.
  bool commit(std::string& error);
  void abandon() { file_.abandon(); }

 private:
  void write_call_columns(const Journal& journal, const JournalCall& call);
  void flush();

  OutputFile file_;
  std::uint64_t most_changes_ = 0;
  std::uint64_t written_to_ = 0;  // the journal's changes before this sequence number are written
  std::uint64_t lines_ = 0;
  std::uint64_t missed_ = 0;
  std::uint64_t past_bound_ = 0;
  std::uint64_t step_base_ = 0;   // steps of journals before this one
  std::uint64_t columns_of_ = 0;  // the number of the call whose columns columns_ holds
  bool have_columns_ = false;
  std::string columns_;           // the call's columns, built once per call
  std::string buffer_;
};

}  // namespace rasterlab::device
