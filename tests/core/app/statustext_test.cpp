// Texts of the status bar panels.
#include "app/StatusText.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

TEST(StatusText, LineColumnAndCaps) {
    EXPECT_EQ(LineColumnText(0, 1, false), "1 行 1 桁 ");
    EXPECT_EQ(LineColumnText(41, 17, true), "42 行 17 桁 CAPS");
}

TEST(StatusText, Size) {
    EXPECT_EQ(SizeText(0), "0 ﾊﾞｲﾄ");
    EXPECT_EQ(SizeText(123456), "123456 ﾊﾞｲﾄ");
}

} // namespace
} // namespace pcorn
