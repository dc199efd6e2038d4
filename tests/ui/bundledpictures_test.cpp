/*
 * Compares, pixel by pixel, toolbar icons drawn in advance with those that QIcon makes from the
 * same SVG resources. The paths come from the toolbar descriptions, so a button added there is
 * covered without a change here. A window with its menus and toolbars has to be built once
 * beforehand, since that registers the resources; it can be thrown away before the comparison
 * starts.
 */
#include "ui/BundledPictures.h"

#include "app/Toolbars.h"
#include "ui/MenuBuilder.h"

#include <QMainWindow>
#include <gtest/gtest.h>

using namespace pcorn;

// The pictures drawn ahead equal those of the toolkit's SVG icons, at the
// drawn size and at others, in every mode and state, at device pixel ratio
// 1 and 2.
TEST(BundledPictures, SameAsTheToolkitsSvgIcons) {
    {
        // Registers the bundled pictures.
        QMainWindow window;
        // An empty registry will do, as no command is run from these menus.
        HandlerRegistry none;
        MenuObjects menus = BuildMenus(&window, none);
        BuildToolbars(&window, none, menus);
    }
    std::vector<QString> paths;
    for (const auto& bar : ToolbarDescriptions())
        for (const auto& b : bar.buttons)
            if (!b.separator)
                paths.push_back(":/toolbar/" + QString::fromStdString(b.icon) + ".svg");
    const BundledPictures pictures(paths, QSize(18, 18));
    // Ratio 2 needs twice the pixels: 18 becomes 36.
    const BundledPictures sharp(paths, QSize(36, 36));
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QIcon toolkit(path);
        const QIcon drawn = pictures.icon(path);
        ASSERT_FALSE(drawn.isNull());
        for (QSize size : {QSize(18, 18), QSize(16, 16), QSize(24, 24), QSize(40, 20)})
            for (QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                    QImage want = toolkit.pixmap(size, mode, state).toImage();
                    // Two null images compare equal, so the comparison below would prove nothing
                    // if the toolkit had failed to load the picture.
                    EXPECT_FALSE(want.isNull());
                    EXPECT_TRUE(drawn.pixmap(size, mode, state).toImage() == want)
                        << size.width() << "x" << size.height() << " mode " << mode;
                    EXPECT_EQ(drawn.actualSize(size, mode, state),
                              toolkit.actualSize(size, mode, state));
                }
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            QPixmap want = toolkit.pixmap(QSize(18, 18), 2.0, mode);
            QPixmap got = sharp.icon(path).pixmap(QSize(18, 18), 2.0, mode);
            EXPECT_TRUE(got.toImage() == want.toImage()) << "ratio 2, mode " << mode;
            EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio());
        }
    }
    EXPECT_TRUE(pictures.icon(":/toolbar/none.svg").isNull());
}
