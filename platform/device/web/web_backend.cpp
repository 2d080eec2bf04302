// The web backend, the display backend of the browser build: frames go through the palette into
// RGBA for the page's canvas, key events and the pointer's place come from the page's queue, and
// every wait and poll gives the browser its turn (Asyncify) so that it can paint and deliver
// input, and programs that block on the keyboard run unchanged.
#include "../backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../files/output_file.h"
#include "../window_keys.h"
#include "browser_keys.h"
#include "web_glue.h"

namespace rasterlab::device {
namespace {

constexpr int kWaitSliceMs = 50;       // longest wait before looking at the clock again
constexpr unsigned kYieldIntervalMs = 16;  // a program drawing without waiting still lets the page paint this often

class WebBackend final : public Backend {
 public:
  ~WebBackend() override { close(); }

  bool open(std::string& error) override {
    if (!rasterlab_web_open()) {
      error = "no canvas to draw on: the page did not hand one over";
      return false;
    }
    start_ms_ = emscripten_get_now();
    on_file_committed(rasterlab_web_file_written);  // the page offers each file for download
    open_ = true;
    return true;
  }

  void present(const Frame& frame) override {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
      std::fprintf(stderr, "rasterlab: web: cannot show a frame of %d x %d\n", frame.width, frame.height);
      return;
    }
    std::array<std::uint32_t, kFrameColours> rgba{};  // bytes R, G, B, A in memory
    for (int i = 0; i < kFrameColours; ++i) {
      const std::uint32_t rgb = frame.rgb[i];
      rgba[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
    pixels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) pixels_[i] = rgba[frame.pixels[i] % kFrameColours];
    // Replay's lines and the lens's words as this picture shows them: the page reads them as the
    // picture arrives.
    page_replay_lines().clear();
    page_lens_lines().clear();
    if (host_) {
      if (host_->replaying()) {
        for (const std::string& line : host_->replay_lines()) page_replay_lines() += line + '\n';
      }
      for (const std::string& line : host_->lens_lines()) page_lens_lines() += line + '\n';
    }
    rasterlab_web_present(pixels_.data(), frame.width, frame.height,
                          frame.shown_height > 0 ? frame.shown_height : frame.height);
    // Another page became visible (or the text screen): counting these lets the page name the
    // frame of an animation it shows.
    if (frame.source != last_shown_) {
      if (last_shown_) rasterlab_web_page_turned();
      last_shown_ = frame.source;
    }
    presented_since_pump_ = true;
    set_waiting(false);
  }

  // The program looks at an empty key queue: the page may hand over the next key of a script
  // (rasterlab_web_looking) before the events are taken. Between drawing calls the events are
  // handled too, but the program is not looking: no script key arrives then, as headless.
  void pump(Host& host, bool block) override {
    host_ = &host;
    const unsigned long pushed_before = keys_pushed_;
    look(host);
    handle_pending(host);
    if (!block) {
      if (now_ms() - last_yield_ >= kYieldIntervalMs) {
        give_turn(0);
        if (keys_pushed_ == pushed_before) look(host);  // a key taken already: the queue is not empty
        handle_pending(host);
      }
      // A poll that finds no key with nothing shown since the last one: the program idles at
      // the keyboard, as a blocking read does.
      set_waiting(keys_pushed_ == pushed_before && !presented_since_pump_);
      presented_since_pump_ = false;
      return;
    }
    presented_since_pump_ = false;
    if (keys_pushed_ != pushed_before) return;
    set_waiting(true);
    while (keys_pushed_ == pushed_before) {
      give_turn(kWaitSliceMs);
      look(host);
      handle_pending(host);
    }
    set_waiting(false);
  }

  void sleep_ms(Host& host, unsigned ms) override {
    host_ = &host;
    const std::uint64_t deadline = now_ms() + ms;
    handle_pending(host);
    for (std::uint64_t now = now_ms(); now < deadline; now = now_ms()) {
      give_turn(static_cast<int>(std::min<std::uint64_t>(deadline - now, kWaitSliceMs)));
      handle_pending(host);
    }
  }

