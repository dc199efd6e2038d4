#include "dialogs/TabToTable.h"

namespace pcorn {

namespace {

constexpr DelimitedKind kKinds[] = {
    {1, '\t', "タブ区切り -> テーブル"},
    {2, ',', "カンマ区切り -> テーブル"},
};

bool EndsWithLineEnd(std::string_view s) {
    return s.size() >= 2 && s.substr(s.size() - 2) == "\r\n";
}

} // namespace

const DelimitedKind* DelimitedKindForTag(int tag) {
    for (const DelimitedKind& kind : kKinds)
        if (kind.tag == tag) return &kind;
    return nullptr;
}

bool HasDelimitedText(std::string_view selection) {
    return !selection.empty() && selection != "\r\n";
}

std::string DelimitedTextToTable(std::string_view s, char separator, bool headerRow) {
    const bool lineEndGivenBack = EndsWithLineEnd(s);
    if (lineEndGivenBack) s.remove_suffix(2);

    bool header = headerRow;
    auto cellBorder = [&] { return header ? "</TH><TH>" : "</TD><TD>"; };
    auto rowEnd = [&] { return header ? "</TH></TR>" : "</TD></TR>"; };

    std::string body = header ? "<TR><TH>" : "<TR><TD>";
    if (s.empty()) body += rowEnd(); // nothing but the line end: one empty cell
    for (std::size_t p = 0; p < s.size(); ++p) {
        const char c = s[p];
        const bool last = p + 1 == s.size();
        if (c == '\n') {
            body += c;
            body += "<TR><TD>";
            header = false;
            // A blank last line is a row of its own, closed here.
            if (last) body += rowEnd();
        } else if (last) {
            // The last byte, a separator or a lone CR too, stays in the
            // last cell.
            body += c;
            body += rowEnd();
        } else if (c == separator) {
            body += cellBorder();
        } else if (c == '\r') {
            body += rowEnd();
            body += c;
        } else {
            body += c;
        }
    }
    std::string result = "<TABLE BORDER>\r\n" + body + "\r\n</TABLE>";
    if (lineEndGivenBack) result += "\r\n";
    return result;
}

} // namespace pcorn
