#include "ui/MenuBuilder.h"

#include "app/MenuTable.h"
#include "app/Toolbars.h"
#include "ui/BundledPictures.h"
#include "ui/ThemeIconCheck.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

// The bundled pictures live in a static library, whose resource
// initialiser is linked in only when something refers to it.
static void InitToolbarResources() {
    Q_INIT_RESOURCE(toolbar);
}

namespace pcorn {

namespace {

// Desktop icon theme names for the pictures that have a fitting standard
// one; all others always use the bundled picture.
struct ThemeIcon {
    const char* id;
    const char* themeName;
};
const ThemeIcon kThemeIcons[] = {
    {"new", "document-new"},
    {"open", "document-open"},
    {"save", "document-save"},
    {"undo", "edit-undo"},
    {"cut", "edit-cut"},
    {"copy", "edit-copy"},
    {"paste", "edit-paste"},
    {"bold", "format-text-bold"},
    {"italic", "format-text-italic"},
    {"font", "preferences-desktop-font"},
    {"refresh", "view-refresh"},
    {"browser", "web-browser"},
    {"left", "format-justify-left"},
    {"center", "format-justify-center"},
    {"right", "format-justify-right"},
    {"indent", "format-indent-more"},
    {"marklist", "format-list-unordered"},
    {"numlist", "format-list-ordered"},
    {"image", "image-x-generic"},
};

std::vector<std::string> Utf8(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The size of the toolbars' pictures.
constexpr QSize kPictureSize(18, 18);

QString BundledPath(const std::string& id) {
    return QStringLiteral(":/toolbar/%1.svg").arg(QString::fromStdString(id));
}

// The theme's picture where it has one, else the bundled one: the one drawn
// ahead where there is one, else the toolkit's SVG icon, read only when it
// is used (reading an SVG parses it). Where themeMay (one flag for each of
// kThemeIcons) says the theme has no such picture, the icon loader is not
// asked.
QIcon ToolbarIcon(const std::string& id, const std::vector<bool>* themeMay,
                  const BundledPictures* pictures) {
    for (std::size_t i = 0; i < std::size(kThemeIcons); ++i) {
        const auto& t = kThemeIcons[i];
        if (id != t.id) continue;
        if (themeMay && i < themeMay->size() && !(*themeMay)[i]) break;
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(t.themeName));
        if (!themed.isNull() && !themed.availableSizes().isEmpty()) return themed;
        break;
    }
    if (pictures)
        if (QIcon drawn = pictures->icon(BundledPath(id)); !drawn.isNull()) return drawn;
    return QIcon(BundledPath(id));
}

// The text of a menu item for its caption. A caption that shows its access
// letter in parentheses without "&" ("開く(O)...") gets the "&" before the
// letter, so that the letter opens the item like every other access key;
// the menu shows the same text, the letter underlined.
QString MenuItemText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    if (text.contains(QLatin1Char('&'))) return text;
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        const QChar letter = text[i + 1];
        if (text[i] == QLatin1Char('(') && text[i + 2] == QLatin1Char(')') &&
            letter.unicode() < 0x80 && letter.isLetterOrNumber()) {
            text.insert(i + 1, QLatin1Char('&'));
            break;
        }
    }
    return text;
}

// Connects action to the named handler, or disables it when the handler
// is not registered. The tag is read from the action when it fires.
void ConnectHandler(QAction* action, const std::string& handler, const HandlerRegistry& handlers) {
    if (!handlers.has(handler)) {
        action->setEnabled(false);
        return;
    }
    const HandlerRegistry* registry = &handlers;
    QObject::connect(action, &QAction::triggered, action, [action, registry, handler] {
        registry->run(handler, action->data().toInt());
    });
}

// Adds the entries of one menu list below root (the bar, or the popup).
// Top-level hidden submenus of the bar become free-standing menus whose
// actions are added to owner instead.
class MenuFiller {
public:
    MenuFiller(QWidget* owner, const HandlerRegistry& handlers, MenuObjects& out)
        : owner_(owner), handlers_(handlers), out_(out) {}

    void fillBar(QMenuBar* bar, const std::vector<MenuEntry>& entries) {
        bar_ = bar;
        fill(entries);
    }
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
        fillMenu(menu, entries.data(), entries.data() + entries.size());
    }
    // Adds the entries [first, last) to menu.
    void fillMenu(QMenu* menu, const MenuEntry* first, const MenuEntry* last) {
        stack_.push_back(menu);
        fill(first, last);
        stack_.pop_back();
    }

    // A shown top-level menu made with its title only; its entries are
    // added by fillMenu later.
    struct Deferred {
        QMenu* menu;
        const MenuEntry* first; // the entries inside its begin and end
        const MenuEntry* last;
    };
    // Like fillBar, but each shown top-level menu is only made and titled;
    // its entries are handed back to be added later.
    std::vector<Deferred> fillBarTitles(QMenuBar* bar, const std::vector<MenuEntry>& entries) {
        bar_ = bar;
        std::vector<Deferred> deferred;
        const MenuEntry* const end = entries.data() + entries.size();
        for (const MenuEntry* e = entries.data(); e != end; ++e) {
            if (!stack_.empty() || e->kind != MenuEntryKind::SubmenuBegin || e->hidden) {
                fill(e, e + 1);
                continue;
            }
            beginSubmenu(*e);
            const MenuEntry* inner = e + 1;
            for (int depth = 1; depth > 0;) {
                ++e;
                if (e->kind == MenuEntryKind::SubmenuBegin) ++depth;
                if (e->kind == MenuEntryKind::SubmenuEnd) --depth;
            }
            deferred.push_back({stack_.back(), inner, e});
            stack_.pop_back();
        }
        return deferred;
    }

