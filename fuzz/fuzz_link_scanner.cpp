// The link scanner on any document and any list filter: no crash, no read
// outside the input (the scanner reads eight bytes at a time), and the same
// nine lists as a plain, candidate-by-candidate reading of the rules. The
// document title, when there is one, is a trimmed piece of the document.
#include "links/LinkScanner.h"
#include "text/Sjis.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"

using namespace pcorn;

namespace {

std::string LowerBytes(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// Lower case by character: the second byte of a double-byte character is
// never changed.
std::string Folded(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = CharLengthAt(s, i);
        if (n == 1 && s[i] >= 'A' && s[i] <= 'Z') out[i] = static_cast<char>(s[i] + 32);
        i += n;
    }
    return out;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

std::string Extension(std::string_view t) {
    std::size_t dot = t.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view e = t.substr(dot);
    if (e.find('\\') != std::string_view::npos || e.find(':') != std::string_view::npos) return {};
    return LowerBytes(e);
}

bool OneOf(const std::string& e, std::initializer_list<std::string_view> list) {
    for (std::string_view x : list)
        if (e == x) return true;
    return false;
}

struct Reference {
    LinkFilter filter;
    std::vector<std::string> lists[kLinkCategoryCount];
    std::vector<std::string> folded[kLinkCategoryCount];

    bool holds(LinkCategory c, std::string_view t) const {
        const std::string f = Folded(t);
        for (const std::string& held : folded[static_cast<int>(c)])
            if (held == f) return true;
        return false;
    }
    void append(LinkCategory c, std::string_view t) {
        lists[static_cast<int>(c)].emplace_back(t);
        folded[static_cast<int>(c)].push_back(Folded(t));
    }
    bool add(LinkCategory c, std::string_view t) {
        if (!filter.shows(c) || holds(c, t)) return false;
        append(c, t);
        return true;
    }

    void classify(std::string_view candidate) {
        const std::string_view t = Trimmed(candidate);
        const std::string low = LowerBytes(t.substr(0, 8));
        // A local link is classified by the part that names its file, before
        // its first "#" or "?".
        const std::string e = Extension(t.substr(0, t.find_first_of("#?")));
        auto starts = [&](std::string_view p) { return low.compare(0, p.size(), p) == 0; };
        if ((starts("http:") || starts("https:")) && add(LinkCategory::Url, t)) return;
        if ((starts("ftp:") || starts("telnet:") || starts("gopher:") || starts("wais:") ||
             starts("news:")) &&
            add(LinkCategory::Url, t))
            return;
        if (OneOf(e, {".htm", ".html"}) && add(LinkCategory::Html, t)) return;
        if (OneOf(e, {".gif", ".jpg", ".jpeg", ".tif", ".tiff"}) && add(LinkCategory::Image, t))
            return;
        if (e == ".class" && add(LinkCategory::Applet, t)) return;
        if (starts("mailto:") && filter.ShowList_Mail) {
            std::string_view address = t.substr(7);
            if (!holds(LinkCategory::Mail, address)) append(LinkCategory::Mail, address);
            return;
        }
        if (OneOf(e, {".avi", ".qt", ".mov", ".mpeg", ".mpg", ".dcr", ".dir", ".dxr"}) &&
            add(LinkCategory::Video, t))
            return;
        if (OneOf(e, {".wav", ".au", ".aiff", ".aifc", ".mid", ".kar", ".ra"}) &&
            add(LinkCategory::Sound, t))
            return;
        if (OneOf(e, {".zip", ".lzh", ".exe"}) && add(LinkCategory::Execute, t)) return;
        if (OneOf(e, {".ocx", ".txt", ".wrl", ".wrz"})) add(LinkCategory::Other, t);
    }

    void scan(std::string_view text) {
        bool inside = false;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '"') continue;
            if (inside) classify(text.substr(start, i - start));
            inside = !inside;
            start = i + 1;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes switch the nine categories; the rest is the text.
    const unsigned bits = data[0] | (data[1] << 8);
    LinkFilter filter;
    bool* shows[] = {&filter.ShowList_HTML,    &filter.ShowList_Image, &filter.ShowList_URL,
                     &filter.ShowList_Execute, &filter.ShowList_Mail,  &filter.ShowList_Applet,
                     &filter.ShowList_Video,   &filter.ShowList_Sound, &filter.ShowList_Other};
    for (int i = 0; i < kLinkCategoryCount; ++i)
        *shows[i] = (bits >> i) & 1;
    // The fuzzer's own buffer, exactly as long as the input: the sanitizer
    // sees any read past its end.
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const LinkList scanned = ScanLinks(text, filter);
    Reference reference;
    reference.filter = filter;
    reference.scan(text);
    for (int c = 0; c < kLinkCategoryCount; ++c)
        FUZZ_CHECK(scanned.entries[c] == reference.lists[c]);

    if (std::optional<std::string> title = DocumentTitle(text)) {
        FUZZ_CHECK(text.find(*title) != std::string_view::npos);
        FUZZ_CHECK(TrimLow(*title) == *title);
    }
    return 0;
}
