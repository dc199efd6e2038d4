// The two toolbars of the main window as data: tbMain (standard) above
// tbSub (extended), each a list of buttons and separators from left to
// right.
#pragma once

#include <string>
#include <vector>

namespace pcorn {

// One button or separator of a toolbar.
struct ToolButtonEntry {
    bool separator = false;
    // The hint: tool tip and status-bar text.
    std::string hint;
    // Click handler ("mnuNewClick").
    std::string handler;
    // Picture id, the base name of the bundled picture ("new", "bold").
    std::string icon;
    // Object name of the few buttons the program addresses (btnIMenu,
    // btnLinkList); empty for the others.
    std::string name;
    // Shown pressed while its state is on (the link pane's button).
    bool checkable = false;
};

struct ToolbarDescription {
    std::string name; // "tbMain", "tbSub"
    std::vector<ToolButtonEntry> buttons;
};

// tbMain first, then tbSub.
const std::vector<ToolbarDescription>& ToolbarDescriptions();

} // namespace pcorn
