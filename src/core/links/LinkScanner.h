// The link scanner: every text between a pair of double quotes in the
// document is a candidate link, sorted by the rule of LinkRules.h into one
// of nine categories; the display data of the categories; the document
// title. ScanLinks is the fast reading of the rule, for the link pane and
// any other core code that needs a document's links.
//
// All document texts here (candidates, entries, the title) are Shift-JIS
// bytes; the category captions are UTF-8.
#pragma once

#include "links/LinkRules.h"

#include <optional>
#include <string>
#include <string_view>

namespace pcorn {

// Picture indices of the tree's image list.
enum LinkPicture : int {
    kPicHtml = 0,
    kPicApplet = 2, // also "other" files
    kPicUrl = 3,
    kPicCategoryCollapsed = 5,
    kPicCategoryExpanded = 6,
    kPicArchive = 7,
    kPicMail = 8,
    kPicDocument = 9,
    kPicImage = 10,
    kPicMarker = 11,
    kPicMissing = 12,
    kPicSound = 13,
    kPicVideo = 14,
    kPicExe = 15,
};
inline constexpr int kLinkPictureCount = 16;

// Display data of one category.
struct LinkCategoryInfo {
    const char* nodeText; // caption of the category node (UTF-8)
    int picture;          // picture of an entry (whose file exists, for file links)
    bool isFile;          // entries name files: their picture depends on existence
};
const LinkCategoryInfo& CategoryInfo(LinkCategory c);

// Which candidate search a scan uses (see LinkCandidates.h): the vector one
// where the processor has it, or the plain one. Both give the same lists;
// the choice exists so that both are tested on every machine.
enum class CandidateSearch { Fast, Plain };

// A large text is scanned in pieces by several threads: no more than one
// thread for each kLinkScanThreadBytes of the text.
inline constexpr std::size_t kLinkScanThreadBytes = std::size_t(1) << 20;

// The threads ScanLinks may take for a text of this size on this machine
// (at most the processors the process may run on, and eight).
unsigned LinkScanThreads(std::size_t textSize);

// Scans the whole document and classifies every quoted text by kLinkRules:
// the same lists as ScanLinksByRules, each entry the place of its text in
// sjisText (which the caller keeps while it uses the places). pieces 0
// chooses by the text's size and the machine (LinkScanThreads); 1 scans on
// this thread in one pass; any other number scans in that many pieces,
// whatever the text's size (the tests cut small texts so).
LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter,
                   CandidateSearch search = CandidateSearch::Fast, unsigned pieces = 0);

// The document node's caption when the document has no usable title (UTF-8),
// and the same text as Shift-JIS bytes (the node's text as written).
inline constexpr const char* kDefaultDocumentTitle = "ﾎｰﾑﾍﾟｰｼﾞ";
inline constexpr const char* kDefaultDocumentTitleSjis = "\xCE\xB0\xD1\xCD\xDF\xB0\xBC\xDE";

// The text between the first "<TITLE>" and the first "</TITLE>" (compared
// without case), trimmed, as Shift-JIS bytes exactly as written. nullopt
// when either is missing or the title is empty: the caller then shows
// kDefaultDocumentTitle.
std::optional<std::string> DocumentTitle(std::string_view sjisText);

} // namespace pcorn
