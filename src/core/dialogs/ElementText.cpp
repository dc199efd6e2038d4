#include "dialogs/ElementText.h"

namespace pcorn {

void AppendAttribute(std::string& tag, std::string_view name, std::string_view value) {
    tag.append(" ").append(name).append("=\"").append(value).append("\"");
}

void AppendOptional(std::string& tag, std::string_view name, std::string_view value) {
    if (!value.empty()) AppendAttribute(tag, name, value);
}

void AppendColor(std::string& tag, std::string_view name, std::string_view value) {
    if (!value.empty()) AppendAttribute(tag, name, "#" + std::string(value));
}

} // namespace pcorn
