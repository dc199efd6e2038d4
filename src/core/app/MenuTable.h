// The structure of the main window's menus as data: the menu bar mnuMain
// (seven visible menus and two hidden ones) and the editor popup popMain.
//
// Each menu is a flat list of entries in which a submenu is enclosed by a
// SubmenuBegin and a SubmenuEnd entry. The window builds its real menus
// from these lists; nothing about the menus' shape lives anywhere else.
//
// The popup repeats the menu bar's HTML menu and its conversion submenu.
// Both are generated from the same lists as the bar's, only renamed, so
// the twins cannot drift apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

enum class MenuEntryKind { Item, Separator, SubmenuBegin, SubmenuEnd };

// One entry of a menu list.
struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Item;
    // Object name ("mnuNew"); empty for the unnamed separators and for
    // SubmenuEnd.
    std::string name;
    // Caption as shown ("&" marks the access key); "-" for separators.
    std::string caption;
    // Click handler ("mnuNewClick"); empty for separators and submenus.
    std::string handler;
    // Tells apart the items of a group that share one handler; 0 for none.
    int tag = 0;
    // Not shown at first (history, tool items, the hidden menus).
    bool hidden = false;
    // The item starts a new column of its menu.
    bool barBreak = false;
    // The item carries a check mark that the program sets.
    bool checkable = false;
    // Key combination of an intercepting item, in portable form
    // ("Ctrl+I", "Ctrl+Shift+F10"); empty for all other items.
    std::string keys;
};

// The menu bar mnuMain: each top-level menu is a SubmenuBegin..SubmenuEnd
// block, from left to right, followed by the two hidden menus K3 "その他"
// and Key1 "Key" (their SubmenuBegin entries are hidden).
const std::vector<MenuEntry>& MainMenuEntries();

// The editor popup popMain, from top to bottom.
const std::vector<MenuEntry>& PopupMenuEntries();

// The entries inside the conversion submenu mnuConv (without its own begin
// and end entries).
const std::vector<MenuEntry>& ConvMenuEntries();

// The popup twin of a menu-bar name: "mnu" at the start becomes "pop"
// (mnuHTML_Bold -> popHTML_Bold, mnuToBR -> popToBR); any other name gets
// "01" appended (KP1 -> KP101, JavaJ1 -> JavaJ101). Empty stays empty.
std::string PopupTwinName(std::string_view menuName);

// The entries with popup twin names in place of the bar's names; captions,
// tags, handlers and flags unchanged.
std::vector<MenuEntry> PopupTwins(const std::vector<MenuEntry>& entries);

} // namespace pcorn
