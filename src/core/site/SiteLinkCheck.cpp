#include "site/SiteLinkCheck.h"

#include "links/LinkCandidates.h"
#include "links/LinkPath.h"
#include "links/LinkScanner.h"
#include "site/LineCounter.h"
#include "site/PageMarkers.h"
#include "site/SitePage.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_map>

namespace pcorn {

namespace {

// The categories whose entries name local files.
constexpr LinkCategory kFileCategories[] = {
    LinkCategory::Html,  LinkCategory::Image, LinkCategory::Execute, LinkCategory::Applet,
    LinkCategory::Video, LinkCategory::Sound, LinkCategory::Other,
};

// A distinct link of the page found broken: every quoted text equal to it
// (single-byte letters without case, as the link browser's lists compare)
// is listed.
struct BrokenEntry {
    std::string_view entry;
    const char* reason;
};

// A distinct link of the page that names a marker of another page.
struct RemoteEntry {
    std::string_view entry;
    std::string target;
    std::string fragment;
};

std::string_view Fragment(std::string_view link) {
    std::size_t hash = link.find('#');
    return hash == std::string_view::npos ? std::string_view() : link.substr(hash + 1);
}

// Whether the quoted text that starts at start (just after its quote) is
// the value of an HREF attribute: "#FFFFFF" in BGCOLOR is a colour, not a
// link to a marker. Every byte looked at is a blank, "=", a quote or a
// letter right after a blank, so none is half of a double-byte character.
bool IsHrefValue(std::string_view text, std::size_t start) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = start;
    if (i == 0) return false;
    --i; // the opening quote
    while (i > 0 && blank(text[i - 1]))
        --i;
    if (i == 0 || text[i - 1] != '=') return false;
    --i;
    while (i > 0 && blank(text[i - 1]))
        --i;
    if (i < 5 || !blank(text[i - 5])) return false;
    return EqualIgnoringAsciiCase(text.substr(i - 4, 4), "HREF");
}

} // namespace

std::string NormalPath(const std::string& pathUtf8) {
    return std::filesystem::path(pathUtf8).lexically_normal().string();
}

PageLinkReport CheckPageLinks(const std::string& pagePath, std::string_view text) {
    PageLinkReport report;
    LineCounter lines(text);
    const std::string folder = FolderOfFile(pagePath);
    const std::string self = NormalPath(pagePath);
    report.markers = PageMarkers(text);

    // The distinct local links, as the link browser lists them, each
    // resolved and tested once.
    std::vector<BrokenEntry> broken;
    std::vector<RemoteEntry> remote;
    LinkList links = ScanLinks(text, LinkFilter{});
    for (LinkCategory c : kFileCategories) {
        for (const LinkPlace& place : links[c]) {
            const std::string_view entry = place.in(text);
            if (IsUrlLink(entry)) continue; // a URL listed again by its extension
            std::string path = ResolveLinkPath(folder, entry);
            if (!LinkFileExists(path)) {
                broken.push_back({entry, kReasonMissingFile});
                continue;
            }
            std::string_view fragment = Fragment(entry);
            if (fragment.empty()) continue;
            std::string target = NormalPath(path);
            if (target == self) {
                if (!FragmentFound(report.markers, fragment))
                    broken.push_back({entry, kReasonMissingMarker});
            } else {
                remote.push_back({entry, std::move(target), std::string(fragment)});
            }
        }
    }

    // Every quoted text, found by the link scanner's own candidate search.
    auto rowFor = [&](std::string_view link, std::size_t offset, const char* reason) {
        SiteRow row;
        row.page = pagePath;
        row.line = lines.lineOf(offset);
        row.text = std::string(link);
        row.reason = reason;
        row.target = std::string(link);
        std::string_view line = lines.lineAround(offset);
        row.column = offset - static_cast<std::size_t>(line.data() - text.data());
        return row;
    };
    FastCandidates candidates(text);
    LinkCandidate found;
    while (candidates.next(found)) {
        const std::size_t start = static_cast<std::size_t>(found.begin - text.data());
        const std::size_t end = static_cast<std::size_t>(found.end - text.data());
        std::string_view candidate = text.substr(start, end - start);
        std::string_view link = TrimLow(candidate);
        if (link.empty()) continue;
        std::size_t offset = start + static_cast<std::size_t>(link.data() - candidate.data());
        if (link.front() == '#') {
            if (IsHrefValue(text, start) && !FragmentFound(report.markers, link.substr(1)))
                report.rows.push_back(rowFor(link, offset, kReasonMissingMarker));
            continue;
        }
        for (const BrokenEntry& b : broken) {
            if (EqualIgnoringAsciiCase(b.entry, link)) {
                report.rows.push_back(rowFor(link, offset, b.reason));
                break;
            }
        }
        for (const RemoteEntry& r : remote) {
            if (EqualIgnoringAsciiCase(r.entry, link)) {
                report.markerLinks.push_back(
                    {r.target, r.fragment, rowFor(link, offset, kReasonMissingMarker)});
                break;
            }
        }
    }
    return report;
}

SiteLinkCheck::~SiteLinkCheck() {
    stopAndJoin();
}

void SiteLinkCheck::processPage(std::size_t index, const std::string& path, SiteBatch& out) {
    SitePage page;
    if (!LoadPageOrReport(page, path, out.rows)) return;
    PageLinkReport report = CheckPageLinks(path, page.text());
    std::move(report.rows.begin(), report.rows.end(), std::back_inserter(out.rows));
    std::lock_guard lock(mutex_);
    if (markers_.size() <= index) {
        markers_.resize(index + 1);
        markerLinks_.resize(index + 1);
    }
    markers_[index] = std::move(report.markers);
    markerLinks_[index] = std::move(report.markerLinks);
}

void SiteLinkCheck::endPages(const std::vector<std::string>& pages, std::vector<SiteRow>& out) {
    markers_.resize(pages.size());
    std::unordered_map<std::string, std::size_t> byPath;
    for (std::size_t i = 0; i < pages.size(); ++i)
        byPath.emplace(NormalPath(pages[i]), i);
    for (std::vector<MarkerLink>& links : markerLinks_) {
        for (MarkerLink& link : links) {
            auto it = byPath.find(link.targetPage);
            // A page outside the site (or not a page of the walk) is not
            // read: its markers stay unchecked.
            if (it == byPath.end()) continue;
            if (!FragmentFound(markers_[it->second], link.fragment))
                out.push_back(std::move(link.row));
        }
    }
}

} // namespace pcorn
