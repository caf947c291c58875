// The rectangles a frame drawn in part draws again: apart where the changes are apart, joined where
// they touch, never more than a few, and every change inside one of them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PartAreas.h"

namespace {

using engine::PartAreas;
using engine::PixelRect;

// Shared edges count as inside, so a rectangle is inside itself. {40, 40, 50, 50} fits in {0, 0,
// 90, 90} because both end at 90.
bool Inside(const PixelRect& in, const PixelRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

struct Case {
    const char* name;
    // Added in this order, which matters for the chain: its first two boxes are 10 apart until the
    // third fills the gap and touches both.
    std::vector<PixelRect> added;
    size_t areas;  // after JoinWhenClose
};

TEST(PartAreas, KeepsChangesApartJoinsWhatTouchesAndHoldsEveryChange) {
    // The counts are exact. In the close pair a gap of 2 rows makes the joint box 20200 pixels
    // against 20000 apart, so one box costs little more.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"an empty change is nothing", {{10, 10, 0, 5}}, 0},
        {"top and bottom of the screen", {{300, 100, 60, 60}, {40, 1050, 80, 80}}, 2},
        {"overlapping", {{0, 0, 50, 50}, {40, 40, 50, 50}}, 1},
        {"edge to edge", {{0, 0, 50, 50}, {50, 0, 50, 50}}, 1},
        {"a chain that joins up only with its last link",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
         1},
        {"close enough to draw as one box", {{0, 0, 100, 100}, {0, 102, 100, 100}}, 1},
        {"six far apart: at most four",
         {{0, 0, 10, 10},
          {200, 0, 10, 10},
          {400, 0, 10, 10},
          {0, 500, 10, 10},
          {200, 500, 10, 10},
          {400, 500, 10, 10}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartAreas areas;
        for (const PixelRect& r : c.added) areas.Add(r);
        areas.JoinWhenClose();
        EXPECT_EQ(areas.size(), c.areas);
        EXPECT_LE(areas.size(), PartAreas::kMax);
        for (const PixelRect& r : c.added) {
            // An empty change adds no area, so there may be none to hold it.
            if (r.Empty()) continue;
            bool held = false;
            // One area must hold the whole change; being covered by two together does not count.
            for (const PixelRect& a : areas) held = held || Inside(r, a);
            EXPECT_TRUE(held) << "a change at " << r.x << "," << r.y << " is drawn again";
        }
    }
}

}  // namespace
