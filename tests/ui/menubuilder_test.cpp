/*
 * Tests the menu and toolbar builders by comparing the Qt objects they make with the description
 * tables they are made from. Each test sets up a registry of handlers, lets the builder fill a
 * MenuObjects struct for an owner widget, then reads the resulting actions back and in places
 * triggers them. The registry decides which actions are enabled, and the recorded calls prove
 * which handler ran and with what tag. Menu trees are compared as text dumps, so two menus made in
 * different ways can be held against each other in one check.
 */
#include "ui/MenuBuilder.h"

#include "app/MenuTable.h"
#include "app/Toolbars.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace pcorn;

namespace {

// A registry holding a few handlers that record their calls.
struct Recorder {
    // Calls in the order they happened, each as the handler's name and the tag it was given.
    std::vector<std::pair<std::string, int>> calls;
    HandlerRegistry registry;

    explicit Recorder(std::initializer_list<const char*> names) {
        for (const char* name : names)
            registry.add(name, [this, n = std::string(name)](int tag) {
                // The handler keeps a pointer to this Recorder, so the object must stay in place
                // while its registry, or an action built from it, can still run. The name is held
                // as a copy.
                calls.push_back({n, tag});
            });
    }
};

// The visible shape of a menu: captions, separators and submenus, with
// object names turned by rename.
std::string Shape(const QMenu* menu, std::string (*rename)(std::string_view)) {
    // One line per action, such as "popHTML_Bold <text> #0 off". Captions, tags, order, visibility
    // and enabled state all enter the text, so a difference in any of them breaks an equality
    // check.
    std::string out;
    for (QAction* a : menu->actions()) {
        out += rename(a->objectName().toStdString()) + " ";
        if (a->isSeparator())
            out += "|";
        else
            out += a->text().toStdString() + " #" + std::to_string(a->data().toInt());
        if (!a->isVisible()) out += " hidden";
        if (!a->isEnabled()) out += " off";
        out += "\n";
        // A submenu follows its own title line, with its items in brackets. The name of the
        // outermost menu is never printed, so menus of different names can still compare equal.
        if (QMenu* sub = a->menu()) {
            out += rename(sub->objectName().toStdString()) + " [\n" + Shape(sub, rename) + "]\n";
        }
    }
    return out;
}

// A caption as the menu shows it: "&" marks the access key, "&&" is "&".
std::string Shown(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the character after it as it is: "(&F)" gives "(F)" and
        // "A&&B" gives "A&B". A lone "&" at the very end has nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The rename to pass to Shape when object names are to be compared as they stand.
std::string Same(std::string_view s) {
    return std::string(s);
}

} // namespace

TEST(MenuBuilder, ItemsFollowTheTablesAndAreEnabledWhenRegistered) {
    // Just these five handlers exist, so the items of all others must come out disabled.
    Recorder rec{"mnuNewClick", "mnuHTML_BoldClick", "mnuFileHistory1Click", "mnuUndoClick",
                 "mnuSKeyClick"};
    QMainWindow window;
    MenuObjects menus = BuildMenus(&window, rec.registry);
    ASSERT_NE(menus.bar, nullptr);
    ASSERT_NE(menus.popMain, nullptr);
    EXPECT_EQ(menus.bar->objectName(), "mnuMain");

    // The same checks run over both tables, the bar's and the popup's, because their items share
    // one map of actions.
    for (const auto* entries : {&MainMenuEntries(), &PopupMenuEntries()}) {
        for (const auto& e : *entries) {
            if (e.kind != MenuEntryKind::Item) continue;
            SCOPED_TRACE(e.name);
            auto it = menus.actions.find(e.name);
            ASSERT_NE(it, menus.actions.end());
            QAction* a = it->second;
            EXPECT_EQ(a->objectName().toStdString(), e.name);
            // Both sides lose their markers first, since the builder may add an "&" that the table
            // lacks: "開く(&O)..." and "開く(O)..." both become "開く(O)...".
            EXPECT_EQ(Shown(a->text().toStdString()), Shown(e.caption));
            EXPECT_EQ(a->data().toInt(), e.tag);
            EXPECT_EQ(a->isVisible(), !e.hidden);
            // Qt reports a hidden action as disabled; once shown it is
            // enabled exactly when its handler is registered.
            a->setVisible(true);
            EXPECT_EQ(a->isEnabled(), rec.registry.has(e.handler));
            EXPECT_TRUE(a->shortcut().isEmpty());
        }
    }

    // Items run their handler with their tag; popup twins run the same.
    const char* fired[] = {"mnuNew",          "mnuHTML_Bold", "popHTML_Bold",
                           "mnuFileHistory3", "Repeat1",      "CtrlF10"};
    // Several items may share a handler and differ by tag: mnuFileHistory3 runs
    // mnuFileHistory1Click with 3, and CtrlF10 runs mnuSKeyClick with 11.
    for (const char* name : fired)
        menus.actions.at(name)->trigger();
    std::vector<std::pair<std::string, int>> expected = {
        {"mnuNewClick", 0},          {"mnuHTML_BoldClick", 0}, {"mnuHTML_BoldClick", 0},
        {"mnuFileHistory1Click", 3}, {"mnuUndoClick", 0},      {"mnuSKeyClick", 11},
    };
    EXPECT_EQ(rec.calls, expected);

    // A disabled item does nothing.
    menus.actions.at("mnuOpen")->trigger();
    EXPECT_EQ(rec.calls.size(), expected.size());

    // A mistyped name fails at once, naming itself; find() may miss.
    EXPECT_DEATH(menus.actions["mnuOpne"], "mnuOpne");
    // EXPECT_DEATH runs the lookup in a child process, so this test lives on, and matches the name
    // against what the child wrote to stderr.
    EXPECT_DEATH(menus.menus["mnuFiel"], "mnuFiel");
    EXPECT_EQ(menus.actions.find("mnuOpne"), menus.actions.end());
}

TEST(MenuBuilder, EveryLetterShownInParenthesesIsTheAccessKey) {
    Recorder rec{};
    QWidget owner;
    MenuObjects menus = BuildMenus(&owner, rec.registry);
    int checked = 0;
    for (const auto& [name, action] : menus.actions) {
        const std::string shown = Shown(action->text().toStdString());
        std::size_t open = shown.find('(');
        // Accepts a single character between parentheses, as in "(F)"; longer text in parentheses
        // is passed over. The length test comes before the index, which could otherwise run past
        // the end.
        if (open == std::string::npos || open + 2 >= shown.size() || shown[open + 2] != ')')
            continue;
        SCOPED_TRACE(name);
        const char letter = shown[open + 1];
        // Setting bit 0x20 turns a capital into its small letter, so both cases give one key: 'O'
        // becomes 'o', 14 places after 'a', and Key_A + 14 is Key_O. A digit counts from Key_0
        // instead.
        const int key = letter >= '0' && letter <= '9' ? Qt::Key_0 + (letter - '0')
                                                       : Qt::Key_A + (letter | 0x20) - 'a';
        EXPECT_EQ(QKeySequence::mnemonic(action->text()), QKeySequence(Qt::ALT | Qt::Key(key)));
        ++checked;
    }
    // Among them the three captions written without "&", shown unchanged.
    EXPECT_EQ(menus.actions.at("mnuOpen")->text(), QStringLiteral("開く(&O)..."));
    EXPECT_EQ(menus.actions.at("popHTML_Paragraph")->text(), QStringLiteral("段落の区切り(&P)"));
    EXPECT_EQ(menus.actions.at("mnuHTML_Image")->text(), QStringLiteral("イメージ(&G)..."));
    // Guards against a loop that skips nearly everything and so passes without checking much.
    EXPECT_GT(checked, 100);
}

TEST(MenuBuilder, MenuBarShowsTheSevenMenusOnly) {
    Recorder rec{};
    QWidget owner;
    MenuObjects menus = BuildMenus(&owner, rec.registry);
    std::vector<std::string> titles;
    for (QAction* a : menus.bar->actions())
        titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "編集(&E)", "HTML(&M)", "登録ﾀｸﾞ(&U)",
                                                "ﾂｰﾙ(&T)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"}));

    // The hidden menus' items belong to the owner, so keys given to them
    // work without the menus ever being shown.
    std::set<std::string> ownerActions;
    for (QAction* a : owner.actions())
        ownerActions.insert(a->objectName().toStdString());
    for (const char* name : {"mnuDelCursorLine", "mnuCursorRight", "CtrlI", "CtrlShiftF10"})
        EXPECT_TRUE(ownerActions.count(name)) << name;
    // Counts distinct names, as the set folds repeated ones together.
    EXPECT_EQ(ownerActions.size(), 16u);
    EXPECT_EQ(menus.menus.at("K3")->parent(), &owner);
    EXPECT_EQ(menus.menus.at("Key1")->title().toStdString(), "Key");
}

