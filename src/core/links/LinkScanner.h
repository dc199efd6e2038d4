// The link scanner: every text between a pair of double quotes in the
// document is a candidate link, recognised by its scheme prefix or file
// extension and sorted into one of nine categories.
//
// All document texts here (candidates, entries, the title) are Shift-JIS
// bytes; the category captions are UTF-8.
#pragma once

#include <array>
#include <optional>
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

// The category lists of one scan, indexed by LinkCategory, each in document
// order of first occurrence, each entry as written (Shift-JIS bytes).
struct LinkList {
    std::vector<std::string> entries[kLinkCategoryCount];

    const std::vector<std::string>& operator[](LinkCategory c) const {
        return entries[static_cast<int>(c)];
    }
};

// Scans the whole document and classifies every quoted text: by its URL
// prefix, then by the extension of its file part (see LinkFilePart). The
// entries are the texts as written, fragment and query included.
LinkList ScanLinks(std::string_view sjisText, const LinkFilter& filter);

// The part of a link text that names its file: everything before the
// first "#" (a fragment) or "?" (a query). Links are classified by the
// extension of this part and resolved to a local path by it.
std::string_view LinkFilePart(std::string_view text);

// True when text begins with one of the URL prefixes ("http:", "https:",
// "ftp:", "telnet:", "gopher:", "wais:", "news:"), in any case.
bool IsUrlLink(std::string_view text);

// The extension of a link text in lower case: from its last "." to the end,
// or empty when a "\" or ":" follows that ".". A "/" does not end it.
std::string LinkExtension(std::string_view text);

// text without the characters of code 32 or less at both ends.
std::string_view TrimLow(std::string_view text);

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