private:
    void fill(const std::vector<MenuEntry>& entries) {
        fill(entries.data(), entries.data() + entries.size());
    }
    void fill(const MenuEntry* first, const MenuEntry* last) {
        for (const MenuEntry* p = first; p != last; ++p) {
            const MenuEntry& e = *p;
            switch (e.kind) {
            case MenuEntryKind::Item:
                addItem(e);
                break;
            case MenuEntryKind::Separator:
                addSeparator(e);
                break;
            case MenuEntryKind::SubmenuBegin:
                beginSubmenu(e);
                break;
            case MenuEntryKind::SubmenuEnd:
                if (stack_.size() == 1) detached_ = false;
                stack_.pop_back();
                break;
            }
        }
    }

    void addItem(const MenuEntry& e) {
        QMenu* menu = stack_.back();
        auto* action = new QAction(MenuItemText(e.caption), menu);
        action->setObjectName(QString::fromStdString(e.name));
        action->setData(e.tag);
        action->setVisible(!e.hidden);
        action->setCheckable(e.checkable);
        ConnectHandler(action, e.handler, handlers_);
        menu->addAction(action);
        if (detached_) owner_->addAction(action);
        out_.actions.add(e.name, action);
    }

    void addSeparator(const MenuEntry& e) {
        QAction* sep = stack_.back()->addSeparator();
        sep->setObjectName(QString::fromStdString(e.name));
        sep->setVisible(!e.hidden);
        if (!e.name.empty()) out_.actions.add(e.name, sep);
    }

    void beginSubmenu(const MenuEntry& e) {
        const QString caption = MenuItemText(e.caption);
        QMenu* menu;
        if (stack_.empty() && e.hidden) {
            // A menu that is never shown: its items only carry keys and
            // tags to the window.
            menu = new QMenu(caption, owner_);
            detached_ = true;
        } else if (stack_.empty()) {
            menu = bar_->addMenu(caption);
        } else {
            menu = stack_.back()->addMenu(caption);
            menu->menuAction()->setVisible(!e.hidden);
        }
        menu->setObjectName(QString::fromStdString(e.name));
        out_.menus.add(e.name, menu);
        stack_.push_back(menu);
    }

    QWidget* owner_;
    const HandlerRegistry& handlers_;
    MenuObjects& out_;
    QMenuBar* bar_ = nullptr;
    std::vector<QMenu*> stack_;
    bool detached_ = false;
};

} // namespace

// The menus of BuildMenusOnFirstUse whose entries are not added yet, and
// the menu that each name of those entries belongs to.
class PendingMenus : public std::enable_shared_from_this<PendingMenus> {
public:
    PendingMenus(QWidget* owner, const HandlerRegistry& handlers, MenuObjects& out)
        : filler_(owner, handlers, out) {}

    MenuFiller& filler() { return filler_; }

    void defer(const MenuFiller::Deferred& menu) {
        const std::size_t index = menus_.size();
        menus_.push_back(menu);
        owners_[menu.menu->objectName().toStdString()] = index;
        for (const MenuEntry* e = menu.first; e != menu.last; ++e)
            if (!e->name.empty()) owners_[e->name] = index;
        QObject::connect(menu.menu, &QMenu::aboutToShow, menu.menu,
                         [weak = weak_from_this(), index] {
                             if (auto self = weak.lock()) self->fill(index);
                         });
    }

    // Adds the entries of the menu that name belongs to (every pending
    // menu's for an empty name), if they are not there yet.
    void fillFor(const std::string& name) {
        if (name.empty()) {
            for (std::size_t i = 0; i < menus_.size(); ++i)
                fill(i);
            return;
        }
        if (auto found = owners_.find(name); found != owners_.end()) fill(found->second);
    }

private:
    void fill(std::size_t index) {
        MenuFiller::Deferred& menu = menus_[index];
        if (!menu.menu) return;
        QMenu* target = std::exchange(menu.menu, nullptr);
        filler_.fillMenu(target, menu.first, menu.last);
    }

    MenuFiller filler_;
    std::vector<MenuFiller::Deferred> menus_; // a filled one's menu is null
    std::map<std::string, std::size_t> owners_;
};

namespace {

// The empty menu bar and popup menu, named as the window looks them up.
void MakeBarAndPopup(MenuObjects& out, QWidget* owner) {
    out.bar = new QMenuBar(owner);
    out.bar->setObjectName(QStringLiteral("mnuMain"));
    out.popMain = new QMenu(owner);
    out.popMain->setObjectName(QStringLiteral("popMain"));
    out.menus.add("popMain", out.popMain);
}

} // namespace

