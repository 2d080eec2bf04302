// The window backend: one resizable SDL window showing frames at a whole-number scale with
// nearest-neighbour sampling and black bands around them (or stretched to 4:3 when asked), keys
// from the keyboard with the window's control keys taken out, the mouse for the lens and replay,
// a real clock.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../raster/page_colours.h"
#include "../backend.h"
#include "../window_keys.h"
#include "key_mapping.h"
#include "present_times.h"
#include "scaled_picture.h"
#include "sdl_library.h"
#include "video_driver.h"
#include "window_commands.h"
#include "window_geometry.h"
#include "x11_guard.h"

namespace rasterlab::device {
namespace {

constexpr int kWaitSliceMs = 50;  // longest wait for events before looking at the clock again
constexpr int kPollStepMs = 4;    // how often a wait looks for events: soon enough for any key
constexpr int kMostTextureScale = 16;  // as many times as a screen can be shown

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const WindowOptions& options)
      : options_(options), times_(env_or_empty("RASTERLAB_WINDOW_TIMES")) {
    const std::string upload = env_or_empty("RASTERLAB_WINDOW_UPLOAD");
    update_texture_ = upload == "update";
  }
  ~WindowBackend() override { close(); }

  bool open(std::string& error) override {
    const std::vector<std::string> drivers =
        video_drivers_to_try(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (drivers.empty()) {
      error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    if (!sdl::load(error)) return false;
    sdl::SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal stops the program as usual
    sdl::SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl::SetHint(SDL_HINT_RENDER_VSYNC, "0");  // a present must not wait for the display: we pace by our clock
    std::string reasons;
    for (const std::string& driver : drivers) {
      sdl::SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
      if (sdl::InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (create_window(reasons)) {
          x11::watch(window_, &WindowBackend::lose_display, this);
          return true;
        }
        sdl::QuitSubSystem(SDL_INIT_VIDEO);
      } else {
        reasons += (reasons.empty() ? "" : "; ") + driver + ": " + sdl::GetError();
      }
    }
    sdl::Quit();
    error = "cannot open a window (" + reasons + ")";
    return false;
  }

  void present(const Frame& frame) override {
    if (!renderer_ || x11::window_gone()) return;
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
      std::fprintf(stderr, "rasterlab: window: cannot show a frame of %d x %d\n", frame.width,
                   frame.height);
      return;
    }
    const int shown_height = frame.shown_height > 0 ? frame.shown_height : frame.height;
    if (frame.width != frame_.width || frame.height != frame_.height || shown_height != shown_height_ ||
        frame.temporary != geometry_->in_view()) {
      adapt_to(Size{frame.width, frame.height}, shown_height, frame.temporary);
    }
    if (!make_texture()) return;
    const std::uint64_t start = times_.on() ? PresentTimes::now_ns() : 0;
    upload(frame);
    const std::uint64_t uploaded = times_.on() ? PresentTimes::now_ns() : 0;
    if (!shown_) {
      sdl::ShowWindow(window_);
      shown_ = true;
    }
    draw();
    const std::uint64_t drawn = times_.on() ? PresentTimes::now_ns() : 0;
    sdl::RenderPresent(renderer_);
    if (times_.on()) times_.add(start, uploaded, drawn, PresentTimes::now_ns());
  }

  void pump(Host& host, bool block) override {
    host_ = &host;
    const unsigned long pushed_before = keys_pushed_;
    handle_pending(host);
    while (block && keys_pushed_ == pushed_before) wait_for_events(host, kWaitSliceMs);
  }

  void sleep_ms(Host& host, unsigned ms) override {
    host_ = &host;
    const std::uint64_t deadline = sdl::GetTicks64() + ms;
    handle_pending(host);
    for (std::uint64_t now = sdl::GetTicks64(); now < deadline; now = sdl::GetTicks64()) {
      wait_for_events(host, static_cast<int>(std::min<std::uint64_t>(deadline - now, kWaitSliceMs)));
    }
  }

  std::uint64_t now_ms() override { return sdl::GetTicks64(); }
  bool key_wait_sees_signals() const override { return false; }

  void set_status(const std::string& status) override {
    if (window_) sdl::SetWindowTitle(window_, (title_ + (status.empty() ? "" : " - " + status)).c_str());
  }

  void close() override {
    if (!window_) return;
    // Nothing can be asked of X for a window that is gone: its resources went with it, and SDL's
    // clean-up would only raise errors about them after it has given Xlib its own handler back.
    if (!x11::window_gone()) {
      write_times();
      if (texture_) sdl::DestroyTexture(texture_);
      if (renderer_) sdl::DestroyRenderer(renderer_);
      sdl::DestroyWindow(window_);
      sdl::Quit();
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    geometry_.reset();
  }

 private:
  bool create_window(std::string& reasons) {
    title_ = std::string("rasterlab - ") + program_invocation_short_name;
    const Uint32 fullscreen = options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = sdl::CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                               480, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
    if (window_) renderer_ = create_renderer();
    if (!renderer_) {
      reasons += (reasons.empty() ? "" : "; ") + std::string(sdl::GetCurrentVideoDriver()) + ": " +
                 sdl::GetError();
      if (window_) sdl::DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    SDL_RendererInfo info{};
    prescaled_ = sdl::GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
    sdl::StartTextInput();
    geometry_ = std::make_unique<WindowGeometry>(window_, options_);
    return true;
  }

  // On X11, unless a renderer was asked for (SDL_RENDER_DRIVER), SDL's software renderer into
  // the window's own pixels, which the X server copies from shared memory: of SDL's renderers
  // and texture paths this kept the processor least busy, and presented fastest at scales 1
  // and 2 (bench/README.md, "The window"). Elsewhere, and where that cannot be had, SDL's first
  // choice.
  SDL_Renderer* create_renderer() {
    const char* asked = sdl::GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = std::string(sdl::GetCurrentVideoDriver()) == "x11" &&
                          (!asked || std::string(asked) == "software");
    if (software) {
      // Set as defaults: the same variables in the environment still win.
      sdl::SetHint(SDL_HINT_RENDER_DRIVER, "software");
      sdl::SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's pixels are X's, not a texture's
    }
    if (SDL_Renderer* renderer = sdl::CreateRenderer(window_, -1, 0)) return renderer;
    if (!software) return nullptr;
    sdl::SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    if (!asked) sdl::SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    return sdl::CreateRenderer(window_, -1, 0);
  }

  // A new frame size (a mode change, or a view coming or going): the picture scaled to the
  // window by a whole factor (or stretched to the height it is to be shown at), and a window
  // that holds it at the factor the screen is wanted at. A view gets the screen's factor when
  // the desktop has room for that; when it goes, the window is as before.
  void adapt_to(Size size, int shown_height, bool temporary) {
    const Size shown{size.width, shown_height};
    sdl::RenderSetLogicalSize(renderer_, shown.width, shown.height);
    sdl::RenderSetIntegerScale(renderer_, SDL_TRUE);
    geometry_->fit(shown, temporary, shown_frame_ == Size{}, shown_);
    frame_ = size;
    shown_height_ = shown_height;
    shown_frame_ = shown;
  }

  // The whole factor the renderer shows the picture at in the window as it is now: the largest
  // at which it fits, at least 1 (the renderer's own rule for a whole-number scale).
  int output_scale() const {
    int width = 0, height = 0;
    if (shown_frame_.width <= 0 || shown_frame_.height <= 0 ||
        sdl::GetRendererOutputSize(renderer_, &width, &height) != 0) {
      return 1;
    }
    return std::clamp(std::min(width / shown_frame_.width, height / shown_frame_.height), 1, kMostTextureScale);
  }

  // For the software renderer a texture holding the picture as large as it is shown, so that
  // it copies it one to one instead of stretching it (or one at the picture's own size, where
  // that cannot be had); for the others one at the picture's size, which they scale as they
  // draw, at less cost than uploading more pixels.
  bool make_texture() {
    const int scale = prescaled_ ? output_scale() : 1;
    const Size wanted{shown_frame_.width * scale, shown_frame_.height * scale};
    if (texture_ && wanted == texture_size_) return true;
    if (texture_) sdl::DestroyTexture(texture_);
    texture_size_ = Size{};
    sdl::SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: read when the texture is made
    // 32-bit pixels without alpha, copied over what is there: a texture with alpha would be
    // blended into the window on every present (SDL's default for such textures), and in the
    // window's own format the software renderer copies rows without converting them.
    for (const Size size : {wanted, shown_frame_}) {
      texture_ = sdl::CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.width,
                                    size.height);
      if (texture_) {
        texture_size_ = size;
        break;
      }
    }
    if (!texture_) {
      std::fprintf(stderr, "rasterlab: window: cannot make a %d x %d picture: %s\n", shown_frame_.width,
                   shown_frame_.height, sdl::GetError());
      return false;
    }
    sdl::SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
  }

  // The window's size changed or it was shown again: at a new whole factor the picture is made
  // again at that size, else the texture is shown as it is.
  void refresh(Host& host) {
    if (texture_ && prescaled_ && output_scale() * shown_frame_.width != texture_size_.width) {
      present(host.shown_frame());
    } else {
      redraw();
    }
  }

  void toggle_fullscreen() {
    geometry_->toggle_fullscreen();
    redraw();
  }

  // Indices through the palette into the texture, at its size.
  void upload(const Frame& frame) {
    static_assert(kFrameColours == raster::kIndexColours);
    std::uint32_t argb[kFrameColours];
    for (int i = 0; i < kFrameColours; ++i) argb[i] = 0xFF000000u | frame.rgb[i];
    const int scale = texture_size_.width / frame.width, rows = texture_size_.height;
    if (update_texture_) {
      const int pitch = 4 * texture_size_.width;
      staging_.resize(static_cast<std::size_t>(texture_size_.width) * static_cast<std::size_t>(rows));
      expand_scaled(frame.pixels, frame.width, frame.height, argb, scale, rows, staging_.data(), pitch, colour_rows_);
      sdl::UpdateTexture(texture_, nullptr, staging_.data(), pitch);
      return;
    }
    void* target = nullptr;
    int pitch = 0;
    if (sdl::LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
    expand_scaled(frame.pixels, frame.width, frame.height, argb, scale, rows, target, pitch, colour_rows_);
    sdl::UnlockTexture(texture_);
  }

  void write_times() {
    if (!times_.on() || !renderer_) return;
    PresentTimes::Setup setup;
    SDL_RendererInfo info{};
    setup.renderer = sdl::GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
    setup.upload = update_texture_ ? "update" : "lock";
    setup.frame_width = texture_size_.width;  // the picture as uploaded
    setup.frame_height = texture_size_.height;
    sdl::GetRendererOutputSize(renderer_, &setup.output_width, &setup.output_height);
    std::string error;
    if (!times_.write(setup, error)) std::fprintf(stderr, "rasterlab: window: %s\n", error.c_str());
  }

  static std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }

  void redraw() {
    if (!texture_) return;
    draw();
    sdl::RenderPresent(renderer_);
  }

  void draw() {
    if (!texture_) return;
    if (!fills_output()) {  // black bands around the picture
      sdl::SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      sdl::RenderClear(renderer_);
    }
    sdl::RenderCopy(renderer_, texture_, nullptr, nullptr);
  }

  // Whether the picture at its whole scale covers every pixel of the window, so that nothing
  // needs clearing before it is drawn (a whole-window fill, as large as the picture itself).
  bool fills_output() const {
    int width = 0, height = 0;
    if (shown_frame_.width <= 0 || shown_frame_.height <= 0 ||
        sdl::GetRendererOutputSize(renderer_, &width, &height) != 0) {
      return false;
    }
    return width % shown_frame_.width == 0 && height % shown_frame_.height == 0 &&
           width / shown_frame_.width == height / shown_frame_.height;
  }

  // Everything that came, then the window's end if something outside destroyed it, then the
  // device's tick.
  void handle_pending(Host& host) {
    SDL_Event event;
    while (sdl::PollEvent(&event)) handle(host, event);
    after_events(host);
  }

  void after_events(Host& host) {
    if (pointer_moved_) {  // the latest place of a burst of moves: the lens is drawn once for it
      pointer_moved_ = false;
      host.pointer_moved(pointer_x_, pointer_y_);
    }
    if (x11::window_gone() && !gone_told_) {
      gone_told_ = true;  // told once: after the program's end the device may go on waiting
      host.close_requested();
    }
    host.tick();
  }

  // The display went away (from Xlib's handler, anywhere in a call to SDL): the device ends the
  // run, or the process ends at once when none has waited yet.
  static void lose_display(void* self) {
    auto* backend = static_cast<WindowBackend*>(self);
    if (backend->host_) backend->host_->display_lost();
    std::exit(kDisplayLostStatus);
  }

  // Waits up to ms for an event, then handles everything that came. It looks every few
  // milliseconds instead of letting SDL block: SDL answers each event that ends a blocking wait
  // with a wake-up message to the window over a second X connection, and when the program then
  // closes its window at once (a close request, or a key that ends it), the X server may destroy
  // the window first; the error it then reports on that connection ends the process with status 1.
  void wait_for_events(Host& host, int ms) {
    const std::uint64_t deadline = sdl::GetTicks64() + static_cast<std::uint64_t>(std::max(ms, 0));
    SDL_Event event;
    while (!sdl::PollEvent(&event)) {
      after_events(host);
      const std::uint64_t now = sdl::GetTicks64();
      if (now >= deadline) return;
      sdl::Delay(static_cast<Uint32>(std::min<std::uint64_t>(deadline - now, kPollStepMs)));
    }
    handle(host, event);
    handle_pending(host);
  }

  void handle(Host& host, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        host.close_requested();  // the device ends the run (its exit handler writes the final snapshot)
        break;
      case SDL_SYSWMEVENT:
        x11::look_at(*event.syswm.msg);
        break;
      case SDL_WINDOWEVENT:
        handle_window_event(host, event.window.event);
        break;
      case SDL_RENDER_TARGETS_RESET:
        redraw();
        break;
      case SDL_RENDER_DEVICE_RESET:  // the texture is gone: make it again from the current screen
        frame_ = Size{};
        if (texture_) sdl::DestroyTexture(texture_);
        texture_ = nullptr;
        present(host.shown_frame());
        break;
      case SDL_KEYDOWN: {
        modifiers_ = event.key.keysym.mod;
        const ControlKey control = control_key(event.key.keysym.scancode, modifiers_);
        const bool repeatable = control.command == WindowCommand::kSlower || control.command == WindowCommand::kFaster;
        if (host.replaying() && !(control.action == WindowAction::kToggleFullscreen ||
                                  (control.action == WindowAction::kDeviceCommand && works_in_replay(control.command)))) {
          if (const auto input = replay_input(event.key.keysym.scancode, modifiers_)) host.replay(input->key, input->amount);
          break;  // in replay no key reaches the program
        }
        if (control.action == WindowAction::kToggleFullscreen) {
          if (!event.key.repeat) toggle_fullscreen();
        } else if (control.action == WindowAction::kDeviceCommand) {
          if (!event.key.repeat || repeatable) host.command(control.command);
        } else {
          deliver(host, codes_for_key(event.key.keysym.scancode, modifiers_));
        }
        break;
      }
      case SDL_TEXTINPUT:  // follows the key press that typed it, so its modifiers apply
        if (host.replaying()) break;
        if (const auto command = control_text(event.text.text, host.paused())) {
          host.command(*command);
        } else {
          deliver(host, codes_for_text(event.text.text, modifiers_));
        }
        break;
      case SDL_MOUSEMOTION:  // in the renderer's logical size, as a click
        if (shown_height_ > 0) {
          pointer_x_ = event.motion.x;
          pointer_y_ = event.motion.y * frame_.height / shown_height_;
          pointer_moved_ = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:  // in replay a click asks who drew that pixel
        if (host.replaying() && event.button.button == SDL_BUTTON_LEFT && shown_height_ > 0) {
          // Mouse positions come in the renderer's logical size, the screen as shown.
          host.replay_point(event.button.x, event.button.y * frame_.height / shown_height_);
        }
        break;
      default:
        break;
    }
  }

  void handle_window_event(Host& host, std::uint8_t what) {
    switch (what) {
      case SDL_WINDOWEVENT_CLOSE:
        host.close_requested();
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        refresh(host);
        break;
      default:
        break;
    }
  }

  void deliver(Host& host, const std::vector<std::uint8_t>& codes) {
    for (std::uint8_t code : codes) host.push_key(code);
    keys_pushed_ += codes.size();
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowOptions options_;
  std::string title_;
  Size frame_;  // size of the frame shown; empty before the first
  Size texture_size_;  // the texture's: the frame as shown, times the factor it is shown at
  int shown_height_ = 0;  // the height it is shown at
  Size shown_frame_;      // the frame's size as shown
  std::unique_ptr<WindowGeometry> geometry_;  // once the window exists
  bool shown_ = false;
  bool gone_told_ = false;
  Host* host_ = nullptr;  // the device, once it has waited
  std::uint16_t modifiers_ = 0;  // of the latest key press
  int pointer_x_ = 0, pointer_y_ = 0;  // the mouse over the frame, not yet told to the device
  bool pointer_moved_ = false;
  unsigned long keys_pushed_ = 0;
  PresentTimes times_;
  bool prescaled_ = false;  // the texture is as large as the picture is shown (software renderer)
  bool update_texture_ = false;  // the frame goes through staging_ and SDL_UpdateTexture
  std::vector<std::uint32_t> staging_;
  std::vector<std::uint32_t> colour_rows_;  // the frame in colours, when it is scaled
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(const WindowOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

std::unique_ptr<Backend> make_display_backend(const WindowOptions& options) { return make_window_backend(options); }

bool display_available() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace rasterlab::device
