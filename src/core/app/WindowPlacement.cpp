/*
 * Chooses a screen first, then clamps size, position and list width in that order, because the
 * later limits are computed from the size already cut.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace pcorn {

namespace {

bool holds(const ScreenArea& area, std::int64_t x, std::int64_t y) {
    return x >= area.left && x < std::int64_t(area.left) + area.width && y >= area.top &&
           y < std::int64_t(area.top) + area.height;
}

// value into [low, high], in 64 bits so that no sum of ints overflows.
int clampWide(std::int64_t value, std::int64_t low, std::int64_t high) {
    // The inner max keeps low <= high, which std::clamp requires: for a screen of width 0 the
    // range 1 to 0 becomes 1 to 1.
    return int(std::clamp(value, low, std::max(low, high)));
}

} // namespace

WindowLayout FitOnScreen(WindowLayout layout, const std::vector<ScreenArea>& screens) {
    if (screens.empty()) return layout;
    std::int64_t centreX = std::int64_t(layout.Left) + layout.Width / 2;
    std::int64_t centreY = std::int64_t(layout.Top) + layout.Height / 2;
    const ScreenArea* area = &screens.front();
    for (const ScreenArea& screen : screens)
        if (holds(screen, centreX, centreY)) {
            area = &screen;
            break;
        }
    layout.Width = clampWide(layout.Width, 1, area->width);
    layout.Height = clampWide(layout.Height, 1, area->height);
    // On a 1920 wide screen at 0, Left 1900 with Width 800 becomes 1920 - 800 = 1120.
    layout.Left =
        clampWide(layout.Left, area->left, std::int64_t(area->left) + area->width - layout.Width);
    layout.Top =
        clampWide(layout.Top, area->top, std::int64_t(area->top) + area->height - layout.Height);
    layout.ListWidth = clampWide(layout.ListWidth, 0, layout.Width);
    return layout;
}

} // namespace pcorn