void BuildMenusOnFirstUse(MenuObjects& out, QWidget* owner, const HandlerRegistry& handlers) {
    MakeBarAndPopup(out, owner);

    auto pending = std::make_shared<PendingMenus>(owner, handlers, out);
    for (const auto& menu : pending->filler().fillBarTitles(out.bar, MainMenuEntries()))
        pending->defer(menu);
    const auto& popup = PopupMenuEntries();
    pending->defer({out.popMain, popup.data(), popup.data() + popup.size()});
    out.pending = pending;
    auto make = [weak = std::weak_ptr<PendingMenus>(pending)](const std::string& name) {
        if (auto p = weak.lock()) p->fillFor(name);
    };
    out.actions.setMaker(make);
    out.menus.setMaker(make);
}

void FillAllMenus(MenuObjects& menus) {
    if (menus.pending) menus.pending->fillFor({});
}

MenuObjects BuildMenus(QWidget* owner, const HandlerRegistry& handlers) {
    MenuObjects out;
    MakeBarAndPopup(out, owner);

    MenuFiller filler(owner, handlers, out);
    filler.fillBar(out.bar, MainMenuEntries());
    filler.fillMenu(out.popMain, PopupMenuEntries());
    return out;
}

ToolbarPreparation PrepareToolbars(qreal devicePixelRatio) {
    InitToolbarResources();
    ToolbarPreparation prepared;
    // The check reads folders on disk. A search path among the program's
    // resources (":/icons" by default) that holds anything could hold a
    // theme it cannot see: then the loader is asked for every name.
    QStringList searchPaths = QIcon::themeSearchPaths();
    bool resourceTheme = false;
    searchPaths.removeIf([&](const QString& path) {
        if (!path.startsWith(QLatin1Char(':'))) return false;
        resourceTheme = resourceTheme || QDir(path).exists();
        return true;
    });
    if (!resourceTheme) {
        IconThemeSetting setting{Utf8(searchPaths), QIcon::themeName().toStdString(),
                                 QIcon::fallbackThemeName().toStdString(),
                                 Utf8(QIcon::fallbackSearchPaths())};
        std::vector<std::string> names;
        for (const auto& t : kThemeIcons)
            names.emplace_back(t.themeName);
        prepared.themeCheck = std::async(std::launch::async,
                                         [setting = std::move(setting), names = std::move(names)] {
                                             return ThemeMayHoldIcons(setting, names);
                                         });
    }
    std::vector<QString> paths;
    for (const auto& bar : ToolbarDescriptions())
        for (const auto& b : bar.buttons)
            if (!b.separator &&
                std::find(paths.begin(), paths.end(), BundledPath(b.icon)) == paths.end())
                paths.push_back(BundledPath(b.icon));
    prepared.pictures = std::make_shared<BundledPictures>(paths, kPictureSize * devicePixelRatio);
    return prepared;
}

void BuildToolbars(QMainWindow* window, const HandlerRegistry& handlers, MenuObjects& menus) {
    BuildToolbars(window, handlers, menus, {});
}

void BuildToolbars(QMainWindow* window, const HandlerRegistry& handlers, MenuObjects& menus,
                   ToolbarPreparation prepared) {
    InitToolbarResources();
    // A check that failed leaves every name to the icon loader.
    std::vector<bool> themeMay;
    bool checked = prepared.themeCheck.valid();
    if (checked) {
        try {
            themeMay = prepared.themeCheck.get();
        } catch (const std::exception&) {
            checked = false;
        }
    }
    const std::vector<bool>* may = checked ? &themeMay : nullptr;
    const auto& bars = ToolbarDescriptions();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto& desc = bars[i];
        auto* toolbar = new QToolBar(window);
        toolbar->setObjectName(QString::fromStdString(desc.name));
        toolbar->setWindowTitle(QString::fromStdString(desc.name));
        toolbar->setIconSize(kPictureSize);
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        // Each toolbar has a row of its own, tbMain above tbSub.
        if (i > 0) window->addToolBarBreak(Qt::TopToolBarArea);
        window->addToolBar(Qt::TopToolBarArea, toolbar);

        for (const auto& b : desc.buttons) {
            if (b.separator) {
                toolbar->addSeparator();
                continue;
            }
            const QString hint = QString::fromStdString(b.hint);
            auto* action =
                new QAction(ToolbarIcon(b.icon, may, prepared.pictures.get()), hint, toolbar);
            action->setToolTip(hint);
            action->setStatusTip(hint);
            action->setCheckable(b.checkable);
            if (!b.name.empty()) {
                action->setObjectName(QString::fromStdString(b.name));
                menus.actions.add(b.name, action);
            }
            ConnectHandler(action, b.handler, handlers);
            toolbar->addAction(action);
            if (QWidget* button = toolbar->widgetForAction(action)) button->setFixedSize(24, 23);
        }
        (desc.name == "tbMain" ? menus.tbMain : menus.tbSub) = toolbar;
    }
}

} // namespace pcorn
