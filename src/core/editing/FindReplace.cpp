#include "editing/FindReplace.h"

#include "editing/TextCommands.h"
#include "text/Common.h"
#include "text/Sjis.h"

#include <algorithm>
#include <functional>

namespace pcorn {

namespace {

// Finds the folded find text in the folded document, accepting only
// matches that begin and end on character boundaries. Candidates must be
// asked for in increasing order: the boundary walk goes forward only, so a
// whole replace-all walks the text once.
class FoldedSearch {
public:
    FoldedSearch(std::string_view text, std::string_view findText)
        : text_(text), folded_(FoldAscii(text)), needle_(FoldAscii(findText)),
          searcher_(needle_.begin(), needle_.end()) {}

    // First acceptable match at or after from; npos when there is none.
    std::size_t next(std::size_t from) {
        if (needle_.empty()) return std::string::npos;
        while (from < folded_.size()) {
            auto it = std::search(folded_.begin() + static_cast<std::ptrdiff_t>(from),
                                  folded_.end(), searcher_);
            if (it == folded_.end()) return std::string::npos;
            const std::size_t at = static_cast<std::size_t>(it - folded_.begin());
            if (isBoundary(at) && endsOnBoundary(at + needle_.size())) return at;
            from = at + 1;
        }
        return std::string::npos;
    }

    std::size_t needleSize() const { return needle_.size(); }

private:
    // Whether a character starts at offset; moves the walk up to offset.
    bool isBoundary(std::size_t offset) {
        while (boundary_ < offset)
            boundary_ += CharLengthAt(text_, boundary_);
        return boundary_ == offset;
    }
    // Whether a character starts at offset (beyond the walk, which stays).
    bool endsOnBoundary(std::size_t offset) const {
        std::size_t b = boundary_;
        while (b < offset)
            b += CharLengthAt(text_, b);
        return b == offset;
    }

    std::string_view text_;
    std::string folded_;
    std::string needle_;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
    std::size_t boundary_ = 0; // a character boundary, the furthest one reached
};

} // namespace

std::string FoldAscii(std::string_view text) {
    return ToUpperSjis(text);
}

std::size_t FindNext(const std::string& text, std::string_view findText, std::size_t from) {
    if (findText.empty() || from >= text.size()) return std::string::npos;
    return FoldedSearch(text, findText).next(from);
}

void ScrollToSelection(EditorControl& editor) {
    editor.scrollLines(-9999);
    editor.scrollLines(editor.lineFromChar(editor.selStart()) - 10);
}

bool SearchNext(EditorControl& editor, std::string_view findText) {
    const std::size_t from = editor.selStart() + editor.selLength();
    const std::size_t at = FindNext(editor.text(), findText, from);
    if (at == std::string::npos) return false;
    editor.setSelection(at, findText.size());
    ScrollToSelection(editor);
    return true;
}

bool ReplaceOnce(EditorControl& editor, std::string_view replaceText, std::string_view findText) {
    editor.replaceSelection(replaceText, false);
    return SearchNext(editor, findText);
}

std::size_t ReplaceAllMatches(EditorControl& editor, std::string_view findText,
                       std::string_view replaceText) {
    const std::string text = editor.text();
    FoldedSearch search(text, findText);
    std::size_t count = 0;
    std::size_t first = 0;     // offset of the first match
    std::size_t pos = 0;       // end of the last match in text
    std::size_t lastMatch = 0; // where the last replacement stands in result
    std::string result;        // text up to the end of the last replacement
    for (std::size_t at = search.next(0); at != std::string::npos; at = search.next(pos)) {
        if (count == 0) {
            first = at;
            result.reserve(text.size() + text.size() / 4);
        }
        result.append(text, pos, at - pos);
        lastMatch = result.size();
        result.append(replaceText);
        pos = at + search.needleSize();
        ++count;
    }
    if (count == 0) {
        editor.setSelection(0, 0);
    } else if (2 * (pos - first) < text.size()) {
        // One replacement of the changed span leaves the caret right after
        // the last replacement, as the match-by-match loop does.
        editor.setSelection(first, pos - first);
        editor.replaceSelection(std::string_view(result).substr(first), false);
    } else {
        // Most of the text changes: setting the whole text is cheaper for
        // the control and, with the caret put back, leaves the same state
        // (not undoable, one change event).
        const std::size_t caret = result.size();
        result.append(text, pos, std::string::npos);
        editor.setText(result);
        editor.setSelection(caret, 0);
    }
    if (count > 0) {
        // The view shows the last match as its search left it.
        editor.scrollLines(-9999);
        editor.scrollLines(editor.lineFromChar(lastMatch) - 10);
    }
    ShowMessageBox(kReplaceAllDone, kReplaceCaption, MB_OK);
    return count;
}

bool RevertToSaved(EditorControl& editor, std::string_view savedText) {
    if (ShowMessageBox("最後に保存したところからやり直してもいいですか？", "最初からやり直し",
                       MB_ICONQUESTION | MB_YESNO) != IDYES)
        return false;
    editor.setText(savedText);
    return true;
}

} // namespace pcorn
