// Where the main window opens: the stored layout fitted into the area of a
// screen that is there now. Stored values are the user's file and may be
// anything: a size larger than any screen would make a window the toolkit
// allocates gigabytes for, and a place saved on a second monitor that is
// gone would put the window off every screen. Used by the main window at
// its creation.
#pragma once

#include "settings/Settings.h"

#include <vector>

namespace pcorn {

// A screen's available area (without panels and docks), in pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The layout with its bounds inside one screen: the screen holding the
// centre of the stored bounds, else the first (the primary one). Width and
// Height are cut to the screen's (and are at least 1); the window is then
// moved, as little as it takes, to lie within the screen; ListWidth is cut
// to the range 0 to Width. All arithmetic is wide: any int is a valid input.
// With no screen at all the layout comes back unchanged.
WindowLayout FitOnScreen(WindowLayout layout, const std::vector<ScreenArea>& screens);

} // namespace pcorn
