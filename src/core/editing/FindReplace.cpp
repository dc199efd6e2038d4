#include "editing/FindReplace.h"

#include "text/Common.h"
#include "text/Sjis.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace pcorn {

namespace {

char Fold(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Marks which offsets of text (0..size) begin a character.
std::vector<bool> CharStarts(std::string_view text) {
    std::vector<bool> starts(text.size() + 1, false);
    std::size_t i = 0;
    while (i < text.size()) {
        starts[i] = true;
        i += CharLengthAt(text, i);
    }
    starts[text.size()] = true;
    return starts;
}

// Finds the folded needle in the folded haystack from `from`, accepting only
// matches that begin and end on character starts.
class FoldedSearch {
public:
    FoldedSearch(std::string_view text, std::string_view findText)
        : folded_(FoldAscii(text)), needle_(FoldAscii(findText)), starts_(CharStarts(text)),
          searcher_(needle_.begin(), needle_.end()) {}

    std::size_t next(std::size_t from) const {
        if (needle_.empty()) return std::string::npos;
        while (from < folded_.size()) {
            auto it = std::search(folded_.begin() + static_cast<std::ptrdiff_t>(from),
                                  folded_.end(), searcher_);
            if (it == folded_.end()) return std::string::npos;
            const std::size_t at = static_cast<std::size_t>(it - folded_.begin());
            if (starts_[at] && starts_[at + needle_.size()]) return at;
            from = at + 1;
        }
        return std::string::npos;
    }

    std::size_t needleSize() const { return needle_.size(); }

private:
    std::string folded_;
    std::string needle_;
    std::vector<bool> starts_;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
};

} // namespace

std::string FoldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Fold(c);
    return out;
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

std::size_t ReplaceAll(EditorControl& editor, std::string_view findText,
                       std::string_view replaceText) {
    const std::string text = editor.text();
    const FoldedSearch search(text, findText);
    std::size_t count = 0;
    std::size_t first = std::string::npos; // offset of the first match
    std::size_t pos = 0;                   // end of the last match
    std::string middle;                    // text from the first to the end of the last match
    for (std::size_t at = search.next(0); at != std::string::npos; at = search.next(pos)) {
        if (count == 0) {
            first = at;
            middle.reserve(text.size() - at);
        } else {
            middle.append(text, pos, at - pos);
        }
        middle.append(replaceText);
        pos = at + search.needleSize();
        ++count;
    }
    if (count == 0) {
        editor.setSelection(0, 0);
    } else {
        // One replacement of the changed span leaves the caret right after
        // the last replacement, as the match-by-match loop does.
        editor.setSelection(first, pos - first);
        editor.replaceSelection(middle, false);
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
