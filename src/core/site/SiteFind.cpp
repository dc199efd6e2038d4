#include "site/SiteFind.h"

#include "site/LineCounter.h"
#include "site/SitePage.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The first CR or LF at or after from; t.size() when there is none.
std::size_t NextLineEnd(std::string_view t, std::size_t from) {
    const char* s = t.data();
    std::size_t p = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; p + 16 <= t.size(); p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const int bits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (bits != 0) return p + static_cast<std::size_t>(__builtin_ctz(bits));
    }
#endif
    while (p < t.size() && !IsLineEnd(s[p]))
        ++p;
    return p;
}

// Counts the line ends in [from, to) of t into line (every LF, and every CR
// that no LF follows: CR LF, lone CR and lone LF each end one line), and
// sets lineStart after the last of them. Neither CR nor LF can be the
// second byte of a double-byte character, so the bytes are looked at one by
// one.
void CountLineEnds(std::string_view t, std::size_t from, std::size_t to, std::uint32_t& line,
                   std::size_t& lineStart) {
    const char* s = t.data();
    std::size_t p = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // The block after p is read too (for the LF after a CR): p + 16 < t.size().
    for (; p + 16 <= to && p + 16 < t.size(); p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(v, lf),
                         _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr)));
        const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (bits != 0) {
            lineStart = p + 32 - static_cast<std::size_t>(__builtin_clz(bits));
            // A block holds a line end or two: counted bit by bit.
            for (unsigned b = bits; b != 0; b &= b - 1)
                ++line;
        }
    }
#endif
    for (; p < to; ++p) {
        if (s[p] == '\n' || (s[p] == '\r' && (p + 1 == t.size() || s[p + 1] != '\n'))) {
            ++line;
            lineStart = p + 1;
        }
    }
}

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
    // Candidates are the places where the word's first and last bytes
    // stand at the right distance (in either case where they are letters).
    if (!word_.empty()) {
        auto cases = [&](std::size_t i, char(&out)[2]) {
            out[0] = word_[i];
            out[1] =
                kind_[i] == kSingle && IsAsciiLetter(word_[i]) ? AsciiUpper(word_[i]) : word_[i];
        };
        cases(0, first_);
        cases(word_.size() - 1, last_);
    }
    for (char c : word_)
        if (IsLineEnd(c)) lineEnds_ = true;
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

std::size_t SjisWord::nextCandidate(std::string_view text, std::size_t from) const {
    const std::size_t last = word_.size() - 1;
    if (text.size() < word_.size()) return std::string_view::npos;
    const std::size_t stop = text.size() - last; // candidates lie below stop
    const char* s = text.data();
    std::size_t p = from;
#ifdef __SSE2__
    const __m128i f0 = _mm_set1_epi8(first_[0]), f1 = _mm_set1_epi8(first_[1]);
    const __m128i l0 = _mm_set1_epi8(last_[0]), l1 = _mm_set1_epi8(last_[1]);
    for (; p + 16 <= stop; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + last));
        const __m128i m = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1)),
                                        _mm_or_si128(_mm_cmpeq_epi8(b, l0), _mm_cmpeq_epi8(b, l1)));
        const int bits = _mm_movemask_epi8(m);
        if (bits != 0) return p + static_cast<std::size_t>(__builtin_ctz(bits));
    }
#endif
    for (; p < stop; ++p)
        if ((s[p] == first_[0] || s[p] == first_[1]) &&
            (s[p + last] == last_[0] || s[p + last] == last_[1]))
            return p;
    return std::string_view::npos;
}

std::size_t SjisWord::find(std::string_view text, std::size_t from) const {
    if (word_.empty()) return std::string_view::npos;
    for (std::size_t p = from;; ++p) {
        p = nextCandidate(text, p);
        if (p == std::string_view::npos) return p;
        if (matchesAt(text, p) && StartsCharacterAt(text, p)) return p;
    }
}

std::vector<std::size_t> SjisWord::findAll(std::string_view text) const {
    std::vector<std::size_t> out;
    for (std::size_t p = find(text, 0); p != std::string_view::npos; p = find(text, p + size()))
        out.push_back(p);
    return out;
}

