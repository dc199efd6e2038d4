#include "dialogs/RelativePath.h"

#include <algorithm>

namespace pcorn {

std::string MakeRelativePath(std::string_view document, std::string_view file) {
    // The stretch where both paths agree, then the last separator of the
    // document's path inside it: everything up to and including that
    // separator is the common folder.
    std::size_t matched = 0;
    while (matched < document.size() && matched < file.size() && document[matched] == file[matched])
        ++matched;
    std::size_t common = document.substr(0, matched).rfind('/');
    std::size_t keep = common == std::string_view::npos ? 0 : common + 1;

    // One level up for every separator of the document's path beyond the
    // common folder.
    auto levels = std::count(document.begin(), document.end(), '/') -
                  std::count(file.begin(), file.begin() + keep, '/');
    std::string result;
    for (auto i = levels; i > 0; --i)
        result += "../";
    result.append(file.substr(keep));
    return result;
}

} // namespace pcorn
