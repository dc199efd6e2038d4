// Entry point of the window tests: one QApplication for all of them, on
// whatever platform QT_QPA_PLATFORM names (offscreen under CTest).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
