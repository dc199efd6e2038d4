// The walk over a site's folder tree: every file below a top folder whose
// name matches a file pattern, and every file or folder that could not be
// looked at, with the reason.
//
// Used by the site link check and the site find. Nothing is ever written.
// Symbolic links are followed only while their target lies inside the top
// folder, and a folder is entered once however many links lead to it, so
// the walk neither leaves the site nor runs round a loop.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The default file pattern of both site tools.
inline constexpr const char* kDefaultSitePattern = "*.htm;*.html";

// A set of file-name patterns separated by ";" ("*.htm;*.html"): "*"
// stands for any run of characters, "?" for one character, letters compare
// without case (ASCII letters only). Blanks around each pattern are
// ignored; an empty set matches every name.
class FilePattern {
public:
    explicit FilePattern(std::string_view patterns);
    bool matches(std::string_view fileName) const;

private:
    std::vector<std::string> patterns_;
};

// A file or folder the tools could not use, and why (UTF-8).
struct SiteProblem {
    std::string path;
    std::string reason;
};

// The outcome of a walk: the matching files' full paths in name order, and
// what was skipped.
struct SiteFiles {
    std::vector<std::string> pages;
    std::vector<SiteProblem> problems;
};

// Reasons of the walk that no system error carries.
inline constexpr const char* kReasonOutsideSite = "リンク先がフォルダの外にあります";

// Walks the folder top (UTF-8 path) and everything below it. Stops early,
// with what was found so far, once *cancel turns true.
SiteFiles WalkSite(const std::string& top, const FilePattern& pattern,
                   const std::atomic<bool>* cancel = nullptr);
// The same walk, telling each page to onPage as soon as it is found (on the
// caller's thread), so that pages can be read while the walk goes on.
SiteFiles WalkSite(const std::string& top, const FilePattern& pattern,
                   const std::atomic<bool>* cancel,
                   const std::function<void(const std::string&)>& onPage);

} // namespace pcorn
