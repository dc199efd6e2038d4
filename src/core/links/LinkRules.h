// The link rule: which quoted texts of a document are links, and into which
// of nine categories each goes. The rule is the table kLinkRules, tried in
// order on every candidate; ScanLinksByRules reads the table plainly, one
// candidate after another, and is the statement the fast scanner
// (LinkScanner.h) must agree with. Used by the scanner, the link pane, the
// fuzz target and the tests.
//
// All document texts are Shift-JIS bytes. A link is returned as its place
// in the document (offset and length), never as a copy.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The nine link categories, in the order their nodes appear in the tree.
enum class LinkCategory : int {
    Html = 0,
    Image,
    Url,
    Execute, // archives and executables
    Mail,
    Applet,
    Video,
    Sound,
    Other,
};
inline constexpr int kLinkCategoryCount = 9;

// Which categories are listed (section "User" of the settings); a category
// switched off lets its candidates fall through to the later rules.
struct LinkFilter {
    bool ShowList_HTML = true;
    bool ShowList_Image = true;
    bool ShowList_URL = true;
    bool ShowList_Execute = true;
    bool ShowList_Mail = true;
    bool ShowList_Applet = true;
    bool ShowList_Video = true;
    bool ShowList_Sound = true;
    bool ShowList_Other = true;

    bool shows(LinkCategory c) const;
};

// Where a listed entry stands in the scanned document.
struct LinkPlace {
    std::size_t offset = 0;
    std::size_t length = 0;

    std::string_view in(std::string_view document) const { return document.substr(offset, length); }
    friend bool operator==(const LinkPlace&, const LinkPlace&) = default;
};

// The category lists of one scan, indexed by LinkCategory, each in document
// order of first occurrence; each entry is the place of the text as written
// (for mail, of the address after the prefix).
struct LinkList {
    std::vector<LinkPlace> entries[kLinkCategoryCount];

    const std::vector<LinkPlace>& operator[](LinkCategory c) const {
        return entries[static_cast<int>(c)];
    }
};

// How one rule recognises a candidate: by a prefix of the trimmed text or by
// the extension of its file part (see LinkFilePart, LinkExtension). Words
// are written in small letters and compared without case on single-byte
// letters only.
enum class LinkTest { Prefix, Extension };

struct LinkRule {
    LinkCategory category;
    LinkTest test;
    std::span<const std::string_view> words;
    // The entry is the text after the prefix, and the rule ends the
    // candidate whenever its category is shown, even for a duplicate
    // (mail addresses). Other rules pass a duplicate or a switched-off
    // category on to the next rule.
    bool takesRest = false;
};

// Pages served over TLS ("https:") are URLs as much as "http:" ones.
inline constexpr std::string_view kUrlPrefixes[] = {
    "http:", "https:", "ftp:", "telnet:", "gopher:", "wais:", "news:"};
inline constexpr std::string_view kMailPrefixes[] = {"mailto:"};
inline constexpr std::string_view kHtmlExtensions[] = {".htm", ".html"};
inline constexpr std::string_view kImageExtensions[] = {
    ".gif", ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".webp", ".svg", ".avif", ".ico", ".bmp"};
inline constexpr std::string_view kAppletExtensions[] = {".class"};
inline constexpr std::string_view kVideoExtensions[] = {".avi", ".qt",   ".mov", ".mpeg",
                                                        ".mpg", ".dcr",  ".dir", ".dxr",
                                                        ".mp4", ".webm", ".ogv", ".m4v"};
inline constexpr std::string_view kSoundExtensions[] = {".wav", ".au",   ".aiff", ".aifc", ".mid",
                                                        ".kar", ".ra",   ".mp3",  ".ogg",  ".oga",
                                                        ".m4a", ".opus", ".flac"};
inline constexpr std::string_view kExecuteExtensions[] = {".zip", ".lzh", ".exe", ".gz",
                                                          ".tgz", ".7z",  ".tar"};
inline constexpr std::string_view kOtherExtensions[] = {".ocx", ".txt", ".wrl", ".wrz", ".css",
                                                        ".js",  ".pdf", ".xml", ".json"};

// The rule, in the order it is tried. The first rule that recognises a
// candidate and adds it to its list (its category shown, the entry not yet
// held without regard to case) ends the candidate; a candidate no rule
// takes is dropped.
inline constexpr LinkRule kLinkRules[] = {
    {LinkCategory::Url, LinkTest::Prefix, kUrlPrefixes},
    {LinkCategory::Html, LinkTest::Extension, kHtmlExtensions},
    {LinkCategory::Image, LinkTest::Extension, kImageExtensions},
    {LinkCategory::Applet, LinkTest::Extension, kAppletExtensions},
    {LinkCategory::Mail, LinkTest::Prefix, kMailPrefixes, true},
    {LinkCategory::Video, LinkTest::Extension, kVideoExtensions},
    {LinkCategory::Sound, LinkTest::Extension, kSoundExtensions},
    {LinkCategory::Execute, LinkTest::Extension, kExecuteExtensions},
    {LinkCategory::Other, LinkTest::Extension, kOtherExtensions},
};

// text without the characters of code 32 or less at both ends.
std::string_view TrimLow(std::string_view text);

// The part of a link text that names its file: everything before the
// first "#" (a fragment) or "?" (a query). Links are classified by the
// extension of this part and resolved to a local path by it.
std::string_view LinkFilePart(std::string_view text);

// The extension of a text as written: from its last "." to the end, or
// empty when a "\" or ":" follows that ".". A "/" does not end it.
std::string_view RawLinkExtension(std::string_view text);

// The extension of a text in lower case (RawLinkExtension, its single-byte
// letters made small).
std::string LinkExtension(std::string_view text);

// True when the text's extension (RawLinkExtension) is one of words,
// single-byte letters compared without case.
bool ExtensionIsOneOf(std::string_view text, std::span<const std::string_view> words);

// True when text begins with one of words, single-byte letters compared
// without case.
bool StartsWithOneOf(std::string_view text, std::span<const std::string_view> words);

// True when text begins with one of the URL prefixes, in any case.
bool IsUrlLink(std::string_view text);

// Whether rule recognises the trimmed candidate t.
bool RuleRecognises(const LinkRule& rule, std::string_view t);

// The candidates of a document: the bytes between each pair of double
// quotes, paired from the start of the text (an unclosed quote gives none),
// in document order. A double quote is never the second byte of a
// double-byte character, so the byte walk is exact.
std::vector<LinkPlace> QuotedTexts(std::string_view sjisText);

// The rule read plainly: every candidate, trimmed, tried against
// kLinkRules in order, duplicates found by comparing folded texts. Slow but
// obvious; ScanLinks gives the same lists.
LinkList ScanLinksByRules(std::string_view sjisText, const LinkFilter& filter);

} // namespace pcorn
