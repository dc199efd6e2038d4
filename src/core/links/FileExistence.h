// Whether the files that link entries name exist, answered from listings of
// their folders: each folder is listed once, and the listing is kept for
// later builds of the link tree while the folder's modification time stays
// the same (a file made, removed or renamed in a folder changes it). A
// document with thousands of links into a few folders so costs a few
// folder reads rather than one file test per link. Used by the link pane,
// on a worker thread; one instance may serve several threads.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace pcorn {

class FileExistence {
public:
    // Starts a new round of questions: each folder's modification time is
    // looked at again once, at its first question of the round.
    void newRound();

    // True when a regular file (or a link to one) exists at pathUtf8, as
    // LinkFileExists answers.
    bool exists(const std::string& pathUtf8);

    // How many folders have been read since this instance was made.
    std::size_t listingsRead() const;

private:
    struct Listing {
        std::filesystem::file_time_type stamp{};
        bool missing = false;                  // no such folder: none of its files exists
        bool listed = false;                   // false: could not be read
        bool settled = false;                  // changed long enough before it was read to be kept
        std::unordered_set<std::string> files; // names of its regular files
        std::size_t round = 0;                 // round of its last check
    };

    const Listing& folder(const std::string& folderPath);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Listing> folders_;
    std::size_t round_ = 1;
    std::size_t listingsRead_ = 0;
};

} // namespace pcorn