TEST(MenuBuilder, PopupHtmlAndConversionSubmenusEqualTheBars) {
    Recorder rec{"mnuHTML_BoldClick", "mnuHTML_LineClick", "mnuTabToTableClick", "mnuToUpperClick"};
    QWidget owner;
    MenuObjects menus = BuildMenus(&owner, rec.registry);
    struct Twin {
        const char* bar;
        const char* popup;
    } twins[] = {{"mnuHTML", "HTML1"}, {"mnuConv", "K1"}};
    for (const auto& t : twins) {
        // The bar's names are turned into the popup's, so mnuHTML_Bold is expected as
        // popHTML_Bold, while the popup's own names are left alone.
        const std::string bar = Shape(menus.menus.at(t.bar), PopupTwinName);
        EXPECT_EQ(Shape(menus.menus.at(t.popup), Same), bar);
        // With few handlers registered, both menus must contain disabled items, so the comparison
        // covers that state too.
        EXPECT_NE(bar.find(" off"), std::string::npos);
    }
    EXPECT_TRUE(menus.actions.at("popHTML_Line")->isEnabled());
    EXPECT_FALSE(menus.actions.at("popHTML_Header")->isEnabled());
}

// Menus made on first use: titles at once, the hidden menus whole, each
// other menu's items at its first show or at a lookup of one of its names,
// and in the end the same menus as those made at once.
TEST(MenuBuilder, MenusMadeOnFirstUseEqualThoseMadeAtOnce) {
    Recorder rec{"mnuHTML_BoldClick", "mnuCutClick", "mnuNewClick"};
    QWidget eagerOwner, lazyOwner;
    MenuObjects eager = BuildMenus(&eagerOwner, rec.registry);
    MenuObjects lazy;
    BuildMenusOnFirstUse(lazy, &lazyOwner, rec.registry);

    // Reaches the menus through the bar's title actions instead of the name maps, where a lookup
    // can itself make the items whose absence is checked next.
    auto titled = [](QMenuBar* bar) {
        std::vector<QMenu*> menus;
        for (QAction* title : bar->actions())
            menus.push_back(title->menu());
        return menus;
    };
    const auto shown = titled(lazy.bar);
    ASSERT_EQ(shown.size(), titled(eager.bar).size());
    for (QMenu* m : shown)
        EXPECT_TRUE(m->actions().isEmpty()) << m->objectName().toStdString();
    EXPECT_TRUE(lazy.popMain->actions().isEmpty());
    // The hidden menus' items sit on the owner from the start, so neither way of building may
    // leave it with fewer actions.
    EXPECT_EQ(lazyOwner.actions().size(), eagerOwner.actions().size());

    // A lookup makes the items of the one menu that holds the name.
    lazy.actions.at("mnuHTML_Bold")->trigger();
    EXPECT_EQ(rec.calls, (std::vector<std::pair<std::string, int>>{{"mnuHTML_BoldClick", 0}}));
    QMenu* html = lazy.menus.at("mnuHTML");
    // The second title on the bar is the edit menu. It must still be empty after the lookup in the
    // HTML menu.
    QMenu* edit = shown[1];
    EXPECT_FALSE(html->actions().isEmpty());
    EXPECT_TRUE(edit->actions().isEmpty());
    // QMenu sends this signal just before it opens, so emitting it makes the items without showing
    // a window.
    emit edit->aboutToShow();
    EXPECT_FALSE(edit->actions().isEmpty());
    EXPECT_FALSE(lazy.menus.at("HTML1")->actions().isEmpty()); // in the popup

    // Two bar menus are filled by now and must not be filled again; doubled items would show up as
    // extra lines in Shape.
    FillAllMenus(lazy);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(Shape(shown[i], Same), Shape(titled(eager.bar)[i], Same)) << i;
    EXPECT_EQ(Shape(lazy.popMain, Same), Shape(eager.popMain, Same));
    // Sorted sets make the comparison independent of the order in which the maps yield their
    // names.
    std::set<std::string> eagerNames, lazyNames;
    for (const auto& [name, object] : eager.actions)
        eagerNames.insert(name);
    for (const auto& [name, object] : lazy.actions)
        lazyNames.insert(name);
    EXPECT_EQ(lazyNames, eagerNames);
}

