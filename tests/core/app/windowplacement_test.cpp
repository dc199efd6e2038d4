/*
 * Checks that FitOnScreen brings stored window bounds back onto a present screen, shrinking what
 * is too large and then moving what sticks out.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

using namespace pcorn;

TEST(FitOnScreen, StoredBoundsAreFittedIntoAScreenThatIsThere) {
    // A primary screen of 1280x1000 below a 40-pixel panel, and a second
    // one to its right.
    const std::vector<ScreenArea> two = {{0, 40, 1280, 1000}, {1280, 0, 1920, 1080}};
    const std::vector<ScreenArea> one = {two.front()};
    // ScreenArea lists left, top, width, height, but WindowLayout starts with Top. The one screen
    // ends at 40 + 1000 = 1040, so a height of 500 moves Top from 900 to 540; with the second
    // screen gone, Left becomes 1280 - 800 = 480.
    struct Case {
        const char* what;
        std::vector<ScreenArea> screens;
        WindowLayout stored, fitted; // Top, Left, Height, Width, ListWidth
    } cases[] = {
        {"fits already", one, {100, 50, 600, 800, 200}, {100, 50, 600, 800, 200}},
        {"huge size", one, {0, 0, 2000000000, 2000000000, 500000000}, {40, 0, 1000, 1280, 1280}},
        {"far above", one, {-100000, 10, 500, 500, 100}, {40, 10, 500, 500, 100}},
        {"ends below", one, {900, 10, 500, 500, 100}, {540, 10, 500, 500, 100}},
        {"extreme ints",
         one,
         {INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
         {40, 1279, 1000, 1, 0}},
        {"on the second screen", two, {100, 1500, 600, 800, 200}, {100, 1500, 600, 800, 200}},
        {"second screen gone", one, {100, 1500, 600, 800, 200}, {100, 480, 600, 800, 200}},
    };
    for (const auto& c : cases) {
        WindowLayout got = FitOnScreen(c.stored, c.screens);
        EXPECT_EQ(got.Top, c.fitted.Top) << c.what;
        EXPECT_EQ(got.Left, c.fitted.Left) << c.what;
        EXPECT_EQ(got.Height, c.fitted.Height) << c.what;
        EXPECT_EQ(got.Width, c.fitted.Width) << c.what;
        EXPECT_EQ(got.ListWidth, c.fitted.ListWidth) << c.what;
    }
    // Without any screen there is nothing to fit into, and the stored width comes back as it was.
    WindowLayout stored{5, 6, 7, 8, 9};
    EXPECT_EQ(FitOnScreen(stored, {}).Width, 8);
}
