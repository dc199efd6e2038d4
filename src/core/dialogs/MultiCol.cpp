#include "dialogs/MultiCol.h"

#include "dialogs/ElementText.h"
#include "text/Codec.h"
#include "text/Sjis.h"

#include <algorithm>

namespace pcorn {

namespace {

// The characters of text, each as the bytes it occupies; a line end CR LF
// is one character, so that no cut falls between its two bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = text.substr(pos, 2) == "\r\n" ? 2 : CharLengthAt(text, pos);
        chars.push_back(text.substr(pos, length));
        pos += length;
    }
    return chars;
}

// A list of break characters as Shift-JIS characters.
std::vector<std::string> CharacterList(std::u16string_view list) {
    const std::string sjis = codec::Encode(list);
    std::vector<std::string> chars;
    for (std::string_view ch : Characters(sjis))
        chars.emplace_back(ch);
    return chars;
}

bool IsIn(const std::vector<std::string>& list, std::string_view ch) {
    return std::find(list.begin(), list.end(), ch) != list.end();
}

// The voiced and semi-voiced sound marks, half and full width: each belongs
// to the character before it (ｶﾞ), so no cut falls before one.
bool IsSoundMark(std::string_view ch) {
    static const std::vector<std::string> list = CharacterList(u"ﾞﾟ゛゜");
    return IsIn(list, ch);
}

// The character after which a cut is made, counting from first with the
// given share of bytes; nothing when no place from first on is allowed.
std::optional<std::size_t> FindCut(const std::vector<std::string_view>& chars, std::size_t first,
                                   std::size_t share) {
    std::size_t bytes = 0;
    for (std::size_t k = first; k < chars.size(); ++k) {
        bytes += chars[k].size();
        if (bytes < share) continue;
        if (IsOpeningChar(chars[k])) continue;
        if (k + 1 < chars.size() && (IsClosingChar(chars[k + 1]) || IsSoundMark(chars[k + 1])))
            continue;
        return k;
    }
    return std::nullopt;
}

std::string Join(const std::vector<std::string_view>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k)
        out.append(chars[k]);
    return out;
}

} // namespace

bool IsOpeningChar(std::string_view ch) {
    static const std::vector<std::string> list = CharacterList(u"ﾟﾞ({[<｢゜゛（｛［＜「〔《『【");
    return IsIn(list, ch);
}

bool IsClosingChar(std::string_view ch) {
    static const std::vector<std::string> list =
        CharacterList(u".,｡､･?!)}]>｣　．，。、・？！）｝］＞」〕》』】");
    return IsIn(list, ch);
}

std::optional<std::vector<std::string>> SplitIntoColumns(std::string_view text, int columns) {
    columns = columns == 3 ? 3 : 2;
    const std::vector<std::string_view> chars = Characters(text);
    const std::size_t share = text.size() / static_cast<std::size_t>(columns);
    const std::optional<std::size_t> first = FindCut(chars, 0, share);
    if (!first) return std::nullopt;
    const std::size_t n = chars.size();
    if (columns == 2) return std::vector{Join(chars, 0, *first + 1), Join(chars, *first + 1, n)};
    const std::optional<std::size_t> second = FindCut(chars, *first + 1, share);
    const std::size_t secondEnd = second ? *second + 1 : n;
    return std::vector{Join(chars, 0, *first + 1), Join(chars, *first + 1, secondEnd),
                       Join(chars, secondEnd, n)};
}

std::optional<std::string> BuildMultiColumn(std::string_view text, const MultiColFields& f) {
    const auto columns = SplitIntoColumns(text, f.columns);
    if (!columns) return std::nullopt;
    std::string table = "<TABLE";
    AppendOptional(table, "CELLPADDING", f.cellPadding);
    if (!f.width.empty()) AppendAttribute(table, "WIDTH", f.width + "%");
    table += "><TR>\r\n";
    // Every column but the last ends with a line end before its "</TD>".
    for (std::size_t i = 0; i < columns->size(); ++i) {
        const bool last = i + 1 == columns->size();
        table += "<TD>\r\n" + (*columns)[i] + (last ? "</TD>\r\n" : "\r\n</TD>\r\n");
    }
    table += "</TR></TABLE>";
    return table;
}

} // namespace pcorn
