// The site link check: every local link of every page of a site whose file
// does not exist, and every "#marker" link (within a page or to another
// page of the site) whose marker does not exist.
//
// Links are found and resolved exactly as the link browser does for the
// open document (ScanLinks, ResolveLinkPath); a bare "#name" link, which
// the link browser does not list, is checked against the page's own
// markers. The window of the check owns one SiteLinkCheck.
#pragma once

#include "site/SiteJob.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

inline constexpr const char* kReasonMissingFile = "ファイルがありません";
inline constexpr const char* kReasonMissingMarker = "マーカーがありません";

// A link to a marker of another page, checked once every page's markers
// are known.
struct MarkerLink {
    std::string targetPage; // the linked page, as a normalised path
    std::string fragment;   // Shift-JIS bytes after "#"
    SiteRow row;            // the row listed when the marker is missing
};

// What the check finds in one page.
struct PageLinkReport {
    std::vector<SiteRow> rows;           // missing files and missing own markers
    std::vector<std::string> markers;    // the page's markers (PageMarkers)
    std::vector<MarkerLink> markerLinks; // links to markers of other pages
};

// Checks the links of one page (its Shift-JIS text); pagePath is the
// page's full path, used to resolve its links and name it in the rows.
PageLinkReport CheckPageLinks(const std::string& pagePath, std::string_view sjisText);

// pathUtf8 with "." and ".." parts and doubled "/" taken out, so that the
// paths of one file compare equal.
std::string NormalPath(const std::string& pathUtf8);

class SiteLinkCheck final : public SiteJob {
public:
    using SiteJob::SiteJob;
    ~SiteLinkCheck() override;

protected:
    void processPage(std::size_t index, const std::string& path, SiteBatch& out) override;
    void endPages(const std::vector<std::string>& pages, std::vector<SiteRow>& out) override;

private:
    // Each page's markers and links to other pages' markers, by page index;
    // filled by the workers, read once all have ended.
    std::mutex mutex_;
    std::vector<std::vector<std::string>> markers_;
    std::vector<std::vector<MarkerLink>> markerLinks_;
};

} // namespace pcorn
