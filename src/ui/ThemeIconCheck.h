// Tells which icon names a desktop icon theme may hold, from the themes'
// GTK icon caches alone, so that the toolbars ask the toolkit's icon loader
// only for pictures it can find. The loader reads the whole index of each
// theme of the chain on its first look-up (several milliseconds at every
// start), even where the theme holds none of the toolbar's names. This
// check reads no index: it runs on a worker thread while the window's
// widgets are made, and needs nothing of the toolkit.
//
// The answer errs one way only: a name is "absent" only where every theme
// of the chain has a cache the loader trusts too (newer than the theme's
// folder and each folder it lists) and neither the name nor any shorter
// name the loader falls back to (cut at a '-') is in one of them, nor in a
// fallback folder. A missing, stale or unreadable cache makes every name
// "may be there", which sends each to the loader as before.
//
// Used by BuildToolbars (MenuBuilder), and compared with the toolkit's own
// look-up by the menu builder tests.
#pragma once

#include <string>
#include <vector>

namespace pcorn {

// Where and what the toolkit looks up: its search paths, theme names and
// fallback folders (QIcon::themeSearchPaths() and so on), as UTF-8.
struct IconThemeSetting {
    std::vector<std::string> searchPaths;
    std::string themeName;
    std::string fallbackThemeName;
    std::vector<std::string> fallbackSearchPaths;
};

// For each of names, whether the themes may hold an icon of that name
// (true) or surely hold none (false).
std::vector<bool> ThemeMayHoldIcons(const IconThemeSetting& setting,
                                    const std::vector<std::string>& names);

} // namespace pcorn
