#include "editing/FindReplace.h"

#include "editing/TextCommands.h"
#include "text/Common.h"
#include "text/Sjis.h"

#include <algorithm>
#include <functional>
#include <vector>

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

std::string ReplaceAllDoneMessage(std::size_t count) {
    return std::to_string(count) + " 個の置換が完了しました。";
}

std::size_t ReplaceAllMatches(EditorControl& editor, std::string_view findText,
                              std::string_view replaceText) {
    std::vector<TextRange> matches;
    {
        const std::string text = editor.text();
        FoldedSearch search(text, findText);
        for (std::size_t at = search.next(0); at != std::string::npos;
             at = search.next(at + search.needleSize()))
            matches.push_back(TextRange{at, search.needleSize()});
    }
    if (matches.empty()) {
        editor.setSelection(0, 0);
    } else {
        editor.replaceRanges(matches, replaceText);
        // The view shows the last match as its search left it.
        const std::size_t delta = replaceText.size() - findText.size(); // wraps, as it may
        const std::size_t lastMatch = matches.back().start + (matches.size() - 1) * delta;
        editor.scrollLines(-9999);
        editor.scrollLines(editor.lineFromChar(lastMatch) - 10);
    }
    ShowMessageBox(ReplaceAllDoneMessage(matches.size()), kReplaceCaption, MB_OK);
    return matches.size();
}

bool RevertToSaved(EditorControl& editor, std::string_view savedText) {
    if (ShowMessageBox("最後に保存したところからやり直してもいいですか？", "最初からやり直し",
                       MB_ICONQUESTION | MB_YESNO) != IDYES)
        return false;
    editor.setText(savedText);
    return true;
}

} // namespace pcorn
