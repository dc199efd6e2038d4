#include "ui/ThemeIconCheck.h"

#include "app/Toolbars.h"
#include "ui/MenuBuilder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <sys/time.h>

using namespace pcorn;

namespace {

// Two icon themes in a temporary search path, each with its GTK cache:
// "pcorntest" holds document-new and inherits "pcornparent", which holds
// format-text (the loader's fallback for format-text-bold); a fallback
// folder holds view-refresh. The toolkit's icon settings point at them
// while the fixture lives.
class IconThemes : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {QIcon::themeSearchPaths(), QIcon::fallbackSearchPaths(), QIcon::themeName(),
                  QIcon::fallbackThemeName()};
        ASSERT_TRUE(root_.isValid());
        addTheme("pcorntest", "Inherits=pcornparent\n", "document-new", Qt::red);
        addTheme("pcornparent", "", "format-text", Qt::blue);
        QDir(root_.path()).mkpath("pixmaps");
        writePicture(root_.filePath("pixmaps/view-refresh.png"), Qt::green);
        for (const char* theme : {"pcorntest", "pcornparent"})
            updateCache(theme);
        QIcon::setThemeSearchPaths({root_.filePath("themes")});
        QIcon::setFallbackSearchPaths({root_.filePath("pixmaps")});
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        QIcon::setThemeName(QStringLiteral("pcorntest"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(saved_.searchPaths);
        QIcon::setFallbackSearchPaths(saved_.fallbackPaths);
        QIcon::setFallbackThemeName(saved_.fallbackTheme);
        QIcon::setThemeName(saved_.theme);
    }

    IconThemeSetting setting() const {
        return {{root_.filePath("themes").toStdString()},
                "pcorntest",
                "hicolor",
                {root_.filePath("pixmaps").toStdString()}};
    }
    QString themeFile(const QString& path) const { return root_.filePath("themes/" + path); }

    void updateCache(const QString& theme) {
        QProcess p;
        p.start(QStringLiteral("gtk-update-icon-cache"), {"-q", "-f", themeFile(theme)});
        ASSERT_TRUE(p.waitForFinished());
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

private:
    void addTheme(const QString& theme, const char* inherits, const QString& icon,
                  Qt::GlobalColor colour) {
        QDir(root_.path()).mkpath("themes/" + theme + "/16x16/actions");
        QFile index(themeFile(theme + "/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QByteArray("[Icon Theme]\nName=") + theme.toUtf8() + "\n" + inherits +
                    "Directories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        writePicture(themeFile(theme + "/16x16/actions/" + icon + ".png"), colour);
    }
    static void writePicture(const QString& path, Qt::GlobalColor colour) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path));
    }

    QTemporaryDir root_;
    struct {
        QStringList searchPaths, fallbackPaths;
        QString theme, fallbackTheme;
    } saved_;
};

const std::vector<std::string> kNames = {"document-new", "format-text-bold", "edit-cut",
                                         "view-refresh", "document-open"};

bool LoaderFinds(const std::string& name) {
    QIcon icon = QIcon::fromTheme(QString::fromStdString(name));
    return !icon.isNull() && !icon.availableSizes().isEmpty();
}

} // namespace

// Where the caches are trusted the check rules names out exactly where the
// icon loader finds nothing: through inheritance, the shorter fallback
// name and the fallback folder.
TEST_F(IconThemes, CheckAgreesWithTheIconLoader) {
    std::vector<bool> may = ThemeMayHoldIcons(setting(), kNames);
    EXPECT_EQ(may, (std::vector<bool>{true, true, false, true, false}));
    for (std::size_t i = 0; i < kNames.size(); ++i)
        EXPECT_EQ(LoaderFinds(kNames[i]), may[i]) << kNames[i];
}

// A cache that cannot be trusted proves nothing: every name goes to the
// loader.
TEST_F(IconThemes, UntrustedCacheLeavesEveryNameToTheLoader) {
    const QString cache = themeFile("pcornparent/icon-theme.cache");
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"no cache", [&] { QFile::remove(cache); }},
        {"a cut cache",
         [&] {
             QFile f(cache);
             ASSERT_TRUE(f.resize(14));
         }},
        {"an unknown cache version",
         [&] {
             QFile f(cache);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write("\x00\x02", 2);
         }},
        {"a listed folder newer than the cache",
         [&] {
             timeval later[2] = {{time(nullptr) + 100, 0}, {time(nullptr) + 100, 0}};
             ASSERT_EQ(::utimes(themeFile("pcornparent/16x16/actions").toLocal8Bit(), later), 0);
         }},
    };
    // Nor can a theme named by a folder path be read as a theme folder.
    IconThemeSetting path = setting();
    path.themeName = "../themes/pcorntest";
    EXPECT_EQ(ThemeMayHoldIcons(path, kNames), std::vector<bool>(kNames.size(), true));
    // The folder made newer stays so: that case comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateCache("pcornparent");
        c.spoil();
        EXPECT_EQ(ThemeMayHoldIcons(setting(), kNames), std::vector<bool>(kNames.size(), true));
    }
}

// The toolbars built with the check show the same pictures as those that
// ask the loader for every name; the theme's own picture is among them.
TEST_F(IconThemes, ToolbarsWithTheCheckShowTheSamePictures) {
    auto pictures = [](bool withCheck) {
        QMainWindow window;
        HandlerRegistry none;
        MenuObjects menus = BuildMenus(&window, none);
        if (withCheck)
            BuildToolbars(&window, none, menus, PrepareToolbars(1.0));
        else
            BuildToolbars(&window, none, menus);
        std::vector<QImage> out;
        for (QToolBar* bar : {menus.tbMain, menus.tbSub})
            for (QAction* a : bar->actions())
                if (!a->isSeparator()) out.push_back(a->icon().pixmap(16, 16).toImage());
        return out;
    };
    std::vector<QImage> plain = pictures(false);
    std::vector<QImage> checked = pictures(true);
    ASSERT_EQ(plain.size(), checked.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_TRUE(plain[i] == checked[i]) << "button " << i;
    // The first button is "new": the theme's red document-new.
    ASSERT_FALSE(checked.empty());
    EXPECT_EQ(checked.front().pixelColor(8, 8), QColor(Qt::red));
}
