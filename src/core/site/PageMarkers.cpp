/*
 * Collects the marker names of a page in one forward pass and looks link fragments up among them.
 * A reader walks from "<" to "<", skips comments, and hands each opening tag to an attribute
 * parser that copies out the marker values and returns where the tag ended. The names are then
 * sorted and made unique, an order the lookup's binary search depends on.
 */
#include "site/PageMarkers.h"

#include "text/Ascii.h"
#include "text/Sjis.h"

#include <algorithm>
#include <cstring>

namespace pcorn {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Only name is folded, so lower must already be in lower case.
bool NameIs(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (AsciiLower(name[i]) != lower[i]) return false;
    return true;
}

// Gives -1 for a byte that is no hex digit, which PercentDecoded uses to tell a real escape from a
// plain "%".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass: "%2541" gives "%41", which is not decoded again. A "%" without two hex
// digits after it is kept as it stands.
std::string PercentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Reads the tags of a page. Every byte it stops at ("<", ">", "=", quotes,
// blanks, "/") is below 0x40 and so never the second byte of a double-byte
// character; names and unquoted values are passed over by characters.
class TagReader {
public:
    explicit TagReader(std::string_view text) : t_(text) {}

    std::vector<std::string> markers() {
        std::vector<std::string> out;
        std::size_t p = 0;
        while (p < t_.size()) {
            const void* lt = std::memchr(t_.data() + p, '<', t_.size() - p);
            if (lt == nullptr) break;
            p = static_cast<std::size_t>(static_cast<const char*>(lt) - t_.data()) + 1;
            if (t_.substr(p, 3) == "!--") {
                std::size_t close = t_.find("-->", p + 3);
                // A comment that is never closed swallows the rest of the page.
                p = close == std::string_view::npos ? t_.size() : close + 3;
                continue;
            }
            std::size_t nameStart = p;
            while (p < t_.size() && IsAsciiAlnum(t_[p]))
                ++p;
            if (p == nameStart) continue; // "</", "<!", "< ": no marker here
            // The whole run of letters and digits is compared, so "abbr" is not taken for "a".
            bool isA = NameIs(t_.substr(nameStart, p - nameStart), "a");
            p = attributes(p, isA, out);
        }
        // unique drops only neighbouring duplicates, so the sort has to come first.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    // Reads the attributes from p to the tag's ">", collecting markers;
    // returns the offset after the tag.
    std::size_t attributes(std::size_t p, bool isA, std::vector<std::string>& out) {
        while (p < t_.size()) {
            while (p < t_.size() && (IsSpace(t_[p]) || t_[p] == '/'))
                ++p;
            if (p >= t_.size()) break;
            if (t_[p] == '>') return p + 1;
            std::size_t nameStart = p;
            while (p < t_.size() && !IsSpace(t_[p]) && t_[p] != '=' && t_[p] != '>' && t_[p] != '/')
                p += CharLengthAt(t_, p);
            std::string_view name = t_.substr(nameStart, p - nameStart);
            std::size_t q = p;
            while (q < t_.size() && IsSpace(t_[q]))
                ++q;
            // p still stands at the end of the name here; the next round skips the blanks and
            // reads on from there.
            if (q >= t_.size() || t_[q] != '=') continue; // attribute without a value
            p = q + 1;
            while (p < t_.size() && IsSpace(t_[p]))
                ++p;
            std::string_view value;
            if (p < t_.size() && (t_[p] == '"' || t_[p] == '\'')) {
                std::size_t close = t_.find(t_[p], p + 1);
                if (close == std::string_view::npos) close = t_.size();
                value = t_.substr(p + 1, close - p - 1);
                // With no closing quote the value runs to the end of the text and p lands one past
                // it, which ends the loop.
                p = close + 1;
            } else {
                std::size_t start = p;
                // "/" does not end an unquoted value: id=a/b gives "a/b".
                while (p < t_.size() && !IsSpace(t_[p]) && t_[p] != '>')
                    p += CharLengthAt(t_, p);
                value = t_.substr(start, p - start);
            }
            // The value is copied into a string of its own, so the list does not depend on the
            // page text staying alive.
            if (!value.empty() && (NameIs(name, "id") || (isA && NameIs(name, "name"))))
                out.emplace_back(value);
        }
        return t_.size();
    }

    std::string_view t_;
};

} // namespace

std::vector<std::string> PageMarkers(std::string_view sjisText) {
    return TagReader(sjisText).markers();
}

bool FragmentFound(const std::vector<std::string>& markers, std::string_view fragment) {
    if (fragment.empty() || NameIs(fragment, "top")) return true;
    // Compares views, so no string is built for the lookup; the byte order is the same as that of
    // the sort in markers().
    auto has = [&](std::string_view name) {
        return std::binary_search(markers.begin(), markers.end(), name,
                                  [](std::string_view a, std::string_view b) { return a < b; });
    };
    // The form as written goes first, so a marker that itself contains "%41" is found before any
    // decoding.
    if (has(fragment)) return true;
    if (fragment.find('%') == std::string_view::npos) return false;
    return has(PercentDecoded(fragment));
}

} // namespace pcorn
