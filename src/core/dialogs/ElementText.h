// Small pieces shared by the element builders of the tag dialogs: the pair
// of texts an element is inserted with, and the optional and colour
// attributes.
//
// Values are document text (Shift-JIS bytes) and used as typed (not
// trimmed), except that a double quote, which would end the value, is
// written as "&quot;". Used by the builders in this folder, by the table
// and form dialogs that hand their element back, and by the main window,
// which inserts it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pcorn {

// Front and back text: the selection ends up between them.
using TagPair = std::pair<std::string, std::string>;

// Appends ` NAME="value"` when value is not empty, nothing otherwise.
void AppendOptional(std::string& tag, std::string_view name, std::string_view value);

// Appends ` NAME="#value"` when value is not empty; a value the user began
// with "#" keeps its one "#".
void AppendColor(std::string& tag, std::string_view name, std::string_view value);

// Appends ` NAME="value"` whatever value is.
void AppendAttribute(std::string& tag, std::string_view name, std::string_view value);

// value as it stands between the double quotes of an attribute: each double
// quote written as "&quot;", every other byte as given.
std::string AttributeValueText(std::string_view value);

} // namespace pcorn
