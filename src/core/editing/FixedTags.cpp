/*
 * Turns a menu handler's name into an edit of the selection. RunFixedTagCommand looks the name up
 * in one constant table and passes the pair found there to InsertTagPair. Three handlers are not
 * in the table because their text depends on the selection: the paragraph command picks its pair
 * at run time, and the list commands rebuild the selected text. FixedTagHandlerNames joins both
 * groups, so a handler added outside the table has to be added there as well as in the dispatch.
 */
#include "editing/FixedTags.h"

namespace pcorn {

namespace {

// Initialised from a literal, so data() ends in a NUL; ParagraphTags needs that to store it in the
// const char* handler field.
constexpr std::string_view kParagraphHandler = "mnuHTML_ParagraphClick";
constexpr std::string_view kMarkListHandler = "mnuHTML_MarkListClick";
constexpr std::string_view kNumListHandler = "mnuHTML_NumListClick";

// Where a front text ends with a line break, the back text follows the
// selection directly: no line break goes before a closing tag.
const std::vector<FixedTagPair>& Pairs() {
    // Built at the first call and kept until the program ends, so the reference FixedTagPairs
    // gives out stays valid.
    static const std::vector<FixedTagPair> pairs = {
        {"mnuHTML_BoldClick", "<B>", "</B>"},
        {"mnuHTML_ItalicClick", "<I>", "</I>"},
        {"mnuHTML_TopClick", "<SUP>", "</SUP>"},
        {"mnuHTML_BottomClick", "<SUB>", "</SUB>"},
        {"mnuHTML_DelLineClick", "<S>", "</S>"},
        {"mnuHTML_UnderLineClick", "<U>", "</U>"},
        {"mnuHTML_BlinkClick", "<BLINK>", "</BLINK>"},
        {"mnuHTML_PreviewClick", "<PRE>\r\n", "</PRE>"},
        {"mnuHTML_ReturnClick", "", "<BR>"},
        {"mnuHTML_NoReturnClick", "<NOBR>", "</NOBR>"},
        {"mnuHTML_CutReturnClick", "", "<BR CLEAR=\"all\">"},
        {"mnuHTML_CenteringClick", "<CENTER>", "</CENTER>"},
        {"mnuHTML_LeftClick", "<DIV ALIGN=\"left\">", "</DIV>"},
        {"mnuHTML_RightClick", "<DIV ALIGN=\"right\">", "</DIV>"},
        {"mnuHTML_ListItemClick", "<LI>", ""},
        {"mnuHTML_TListClick", "<DL>\r\n", "</DL>"},
        {"mnuHTML_TListHeaderClick", "<DT>", ""},
        {"mnuHTML_TListDataClick", "<DD>", ""},
        {"mnuHTML_IndentClick", "<BLOCKQUOTE>\r\n", "</BLOCKQUOTE>"},
        {"mnuHTML_CommentClick", "<!--", "-->"},
        {"mnuHTML_LineClick", "", "<HR>"},
        {"mnuHTML_TitleClick", "<TITLE>", "</TITLE>"},
        {"mnuHTML_TableCaptionClick", "<CAPTION>", "</CAPTION>"},
        {"mnuHTML_NoFrameClick", "<NOFRAMES>\r\n", "</NOFRAMES>"},
        {"mnuHTML_JavaScriptClick", "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- Begin of Script\r\n",
         "// End of Script -->\r\n</SCRIPT>"},
        {"mnuHTML_VBScriptClick", "<SCRIPT LANGUAGE=\"VBScript\">\r\n<!-- Begin of Script\r\n",
         "// End of Script -->\r\n</SCRIPT>"},
        {"mnuHTML_NoPluginClick", "<NOEMBED>\r\n", "</NOEMBED>"},
    };
    return pairs;
}

} // namespace

const std::vector<FixedTagPair>& FixedTagPairs() {
    return Pairs();
}

// InsertTagPair remembers whichever pair is chosen here. After a paragraph command without a
// selection the repeat command therefore puts a lone "<P>" behind the selected text instead of
// enclosing it.
FixedTagPair ParagraphTags(bool hasSelection) {
    if (hasSelection) return {kParagraphHandler.data(), "<P>", "</P>"};
    return {kParagraphHandler.data(), "", "<P>"};
}

std::string BuildList(std::string_view selected, bool numbered) {
    // Without this the last line end would open an empty item. "a\r\nb\r\n" becomes
    // "<UL>\r\n<LI>a\r\n<LI>b\r\n</UL>". Just one CR LF is dropped, so a blank last line still
    // yields an empty item, and an empty selection yields a list with one.
    if (selected.ends_with("\r\n")) selected.remove_suffix(2);
    std::string out = numbered ? "<OL>\r\n<LI>" : "<UL>\r\n<LI>";
    out.reserve(out.size() + selected.size() + 16);
    // LF is never the second byte of a Shift-JIS character, so a byte scan
    // finds exactly the line ends.
    for (char c : selected) {
        out += c;
        if (c == '\n') out += "<LI>";
    }
    out += numbered ? "\r\n</OL>" : "\r\n</UL>";
    return out;
}

bool RunFixedTagCommand(std::string_view handlerName, EditorControl& editor, TagMemory& memory) {
    for (const auto& pair : Pairs()) {
        // Compares the characters, not the pointers, since handlerName is a string_view.
        if (handlerName == pair.handler) {
            InsertTagPair(editor, memory, pair.front, pair.back);
            return true;
        }
    }
    if (handlerName == kParagraphHandler) {
        FixedTagPair pair = ParagraphTags(editor.selLength() > 0);
        InsertTagPair(editor, memory, pair.front, pair.back);
        return true;
    }
    if (handlerName == kMarkListHandler || handlerName == kNumListHandler) {
        // Goes through InsertText, so memory keeps the pair of the last tag command.
        InsertText(editor, BuildList(editor.selectedText(), handlerName == kNumListHandler));
        return true;
    }
    return false;
}

std::vector<std::string> FixedTagHandlerNames() {
    std::vector<std::string> names;
    for (const auto& pair : Pairs())
        names.emplace_back(pair.handler);
    names.emplace_back(kParagraphHandler);
    names.emplace_back(kMarkListHandler);
    names.emplace_back(kNumListHandler);
    return names;
}

} // namespace pcorn
