/*
 * Adds attributes to the end of an opening tag that the caller has not yet closed, with every
 * value passing through the same quote replacement.
 */
#include "dialogs/ElementText.h"

#include "text/Common.h"

namespace pcorn {

void AppendAttribute(std::string& tag, std::string_view name, std::string_view value) {
    tag.append(" ").append(name).append("=\"").append(AttributeValueText(value)).append("\"");
}

std::string AttributeValueText(std::string_view value) {
    // 0x22 is never part of a double-byte character.
    return ReplaceAll(value, "\"", "&quot;");
}

void AppendOptional(std::string& tag, std::string_view name, std::string_view value) {
    if (!value.empty()) AppendAttribute(tag, name, value);
}

void AppendColor(std::string& tag, std::string_view name, std::string_view value) {
    // Tested before the "#" is added, since an empty field would otherwise produce a colour of
    // just "#".
    if (value.empty()) return;
    AppendAttribute(tag, name,
                    value.starts_with('#') ? std::string(value) : "#" + std::string(value));
}

} // namespace pcorn
