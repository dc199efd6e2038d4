// The main window's command handlers by name ("mnuNewClick",
// "mnuHTML_BoldClick"). Menu items, toolbar buttons and the dispatcher all
// reach a command through this table; an item whose handler is not
// registered is shown disabled, and a command number whose handler is not
// registered does nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pcorn {

class HandlerRegistry {
public:
    // A handler receives the tag of the item it is called for (0 where the
    // item has none).
    using Handler = std::function<void(int tag)>;

    void add(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
    // A handler that has no use for the tag.
    void add(std::string name, std::function<void()> handler) {
        add(std::move(name), Handler([h = std::move(handler)](int) { h(); }));
    }
    bool has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }
    // Runs the named handler; false when there is none.
    bool run(std::string_view name, int tag = 0) const {
        auto it = handlers_.find(name);
        if (it == handlers_.end()) return false;
        it->second(tag);
        return true;
    }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace pcorn
