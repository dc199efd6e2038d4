// The site find: every line of every page of a site that holds a word,
// with the matches marked.
//
// The word is compared as the document's find compares it: single-byte
// letters without case, double-byte characters exactly, and a match only
// on character boundaries (searching イ never finds the second half of
// ツ). A page in JIS, EUC or UTF-8 is converted to Shift-JIS first, so it is
// searched in its own characters. The window of the find owns one
// SiteFind.
#pragma once

#include "site/SiteJob.h"

#include <cstddef>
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
    // The byte offsets of the matches in text, from the start, each match
    // after the end of the one before.
    std::vector<std::size_t> findAll(std::string_view text) const;

private:
    bool matchesAt(std::string_view text, std::size_t pos) const;

    std::string word_; // single-byte letters in lower case
    // Per byte of word_: a single-byte character, or the first or second
    // byte of a double-byte one.
    enum : unsigned char { kSingle, kFirst, kSecond };
    std::vector<unsigned char> kind_;
    std::size_t anchor_ = 0; // the byte searched for first
    char anchorOther_ = 0;   // its other case, when it is a letter (else itself)
};

// The rows of one page: one per line with a match, the line's text (cut
// around the first match when the line is long, at character boundaries,
// so that SjisWord finds the matches in it again for marking them).
std::vector<SiteRow> FindInPage(const std::string& pagePath, std::string_view sjisText,
                                const SjisWord& word);
// The same rows appended to rows.
void FindInPage(const std::string& pagePath, std::string_view sjisText, const SjisWord& word,
                std::vector<SiteRow>& rows);

class SiteFind final : public SiteJob {
public:
    SiteFind(std::string sjisWord, unsigned threads = 0);
    ~SiteFind() override;

protected:
    void processPage(std::size_t index, const std::string& path,
                     std::vector<SiteRow>& out) override;

private:
    SjisWord word_;
};

} // namespace pcorn
