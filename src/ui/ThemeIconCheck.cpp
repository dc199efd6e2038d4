#include "ui/ThemeIconCheck.h"

#include "text/FileIO.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pcorn {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The modification time of path in nanoseconds, or -1 when it cannot be
// read.
long long ModifiedNs(const std::string& path) {
    const pcorn::FileStamp stamp = pcorn::StampOf(path);
    return stamp.known ? stamp.modifiedSeconds * 1000000000LL + stamp.modifiedNanoseconds : -1;
}

// One theme folder's icon-theme.cache, mapped read-only. Every read is
// checked against the file's size: a damaged cache is a cache not trusted.
class GtkIconCache {
public:
    explicit GtkIconCache(const std::string& themeDir) {
        const std::string file = themeDir + "/icon-theme.cache";
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size >= 12) {
            void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                                MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(data);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
        trusted_ = data_ && read16(0) == 1 && read16(2) == 0 && fresh(themeDir, file);
    }
    ~GtkIconCache() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    GtkIconCache(const GtkIconCache&) = delete;
    GtkIconCache& operator=(const GtkIconCache&) = delete;

    // True when the cache exists, is whole and is no older than the theme
    // folder and each folder it lists: the toolkit trusts such a cache and
    // looks nowhere else in that folder.
    bool trusted() const { return trusted_; }

    // Whether the cache lists an icon of this name, in any folder. A damaged
    // entry answers yes: it proves nothing.
    bool holds(const std::string& name) const {
        std::size_t hashOffset = read32(4);
        std::uint32_t buckets = read32(hashOffset);
        if (bad_) return true;
        if (buckets == 0) return false;
        std::uint32_t icon = read32(hashOffset + 4 + 4 * std::size_t{Hash(name) % buckets});
        // A chain longer than the file could hold is a damaged file.
        for (std::size_t steps = 0; icon != kNone && steps <= size_ / 12; ++steps) {
            std::string_view stored = text(read32(std::size_t{icon} + 4));
            if (bad_ || stored == name) return true;
            icon = read32(icon);
        }
        return bad_ || icon != kNone;
    }

private:
    // The cache's hash of an icon name: signed characters, h * 31 + c.
    static std::uint32_t Hash(const std::string& name) {
        if (name.empty()) return 0;
        auto c = [](char ch) { return static_cast<std::uint32_t>(static_cast<signed char>(ch)); };
        std::uint32_t h = c(name[0]);
        for (std::size_t i = 1; i < name.size(); ++i)
            h = (h << 5) - h + c(name[i]);
        return h;
    }

    bool fresh(const std::string& themeDir, const std::string& file) const {
        long long cacheTime = ModifiedNs(file);
        if (cacheTime < 0 || ModifiedNs(themeDir) > cacheTime) return false;
        std::size_t listOffset = read32(8);
        std::uint32_t count = read32(listOffset);
        if (bad_ || count > size_) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string_view dir = text(read32(listOffset + 4 + 4 * std::size_t{i}));
            if (bad_) return false;
            if (ModifiedNs(themeDir + "/" + std::string(dir)) > cacheTime) return false;
        }
        return true;
    }

    std::uint32_t read16(std::size_t at) const {
        if (at + 2 > size_) return bad(), 0;
        return static_cast<std::uint32_t>(data_[at] << 8 | data_[at + 1]);
    }
    std::uint32_t read32(std::size_t at) const {
        if (at + 4 > size_) return bad(), kNone;
        return static_cast<std::uint32_t>(data_[at]) << 24 |
               static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
    }
    // The nul-ended string at offset.
    std::string_view text(std::size_t at) const {
        if (at >= size_) return bad(), std::string_view();
        const char* start = reinterpret_cast<const char*>(data_ + at);
        std::size_t length = ::strnlen(start, size_ - at);
        if (length == size_ - at) return bad(), std::string_view();
        return {start, length};
    }
    void bad() const { bad_ = true; }

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool trusted_ = false;
    mutable bool bad_ = false;
};

std::string Trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The themes named by the Inherits key of index.theme's [Icon Theme] group.
std::vector<std::string> InheritedThemes(const std::string& themeDir) {
    std::vector<std::string> parents;
    std::ifstream in(themeDir + "/index.theme");
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        std::string t = Trimmed(line);
        if (!t.empty() && t.front() == '[') {
            inGroup = t == "[Icon Theme]";
            continue;
        }
        if (!inGroup || t.rfind("Inherits", 0) != 0) continue;
        std::string rest = Trimmed(std::string_view(t).substr(8));
        if (rest.empty() || rest.front() != '=') continue;
        std::string_view list = std::string_view(rest).substr(1);
        while (!list.empty()) {
            std::size_t comma = list.find(',');
            std::string name = Trimmed(list.substr(0, comma));
            if (!name.empty()) parents.push_back(name);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    return parents;
}

// The name and each shorter name the loader tries when it finds none:
// "format-text-bold", "format-text", "format".
std::vector<std::string> NameAndFallbacks(std::string name) {
    std::vector<std::string> all;
    while (!name.empty()) {
        all.push_back(name);
        std::size_t dash = name.rfind('-');
        if (dash == std::string::npos) break;
        name.erase(dash);
    }
    return all;
}

// A theme's folder under one search path; an empty search path is the
// current folder, as the loader reads it.
std::string ThemeDir(const std::string& base, const std::string& theme) {
    return (base.empty() ? std::string(".") : base) + "/" + theme;
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

std::vector<bool> ThemeMayHoldIcons(const IconThemeSetting& setting,
                                    const std::vector<std::string>& names) {
    // Every theme the loader may visit: the theme, the fallback theme,
    // hicolor, and whatever any of their index files inherits.
    std::vector<std::string> themes;
    std::set<std::string> seen;
    std::deque<std::string> pending{setting.themeName, setting.fallbackThemeName, "hicolor"};
    while (!pending.empty()) {
        std::string theme = pending.front();
        pending.pop_front();
        if (theme.empty() || !seen.insert(theme).second) continue;
        // A name that is a folder path leads elsewhere than a theme folder:
        // no telling what the loader finds there.
        if (theme.find('/') != std::string::npos || theme == "." || theme == "..")
            return std::vector<bool>(names.size(), true);
        themes.push_back(theme);
        for (const std::string& base : setting.searchPaths)
            for (std::string& parent : InheritedThemes(ThemeDir(base, theme)))
                pending.push_back(std::move(parent));
    }

    std::vector<std::unique_ptr<GtkIconCache>> caches;
    for (const std::string& theme : themes) {
        for (const std::string& base : setting.searchPaths) {
            const std::string dir = ThemeDir(base, theme);
            if (!IsDirectory(dir)) continue;
            auto cache = std::make_unique<GtkIconCache>(dir);
            // A folder the cache does not cover is searched file by file:
            // nothing can be ruled out.
            if (!cache->trusted()) return std::vector<bool>(names.size(), true);
            caches.push_back(std::move(cache));
        }
    }

    std::vector<bool> may(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (const std::string& candidate : NameAndFallbacks(names[i])) {
            for (const auto& cache : caches)
                if (cache->holds(candidate)) may[i] = true;
            for (const std::string& dir : setting.fallbackSearchPaths)
                for (const char* ext : {".png", ".svg", ".xpm"})
                    if (!dir.empty() && Exists(dir + "/" + candidate + ext)) may[i] = true;
            if (may[i]) break;
        }
    }
    return may;
}

} // namespace pcorn
