// The window backend on a real (virtual) X display: window size and title, crisp whole-number
// scaling with black bands, mode changes, keys, waiting and the close button. Pixels are read back
// from the window's surface, so these tests draw with SDL's software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/backend.h"
#include "device/window/window_size.h"

namespace rasterlab::device {
namespace {

// The device as far as a backend sees it: collects keys, serves one frame.
class FakeHost final : public Host {
 public:
  void push_key(std::uint8_t code) override { keys.push_back(code); }
  Frame current_frame() override { return frame; }
  void write_snapshot(const std::string&) override {}
  std::vector<std::uint8_t> keys;
  Frame frame;
};

// A frame whose pixels show their position: index (x / 3 + 5 * y) mod 16, so neighbours differ
// both across and down, and 16 colours that differ in every channel.
struct PatternFrame {
  PatternFrame(int width, int height) : indices(static_cast<std::size_t>(width * height)) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) indices[y * width + x] = static_cast<std::uint8_t>((x / 3 + 5 * y) % 16);
    }
    frame.pixels = indices.data();
    frame.width = width;
    frame.height = height;
    for (int i = 0; i < 16; ++i) frame.rgb[i] = 0x101010u * static_cast<std::uint32_t>(i) + 0x050301u;
  }
  std::uint32_t rgb_at(int x, int y) const { return frame.rgb[indices[y * frame.width + x]]; }
  std::vector<std::uint8_t> indices;
  Frame frame;
};

// The one window this process has.
SDL_Window* the_window() {
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

std::uint32_t window_pixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || x >= surface->w || y >= surface->h) return 0xDEADBEEF;
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  std::uint32_t raw = 0;
  std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  std::uint8_t r, g, b;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

Size window_size(SDL_Window* window) {
  Size s;
  SDL_GetWindowSize(window, &s.width, &s.height);
  return s;
}

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    backend = make_window_backend();
    ASSERT_NE(backend, nullptr) << "the platform library was linked without its window backend";
    std::string error;
    ASSERT_TRUE(backend->open(error)) << error;
  }
  void TearDown() override {
    if (backend) backend->close();
  }

  // Handles events until the window has the size asked for; the X server answers a resize later.
  void pump_until_size(Size wanted) {
    for (int i = 0; i < 200 && !(window_size(the_window()) == wanted); ++i) backend->sleep_ms(host, 10);
    backend->sleep_ms(host, 50);  // let the exposure that follows a resize arrive too
  }

  void push_key_press(SDL_Scancode scancode, std::uint16_t modifiers, const char* text) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = scancode;
    key.key.keysym.mod = modifiers;
    SDL_PushEvent(&key);
    if (!text) return;
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
    SDL_PushEvent(&typed);
  }

  FakeHost host;
  std::unique_ptr<Backend> backend;
};

TEST_F(WindowBackendTest, StaysHiddenUntilTheFirstFrame) {
  SDL_Window* window = the_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "rasterlab - window_display_tests");
}

// The virtual desktop is 1280 x 1024: an EGA frame fits twice (1280 x 700), not three times.
TEST_F(WindowBackendTest, ShowsFirstFrameAtLargestWholeScale) {
  PatternFrame picture(640, 350);
  backend->present(picture.frame);
  pump_until_size({1280, 700});
  SDL_Window* window = the_window();
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  EXPECT_TRUE(window_size(window) == (Size{1280, 700}));
}

TEST_F(WindowBackendTest, ScalesEveryPixelByNearestNeighbour) {
  PatternFrame picture(640, 350);
  backend->present(picture.frame);
  pump_until_size({1280, 700});
  backend->present(picture.frame);
  SDL_Window* window = the_window();
  int wrong = 0;
  for (int y = 0; y < 700 && wrong < 5; ++y) {
    for (int x = 0; x < 1280 && wrong < 5; ++x) {
      const std::uint32_t expected = picture.rgb_at(x / 2, y / 2);
      const std::uint32_t got = window_pixel(window, x, y);
      if (got != expected) {
        ++wrong;
        ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << std::hex << got
                      << ", expected " << expected;
      }
    }
  }
}

