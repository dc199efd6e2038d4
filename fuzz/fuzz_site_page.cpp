// The site tools on one page of outside bytes: the page's code detected and
// converted as opening it does, its markers and link rows (each row's
// target stands at its line and column), and the find's matches and rows
// against a plain reading of the rule: the word's characters compared at
// every character start of the page, single-byte letters without case,
// the matches taken from the start without overlap, each row the first
// match of a line, lines ended by CR LF, a lone CR or a lone LF. A UTF-8
// page that the find's screen leaves unconverted holds no match once
// converted.
#include "kanji/Kanji.h"
#include "site/LineCounter.h"
#include "site/PageMarkers.h"
#include "site/SiteFind.h"
#include "site/SiteLinkCheck.h"
#include "site/SitePage.h"
#include "site/Utf8Screen.h"
#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"

using namespace pcorn;

namespace {

// The characters of text as (start, length), walked from its start.
std::vector<std::pair<std::size_t, std::size_t>> Characters(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t p = 0; p < text.size();) {
        std::size_t n = CharLengthAt(text, p);
        out.emplace_back(p, n);
        p += n;
    }
    return out;
}

std::vector<std::size_t> PlainMatches(std::string_view text, std::string_view word) {
    const auto wordChars = Characters(word);
    const auto chars = Characters(text);
    std::vector<std::size_t> out;
    for (std::size_t c = 0; c < chars.size();) {
        bool match = c + wordChars.size() <= chars.size() && !word.empty();
        for (std::size_t i = 0; match && i < wordChars.size(); ++i) {
            auto [tp, tn] = chars[c + i];
            auto [wp, wn] = wordChars[i];
            if (tn != wn)
                match = false;
            else if (tn == 1)
                match = AsciiLower(text[tp]) == AsciiLower(word[wp]);
            else
                match = text.substr(tp, 2) == word.substr(wp, 2);
        }
        if (match) {
            out.push_back(chars[c].first);
            c += wordChars.size();
        } else {
            ++c;
        }
    }
    return out;
}

// The first match of each line, as (line, line start, column).
std::vector<SiteHit> PlainHits(std::string_view text, std::string_view word) {
    std::vector<SiteHit> out;
    std::size_t lineEnd = 0;
    bool any = false;
    for (std::size_t m : PlainMatches(text, word)) {
        if (any && m < lineEnd) continue;
        any = true;
        SiteHit hit;
        hit.line = 1;
        for (std::size_t i = 0; i < m; ++i) {
            if (text[i] == '\n' ||
                (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                ++hit.line;
            if (text[i] == '\r' || text[i] == '\n') hit.lineStart = i + 1;
        }
        hit.column = static_cast<std::uint32_t>(m - hit.lineStart);
        out.push_back(hit);
        lineEnd = m;
        while (lineEnd < text.size() && text[lineEnd] != '\r' && text[lineEnd] != '\n')
            ++lineEnd;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte gives the word's length (0 to 7 bytes); the word
    // follows, then the page.
    const std::size_t wordSize = std::min<std::size_t>(data[0] % 8, size - 1);
    const std::string word(reinterpret_cast<const char*>(data + 1), wordSize);
    const std::string bytes(reinterpret_cast<const char*>(data + 1 + wordSize),
                            size - 1 - wordSize);

    SitePage page;
    page.assign(bytes);
    FUZZ_CHECK(page.code() == DetectKanjiCode(bytes));
    if (page.code() == kKanjiSjis) FUZZ_CHECK(page.text() == bytes);
    // The page's own buffer, exactly as long as its text: the sanitizer
    // sees any read past its end.
    const std::string text(page.text());

    const std::vector<std::string> markers = PageMarkers(text);
    FUZZ_CHECK(std::is_sorted(markers.begin(), markers.end()));
    FUZZ_CHECK(std::adjacent_find(markers.begin(), markers.end()) == markers.end());
    for (const std::string& m : markers)
        FUZZ_CHECK(text.find(m) != std::string::npos);

    PageLinkReport links = CheckPageLinks("/nonexistent-pcorn-fuzz/p.htm", text);
    for (const SiteRow& r : links.rows) {
        FUZZ_CHECK(r.line >= 1);
        const std::size_t at = LineStart(text, r.line) + r.column;
        FUZZ_CHECK(at <= text.size() && text.compare(at, r.target.size(), r.target) == 0);
    }

    const SjisWord sjisWord(word);
    FUZZ_CHECK(sjisWord.findAll(text) == PlainMatches(text, word));
    if (page.code() == kKanjiUtf8) {
        // A screen takes milliseconds to make: one for each word met.
        static std::map<std::string, Utf8Screen> screens;
        if (screens.size() > 4096) screens.clear();
        const Utf8Screen& screen = screens.try_emplace(word, word).first->second;
        SitePage screened;
        screened.assign(bytes, &screen);
        FUZZ_CHECK(screened.screenedOut() == !screen.mayHold(bytes));
        if (screened.screenedOut()) FUZZ_CHECK(sjisWord.findAll(text).empty());
    }
    std::vector<SiteHit> hits;
    FindHits(text, sjisWord, hits);
    const std::vector<SiteHit> plain = PlainHits(text, word);
    FUZZ_CHECK(hits.size() == plain.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        FUZZ_CHECK(hits[i].line == plain[i].line);
        FUZZ_CHECK(hits[i].lineStart == plain[i].lineStart);
        FUZZ_CHECK(hits[i].column == plain[i].column);
        // The row shows the line around the match, and the marks find the
        // match again in what it shows.
        const SiteRow row = HitRow("/p.htm", text, hits[i], sjisWord);
        FUZZ_CHECK(row.line == static_cast<int>(hits[i].line));
        FUZZ_CHECK(text.compare(hits[i].lineStart + row.column, row.target.size(), row.target) ==
                   0);
        // A row holds one line: a word with a line end is cut there.
        if (!sjisWord.holdsLineEnd()) {
            FUZZ_CHECK(row.target.size() == word.size());
            FUZZ_CHECK(!sjisWord.findAll(row.text).empty());
        }
    }
    return 0;
}
