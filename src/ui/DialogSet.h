// The main window's own dialogs, one of each kind: each is made at its
// first use and then kept, a child of the window, as long as the window
// lives, so it keeps the user's last entries between uses. The window asks
// for a dialog by its type; nothing is made for a command never used,
// which keeps the start short.
#pragma once

#include <QWidget>

#include <typeindex>
#include <unordered_map>
#include <utility>

class DialogSet {
public:
    explicit DialogSet(QWidget* owner) : owner_(owner) {}
    DialogSet(const DialogSet&) = delete;
    DialogSet& operator=(const DialogSet&) = delete;

    // The dialog of type Dialog, made at the first call as
    // Dialog(args..., owner); later calls ignore args.
    template <typename Dialog, typename... Args> Dialog& get(Args&&... args) {
        QWidget*& slot = dialogs_[std::type_index(typeid(Dialog))];
        if (!slot) slot = new Dialog(std::forward<Args>(args)..., owner_);
        return static_cast<Dialog&>(*slot);
    }

    // The dialog of type Dialog if it was made, else null.
    template <typename Dialog> Dialog* made() const {
        auto found = dialogs_.find(std::type_index(typeid(Dialog)));
        return found == dialogs_.end() ? nullptr : static_cast<Dialog*>(found->second);
    }

private:
    QWidget* owner_;
    // Owned by owner_ through the toolkit's parent ownership.
    std::unordered_map<std::type_index, QWidget*> dialogs_;
};
