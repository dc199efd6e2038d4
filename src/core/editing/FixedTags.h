// The tag commands of the HTML menu that insert constant texts without
// asking anything: the pair commands (one InsertTagPair each), the
// paragraph command, whose pair depends on the selection, and the two list
// commands, which rewrite the selected lines and insert them with
// InsertText (the repeat pair stays as it was).
#pragma once

#include "editing/EditorControl.h"
#include "editing/Insertion.h"

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// One pair command: the front and back texts put around the selection.
struct FixedTagPair {
    const char* handler; // "mnuHTML_BoldClick"
    const char* front;
    const char* back;
};

// Every pair command, in menu order.
const std::vector<FixedTagPair>& FixedTagPairs();

// The paragraph command's pair: "<P>" and "</P>" around a selection; with
// nothing selected "<P>" alone, as the back text, so the caret ends after it.
FixedTagPair ParagraphTags(bool hasSelection);

// The text of a bulleted (numbered = false) or numbered list from the
// selected lines: a final CR LF is dropped, "<LI>" goes after every LF byte
// (a lone LF starts an item too), and the opening "<UL>" CR LF "<LI>" and
// the closing CR LF "</UL>" (or OL) enclose the result.
std::string BuildList(std::string_view selected, bool numbered);

// Runs the fixed tag command whose handler is named; false (and nothing
// changed) for any other name.
bool RunFixedTagCommand(std::string_view handlerName, EditorControl& editor, TagMemory& memory);

// The handler names RunFixedTagCommand knows: the pair commands, the
// paragraph command and the two list commands.
std::vector<std::string> FixedTagHandlerNames();

} // namespace pcorn
