#include "ui/SharedDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SharedDialogs, ColourDialogOpensOnTheColourChosenLast) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::vector<QColor> shownWith;
    std::optional<QColor> answer = QColor(255, 0, 0);
    shared.setColorHook([&](const QColor& initial) {
        shownWith.push_back(initial);
        return answer;
    });
    EXPECT_EQ(shared.chooseColorValueText(), "FF0000");
    answer.reset(); // the second caller cancels: nothing chosen, nothing changed
    EXPECT_EQ(shared.chooseColorValueText(), std::nullopt);
    answer = QColor(0x12, 0x34, 0x56);
    EXPECT_EQ(shared.chooseColorValueText(), "123456");
    ASSERT_EQ(shownWith.size(), 3u);
    EXPECT_EQ(shownWith[1], QColor(255, 0, 0));
    EXPECT_EQ(shownWith[2], QColor(255, 0, 0));
    EXPECT_EQ(shared.lastColor(), QColor(0x12, 0x34, 0x56));
}

TEST(SharedDialogs, FileForTheDocumentIsRelativeToItsFolder) {
    QWidget owner;
    SharedDialogs shared(&owner);
    std::string document = "/web/site/index.htm";
    shared.setDocumentPathSource([&] { return document; });
    QString filter;
    QString answer = QStringLiteral("/web/img/ロゴ.GIF");
    shared.setFileHook([&](bool save, const QString& f, const QString&) {
        EXPECT_FALSE(save);
        filter = f;
        return answer;
    });
    auto chosen = shared.chooseFileForDocument(QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fullPath, answer);
    EXPECT_EQ(chosen->relative, QStringLiteral("../img/ロゴ.GIF"));
    EXPECT_EQ(filter, QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙ|*.gif"));
    answer.clear();
    EXPECT_FALSE(shared.chooseFileForDocument(QStringLiteral("*")));
}

} // namespace
