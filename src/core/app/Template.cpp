#include "app/Template.h"

namespace pcorn {

std::string TemplateLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        // The other line-end byte directly after this one belongs to it.
        char partner = c == '\r' ? '\n' : '\r';
        if (i + 1 < bytes.size() && bytes[i + 1] == partner) ++i;
        out.append("\r\n");
    }
    return out;
}

} // namespace pcorn
