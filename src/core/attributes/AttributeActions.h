// The attribute actions of the popup's items, by item tag (1001..1066):
// where the value comes from, the prompt of the input box, and the
// attribute text written into the tag.
#pragma once

#include <string>
#include <string_view>

namespace pcorn {

// Where an action's value comes from.
enum class ValueSource {
    None,      // a fixed value or a bare flag: nothing is asked
    InputBox,  // a text typed in the input box
    Colour,    // six hexadecimal digits RRGGBB from the colour dialog
    ImageFile, // a path relative to the document, from the open dialog
    Font,      // a font face name from the font dialog
};

struct AttributeAction {
    int tag;
    ValueSource source;
    const char* prompt; // the input box's prompt (UTF-8); "" for other sources
    const char* name;   // the attribute name, upper case ("ALIGN", "NOSHADE")
    // The value a choice or fixed item writes; nullptr for a bare flag and
    // for the sources that ask.
    const char* value;
};

// The action of item tag; nullptr outside 1001..1066.
const AttributeAction* FindAttributeAction(int tag);

// The caption of the input box.
inline constexpr const char* kInputBoxCaption = "Pennacorn";
// The most characters the input box takes.
inline constexpr int kInputBoxMaxLength = 255;
// The open dialog's filter for an image file.
inline constexpr const char* kAttributeImageFilter =
    "ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.png;*.jpg;*.jpeg;*.webp|すべてのﾌｧｲﾙ (*.*)|*.*";

// The attribute text of action: NAME="value" or a bare flag word. value
// (Shift-JIS bytes) is the text typed, the colour's six digits (written
// after "#", unless they already begin with one), the path or the face; it
// is ignored by actions that ask nothing. A double quote in value is
// written as "&quot;"; every other byte as given.
std::string AttributeText(const AttributeAction& action, std::string_view value);

// A chosen file's path as it may stand between the double quotes of an
// attribute: the bytes that would end the value or the tag, the double
// quote, "<" and ">", are written as URL escapes (%22, %3C, %3E).
std::string PathAttributeValue(std::string_view path);

} // namespace pcorn
