/*
 * Turns an item tag into the attribute text for an HTML tag. FindAttributeAction picks the row of
 * a constant table; the row's source tells the caller which value to obtain, and AttributeText
 * joins name and value and quotes them. A path can go through PathAttributeValue first, since
 * AttributeText by itself escapes only the double quote and leaves < and > as they are. Nothing
 * here keeps state between calls.
 */
#include "attributes/AttributeActions.h"

#include "text/Common.h"

namespace pcorn {

namespace {

using V = ValueSource;

// One row is one complete choice, so an attribute with several fixed values has a row for each:
// ALIGN takes 1004 to 1009. A new row goes at the end with the next tag, because the catalogue's
// tables refer to these numbers.
constexpr AttributeAction kActions[] = {
    {1001, V::None, "", "VALIGN", "top"},
    {1002, V::None, "", "VALIGN", "middle"},
    {1003, V::None, "", "VALIGN", "bottom"},
    {1004, V::None, "", "ALIGN", "top"},
    {1005, V::None, "", "ALIGN", "middle"},
    {1006, V::None, "", "ALIGN", "bottom"},
    {1007, V::None, "", "ALIGN", "left"},
    {1008, V::None, "", "ALIGN", "right"},
    {1009, V::None, "", "ALIGN", "center"},
    {1010, V::InputBox, "リンク先の URL を入力してください", "HREF", nullptr},
    {1011, V::InputBox, "名前を入力してください", "NAME", nullptr},
    {1012, V::ImageFile, "", "BACKGROUND", nullptr},
    {1013, V::Colour, "", "BGCOLOR", nullptr},
    {1014, V::Colour, "", "LINK", nullptr},
    {1015, V::Colour, "", "VLINK", nullptr},
    {1016, V::Colour, "", "ALINK", nullptr},
    {1017, V::None, "", "BGPROPERTIES", "fixed"},
    {1018, V::InputBox, "サイズを入力してください", "SIZE", nullptr},
    {1019, V::Colour, "", "COLOR", nullptr},
    {1020, V::Font, "", "FACE", nullptr},
    {1021, V::None, "", "NOSHADE", nullptr},
    {1022, V::InputBox, "幅を入力してください", "WIDTH", nullptr},
    {1023, V::InputBox, "高さを入力してください", "HEIGHT", nullptr},
    {1024, V::InputBox, "URL を入力してください", "SRC", nullptr},
    {1025, V::InputBox, "代替え文字を入力してください", "ALT", nullptr},
    {1026, V::InputBox, "境界線の幅を入力してください", "BORDER", nullptr},
    {1027, V::InputBox, "水平方向の余白を入力してください", "HSPACE", nullptr},
    {1028, V::InputBox, "垂直方向の余白を入力してください", "VSPACE", nullptr},
    {1029, V::None, "", "NOWRAP", nullptr},
    {1030, V::InputBox, "またがる行数を入力してください", "ROWSPAN", nullptr},
    {1031, V::InputBox, "またがる列数を入力してください", "COLSPAN", nullptr},
    {1032, V::Colour, "", "TEXT", nullptr},
    {1033, V::InputBox, "アプレット名を入力してください", "CODE", nullptr},
    {1034, V::InputBox, "幅を入力してください", "COLS", nullptr},
    {1035, V::InputBox, "高さを入力してください", "ROWS", nullptr},
    {1036, V::InputBox, "左右マージンを入力してください", "MARGINWIDTH", nullptr},
    {1037, V::InputBox, "上下マージンを入力してください", "MARGINHEIGHT", nullptr},
    {1038, V::None, "", "NORESIZE", nullptr},
    {1039, V::InputBox, "データの送信先を入力してください", "ACTION", nullptr},
    {1040, V::None, "", "METHOD", "post"},
    {1041, V::None, "", "METHOD", "get"},
    {1042, V::None, "", "TYPE", "text"},
    {1043, V::None, "", "TYPE", "password"},
    {1044, V::None, "", "TYPE", "checkbox"},
    {1045, V::None, "", "TYPE", "radio"},
    {1046, V::None, "", "TYPE", "image"},
    {1047, V::None, "", "TYPE", "hidden"},
    {1048, V::None, "", "TYPE", "submit"},
    {1049, V::None, "", "TYPE", "reset"},
    {1050, V::InputBox, "初期値を入力してください", "VALUE", nullptr},
    {1051, V::None, "", "CHECKED", nullptr},
    {1052, V::InputBox, "最大入力文字数を入力してください", "MAXLENGTH", nullptr},
    {1053, V::None, "", "MULTIPLE", nullptr},
    {1054, V::None, "", "LANGUAGE", "JavaScript"},
    {1055, V::None, "", "LANGUAGE", "VBScript"},
    {1056, V::InputBox, "枠線とデータとの間隔を入力してください", "CELLPADDING", nullptr},
    {1057, V::InputBox, "内枠の幅を入力してください", "CELLSPACING", nullptr},
    {1058, V::None, "", "CLEAR", "all"},
    {1059, V::None, "", "BEHAVIOR", "scroll"},
    {1060, V::None, "", "BEHAVIOR", "slide"},
    {1061, V::None, "", "BEHAVIOR", "alternate"},
    {1062, V::None, "", "DIRECTION", "left"},
    {1063, V::None, "", "DIRECTION", "right"},
    {1064, V::InputBox, "スクロール回数を入力してください", "LOOP", nullptr},
    {1065, V::InputBox, "移動間隔を入力してください", "SCROLLAMOUNT", nullptr},
    {1066, V::InputBox, "時間間隔を入力してください", "SCROLLDELAY", nullptr},
};

constexpr int kFirstTag = 1001;
constexpr int kActionCount = static_cast<int>(sizeof(kActions) / sizeof(kActions[0]));

// The table runs 1001, 1002, ... without gaps, so an item tag indexes it.
constexpr bool TagsRunWithoutGaps() {
    for (int i = 0; i < kActionCount; ++i)
        if (kActions[i].tag != kFirstTag + i) return false;
    return true;
}
// Checked at compile time: a row that is missing, doubled or out of order stops the build, where
// it would otherwise make FindAttributeAction return a neighbour's action.
static_assert(TagsRunWithoutGaps());

} // namespace

const AttributeAction* FindAttributeAction(int tag) {
    // Tag 1001 gives index 0 and 1066 gives 65. The 0 of a submenu parent falls below the range
    // and gives nullptr, so callers must test the result.
    if (tag < kFirstTag || tag >= kFirstTag + kActionCount) return nullptr;
    return &kActions[tag - kFirstTag];
}

std::string AttributeText(const AttributeAction& action, std::string_view value) {
    std::string text = action.name;
    switch (action.source) {
    case ValueSource::None:
        // NOSHADE (1021) comes back as the bare word; 1001 gives VALIGN="top".
        if (action.value == nullptr) return text; // a bare flag
        return text + "=\"" + action.value + '"';
    case ValueSource::Colour:
        // FF0000 and #FF0000 both give BGCOLOR="#FF0000" for tag 1013.
        if (!value.starts_with('#'))
            text += "=\"#";
        else
            text += "=\"";
        break;
    case ValueSource::InputBox:
    case ValueSource::ImageFile:
    case ValueSource::Font:
        // Only the opening quote is added here; the shared return below adds the value and the
        // closing quote, so an empty value gives WIDTH="".
        text += "=\"";
        break;
    }
    // A double quote would end the value early: it is written as the
    // character reference. The byte 0x22 is never part of a double-byte
    // character, so the replacement cannot touch one.
    return text + ReplaceAll(value, "\"", "&quot;") + '"';
}

std::string PathAttributeValue(std::string_view path) {
    std::string out;
    // Enough when nothing is escaped; each escape adds two bytes and may make the string grow.
    out.reserve(path.size());
    // Going byte by byte is correct for Shift-JIS too: the three escaped bytes lie below 0x40,
    // where no second byte of a double-byte character can be. For example, a<b>.gif becomes
    // a%3Cb%3E.gif.
    for (char c : path) {
        switch (c) {
        case '"':
            out += "%22";
            break;
        case '<':
            out += "%3C";
            break;
        case '>':
            out += "%3E";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace pcorn
