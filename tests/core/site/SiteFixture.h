// A temporary site folder for the site tool tests, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class SiteFolder {
public:
    SiteFolder() {
        // mkdtemp writes the chosen name over the Xs, so this has to be a writable array.
        char tmpl[] = "/tmp/pcorn-site-XXXXXX";
        root_ = ::mkdtemp(tmpl);
    }
    ~SiteFolder() { std::filesystem::remove_all(root_); }
    // A copy's destructor would remove the folder while the other object still uses it.
    SiteFolder(const SiteFolder&) = delete;
    SiteFolder& operator=(const SiteFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes bytes to relative, making its folders.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::string full = path(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The stream is a temporary that closes at the end of this statement, before the path is
        // returned.
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }
    // target is stored as given and may be missing; the link's own folder must exist.
    void link(const std::string& target, const std::string& relative) const {
        std::filesystem::create_symlink(target, path(relative));
    }

private:
    std::string root_;
};