  std::uint64_t now_ms() override { return static_cast<std::uint64_t>(emscripten_get_now() - start_ms_); }

  void set_status(const std::string& status) override { rasterlab_web_status(status.c_str()); }
  bool on_a_page() const override { return true; }
  void holding() override { rasterlab_web_held(); }

  void close() override {
    if (!open_) return;
    open_ = false;
    rasterlab_web_close();
  }

 private:
  // Tells the page whether the program waits for a key with none queued (for tests that must know
  // when a key press has been handled).
  void set_waiting(bool waiting) {
    if (waiting == waiting_) return;
    waiting_ = waiting;
    if (waiting && host_) page_text_rows() = host_->screen_text();  // the page reads them now
    rasterlab_web_set_waiting(waiting ? 1 : 0);
  }

  static void look(const Host& host) {
    if (host.looking_at_keys()) rasterlab_web_looking();
  }

  void give_turn(int ms) {
    rasterlab_web_wait(ms);
    last_yield_ = now_ms();
  }

  void handle_pending(Host& host) {
    std::array<char, 64> text{};
    for (int event; (event = rasterlab_web_next_event(text.data(), static_cast<int>(text.size()))) >= 0;) {
      if (event & kEventQuit) std::exit(kWindowClosedStatus);  // the device's exit handler finishes the run
      if (event & kEventCommand) {
        const auto command = page_command(text.data());
        if (command && (!host.replaying() || works_in_replay(*command))) host.command(*command);
      } else if (event & kEventPoint) {
        point(host, text.data());
      } else {
        const BrowserKey press{text.data(), (event & kEventCtrl) != 0, (event & kEventAlt) != 0,
                               (event & kEventShift) != 0, (event & kEventAltGraph) != 0};
        key(host, press);
      }
      set_replaying(host.replaying());
    }
    if (int xy[2]; rasterlab_web_pointer(xy)) host.pointer_moved(xy[0], xy[1]);
  }

  void key(Host& host, const BrowserKey& press) {
    // In replay no key reaches the program: the commands that work there, and replay's own keys.
    if (host.replaying()) {
      if (const auto command = replay_command(press)) {
        host.command(*command);
      } else if (const auto input = browser_replay_input(press)) {
        host.replay(input->key, input->amount);
      }
      return;
    }
    const BrowserKeyAction action = browser_key_action(press, host.paused());
    if (action.command) {
      host.command(*action.command);
    } else {
      for (std::uint8_t code : action.codes) host.push_key(code);
      keys_pushed_ += action.codes.size();
      if (!action.codes.empty()) set_waiting(false);
    }
  }

  // A click or tap on the picture: in replay, which call wrote that pixel of the frame shown.
  static void point(Host& host, const char* text) {
    int x = -1, y = -1;
    if (host.replaying() && std::sscanf(text, "%d %d", &x, &y) == 2) host.replay_point(x, y);
  }

  void set_replaying(bool replaying) {
    if (replaying == replaying_) return;
    replaying_ = replaying;
    rasterlab_web_replaying(replaying ? 1 : 0);
  }

  bool open_ = false;
  double start_ms_ = 0;
  std::uint64_t last_yield_ = 0;
  unsigned long keys_pushed_ = 0;
  bool presented_since_pump_ = false;
  bool waiting_ = false;
  bool replaying_ = false;
  const std::uint8_t* last_shown_ = nullptr;
  Host* host_ = nullptr;  // the device, once it has waited: its text rows and replay lines for the page
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::unique_ptr<Backend> make_display_backend(const WindowOptions&) { return std::make_unique<WebBackend>(); }

bool display_available() { return true; }  // in a browser the window is the page's canvas

}  // namespace rasterlab::device
