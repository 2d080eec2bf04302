// The journal of seedfill's Rc4 on the demonstration's square 1: its first painted pixels come
// in the order the fill visits them, each its own putpixel in Rc4, and stepping back over all of
// them shows the square as it was before the fill.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <vector>

#include "FILL.h"
#include "device/device.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;

struct Point {
  int x, y;
};

// By hand from the neighbour order (left, right, up, down): the seed row runs left to the
// border at x = 400, then each row above is walked the other way, from one border to the other.
std::vector<Point> first_visits() {
  std::vector<Point> order;
  for (int x = 420; x >= 401; --x) order.push_back({x, 150});
  for (int x = 401; x <= 449; ++x) order.push_back({x, 149});
  for (int x = 449; x >= 401; --x) order.push_back({x, 148});
  for (int x = 401; x <= 449; ++x) order.push_back({x, 147});
  return order;
}

TEST(ReplayOfRc4, FirstPixelsInVisitingOrder) {
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
  Device::get().start_journal();
  setcolor(14);
  rectangle(400, 120, 450, 170);
  rectangle(449, 169, 510, 230);
  putpixel(450, 170, 0);
  putpixel(449, 169, 0);
  const rasterlab::raster::Page before = rasterlab::testing::active_page();
  const auto& journal = *Device::get().journaling().journal();
  const std::size_t first_call = journal.calls().size();
  Rc4(420, 150, 0, 9);

  const auto& calls = journal.calls();
  ASSERT_EQ(calls.size() - first_call, 2401u);  // one putpixel per pixel of the interior
  const std::vector<Point> expected = first_visits();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& call = calls[first_call + i];
    ASSERT_EQ(call.count, 1u);
    const auto change = journal.change(call.first);
    ASSERT_EQ(change.x, expected[i].x) << "visit " << i;
    ASSERT_EQ(change.y, expected[i].y) << "visit " << i;
    EXPECT_EQ(change.old_index, 0);
    EXPECT_EQ(change.new_index, 9);
    ASSERT_NE(call.routine, nullptr);
    EXPECT_STREQ(call.routine, "Rc4");
  }
  EXPECT_EQ(journal.call_text(calls[first_call]), "putpixel(420, 150, 9)");

  rasterlab::device::ReplayView view;
  view.start(journal, rasterlab::testing::active_page(), 0);
  EXPECT_EQ(view.step_changes(journal, -2401), 2401);
  EXPECT_TRUE(view.picture().pixels == before.pixels);
  view.step_changes(journal, 3);  // the seed and the two pixels left of it
  for (int x = 401; x <= 449; ++x) {
    EXPECT_EQ(view.picture().at(x, 150), x >= 418 && x <= 420 ? 9 : 0) << x;
  }
}

}  // namespace