// Enlarged to 1400 x 800 the window keeps the picture at twice its size, centred in black:
// bands of (1400 - 1280) / 2 = 60 columns and (800 - 700) / 2 = 50 rows.
TEST_F(WindowBackendTest, LetterboxesPictureInResizedWindow) {
  PatternFrame picture(640, 350);
  backend->present(picture.frame);
  pump_until_size({1280, 700});
  SDL_Window* window = the_window();
  SDL_SetWindowSize(window, 1400, 800);
  pump_until_size({1400, 800});
  ASSERT_TRUE(window_size(window) == (Size{1400, 800}));
  struct Probe {
    int x, y;
    std::uint32_t expected;
  };
  const Probe probes[] = {
      {0, 0, 0},         {59, 400, 0},     {1340, 400, 0},    {700, 49, 0},
      {700, 750, 0},     {1399, 799, 0},   {60, 50, picture.rgb_at(0, 0)},
      {61, 51, picture.rgb_at(0, 0)},      {62, 50, picture.rgb_at(1, 0)},
      {66, 50, picture.rgb_at(3, 0)},      {60, 52, picture.rgb_at(0, 1)},
      {1339, 749, picture.rgb_at(639, 349)},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(window_pixel(window, p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST_F(WindowBackendTest, TallerModeGrowsWindowAtSameScale) {
  PatternFrame ega(640, 350), vga(640, 480);
  backend->present(ega.frame);
  pump_until_size({1280, 700});
  backend->present(vga.frame);
  pump_until_size({1280, 960});
  SDL_Window* window = the_window();
  ASSERT_TRUE(window_size(window) == (Size{1280, 960}));
  EXPECT_EQ(window_pixel(window, 1279, 959), vga.rgb_at(639, 479));
}

// Back from 640 x 480 to the 640 x 400 text screen: the window stays 1280 x 960 and the picture,
// still twice its size, sits between bands of (960 - 800) / 2 = 80 rows.
TEST_F(WindowBackendTest, SmallerModeKeepsWindowAndCentresPicture) {
  PatternFrame vga(640, 480), text(640, 400);
  backend->present(vga.frame);
  pump_until_size({1280, 960});
  backend->present(text.frame);
  backend->sleep_ms(host, 100);
  SDL_Window* window = the_window();
  ASSERT_TRUE(window_size(window) == (Size{1280, 960}));
  EXPECT_EQ(window_pixel(window, 640, 79), 0u);
  EXPECT_EQ(window_pixel(window, 0, 80), text.rgb_at(0, 0));
  EXPECT_EQ(window_pixel(window, 1279, 879), text.rgb_at(639, 399));
  EXPECT_EQ(window_pixel(window, 640, 880), 0u);
}

TEST_F(WindowBackendTest, IgnoresFrameWithoutPixels) {
  PatternFrame picture(640, 480);
  backend->present(picture.frame);
  pump_until_size({1280, 960});
  Frame broken = picture.frame;
  broken.pixels = nullptr;
  backend->present(broken);
  broken = picture.frame;
  broken.width = -640;
  backend->present(broken);
  backend->sleep_ms(host, 20);
  EXPECT_TRUE(window_size(the_window()) == (Size{1280, 960}));
  EXPECT_EQ(window_pixel(the_window(), 2, 0), picture.rgb_at(1, 0));
}

// Each press gives a key event and, for characters, a text event; each must count once.
TEST_F(WindowBackendTest, DeliversKeysOnceEach) {
  push_key_press(SDL_SCANCODE_A, KMOD_NONE, "a");
  push_key_press(SDL_SCANCODE_RETURN, KMOD_NONE, nullptr);
  push_key_press(SDL_SCANCODE_UP, KMOD_NONE, nullptr);
  push_key_press(SDL_SCANCODE_SEMICOLON, KMOD_NONE, "\u0436");
  push_key_press(SDL_SCANCODE_X, KMOD_LCTRL, "x");
  push_key_press(SDL_SCANCODE_SPACE, KMOD_NONE, " ");
  backend->pump(host, false);
  EXPECT_EQ(host.keys, (std::vector<std::uint8_t>{97, 13, 0, 72, 166, 32}));
}

Uint32 type_q_later(Uint32, void*) {
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "q", sizeof typed.text.text);
  SDL_PushEvent(&typed);
  return 0;
}

// Other events (here a mouse move and a key with no code) must not end a wait for a key.
TEST_F(WindowBackendTest, BlockingPumpReturnsOnlyAfterAKey) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&motion);
  push_key_press(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr);
  const SDL_TimerID timer = SDL_AddTimer(150, type_q_later, nullptr);
  ASSERT_NE(timer, 0) << SDL_GetError();
  backend->pump(host, true);
  EXPECT_EQ(host.keys, (std::vector<std::uint8_t>{'q'}));
}

TEST_F(WindowBackendTest, SleepLastsAtLeastItsTimeAndTakesKeys) {
  push_key_press(SDL_SCANCODE_B, KMOD_NONE, "b");
  const std::uint64_t start = backend->now_ms();
  backend->sleep_ms(host, 30);
  EXPECT_GE(backend->now_ms() - start, 30u);
  EXPECT_EQ(host.keys, (std::vector<std::uint8_t>{'b'}));
}

using WindowBackendDeathTest = WindowBackendTest;

TEST_F(WindowBackendDeathTest, CloseButtonEndsProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        backend->pump(host, true);
      },
      ::testing::ExitedWithCode(kWindowClosedStatus), "");
}

TEST_F(WindowBackendDeathTest, WindowCloseEventEndsProgramDuringSleep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(the_window());
        SDL_PushEvent(&close);
        backend->sleep_ms(host, 10000);
      },
      ::testing::ExitedWithCode(kWindowClosedStatus), "");
}

}  // namespace
}  // namespace rasterlab::device
