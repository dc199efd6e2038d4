/*
 * Routes each message box call through one replaceable handler held for the whole process, and
 * provides a bytewise replace that builds a new string.
 */
#include "text/Common.h"

#include <utility>

namespace pcorn {

namespace {
// A function-local static is constructed on first use, so a handler can be installed even during
// static initialization.
MessageBoxHandler& handlerSlot() {
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    auto& handler = handlerSlot();
    if (!handler) {
        // Without a user interface nobody can answer: behave as the safe
        // choice (Cancel where offered, else OK).
        unsigned buttons = flags & 0x0F;
        // The mask drops the icon bits: 0x23 leaves 0x03, giving IDCANCEL.
        return (buttons == MB_YESNOCANCEL || buttons == MB_OKCANCEL) ? IDCANCEL
               : buttons == MB_YESNO                                 ? IDNO
                                                                     : IDOK;
    }
    return handler(text, caption, flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // Passing an empty handler brings back the unattended answers.
    return std::exchange(handlerSlot(), std::move(handler));
}

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
    // An empty pattern would match at pos forever without advancing it.
    if (pattern.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t found = text.find(pattern, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        out.append(replacement);
        // Matches never overlap: "aaa" with "aa" to "b" gives "ba".
        pos = found + pattern.size();
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace pcorn
