#include "editing/FindReplace.h"

#include "editing/Pieces.h"

#include "editing/TextCommands.h"
#include "text/Common.h"
#include "text/Sjis.h"

#include <algorithm>
#include <array>
#include <functional>
#include <thread>
#include <vector>

namespace pcorn {

namespace {

// Every byte with "a".."z" turned into "A".."Z", whatever character it
// belongs to.
constexpr std::array<unsigned char, 256> kUpperBytes = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return t;
}();

// Finds the folded find text in the folded document, accepting only
// matches that begin and end on character boundaries. The document is not
// folded as a whole: candidates are found with every byte folded (trail
// bytes too, so they are a superset of the matches), and each is then
// checked on its boundaries and its characters. Candidates must be asked
// for in increasing order: the boundary known goes forward only.
class FoldedSearch {
public:
    FoldedSearch(std::string_view text, std::string_view findText)
        : text_(text), needle_(FoldAscii(findText)) {
        const std::size_t m = needle_.size();
        for (std::size_t i = 0; i < m; ++i)
            key_.push_back(static_cast<char>(kUpperBytes[static_cast<unsigned char>(needle_[i])]));
        shift_.fill(m);
        for (std::size_t i = 0; i + 1 < m; ++i)
            shift_[static_cast<unsigned char>(key_[i])] = m - 1 - i;
    }

    // First acceptable match at or after from; npos when there is none.
    std::size_t next(std::size_t from) {
        if (needle_.empty()) return std::string::npos;
        for (std::size_t at = candidate(from); at != std::string::npos; at = candidate(at + 1)) {
            const bool starts = startsCharacter(at);
            // The walk's boundary moves up: to at, or past the character
            // that at lies in.
            boundary_ = starts ? at : at + 1;
            if (starts && startsCharacter(at + needle_.size()) &&
                FoldAscii(text_.substr(at, needle_.size())) == needle_)
                return at;
        }
        return std::string::npos;
    }

    std::size_t needleSize() const { return needle_.size(); }

private:
    // The first offset at or after from where the text, every byte folded,
    // holds the key (Horspool's search).
    std::size_t candidate(std::size_t from) const {
        const auto* t = reinterpret_cast<const unsigned char*>(text_.data());
        const auto* key = reinterpret_cast<const unsigned char*>(key_.data());
        const std::size_t m = key_.size();
        for (std::size_t pos = from; pos + m <= text_.size();) {
            const unsigned char last = kUpperBytes[t[pos + m - 1]];
            if (last == key[m - 1]) {
                std::size_t i = 0;
                while (i + 1 < m && kUpperBytes[t[pos + i]] == key[i])
                    ++i;
                if (i + 1 >= m) return pos;
            }
            pos += shift_[last];
        }
        return std::string::npos;
    }

    // Whether a character starts at offset (at or after boundary_).
    bool startsCharacter(std::size_t offset) const {
        return StartsCharacterAt(text_, offset, boundary_);
    }

    std::string_view text_;
    std::string needle_; // the find text folded
    std::string key_;    // the same, every byte folded
    std::array<std::size_t, 256> shift_{};
    std::size_t boundary_ = 0; // a character boundary, the furthest one known
};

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

std::vector<TextRange> FindAllMatches(std::string_view text, std::string_view findText,
                                      unsigned threads) {
    std::vector<TextRange> matches;
    if (findText.empty()) return matches;
    // A find text without a line feed never matches across one, and every
    // byte after a line feed begins a character: pieces that end just after
    // line feeds are searched alone, all at once, with the same matches as
    // one search of the whole.
    if (threads == 0) threads = std::min(UsableThreads(), 8u);
    if (findText.find('\n') != std::string_view::npos) {
        AppendMatches(text, findText, 0, matches);
        return matches;
    }
    const std::vector<std::string_view> pieces = SplitAfterBreaks(text, '\n', threads);
    if (pieces.size() < 2) {
        AppendMatches(text, findText, 0, matches);
        return matches;
    }
    std::vector<std::vector<TextRange>> found(pieces.size());
    auto search = [&](std::size_t k) {
        AppendMatches(pieces[k], findText, static_cast<std::size_t>(pieces[k].data() - text.data()),
                      found[k]);
    };
    RunShares(pieces.size(), search);
    std::size_t total = 0;
    for (const std::vector<TextRange>& f : found)
        total += f.size();
    matches.reserve(total);
    for (const std::vector<TextRange>& f : found)
        matches.insert(matches.end(), f.begin(), f.end());
    return matches;
}

std::vector<TextRange> EditorControl::findAll(std::string_view findText) const {
    return FindAllMatches(text(), findText);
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
    const std::vector<TextRange> matches = editor.findAll(findText);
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
