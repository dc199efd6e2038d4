// Builds the main window's menu bar, editor popup and toolbars from the
// menu and toolbar tables of the core, and connects every item to its
// handler in the handler registry.
//
// Rules:
// - objectName is the item's name, the tag is kept in QAction::data().
// - The text is the caption; a caption that shows its access letter in
//   parentheses without "&" ("開く(O)...") gets the "&" before it, so the
//   letter works (the menu shows the same characters).
// - An item whose handler is not registered when the menus are built is
//   created disabled, so commands that are not there yet show but cannot
//   be chosen. Register the handlers first.
// - The hidden menus K3 and Key1 are not put into the menu bar: their
//   actions are added to the owner widget, with no shortcuts; the window
//   decides how the intercepted keys reach them (see MenuEntry::keys).
// - Qt menus have no column break: mnuHTML_UserTag11 follows
//   mnuHTML_UserTag10 in the same column.
// - Checkable actions (mnuLinkList, btnLinkList) toggle themselves when
//   triggered; their handler should set the state it wants rather than
//   flip it.
#pragma once

#include "commands/Handlers.h"

#include <QtGlobal>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pcorn {

// Menu objects by name, filled once by the builders. Looking up a name
// that was never added is a fault of the program (a mistyped name), so it
// ends the program at once with that name, instead of handing out an empty
// entry that a later use would trip over far from the cause; find() is for
// a name that may be missing.
// Objects made on first use (BuildMenusOnFirstUse) are made by the maker
// before a lookup of their name, or of any name for begin().
template <typename Object> class NamedObjects {
public:
    using Map = std::map<std::string, Object*>;
    using Maker = std::function<void(const std::string&)>;

    void add(const std::string& name, Object* object) { objects_[name] = object; }
    void setMaker(Maker make) { make_ = std::move(make); }
    Object* operator[](const std::string& name) const { return at(name); }
    Object* at(const std::string& name) const {
        auto found = find(name);
        if (found == objects_.end()) qFatal("No menu object is named \"%s\"", name.c_str());
        return found->second;
    }
    typename Map::const_iterator find(const std::string& name) const {
        if (make_ && !name.empty()) make_(name);
        return objects_.find(name);
    }
    std::size_t count(const std::string& name) const { return find(name) != objects_.end(); }
    typename Map::const_iterator begin() const {
        if (make_) make_({});
        return objects_.begin();
    }
    typename Map::const_iterator end() const { return objects_.end(); }

private:
    Map objects_;
    Maker make_;
};

class PendingMenus;

// The menu objects of the main window, by name. The registry passed to
// BuildMenus must outlive them.
struct MenuObjects {
    QMenuBar* bar = nullptr;
    QMenu* popMain = nullptr;
    // Every named item and separator of the bar, the hidden menus and the
    // popup, and the named toolbar buttons (btnIMenu, btnLinkList).
    NamedObjects<QAction> actions;
    // Every menu and submenu by name ("mnuFile", "KP1", "HTML1", "K3").
    NamedObjects<QMenu> menus;
    QToolBar* tbMain = nullptr;
    QToolBar* tbSub = nullptr;
    // The menus of BuildMenusOnFirstUse still to be filled.
    std::shared_ptr<PendingMenus> pending;
};

// Creates the menu bar (a child of owner; a QMainWindow owner still needs
// setMenuBar) and the popup popMain, and the hidden menus' actions on
// owner.
MenuObjects BuildMenus(QWidget* owner, const HandlerRegistry& handlers);

// The same menus into out, which must stay in place while they live, with
// the items of each top-level menu and of the popup added only when it is
// about to show or a lookup in out names one of its objects (or FillAllMenus
// runs): a window's first frame shows the menu titles only. The hidden
// menus are made at once. Keys that the window maps to commands reach them
// through the handlers, with or without the items.
void BuildMenusOnFirstUse(MenuObjects& out, QWidget* owner, const HandlerRegistry& handlers);
void FillAllMenus(MenuObjects& menus);

class BundledPictures;

// The toolbars' pictures, prepared on worker threads: which of the pictures
// that have a standard theme name the desktop's icon theme may hold
// (ThemeMayHoldIcons), and the bundled pictures drawn at the size the
// toolbars show (BundledPictures). Made by PrepareToolbars on the window's
// thread (it reads the toolkit's icon settings there) well before
// BuildToolbars, which waits for what it needs.
struct ToolbarPreparation {
    std::future<std::vector<bool>> themeCheck;
    std::shared_ptr<const BundledPictures> pictures;
};
ToolbarPreparation PrepareToolbars(qreal devicePixelRatio);

// Creates tbMain above tbSub at the top of window and records them and
// their named buttons in menus. Pictures come from the desktop's icon
// theme where it has a fitting one, otherwise from the bundled set. With a
// preparation, the icon loader is asked only for the names the theme may
// hold and the bundled pictures are those drawn ahead; without one, the
// loader is asked for every name and the toolkit's SVG icons are used.
void BuildToolbars(QMainWindow* window, const HandlerRegistry& handlers, MenuObjects& menus);
void BuildToolbars(QMainWindow* window, const HandlerRegistry& handlers, MenuObjects& menus,
                   ToolbarPreparation prepared);

} // namespace pcorn
