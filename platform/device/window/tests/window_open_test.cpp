// Without a reachable display the window backend refuses to open and says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "device/backend.h"

namespace rasterlab::device {
namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The platform's window backend; null would mean programs never get a window.
std::unique_ptr<Backend> window_backend() {
  std::unique_ptr<Backend> backend = make_window_backend();
  EXPECT_NE(backend, nullptr) << "the platform library was linked without its window backend";
  return backend;
}

TEST(WindowOpen, FailsWithReasonWithoutDisplay) {
  ScopedEnv x("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  std::unique_ptr<Backend> backend = window_backend();
  ASSERT_NE(backend, nullptr);
  std::string error;
  EXPECT_FALSE(backend->open(error));
  EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
}

TEST(WindowOpen, FailsWithReasonWhenDisplayUnreachable) {
  ScopedEnv x("DISPLAY", ":9876");
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  std::unique_ptr<Backend> backend = window_backend();
  ASSERT_NE(backend, nullptr);
  std::string error;
  EXPECT_FALSE(backend->open(error));
  EXPECT_NE(error.find("x11"), std::string::npos) << error;
}

TEST(WindowOpen, DoesNotFallBackToAnInvisibleDriver) {
  ScopedEnv x("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::unique_ptr<Backend> backend = window_backend();
  ASSERT_NE(backend, nullptr);
  std::string error;
  EXPECT_FALSE(backend->open(error));
}

}  // namespace
}  // namespace rasterlab::device
