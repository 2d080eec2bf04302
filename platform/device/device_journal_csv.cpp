// The device's side of the journal's table (RASTERLAB_JOURNAL_CSV): opened at the start, handed
// the journal's new changes after each call and each sweep and before the journal begins anew
// for a new mode, finished at the end. A file that cannot be written ends the run with the
// write-failure status, as any other output of the run does.
#include <cstdio>

#include "device.h"

namespace rasterlab::device {

// Called before the journal is started: the table needs it.
void Device::open_journal_csv() {
  if (settings_.journal_csv.empty()) return;
  auto csv = std::make_unique<JournalCsv>();
  std::string error;
  if (!csv->open(settings_.journal_csv, Journal::kDefaultChanges, error)) {
    std::fprintf(stderr, "rasterlab: RASTERLAB_JOURNAL_CSV: %s\n", error.c_str());
    std::exit(kWriteFailedStatus);
  }
  journal_csv_ = std::move(csv);
}

void Device::follow_journal_csv() {
  if (!journal_csv_ || !journal_) return;
  journal_csv_->follow(*journal_);
  // Said when it happens; the partial file goes, the program goes on, its status will tell.
  if (journal_csv_->failed()) {
    write_failed("journal CSV", journal_csv_->failure());
    journal_csv_->abandon();
    journal_csv_.reset();
  }
}

// The old journal's last changes first: its sequence numbers start again after the reset.
void Device::restart_journal_csv() {
  follow_journal_csv();
  if (journal_csv_) journal_csv_->restart();
}

void Device::finish_journal_csv() {
  if (!journal_csv_) return;
  follow_journal_csv();
  if (!journal_csv_) return;
  std::string error;
  const std::string note = journal_csv_->shortfall();
  if (!journal_csv_->commit(error)) {
    write_failed("journal CSV", error);
  } else if (!note.empty()) {
    std::fprintf(stderr, "rasterlab: journal CSV %s %s\n", journal_csv_->path().c_str(), note.c_str());
  }
  journal_csv_.reset();
}

}  // namespace rasterlab::device
