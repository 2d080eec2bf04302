// What the device needs from a display backend: show frames, deliver keys, keep time.
// One backend per process: `window` (SDL2) or `headless` (virtual clock, key script).
#pragma once

#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rasterlab::device {

// Colours of a frame: the screen's 16, then 16 fixed ones for what the window draws over it (the
// help overlay, the frame around the hidden page), so a program's palette cannot hide those.
inline constexpr int kScreenColours = 16;
inline constexpr int kFrameColours = 32;

// The visible screen as palette indices plus the colours they show (0xRRGGBB).
struct Frame {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::array<std::uint32_t, kFrameColours> rgb{};
  int shown_height = 0;  // the height to show it at when it is not its own (the 4:3 aspect)
  // The buffer the screen comes from (the visible page, or the text screen drawn), whatever is
  // shown in its place or over it: another one means another page became visible.
  const std::uint8_t* source = nullptr;
  // A view shown for a while in place of the screen (the hidden page beside it, the last
  // graphics screen replayed over text mode): the window makes room for it and gets its size
  // back when the screen returns.
  bool temporary = false;
};

// How the window shows frames, from the environment (RASTERLAB_SCALE, RASTERLAB_FULLSCREEN,
// RASTERLAB_ASPECT).
struct WindowOptions {
  int scale = 0;  // whole factor of every screen; 0: each at the largest that fits the desktop
  bool fullscreen = false;
};

// What the window's control keys ask of the device; none of them reaches the key queue.
enum class WindowCommand {
  kScreenshot,       // Ctrl+F5
  kToggleRecording,  // Ctrl+Alt+F5
  kTogglePause,      // Alt+Pause, Ctrl+P
  kStep,             // '.' while paused
  kSlower,           // Ctrl+F11
  kFaster,           // Ctrl+F12
  kToggleHelp,       // Ctrl+F1
  kToggleHiddenPage, // Ctrl+F2
  kToggleReplay,     // Ctrl+R: replay mode on and off
  kToggleSource,     // Ctrl+F3: in replay, the source lines of the call shown
  kCycleLens         // Ctrl+F7: the lens beside the picture, over a corner, off
};

// What keys and clicks ask of replay mode, where no key reaches the program.
enum class ReplayKey {
  kChanges,   // amount pixel changes (negative: back); Left, Right
  kCalls,     // amount calls; Shift+Left, Shift+Right, PgUp, PgDn
  kStart,     // Home
  kPresent,   // End
  kPointerX,  // move the pixel pointer amount pixels across; Ctrl+Left, Ctrl+Right
  kPointerY,  // and down; Ctrl+Up, Ctrl+Down
  kMoveLines, // the lines over the picture: bottom, top, hidden, bottom again; Tab
  kLeave      // Esc, Ctrl+R
};

// The device as a backend sees it.
class Host {
 public:
  virtual ~Host() = default;
  virtual void push_key(std::uint8_t code) = 0;         // append one code to the key queue
  virtual Frame current_frame() = 0;                     // the screen as it should look now
  virtual Frame shown_frame() { return current_frame(); }  // and as the window shows it
  virtual void write_snapshot(const std::string& name) = 0;
  // The text screen's rows as UTF-8, one line each with trailing blanks removed; "" in graphics
  // mode.
  virtual std::string screen_text() { return ""; }
  // The key script has nothing left while the program looks at the keyboard: the run ends with
  // kScriptEndedStatus (the device writes its final snapshot on the way out).
  virtual void script_ended(bool /*blocking*/) { std::exit(3); }
  virtual void command(WindowCommand /*what*/) {}
  virtual bool paused() const { return false; }
  // Whether the program looks at the keyboard now (a read or a poll), rather than the device
  // handling events while the program draws: a key script hands keys over only then.
  virtual bool looking_at_keys() const { return true; }
  // Replay mode: while it is on every key and click goes to replay() and replay_point().
  virtual bool replaying() const { return false; }
  virtual void replay(ReplayKey /*key*/, int /*amount*/) {}
  virtual void replay_point(int /*x*/, int /*y*/) {}  // a click on the screen's pixel (x, y)
  // The lines replay shows over the picture, as text (the page gives them to screen readers).
  virtual std::vector<std::string> replay_lines() const { return {}; }
  // The lens's words on the pixel under the pointer, as the latest picture shows them; none while
  // the lens is off.
  virtual std::vector<std::string> lens_lines() const { return {}; }
  // The mouse is over pixel (x, y) of the picture the window shows (as present() got it): the
  // lens follows it. A backend reports the latest position of a burst of moves only.
  virtual void pointer_moved(int /*x*/, int /*y*/) {}
  // Called every few milliseconds while the backend waits or sleeps, for what changes with time
  // alone (the text cursor's blink, a message's end). A backend that calls it gets the cursor.
  virtual void tick() {}
  // The window was closed (its close button, or destroyed from outside).
  virtual void close_requested();
  // The display went away: nothing more can be shown. Never returns.
  [[noreturn]] virtual void display_lost();
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the display; false with a reason when it cannot be had.
  virtual bool open(std::string& error) = 0;
  // Shows a frame (the device calls this when the screen changed and the program waits, polls,
  // or has drawn for ~16 ms).
  virtual void present(const Frame& frame) = 0;
  // Handles pending events and delivers keys through host.push_key. With block set, the key queue
  // is empty and the program waits: return only once at least one key has been pushed.
  virtual void pump(Host& host, bool block) = 0;
  // Waits ms milliseconds of the program's clock, still handling events.
  virtual void sleep_ms(Host& host, unsigned ms) = 0;
  // The program's clock in milliseconds.
  virtual std::uint64_t now_ms() = 0;
  // Releases the display.
  virtual void close() = 0;
  // What the title bar says after the program's name (speed, pause, where a capture went).
  virtual void set_status(const std::string& /*status*/) {}
  // The pause holds the program after a drawing operation; told once per hold.
  virtual void holding() {}

  // What the backend needs of the device. It shows console text only, no graphics (the terminal).
  virtual bool text_only() const { return false; }
  // A blocking pump returns at a stop signal; when it does not (the window's waits for events),
  // the device waits for keys in short slices instead.
  virtual bool key_wait_sees_signals() const { return true; }
  // The program runs on a web page, whose keys the help lists instead of the window's.
  virtual bool on_a_page() const { return false; }
};

// The backend that shows the program where it runs: an SDL window natively, the page's canvas in
// the browser build (each build links one of the two).
std::unique_ptr<Backend> make_display_backend(const WindowOptions& options);
// Whether there is a display for it: DISPLAY or WAYLAND_DISPLAY natively, always in a browser.
bool display_available();

std::unique_ptr<Backend> make_window_backend(const WindowOptions& options = {});
// A script from a file may be broken into lines: with line_ends_typed false they are no keys.
std::unique_ptr<Backend> make_headless_backend(const std::string& key_script, bool line_ends_typed = true);

// Exit status when the user closes the window.
inline constexpr int kWindowClosedStatus = 130;
// Exit status when a headless key script has run out.
inline constexpr int kScriptEndedStatus = 3;
// Exit status when the display went away under a running program (the X server ended).
inline constexpr int kDisplayLostStatus = 4;

inline void Host::close_requested() { std::exit(kWindowClosedStatus); }
inline void Host::display_lost() { std::exit(kDisplayLostStatus); }
// Exit status when a file could not be written (a snapshot, a screenshot, a recording), in place
// of any other: nothing written is lost in silence.
inline constexpr int kWriteFailedStatus = 5;

}  // namespace rasterlab::device
