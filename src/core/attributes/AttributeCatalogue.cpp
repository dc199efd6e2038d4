/*
 * Holds the popup's rows as constant tables and builds a menu model from them. A tag name leads
 * through kCatalogue to a span of rows, and AttributeMenuFor turns the flat rows into items,
 * hanging submenu rows under their parent. Only the item tag links a row to its action: the same
 * number selects it in FindAttributeAction, while label and right-hand part are just shown. The
 * tables are constant data, so spans of them stay valid for the whole run.
 */
#include "attributes/AttributeCatalogue.h"

namespace pcorn {

namespace {

using K = AttributeKind;
constexpr bool S = true; // a submenu row

// HREF here repeats the name in action 1010. No compile-time check ties the two tables together,
// so a change to one needs the same change in the other.
constexpr AttributeRow kA[] = {
    {"リンク先(&H)...", "HREF", 1010, K::Value, false},
    {"マーカー名(&N)...", "NAME", 1011, K::Value, false},
};

constexpr AttributeRow kApplet[] = {
    {"表示アプレット(&C)...", "CODE", 1033, K::Value, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"高さ(&H)...", "HEIGHT", 1023, K::Value, false},
};

constexpr AttributeRow kBody[] = {
    {"背景イメージ(&G)...", "BACKGROUND", 1012, K::ImageFile, false},
    {"背景色(&B)...", "BGCOLOR", 1013, K::Colour, false},
    {"文字色(&T)...", "TEXT", 1032, K::Colour, false},
    {"未アクセスリンク色(&L)...", "LINK", 1014, K::Colour, false},
    {"アクセス済みリンク色(&V)...", "VLINK", 1015, K::Colour, false},
    {"アクティブリンク色(&A)...", "ALINK", 1016, K::Colour, false},
    {"背景の非スクロール(&P)", "BGPROPERTIES", 1017, K::Fixed, false},
};

constexpr AttributeRow kBr[] = {
    {"回り込みの解除(&C)", "CLEAR", 1058, K::Fixed, false},
};

constexpr AttributeRow kEmbed[] = {
    {"表示プラグインデータ(&S)...", "SRC", 1024, K::Value, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"高さ(&H)...", "HEIGHT", 1023, K::Value, false},
};

// SIZE uses tag 1018 here and in HR, INPUT and SELECT; the labels differ, but the action and its
// input prompt are shared, so changing action 1018 affects all four.
constexpr AttributeRow kFont[] = {
    {"サイズ(&S)...", "SIZE", 1018, K::Value, false},
    {"色(&C)...", "COLOR", 1019, K::Colour, false},
    {"フォント名(&F)...", "FACE", 1020, K::Font, false},
};

// The METHOD row has tag 0 because it only opens a submenu. Its choices must follow it directly:
// the menu builder attaches a marked row to the last top-level item, so four rows become two
// items, ACTION and METHOD, with POST and GET below the second.
constexpr AttributeRow kForm[] = {
    {"データの送信先(&A)...", "ACTION", 1039, K::Value, false},
    {"メソッド(&M)", "METHOD", 0, K::Submenu, false},
    {"&POST", "post", 1040, K::Choice, S},
    {"&GET", "get", 1041, K::Choice, S},
};

constexpr AttributeRow kFrame[] = {
    {"表示するURL(&U)...", "SRC", 1024, K::Value, false},
    {"名前(&N)...", "NAME", 1011, K::Value, false},
    {"左右マージン(&W)...", "MARGINWIDTH", 1036, K::Value, false},
    {"上下マージン(&H)...", "MARGINHEIGHT", 1037, K::Value, false},
    {"サイズ変更の禁止(&R)...", "NORESIZE", 1038, K::Flag, false},
};

constexpr AttributeRow kFrameset[] = {
    {"縦方向の分割(&C)...", "COLS", 1034, K::Value, false},
    {"横方向の分割(&R)...", "ROWS", 1035, K::Value, false},
};

// The choices stand in menu order, not tag order: 1007, 1009, 1008. The unmarked NOSHADE row ends
// the submenu and becomes a top-level item.
constexpr AttributeRow kHr[] = {
    {"太さ(&S)...", "SIZE", 1018, K::Value, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"位置(&A)", "ALIGN", 0, K::Submenu, false},
    {"左寄せ(&L)", "left", 1007, K::Choice, S},
    {"センタリング(&C)", "center", 1009, K::Choice, S},
    {"右寄せ(&R)", "right", 1008, K::Choice, S},
    {"立体感を付けない(&N)", "NOSHADE", 1021, K::Flag, false},
};

// Vertical and horizontal places both write ALIGN here, so top, middle and bottom use 1004 to
// 1006; the cell table's use 1001 to 1003, which write VALIGN.
constexpr AttributeRow kImg[] = {
    {"表示イメージ(&G)...", "SRC", 1024, K::Value, false},
    {"テキストの位置(&A)", "ALIGN", 0, K::Submenu, false},
    {"上辺(&T)", "top", 1004, K::Choice, S},
    {"中央(&M)", "middle", 1005, K::Choice, S},
    {"底辺(&B)", "bottom", 1006, K::Choice, S},
    {"イメージを右寄せ(&R)", "right", 1008, K::Choice, S},
    {"イメージを左寄せ(&L)", "left", 1007, K::Choice, S},
    {"代替え文字(&T)...", "ALT", 1025, K::Value, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"高さ(&H)...", "HEIGHT", 1023, K::Value, false},
    {"境界線の幅(&B)...", "BORDER", 1026, K::Value, false},
    {"左右の余白(&S)...", "HSPACE", 1027, K::Value, false},
    {"上下の余白(&V)...", "VSPACE", 1028, K::Value, false},
};

constexpr AttributeRow kInput[] = {
    {"タイプ(&T)", "TYPE", 0, K::Submenu, false},
    {"一行入力枠(&T)", "text", 1042, K::Choice, S},
    {"パスワード入力枠(&P)", "password", 1043, K::Choice, S},
    {"チェックボックス(&C)", "checkbox", 1044, K::Choice, S},
    {"ラジオボタン(&R)", "radio", 1045, K::Choice, S},
    {"イメージ(&G)", "image", 1046, K::Choice, S},
    {"隠しインプット(&H)", "hidden", 1047, K::Choice, S},
    {"送信ボタン(&S)", "submit", 1048, K::Choice, S},
    {"リセットボタン(&E)", "reset", 1049, K::Choice, S},
    {"名前(&N)...", "NAME", 1011, K::Value, false},
    {"初期値(&V)...", "VALUE", 1050, K::Value, false},
    {"チェック済み(&V)", "CHECKED", 1051, K::Flag, false},
    {"表示幅(&S)...", "SIZE", 1018, K::Value, false},
    {"最大文字数(&M)...", "MAXLENGTH", 1052, K::Value, false},
};

// Three submenus stand back to back; each further tag 0 row ends the one before it. The 19 rows
// give 11 top-level items.
constexpr AttributeRow kMarquee[] = {
    {"位置(&A)", "ALIGN", 0, K::Submenu, false},
    {"上辺(&T)", "top", 1004, K::Choice, S},
    {"中央(&M)", "middle", 1005, K::Choice, S},
    {"底辺(&B)", "bottom", 1006, K::Choice, S},
    {"パターン(&P)", "BEHAVIOR", 0, K::Submenu, false},
    {"一方向(&S)", "scroll", 1059, K::Choice, S},
    {"端で停止(&L)", "slide", 1060, K::Choice, S},
    {"左右に行ったり来たり(&A)", "alternate", 1061, K::Choice, S},
    {"スクロール方向(&D)", "DIRECTION", 0, K::Submenu, false},
    {"右から左に(&L)", "left", 1062, K::Choice, S},
    {"左から右に(&R)", "right", 1063, K::Choice, S},
    {"背景色(&B)...", "BGCOLOR", 1013, K::Colour, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"高さ(&H)...", "HEIGHT", 1023, K::Value, false},
    {"左右の余白(&S)...", "HSPACE", 1027, K::Value, false},
    {"上下の余白(&V)...", "VSPACE", 1028, K::Value, false},
    {"スクロール回数(&L)...", "LOOP", 1064, K::Value, false},
    {"移動間隔(&M)...", "SCROLLAMOUNT", 1065, K::Value, false},
    {"時間間隔(&E)...", "SCROLLDELAY", 1066, K::Value, false},
};

// The two languages show no right-hand part: their captions end with the tab.
constexpr AttributeRow kScript[] = {
    {"スクリプト言語(&L)", "LANGUAGE", 0, K::Submenu, false},
    {"&Java Script", "", 1054, K::Choice, S},
    {"&VB Script", "", 1055, K::Choice, S},
};

constexpr AttributeRow kSelect[] = {
    {"名前(&N)...", "NAME", 1011, K::Value, false},
    {"表示行数(&S)...", "SIZE", 1018, K::Value, false},
    {"複数選択可(&M)", "MULTIPLE", 1053, K::Flag, false},
};

constexpr AttributeRow kTable[] = {
    {"外枠の幅(&B)...", "BORDER", 1026, K::Value, false},
    {"表全体の幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"表全体の高さ(&H)...", "HEIGHT", 1023, K::Value, false},
    {"枠線とデータとの間隔(&C)...", "CELLPADDING", 1056, K::Value, false},
    {"内枠の幅(&S)...", "CELLSPACING", 1057, K::Value, false},
};

// Tags 1034 and 1035 are shared with FRAMESET, so both show the same input prompts.
constexpr AttributeRow kTextarea[] = {
    {"名前(&N)...", "NAME", 1011, K::Value, false},
    {"幅(&W)...", "COLS", 1034, K::Value, false},
    {"高さ(&H)...", "ROWS", 1035, K::Value, false},
};

// The first eight rows are also the whole menu of TR, taken by count below. Inserting or removing
// a row among them shifts that cut, so items for cells alone belong from the ninth row on.
constexpr AttributeRow kCell[] = {
    {"水平方向の位置(&A)", "ALIGN", 0, K::Submenu, false},
    {"左寄せ(&L)", "left", 1007, K::Choice, S},
    {"センタリング(&C)", "center", 1009, K::Choice, S},
    {"右寄せ(&R)", "right", 1008, K::Choice, S},
    {"垂直方向の位置(&V)", "VALIGN", 0, K::Submenu, false},
    {"上辺(&T)", "top", 1001, K::Choice, S},
    {"中央(&M)", "middle", 1002, K::Choice, S},
    {"底辺(&B)", "bottom", 1003, K::Choice, S},
    {"改行の禁止(&N)", "NOWRAP", 1029, K::Flag, false},
    {"またがる行数(&R)...", "ROWSPAN", 1030, K::Value, false},
    {"またがる列数(&C)...", "COLSPAN", 1031, K::Value, false},
    {"幅(&W)...", "WIDTH", 1022, K::Value, false},
    {"高さ(&H)...", "HEIGHT", 1023, K::Value, false},
    {"背景色(&B)...", "BGCOLOR", 1013, K::Colour, false},
};

// A row offers the two position submenus that open a cell's table.
constexpr std::span<const AttributeRow> kRow = std::span<const AttributeRow>(kCell).first(8);

// P, DIV and the headings.
constexpr AttributeRow kBlock[] = {
    {"位置(&A)", "ALIGN", 0, K::Submenu, false},
    {"左寄せ(&L)", "left", 1007, K::Choice, S},
    {"センタリング(&C)", "center", 1009, K::Choice, S},
    {"右寄せ(&R)", "right", 1008, K::Choice, S},
};

// Pairs a name with a view of its table; the span copies no rows, which lets several names share
// one table.
struct CatalogueName {
    const char* name;
    std::span<const AttributeRow> rows;
};

// Searched from the top, so for a doubled name the first entry would win.
constexpr CatalogueName kCatalogue[] = {
    {"A", kA},
    {"APPLET", kApplet},
    {"BODY", kBody},
    {"BR", kBr},
    {"EMBED", kEmbed},
    {"FONT", kFont},
    {"FORM", kForm},
    {"FRAME", kFrame},
    {"FRAMESET", kFrameset},
    {"HR", kHr},
    {"IMG", kImg},
    {"INPUT", kInput},
    {"MARQUEE", kMarquee},
    {"SCRIPT", kScript},
    {"SELECT", kSelect},
    {"TABLE", kTable},
    {"TEXTAREA", kTextarea},
    {"TD", kCell},
    {"TH", kCell},
    {"TR", kRow},
    {"P", kBlock},
    {"DIV", kBlock},
    {"H1", kBlock},
    {"H2", kBlock},
    {"H3", kBlock},
    {"H4", kBlock},
    {"H5", kBlock},
    {"H6", kBlock},
};

} // namespace

std::span<const AttributeRow> CatalogueRows(std::string_view name) {
    // Compares the characters exactly, case included: IMG is found, img is not.
    for (const CatalogueName& entry : kCatalogue)
        if (name == entry.name) return entry.rows;
    return {};
}

std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const CatalogueName& entry : kCatalogue)
        names.emplace_back(entry.name);
    return names;
}

std::vector<AttributeMenuItem> AttributeMenuFor(std::string_view name) {
    std::vector<AttributeMenuItem> items;
    std::span<const AttributeRow> rows = CatalogueRows(name);
    if (name.empty() || rows.empty()) {
        // Tag 0 and disabled: the item cannot be chosen and has no action to look up. Its caption
        // carries no tab.
        items.push_back({kUnknownTagCaption, 0, false, {}});
        return items;
    }
    // For HR, the SIZE, WIDTH and ALIGN items are pushed; the three choices go into ALIGN, which
    // stays the last item meanwhile, and NOSHADE follows, giving four items. A marked row without
    // a tag 0 item before it would land at top level.
    for (const AttributeRow& row : rows) {
        // The WIDTH row becomes its label, a tab and WIDTH, with tag 1022. The row's kind is not
        // carried over; the tag alone identifies the action.
        AttributeMenuItem item{std::string(row.label) + '\t' + row.right, row.tag, true, {}};
        // A submenu row belongs to the last parent (item tag 0) above it.
        if (row.sub && !items.empty() && items.back().tag == 0)
            items.back().subitems.push_back(std::move(item));
        else
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace pcorn
