#include "site/SiteFind.h"

#include "site/LineCounter.h"
#include "site/SitePage.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstring>

namespace pcorn {

namespace {

// The length of the character at pos, as CharLengthAt gives it; inline
// here because the search asks it for every byte it walks.
inline std::size_t CharLen(std::string_view t, std::size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(t[pos])) && pos + 1 < t.size() &&
                   IsTrailByte(static_cast<unsigned char>(t[pos + 1]))
               ? 2
               : 1;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A line is listed from its start when its first match lies in the first
// kCutAfter bytes; else from kContextBefore bytes before that match, with
// at most kShownBytes in all (more when the match is longer).
constexpr std::size_t kCutAfter = 60;
constexpr std::size_t kContextBefore = 30;
constexpr std::size_t kShownBytes = 240;
// Marks a cut end of a line: "…" in Shift-JIS.
constexpr const char* kEllipsis = "\x81\x63";

// A byte below 0x40 can be neither the first nor the second byte of a
// double-byte character, so the character after it starts at the next
// byte: character boundaries are found by walking forward from there.
class Boundaries {
public:
    explicit Boundaries(std::string_view text) : t_(text) {}

    // Whether pos starts a character. Positions must be asked in ascending
    // order.
    bool at(std::size_t pos) {
        if (pos < known_) known_ = 0;
        std::size_t from = pos;
        while (from > known_ && static_cast<unsigned char>(t_[from - 1]) >= 0x40)
            --from;
        std::size_t p = std::max(from, known_);
        while (p < pos)
            p += CharLen(t_, p);
        known_ = p;
        return p == pos;
    }

private:
    std::string_view t_;
    std::size_t known_ = 0; // a character starts here
};

} // namespace

SjisWord::SjisWord(std::string_view sjisWord) {
    for (std::size_t i = 0; i < sjisWord.size();) {
        std::size_t n = CharLen(sjisWord, i);
        if (n == 1) {
            word_.push_back(AsciiLower(sjisWord[i]));
            kind_.push_back(kSingle);
        } else {
            word_.append(sjisWord.substr(i, 2));
            kind_.push_back(kFirst);
            kind_.push_back(kSecond);
        }
        i += n;
    }
    // Search first for the byte least likely to stand in the text by
    // chance: the second byte of a double-byte character (first bytes
    // repeat far more often: 0x82 starts every hiragana), else a byte that
    // is no letter (no second case to look for), else a letter.
    std::size_t best = 0;
    int bestScore = -1;
    for (std::size_t i = 0; i < word_.size(); ++i) {
        int score = kind_[i] == kSecond                                ? 2
                    : (kind_[i] == kFirst || !IsAsciiLetter(word_[i])) ? 1
                                                                       : 0;
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    anchor_ = best;
    char a = word_.empty() ? 0 : word_[best];
    anchorOther_ =
        (!word_.empty() && kind_[best] == kSingle && IsAsciiLetter(a)) ? AsciiUpper(a) : a;
}

bool SjisWord::matchesAt(std::string_view text, std::size_t pos) const {
    if (pos + word_.size() > text.size()) return false;
    for (std::size_t i = 0; i < word_.size();) {
        std::size_t n = CharLen(text, pos + i);
        if (n == 1) {
            if (kind_[i] != kSingle || AsciiLower(text[pos + i]) != word_[i]) return false;
        } else {
            if (kind_[i] != kFirst || text[pos + i] != word_[i] ||
                text[pos + i + 1] != word_[i + 1])
                return false;
        }
        i += n;
    }
    return true;
}

std::vector<std::size_t> SjisWord::findAll(std::string_view text) const {
    std::vector<std::size_t> out;
    if (word_.empty() || text.size() < word_.size()) return out;
    Boundaries boundaries(text);
    const char a = word_[anchor_];
    const bool twoCases = anchorOther_ != a;
    const char* base = text.data();
    // Next place of each case of the anchor byte at or after from.
    auto next = [&](char c, std::size_t from) -> std::size_t {
        if (from >= text.size()) return text.size();
        const void* hit = std::memchr(base + from, c, text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : text.size();
    };
    std::size_t from = anchor_;
    std::size_t nextLower = next(a, from);
    std::size_t nextUpper = twoCases ? next(anchorOther_, from) : text.size();
    for (;;) {
        std::size_t hit = std::min(nextLower, nextUpper);
        if (hit >= text.size()) break;
        std::size_t start = hit - anchor_;
        bool found =
            start + word_.size() <= text.size() && matchesAt(text, start) && boundaries.at(start);
        if (found) {
            out.push_back(start);
            from = start + word_.size() + anchor_;
        } else {
            from = hit + 1;
        }
        if (nextLower < from) nextLower = next(a, from);
        if (twoCases && nextUpper < from) nextUpper = next(anchorOther_, from);
    }
    return out;
}

std::vector<SiteRow> FindInPage(const std::string& pagePath, std::string_view sjisText,
                                const SjisWord& word) {
    std::vector<SiteRow> rows;
    FindInPage(pagePath, sjisText, word, rows);
    return rows;
}

void FindInPage(const std::string& pagePath, std::string_view sjisText, const SjisWord& word,
                std::vector<SiteRow>& rows) {
    std::vector<std::size_t> hits = word.findAll(sjisText);
    if (hits.empty()) return;
    rows.reserve(rows.size() + hits.size());
    LineCounter lines(sjisText);
    for (std::size_t h = 0; h < hits.size();) {
        std::string_view line = lines.lineAround(hits[h]);
        const std::size_t lineStart = static_cast<std::size_t>(line.data() - sjisText.data());
        const std::size_t lineEnd = lineStart + line.size();
        // The part of the line shown: all of it, or a piece around the
        // first match cut at character boundaries.
        const std::size_t first = hits[h] - lineStart;
        std::size_t from = 0;
        std::size_t p = 0;
        if (first > kCutAfter) {
            while (p < first - kContextBefore)
                p += CharLen(line, p);
            from = p;
        }
        std::size_t to = line.size();
        if (to - from > kShownBytes) {
            while (p < from + kShownBytes)
                p += CharLen(line, p);
            to = std::max(p, first + word.size());
        }
        SiteRow row;
        row.page = pagePath;
        row.line = lines.lineOf(hits[h]);
        row.column = first;
        row.target = std::string(line.substr(first, word.size()));
        std::string& shown = row.text;
        shown.reserve(to - from + 4);
        if (from > 0) shown = kEllipsis;
        shown.append(line.substr(from, to - from));
        while (h < hits.size() && hits[h] < lineEnd)
            ++h;
        if (to < line.size()) shown += kEllipsis;
        rows.push_back(std::move(row));
    }
}

SiteFind::SiteFind(std::string sjisWord, unsigned threads) : SiteJob(threads), word_(sjisWord) {}

SiteFind::~SiteFind() {
    stopAndJoin();
}

void SiteFind::processPage(std::size_t, const std::string& path, std::vector<SiteRow>& out) {
    SitePage page;
    if (!LoadPageOrReport(page, path, out)) return;
    FindInPage(path, page.text(), word_, out);
}

} // namespace pcorn
