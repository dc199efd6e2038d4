/*
 * Converts "|"-joined filter text into the entries a file dialog lists, by splitting it into
 * description and pattern pairs and splitting each pattern list again.
 */
#include "dialogs/FileFilter.h"

namespace pcorn {

namespace {

// The parts are views into text, which must outlive them. Empty parts are kept, so descriptions
// and patterns stay paired.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        // At the last part end is npos, and substr cuts the oversized length to what remains.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

} // namespace

std::vector<std::string> NameFilters(std::string_view filter) {
    std::vector<std::string> out;
    if (filter.empty()) return out;
    std::vector<std::string_view> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string_view description = parts[i];
        std::size_t paren = description.rfind(" (");
        // A description that consists only of " (...)" is kept whole, as cutting it would leave
        // nothing.
        if (paren != std::string_view::npos && paren > 0 && description.ends_with(')'))
            description = description.substr(0, paren);
        std::string entry(description);
        entry += " (";
        bool first = true;
        for (std::string_view pattern : Split(parts[i + 1], ';')) {
            if (pattern.empty()) continue;
            if (!first) entry += ' ';
            entry += pattern == "*.*" ? std::string_view("*") : pattern;
            first = false;
        }
        entry += ')';
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace pcorn
