/*
 * Walks a folder tree and collects the files whose names match a set of patterns, along with the
 * entries that could not be used. A Walker serves one walk: run() resolves the top folder, then
 * takes folders from a stack, and readFolder() sorts each folder's entries into pages, further
 * folders for the stack, and problems. Folders already entered are remembered by device and inode,
 * which ends loops made by links. The page callback runs during the walk, before the final sort,
 * so it sees pages in a different order from the result.
 */
#include "site/SiteWalk.h"

#include "text/Ascii.h"
#include "text/ErrorReason.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace pcorn {

namespace {

// Matches name against one pattern with "*" and "?", letters without case.
bool GlobMatch(std::string_view pattern, std::string_view name) {
    // Only the latest "*" is remembered. On a mismatch it takes one more character and matching
    // resumes just after it. With "*.htm" and "a.b.htm", the first "." matches, "b" fails against
    // "h", and the star grows to cover "a.b" before the rest fits.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars: "a*" matches "a", but
    // "a?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The canonical form of path (symbolic links resolved); empty with errno
// set when it cannot be had.
std::string RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

bool Inside(const std::string& path, const std::string& root) {
    if (path == root) return true;
    // The root "/" already ends in the separator that the test below looks for after the root, so
    // it needs its own case.
    if (root == "/") return true;
    // The separator must follow the root, or "/site2/a.htm" would count as inside "/site".
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

// Closes a directory stream when it goes out of scope.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

class Walker {
public:
    Walker(const FilePattern& pattern, const std::atomic<bool>* cancel,
           const std::function<void(const std::string&)>* onPage)
        : pattern_(pattern), cancel_(cancel), onPage_(onPage) {}

    SiteFiles run(const std::string& top) {
        std::string folder = top;
        // Trailing slashes go, so that joined paths hold no "//"; a lone "/" stays.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        root_ = RealPath(folder);
        struct stat st {};
        if (root_.empty() || ::stat(root_.c_str(), &st) != 0) {
            problem(folder, ErrorReason(errno));
        } else if (!S_ISDIR(st.st_mode)) {
            problem(folder, ErrorReason(ENOTDIR));
        } else {
            visited_.insert({st.st_dev, st.st_ino});
            // The folder is walked under the caller's spelling, not under root_, so the listed
            // paths begin as the caller wrote them. root_ serves only to judge link targets.
            pending_.push_back(folder);
            while (!pending_.empty() && !cancelled()) {
                std::string next = std::move(pending_.back());
                pending_.pop_back();
                readFolder(next);
            }
        }
        std::sort(result_.pages.begin(), result_.pages.end());
        // The result is moved out, which leaves the Walker spent after one run.
        return std::move(result_);
    }

private:
    bool cancelled() const {
        // Asked between folders only: a folder once begun is read to its end. Relaxed order is
        // enough because the flag guards no other data.
        return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed);
    }

    void problem(const std::string& path, std::string reason) {
        result_.problems.push_back({path, std::move(reason)});
    }

    void readFolder(const std::string& folder) {
        std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
        if (!dir) {
            problem(folder, ErrorReason(errno));
            return;
        }
        std::vector<std::pair<std::string, unsigned char>> names;
        while (dirent* e = ::readdir(dir.get())) {
            std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            names.emplace_back(name, e->d_type);
        }
        // Closed before the entries are looked at. As subfolders wait on the stack instead of
        // being entered here, only one directory stream is open at a time, however deep the tree.
        dir.reset();
        // Later folders are taken first from the stack: pushing in reverse
        // name order walks the tree in name order.
        std::sort(names.begin(), names.end(), std::greater<>());
        const std::string prefix = folder == "/" ? "/" : folder + "/";
        for (const auto& [name, type] : names) {
            // A regular file, as the folder tells it, needs no look of its
            // own: its name decides, and a page is looked at again when it
            // is read.
            if (type == DT_REG) {
                if (pattern_.matches(name)) page(prefix + name);
                continue;
            }
            // Folders, links and entries of unknown type (DT_UNKNOWN, which some file systems
            // report for everything) need an lstat to be told apart.
            entry(prefix + name, name);
        }
    }

    void page(std::string path) {
        // The callback comes first, because the next line moves path away. Both a null pointer and
        // an empty function mean that nobody listens.
        if (onPage_ != nullptr && *onPage_) (*onPage_)(path);
        result_.pages.push_back(std::move(path));
    }

    void entry(const std::string& path, const std::string& name) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            problem(path, ErrorReason(errno));
            return;
        }
        if (S_ISLNK(st.st_mode)) {
            std::string target = RealPath(path);
            if (target.empty()) {
                // A dangling link is a problem only where a page was meant.
                if (pattern_.matches(name)) problem(path, ErrorReason(errno));
                return;
            }
            // From here st describes the target instead of the link, so the tests below treat a
            // link like the thing it leads to.
            if (::stat(target.c_str(), &st) != 0) {
                problem(path, ErrorReason(errno));
                return;
            }
            if (!Inside(target, root_)) {
                if (S_ISDIR(st.st_mode) || pattern_.matches(name))
                    problem(path, kReasonOutsideSite);
                return;
            }
        }
        if (S_ISDIR(st.st_mode)) {
            // insert() reports false for a folder already entered, by whatever path. Only folders
            // are tracked: a file and a link to it are both listed.
            if (visited_.insert({st.st_dev, st.st_ino}).second) pending_.push_back(path);
            return;
        }
        if (!pattern_.matches(name)) return;
        if (S_ISREG(st.st_mode))
            page(path);
        else
            problem(path, kReasonNotRegularFile);
    }

    const FilePattern& pattern_;
    const std::atomic<bool>* cancel_;
    const std::function<void(const std::string&)>* onPage_;
    std::string root_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::string> pending_;
    SiteFiles result_;
};

} // namespace

FilePattern::FilePattern(std::string_view patterns) {
    while (!patterns.empty()) {
        std::size_t semi = patterns.find(';');
        std::string_view one = TrimBlanks(patterns.substr(0, semi));
        if (!one.empty()) patterns_.emplace_back(one);
        // Without this break the last pattern would be taken again. "*.htm; *.html" is cut at 5,
        // leaving " *.html", whose blank is then trimmed.
        if (semi == std::string_view::npos) break;
        patterns.remove_prefix(semi + 1);
    }
}

bool FilePattern::matches(std::string_view fileName) const {
    if (patterns_.empty()) return true;
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const std::string& p) { return GlobMatch(p, fileName); });
}

SiteFiles WalkSite(const std::string& top, const FilePattern& pattern,
                   const std::atomic<bool>* cancel) {
    return Walker(pattern, cancel, nullptr).run(top);
}

SiteFiles WalkSite(const std::string& top, const FilePattern& pattern,
                   const std::atomic<bool>* cancel,
                   const std::function<void(const std::string&)>& onPage) {
    return Walker(pattern, cancel, &onPage).run(top);
}

} // namespace pcorn
