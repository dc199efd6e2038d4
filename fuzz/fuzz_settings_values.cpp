// Decoding of stored settings values from any store contents: no crash, no
// read outside the input, integers read exactly as a plain reading of their
// text gives them, counts kept in range, and every group read back as it was
// written (write, read, write gives the same stored values).
#include "settings/Registry.h"
#include "settings/Settings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"

using namespace pcorn;

namespace {

// Optional sign and decimal digits, or "0x"/"0X" and hexadecimal digits; the
// value must fit an int.
std::optional<int> ReferenceParse(const std::string& t) {
    auto digit = [](char c, int base) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::size_t i = 0;
    int base = 10;
    bool negative = false;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        int d = digit(t[i], base);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 2;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// A store whose every read takes the next value from the fuzz input: a byte
// n, then n bytes (n of 0x80 or more: no value). Reads are remembered.
class InputStore : public SettingsBackend {
public:
    explicit InputStore(std::string_view in) : in_(in) {}
    std::optional<std::string> read(const std::string& section, const std::string& name) override {
        std::optional<std::string> value;
        if (!in_.empty()) {
            auto n = static_cast<unsigned char>(in_[0]);
            in_.remove_prefix(1);
            if (n < 0x80) {
                std::size_t take = std::min<std::size_t>(n, in_.size());
                value = std::string(in_.substr(0, take));
                in_.remove_prefix(take);
            }
        }
        seen[{section, name}] = value;
        return value;
    }
    void write(const std::string&, const std::string&, const std::string&) override {}
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> seen;

private:
    std::string_view in_;
};

// A plain map of stored values.
class MapStore : public SettingsBackend {
public:
    std::optional<std::string> read(const std::string& section, const std::string& name) override {
        auto found = values.find({section, name});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void write(const std::string& section, const std::string& name,
               const std::string& value) override {
        values[{section, name}] = value;
    }
    std::map<std::pair<std::string, std::string>, std::string> values;
};

// The integer a store answered for a value, read as the program reads it.
int Expected(const InputStore& store, const char* section, const char* name, int fallback) {
    auto found = store.seen.find({section, name});
    if (found == store.seen.end() || !found->second) return fallback;
    return ReferenceParse(*found->second).value_or(fallback);
}

void SaveAll(SettingsBackend& store, const SettingsRecord& s, const EditorFont& font,
             const WindowLayout& layout) {
    SaveOptions(store, s);
    SaveFileHistory(store, s);
    SaveUserTags(store, s);
    SaveTools(store, s);
    SaveEditorFont(store, font);
    SaveWindowLayout(store, layout, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);

    // The integer decoding itself, on the whole input as one value.
    const std::string whole(in);
    FUZZ_CHECK(ParseRegInteger(whole) == ReferenceParse(whole));

    // Every group read from values drawn from the input.
    InputStore input(in);
    SettingsRecord s;
    LoadOptions(input, s);
    LoadFileHistory(input, s);
    LoadUserTags(input, s);
    LoadTools(input, s);
    const EditorFont font = LoadEditorFont(input);
    const WindowLayout layout = LoadWindowLayout(input, 1280, 1024);

    const int tab = Expected(input, kSectionUser, "TabCount", 8);
    FUZZ_CHECK(s.TabCount == (tab >= 0 && tab <= 255 ? tab : 8));
    const int keys = Expected(input, kSectionUser, "KeyCount", 10);
    FUZZ_CHECK(s.KeyCount == (keys >= 0 && keys <= 255 ? keys : 10));
    FUZZ_CHECK(s.ShowFKey == (Expected(input, kSectionUser, "ShowFKey", 0) != 0));
    FUZZ_CHECK(s.ShowToolBar1 == (Expected(input, kSectionUser, "ShowToolBar1", 1) != 0));
    const int tags = Expected(input, kSectionUserTag, "UserTagCount", 0);
    FUZZ_CHECK(s.UserTagCount == (tags < 0 ? 0 : tags > kMaxUserTags ? kMaxUserTags : tags));
    for (int i = s.UserTagCount; i < kMaxUserTags; ++i)
        FUZZ_CHECK(s.UserTags[i].Name.empty() && s.UserTags[i].FrontTag.empty() &&
                   s.UserTags[i].BackTag.empty());
    // Stored font sizes are kept to the sizes that show.
    FUZZ_CHECK(font.Size == std::clamp(Expected(input, kSectionFont, "Size", 12),
                                       EditorFont::kSmallestFontSize,
                                       EditorFont::kLargestFontSize));
    FUZZ_CHECK(layout.Top == Expected(input, kSectionWindow, "Top", 0));

    // Written, read back and written again: the same values.
    MapStore first;
    SaveAll(first, s, font, layout);
    SettingsRecord s2;
    LoadOptions(first, s2);
    LoadFileHistory(first, s2);
    LoadUserTags(first, s2);
    LoadTools(first, s2);
    const EditorFont font2 = LoadEditorFont(first);
    const WindowLayout layout2 = LoadWindowLayout(first, 1280, 1024);
    MapStore second;
    SaveAll(second, s2, font2, layout2);
    FUZZ_CHECK(first.values == second.values);
    FUZZ_CHECK(s2.UserTagCount == s.UserTagCount && s2.TabCount == s.TabCount &&
               s2.DateStyle == s.DateStyle && font2.Name == font.Name &&
               layout2.Width == layout.Width);
    return 0;
}
