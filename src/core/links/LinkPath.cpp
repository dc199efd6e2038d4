#include "links/LinkPath.h"

#include "links/FileExistence.h"
#include "text/Codec.h"
#include "text/Sjis.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pcorn {

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string SjisToUtf8(std::string_view sjis) {
    return Utf16ToUtf8(codec::Decode(sjis));
}

namespace {

// folder + link, link's leading "/" dropped and up to three leading "../"
// climbing out of folder. Separators are "/" already.
std::string JoinLink(std::string folder, std::string link) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (!link.empty() && link.front() == '/') link.erase(0, 1);

    int up = 0;
    if (link.starts_with("../../../"))
        up = 3;
    else if (link.starts_with("../../"))
        up = 2;
    else if (link.starts_with("../"))
        up = 1;
    if (up > 0) {
        // Count separators leftwards from the second-last character; cut
        // just after the up-th one. Too few of them: stop at the root.
        int found = 0;
        std::size_t cut = 0;
        for (std::size_t i = folder.size() - 1; i-- > 0;) {
            if (folder[i] == '/' && ++found == up) {
                cut = i + 1;
                break;
            }
        }
        if (found < up)
            folder.assign(1, '/');
        else
            folder.resize(cut);
        link.erase(0, 3 * static_cast<std::size_t>(up));
    }
    return folder + link;
}

} // namespace

// The link is decoded before any separator is looked at: after decoding,
// a "\" is a character of its own, never the second byte of a double-byte
// character, so the separator rewrite cannot break a kanji. The folder is
// UTF-8 already, where the byte of "/" (and of "\") never occurs inside a
// multi-byte character, so the folder is scanned by bytes.
std::string ResolveLinkPath(const std::string& folderUtf8, std::string_view sjisLink) {
    // A fragment or query names no part of the file's path.
    std::string_view filePart = LinkFilePart(sjisLink);
    std::string link = SjisToUtf8(filePart);
    std::replace(link.begin(), link.end(), '\\', '/');
    std::string path = JoinLink(folderUtf8, link);
    if (std::all_of(filePart.begin(), filePart.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
        LinkFileExists(path))
        return path;
    // A file named in the link's own bytes (names from an old archive are
    // Shift-JIS); "\" is rewritten only where a character starts.
    std::string raw(filePart);
    for (std::size_t pos = 0; pos < raw.size(); pos += CharLengthAt(raw, pos))
        if (raw[pos] == '\\') raw[pos] = '/';
    std::string rawPath = JoinLink(folderUtf8, raw);
    return LinkFileExists(rawPath) ? rawPath : path;
}

std::string FolderOfFile(const std::string& pathUtf8) {
    std::size_t slash = pathUtf8.rfind('/');
    return slash == std::string::npos ? std::string() : pathUtf8.substr(0, slash + 1);
}

bool LinkFileExists(const std::string& pathUtf8) {
    if (pathUtf8.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(pathUtf8), ec);
}

int EntryPicture(LinkCategory c, std::string_view sjisEntry, bool fileExists) {
    const LinkCategoryInfo& info = CategoryInfo(c);
    if (!info.isFile) return info.picture;
    if (!fileExists) return kPicMissing;
    if (c == LinkCategory::Execute && LinkExtension(LinkFilePart(sjisEntry)) == ".exe")
        return kPicExe;
    return info.picture;
}

int EntryPictureInFolder(LinkCategory c, std::string_view sjisEntry,
                         const std::string& folderUtf8) {
    if (!CategoryInfo(c).isFile) return CategoryInfo(c).picture;
    return EntryPicture(c, sjisEntry, LinkFileExists(ResolveLinkPath(folderUtf8, sjisEntry)));
}

int EntryPictureInFolder(LinkCategory c, std::string_view sjisEntry, const std::string& folderUtf8,
                         FileExistence& files) {
    if (!CategoryInfo(c).isFile) return CategoryInfo(c).picture;
    return EntryPicture(c, sjisEntry, files.exists(ResolveLinkPath(folderUtf8, sjisEntry)));
}

} // namespace pcorn
