#include "editing/FindReplace.h"

#include "editing/TextCommands.h"
#include "text/Common.h"
#include "text/Sjis.h"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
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

// Texts of at least this many bytes are searched in pieces, one a thread.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// The matches of findText in text from its start, each searched for after
// the end of the one before, offset by base.
void AppendMatches(std::string_view text, std::string_view findText, std::size_t base,
                   std::vector<TextRange>& out) {
    FoldedSearch search(text, findText);
    for (std::size_t at = search.next(0); at != std::string::npos;
         at = search.next(at + search.needleSize()))
        out.push_back(TextRange{base + at, search.needleSize()});
}

} // namespace

std::vector<TextRange> FindAllMatches(std::string_view text, std::string_view findText) {
    std::vector<TextRange> matches;
    if (findText.empty()) return matches;
    // A find text without a line feed never matches across one, and every
    // byte after a line feed begins a character: pieces that end just after
    // line feeds are searched alone, all at once, with the same matches as
    // one search of the whole.
    const unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t count = std::min<std::size_t>(text.size() / kPieceBytes + 1, threads);
    if (count < 2 || findText.find('\n') != std::string_view::npos) {
        AppendMatches(text, findText, 0, matches);
        return matches;
    }
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t at = text.find('\n', std::max(starts.back(), text.size() * i / count));
        if (at == std::string_view::npos) break;
        starts.push_back(at + 1);
    }
    starts.push_back(text.size());
    const std::size_t pieces = starts.size() - 1;
    std::vector<std::vector<TextRange>> found(pieces);
    auto search = [&](std::size_t k) {
        AppendMatches(text.substr(starts[k], starts[k + 1] - starts[k]), findText, starts[k],
                      found[k]);
    };
    std::vector<std::future<void>> others;
    for (std::size_t k = 1; k < pieces; ++k)
        others.push_back(std::async(std::launch::async, search, k));
    search(0);
    for (std::future<void>& f : others)
        f.get();
    std::size_t total = 0;
    for (const std::vector<TextRange>& f : found)
        total += f.size();
    matches.reserve(total);
    for (const std::vector<TextRange>& f : found)
        matches.insert(matches.end(), f.begin(), f.end());
    return matches;
}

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
    const std::vector<TextRange> matches = FindAllMatches(editor.text(), findText);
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
