// The element commands that ask for their values through the prompt dialog,
// and the special-character escape that uses the same dialog.
//
// Every command is one row of a table: its menu item, the dialog's caption
// and prompts, how many fields it shows, and how its element is built from
// the values. Captions and prompts are UTF-8; the element texts are ASCII,
// and the values passed to BuildPromptedElement are document text (Shift-JIS
// bytes: the window encodes what the user typed before building).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pcorn {

enum class PromptedCommand {
    Mail,
    Marker,
    Form,
    SendButton,
    ResetButton,
    TextBox,
    HiddenInput,
    ImageMap,
    ListBox,
    ListBoxItem,
    TargetFrame,
    JavaParam,
};

// How the front text is made from the values.
enum class PromptStyle {
    // tagStart + V1 + ending, whatever V1 is (an empty value stays empty).
    FixedFrame,
    // tagStart, then ` NAME="value"` for each attribute whose value is not
    // empty, in table order, then ending.
    OptionalAttributes,
};

// One prompted command. Unused prompts and attributes are empty.
struct PromptedTagSpec {
    PromptedCommand command;
    const char* menuItem;    // e.g. "mnuHTML_Mail"; the popup twin is "popHTML_..."
    const char* menuCaption; // the menu item's caption
    const char* caption;     // the dialog window's caption
    std::array<const char*, 3> prompts;
    int fieldCount;
    PromptStyle style;
    const char* tagStart;
    std::array<const char*, 3> attributes; // attribute of V1, V2, V3
    const char* ending;
    const char* back;
};

// What the prompt dialog is set up with before it is shown: caption,
// prompts (UTF-8) and the number of fields. Initial values are empty.
struct PromptRequest {
    std::string caption;
    std::array<std::string, 3> prompts;
    int fieldCount = 1;
};

// The twelve commands, in menu order.
std::span<const PromptedTagSpec> PromptedTags();

// The table row of command.
const PromptedTagSpec& PromptedTagFor(PromptedCommand command);

// The dialog set-up for command.
PromptRequest PromptFor(PromptedCommand command);

// Front and back text of command's element from the dialog's values (as
// document bytes, used as typed: not trimmed; only a double quote, which
// would end the attribute value, is written as "&quot;"). Values beyond
// the command's field count are ignored.
std::pair<std::string, std::string> BuildPromptedElement(PromptedCommand command,
                                                         std::string_view v1, std::string_view v2,
                                                         std::string_view v3);

// The dialog set-up of the special-character command.
PromptRequest SpecialCharsPrompt();

// word with the HTML metacharacters escaped: "&" first (so that the
// ampersands of the later entities stay as they are), then the double
// quote, "<" and ">". None of these bytes can be the second byte of a
// double-byte character, so Shift-JIS text passes through intact.
std::string EscapeSpecialChars(std::string_view word);

} // namespace pcorn
