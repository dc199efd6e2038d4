#include "links/FileExistence.h"

#include "links/LinkPath.h"

#include <chrono>
#include <system_error>

namespace pcorn {

namespace fs = std::filesystem;

void FileExistence::newRound() {
    std::lock_guard lock(mutex_);
    ++round_;
}

std::size_t FileExistence::listingsRead() const {
    std::lock_guard lock(mutex_);
    return listingsRead_;
}

const FileExistence::Listing& FileExistence::folder(const std::string& folderPath) {
    Listing& listing = folders_[folderPath];
    if (listing.round == round_) return listing;
    listing.round = round_;
    std::error_code ec;
    const fs::path path(folderPath);
    const fs::file_time_type stamp = fs::last_write_time(path, ec);
    listing.missing = ec && !fs::exists(path, ec);
    if (listing.missing || ec) {
        listing.listed = false;
        listing.files.clear();
        return listing;
    }
    if (listing.listed && listing.settled && stamp == listing.stamp) return listing;
    // Modification times advance in coarse steps: a folder changed just
    // before it is read might change again within the same step, unseen.
    // Such a listing serves this round only.
    listing.settled = fs::file_time_type::clock::now() - stamp > std::chrono::seconds(2);
    listing.stamp = stamp;
    listing.files.clear();
    listing.listed = false;
    ++listingsRead_;
    fs::directory_iterator it(path, ec);
    if (ec) return listing;
    for (const fs::directory_entry& entry : it) {
        // The type comes with the listing; only a symbolic link costs a
        // look at what it points to.
        std::error_code typeError;
        if (entry.is_regular_file(typeError))
            listing.files.insert(entry.path().filename().string());
    }
    listing.listed = true;
    return listing;
}

bool FileExistence::exists(const std::string& pathUtf8) {
    const std::size_t slash = pathUtf8.rfind('/');
    if (slash == std::string::npos || slash + 1 == pathUtf8.size()) return LinkFileExists(pathUtf8);
    const std::string name = pathUtf8.substr(slash + 1);
    std::lock_guard lock(mutex_);
    const Listing& listing = folder(pathUtf8.substr(0, slash + 1));
    // A folder that cannot be listed (no read permission) may still let
    // its files be reached by name.
    if (listing.missing) return false;
    if (!listing.listed) return LinkFileExists(pathUtf8);
    return listing.files.count(name) != 0;
}

} // namespace pcorn
