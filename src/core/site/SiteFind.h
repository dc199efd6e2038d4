// The site find: every line of every page of a site that holds a word,
// with the matches marked.
//
// The word is compared as the document's find compares it: single-byte
// letters without case, double-byte characters exactly, and a match only
// on character boundaries (searching イ never finds the second half of
// ツ). A page in JIS, EUC or UTF-8 is converted to Shift-JIS first, so it is
// searched in its own characters (a UTF-8 page that Utf8Screen shows cannot
// hold the word is not converted). The find hands over hits, the places of
// the lines alone; their rows are read back from the pages when they are
// shown. The window of the find owns one SiteFind.
#pragma once

#include "site/SiteJob.h"
#include "site/Utf8Screen.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// A word prepared for searching Shift-JIS text.
class SjisWord {
public:
    explicit SjisWord(std::string_view sjisWord);
    bool empty() const { return word_.empty(); }
    std::size_t size() const { return word_.size(); }
    // The first match at or after the byte offset from; npos when none.
    std::size_t find(std::string_view text, std::size_t from) const;
    // The byte offsets of the matches in text, from the start, each match
    // after the end of the one before.
    std::vector<std::size_t> findAll(std::string_view text) const;
    // Whether the word holds a CR or LF (so a match may span lines).
    bool holdsLineEnd() const { return lineEnds_; }

private:
    bool matchesAt(std::string_view text, std::size_t pos) const;
    // The first place at or after from where the word's first and last
    // bytes stand; npos when none.
    std::size_t nextCandidate(std::string_view text, std::size_t from) const;

    std::string word_; // single-byte letters in lower case
    // Per byte of word_: a single-byte character, or the first or second
    // byte of a double-byte one.
    enum : unsigned char { kSingle, kFirst, kSecond };
    std::vector<unsigned char> kind_;
    char first_[2] = {}; // the first byte in both cases (the same twice if no letter)
    char last_[2] = {};  // the last byte likewise
    bool lineEnds_ = false;
};

// The hits of one page's Shift-JIS text, appended to hits: one per line
// with a match.
void FindHits(std::string_view sjisText, const SjisWord& word, std::vector<SiteHit>& hits);

// The row of a hit, from the page's Shift-JIS text: the line's text (cut
// around the first match when the line is long, at character boundaries,
// so that SjisWord finds the matches in it again for marking them). A hit
// that the text no longer holds (the page changed) gives what the text
// has at that place.
SiteRow HitRow(const std::string& pagePath, std::string_view sjisText, const SiteHit& hit,
               const SjisWord& word);

// The rows of one page: HitRow of each of FindHits.
std::vector<SiteRow> FindInPage(const std::string& pagePath, std::string_view sjisText,
                                const SjisWord& word);

// Makes the rows of hits, reading their pages back. The last few pages
// read are kept, since rows are asked for a few pages at a time and in page
// order (the rows the find's window shows, or copies). Not thread-safe.
class SiteHitReader {
public:
    explicit SiteHitReader(SjisWord word) : word_(std::move(word)) {}
    // A page that cannot be read now gives a row without text that says
    // why.
    SiteRow row(const std::string& pagePath, const SiteHit& hit);

private:
    struct Cached {
        std::string path;
        SitePage page;
        IoResult read;
    };
    SjisWord word_;
    std::array<std::unique_ptr<Cached>, 4> cache_; // the most recent first
};

class SiteFind final : public SiteJob {
public:
    SiteFind(std::string sjisWord, unsigned threads = 0);
    ~SiteFind() override;

    void hitRows(const SiteBatch& batch, std::vector<SiteRow>& out) const override;

protected:
    void processPage(std::size_t index, const std::string& path, SiteBatch& out) override;

private:
    SjisWord word_;
    Utf8Screen screen_; // UTF-8 pages that cannot hold the word are not converted
};

} // namespace pcorn