void FindHits(std::string_view sjisText, const SjisWord& word, std::vector<SiteHit>& hits) {
    if (word.holdsLineEnd()) {
        // A match may then hold line ends: every match is placed on its
        // line by the general counter.
        std::vector<std::size_t> found = word.findAll(sjisText);
        LineCounter lines(sjisText);
        for (std::size_t h = 0; h < found.size();) {
            std::string_view line = lines.lineAround(found[h]);
            const std::size_t lineStart = static_cast<std::size_t>(line.data() - sjisText.data());
            const std::size_t lineEnd = lineStart + line.size();
            SiteHit hit;
            hit.lineStart = lineStart;
            hit.line = static_cast<std::uint32_t>(lines.lineOf(found[h]));
            hit.column =
                static_cast<std::uint32_t>(std::min<std::size_t>(found[h] - lineStart, UINT32_MAX));
            hits.push_back(hit);
            // The matches after it up to the line's end are in the same
            // row; a match at a line end (an empty rest of line) is one row.
            ++h;
            while (h < found.size() && found[h] < lineEnd)
                ++h;
        }
        return;
    }
    // No match holds a line end, so a line's first match is the first match
    // found in it; the search goes on from the line's end.
    std::uint32_t line = 1;
    std::size_t lineStart = 0;
    std::size_t counted = 0;
    for (std::size_t from = 0; from < sjisText.size();) {
        const std::size_t at = word.find(sjisText, from);
        if (at == std::string_view::npos) break;
        CountLineEnds(sjisText, counted, at, line, lineStart);
        SiteHit hit;
        hit.lineStart = lineStart;
        hit.line = line;
        // A line of over 4 GB keeps its column at the largest number.
        hit.column = static_cast<std::uint32_t>(std::min<std::size_t>(at - lineStart, UINT32_MAX));
        hits.push_back(hit);
        // The line holds no line end up to its end: counting goes on there.
        from = NextLineEnd(sjisText, at + word.size());
        counted = from;
    }
}

SiteRow HitRow(const std::string& pagePath, std::string_view sjisText, const SiteHit& hit,
               const SjisWord& word) {
    SiteRow row;
    row.page = pagePath;
    row.line = static_cast<int>(std::min<std::uint32_t>(hit.line, INT32_MAX));
    const std::size_t lineStart = std::min(hit.lineStart, sjisText.size());
    std::string_view line = sjisText.substr(lineStart);
    line = line.substr(0, std::min(line.find('\r'), line.find('\n')));
    // The part of the line shown: all of it, or a piece around the first
    // match cut at character boundaries.
    const std::size_t first = std::min<std::size_t>(hit.column, line.size());
    std::size_t from = 0;
    std::size_t p = 0;
    if (first > kCutAfter) {
        while (p < first - kContextBefore)
            p += CharLen(line, p);
        from = p;
    }
    const std::size_t matchEnd = std::min(first + word.size(), line.size());
    std::size_t to = line.size();
    if (to - from > kShownBytes) {
        while (p < from + kShownBytes)
            p += CharLen(line, p);
        to = std::min(std::max(p, matchEnd), line.size());
        // A first byte standing alone at the cut would pair with the "…"
        // after it: the character after it (a single byte) is shown too.
        while (to < line.size() && to > from &&
               IsLeadByte(static_cast<unsigned char>(line[to - 1])) &&
               StartsCharacterAt(line, to - 1))
            to += CharLen(line, to);
    }
    row.column = first;
    row.target = std::string(line.substr(first, matchEnd - first));
    std::string& shown = row.text;
    shown.reserve(to - from + 4);
    if (from > 0) shown = kEllipsis;
    shown.append(line.substr(from, to - from));
    if (to < line.size()) shown += kEllipsis;
    return row;
}

std::vector<SiteRow> FindInPage(const std::string& pagePath, std::string_view sjisText,
                                const SjisWord& word) {
    std::vector<SiteHit> hits;
    FindHits(sjisText, word, hits);
    std::vector<SiteRow> rows;
    rows.reserve(hits.size());
    for (const SiteHit& hit : hits)
        rows.push_back(HitRow(pagePath, sjisText, hit, word));
    return rows;
}

SiteRow SiteHitReader::row(const std::string& pagePath, const SiteHit& hit) {
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const std::unique_ptr<Cached>& c) {
        return c && c->path == pagePath;
    });
    if (it == cache_.end()) {
        // The oldest page makes room, the new one comes first.
        it = cache_.end() - 1;
        *it = std::make_unique<Cached>();
        (*it)->path = pagePath;
        (*it)->read = (*it)->page.load(pagePath);
    }
    std::rotate(cache_.begin(), it, it + 1);
    const Cached& c = *cache_.front();
    if (!c.read.ok) {
        SiteRow row;
        row.page = pagePath;
        row.line = static_cast<int>(std::min<std::uint32_t>(hit.line, INT32_MAX));
        row.reason = UnreadableReason(c.read.reason);
        return row;
    }
    return HitRow(pagePath, c.page.text(), hit, word_);
}

SiteFind::SiteFind(std::string sjisWord, unsigned threads)
    : SiteJob(threads), word_(sjisWord), screen_(sjisWord) {}

SiteFind::~SiteFind() {
    stopAndJoin();
}

void SiteFind::processPage(std::size_t, const std::string& path, SiteBatch& out) {
    SitePage page;
    if (!LoadPageOrReport(page, path, out.rows, &screen_)) return;
    FindHits(page.text(), word_, out.hits);
}

void SiteFind::hitRows(const SiteBatch& batch, std::vector<SiteRow>& out) const {
    SiteHitReader reader(word_);
    for (const SiteHit& hit : batch.hits)
        out.push_back(reader.row(batch.page, hit));
}

} // namespace pcorn
