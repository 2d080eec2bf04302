// The headless backend: no display, a virtual clock, keys from the script delivered lazily (only
// when the program looks at an empty queue), snapshots on request, status 3 when the script ends.
#include "../backend.h"
#include "key_script.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kPollAdvanceMs = 1;  // a poll that finds no key lets this much time pass

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::string script, bool line_ends_typed)
      : script_(std::move(script)), line_ends_typed_(line_ends_typed) {}

  bool open(std::string& error) override {
    const bool parsed = parse_key_script(script_, items_, error, line_ends_typed_);
    script_.clear();  // the items hold it now
    script_.shrink_to_fit();
    return parsed;
  }
  void present(const Frame&) override {}
  void close() override {}
  std::uint64_t now_ms() override { return clock_; }
  void sleep_ms(Host&, unsigned ms) override { clock_ += ms; }

  void pump(Host& host, bool block) override {
    for (;;) {
      if (next_ == items_.size()) {
        host.script_ended(block);
        clock_ += kPollAdvanceMs;
        return;
      }
      ScriptItem& item = items_[next_];
      switch (item.kind) {
        case ScriptItem::kSnap:
          host.write_snapshot(item.name);
          ++next_;
          continue;
        case ScriptItem::kWait:
          if (!waiting_) {
            waiting_ = true;
            wait_until_ = clock_ + item.wait_ms;
          }
          if (clock_ < wait_until_) {
            if (!block) {
              clock_ += kPollAdvanceMs;
              return;
            }
            clock_ = wait_until_;
          }
          waiting_ = false;
          ++next_;
          continue;
        case ScriptItem::kKeys:
          for (std::uint8_t code : item.codes) host.push_key(code);
          ++next_;
          return;
      }
    }
  }

 private:
  std::string script_;
  bool line_ends_typed_;
  std::vector<ScriptItem> items_;
  std::size_t next_ = 0;
  std::uint64_t clock_ = 0;
  bool waiting_ = false;
  std::uint64_t wait_until_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(const std::string& key_script, bool line_ends_typed) {
  return std::make_unique<HeadlessBackend>(key_script, line_ends_typed);
}

}  // namespace rasterlab::device