TEST(MenuBuilder, ToolbarsInOrderWithHintsAndPictures) {
    Recorder rec{"mnuNewClick", "mnuLinkListClick", "mnuHTML_ReturnClick"};
    QMainWindow window;
    MenuObjects menus = BuildMenus(&window, rec.registry);
    // Adds to the struct BuildMenus has filled: the two toolbars and the buttons' named actions.
    BuildToolbars(&window, rec.registry, menus);
    ASSERT_NE(menus.tbMain, nullptr);
    ASSERT_NE(menus.tbSub, nullptr);
    EXPECT_EQ(menus.tbMain->objectName(), "tbMain");
    EXPECT_EQ(menus.tbSub->objectName(), "tbSub");
    // Both at the top, tbSub on a row of its own below tbMain.
    EXPECT_EQ(window.toolBarArea(menus.tbMain), Qt::TopToolBarArea);
    EXPECT_EQ(window.toolBarArea(menus.tbSub), Qt::TopToolBarArea);
    // A break before tbSub is what puts it on a new row.
    EXPECT_TRUE(window.toolBarBreak(menus.tbSub));

    const auto& descs = ToolbarDescriptions();
    QToolBar* bars[] = {menus.tbMain, menus.tbSub};
    for (int i = 0; i < 2; ++i) {
        const auto actions = bars[i]->actions();
        // Separators count as actions here. The sizes must match before the loop, which uses one
        // index for both lists.
        ASSERT_EQ(static_cast<std::size_t>(actions.size()), descs[i].buttons.size());
        for (int k = 0; k < actions.size(); ++k) {
            const auto& b = descs[i].buttons[k];
            QAction* a = actions[k];
            SCOPED_TRACE(b.hint);
            EXPECT_EQ(a->isSeparator(), b.separator);
            if (b.separator) continue;
            EXPECT_EQ(a->toolTip().toStdString(), b.hint);
            EXPECT_EQ(a->statusTip().toStdString(), b.hint);
            EXPECT_FALSE(a->icon().pixmap(18, 18).isNull());
            EXPECT_EQ(a->isEnabled(), rec.registry.has(b.handler));
            EXPECT_EQ(a->isCheckable(), b.checkable);
            // The window is never shown, so the size has to be in place once the toolbars are
            // built.
            EXPECT_EQ(bars[i]->widgetForAction(a)->size(), QSize(24, 23));
        }
    }
    ASSERT_TRUE(menus.actions.count("btnIMenu"));
    ASSERT_TRUE(menus.actions.count("btnLinkList"));
    EXPECT_TRUE(menus.actions.at("btnLinkList")->isCheckable());

    menus.tbMain->actions().first()->trigger();
    // Triggering a checkable button must still run its handler, and just once.
    menus.actions.at("btnLinkList")->trigger();
    std::vector<std::pair<std::string, int>> expected = {{"mnuNewClick", 0},
                                                         {"mnuLinkListClick", 0}};
    EXPECT_EQ(rec.calls, expected);
}

// Every picture is bundled, so a system without an icon theme still shows
// one on every button.
TEST(MenuBuilder, EveryPictureIsBundled) {
    QMainWindow window;
    // Pictures do not depend on handlers, so an empty registry will do.
    HandlerRegistry none;
    MenuObjects menus = BuildMenus(&window, none);
    BuildToolbars(&window, none, menus); // registers the bundled pictures
    for (const auto& bar : ToolbarDescriptions())
        for (const auto& b : bar.buttons) {
            if (b.separator) continue;
            QIcon icon(QString::fromStdString(":/toolbar/" + b.icon + ".svg"));
            // QIcon accepts a path that does not exist; the lack of a picture shows only when a
            // pixmap is asked for and comes back null.
            EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << b.icon;
        }
}
