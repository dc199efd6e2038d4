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

#include <map>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pcorn {

// The menu objects of the main window, by name. The registry passed to
// BuildMenus must outlive them.
struct MenuObjects {
    QMenuBar* bar = nullptr;
    QMenu* popMain = nullptr;
    // Every named item and separator of the bar, the hidden menus and the
    // popup, and the named toolbar buttons (btnIMenu, btnLinkList).
    std::map<std::string, QAction*> actions;
    // Every menu and submenu by name ("mnuFile", "KP1", "HTML1", "K3").
    std::map<std::string, QMenu*> menus;
    QToolBar* tbMain = nullptr;
    QToolBar* tbSub = nullptr;
};

// Creates the menu bar (a child of owner; a QMainWindow owner still needs
// setMenuBar) and the popup popMain, and the hidden menus' actions on
// owner.
MenuObjects BuildMenus(QWidget* owner, const HandlerRegistry& handlers);

// Creates tbMain above tbSub at the top of window and records them and
// their named buttons in menus. Pictures come from the desktop's icon
// theme where it has a fitting one, otherwise from the bundled set.
void BuildToolbars(QMainWindow* window, const HandlerRegistry& handlers, MenuObjects& menus);

} // namespace pcorn
