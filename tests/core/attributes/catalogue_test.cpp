/*
 * Compares the attribute catalogue with a readable table kept in this test. ExpectedCatalogue
 * parses kExpected into rows per tag name, and the main test holds them against two views of the
 * catalogue: the flat rows of CatalogueRows and the nested menu of AttributeMenuFor, which it
 * flattens again first. The remaining tests cover tables shared between tags and names the
 * catalogue does not know. A change to the catalogue needs the same change in kExpected, in the
 * same order, since rows are compared by position.
 */
#include "attributes/AttributeCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pcorn {
namespace {

// The catalogue as the program must offer it. A line "= NAMES" starts the
// table shared by those tag names; then one line per item: label, right-hand
// part, item tag and kind, separated by " | "; "> " starts a submenu row.
const char kExpected[] = R"(= A
リンク先(&H)... | HREF | 1010 | value
マーカー名(&N)... | NAME | 1011 | value
= APPLET
表示アプレット(&C)... | CODE | 1033 | value
幅(&W)... | WIDTH | 1022 | value
高さ(&H)... | HEIGHT | 1023 | value
= BODY
背景イメージ(&G)... | BACKGROUND | 1012 | image
背景色(&B)... | BGCOLOR | 1013 | colour
文字色(&T)... | TEXT | 1032 | colour
未アクセスリンク色(&L)... | LINK | 1014 | colour
アクセス済みリンク色(&V)... | VLINK | 1015 | colour
アクティブリンク色(&A)... | ALINK | 1016 | colour
背景の非スクロール(&P) | BGPROPERTIES | 1017 | fixed
= BR
回り込みの解除(&C) | CLEAR | 1058 | fixed
= EMBED
表示プラグインデータ(&S)... | SRC | 1024 | value
幅(&W)... | WIDTH | 1022 | value
高さ(&H)... | HEIGHT | 1023 | value
= FONT
サイズ(&S)... | SIZE | 1018 | value
色(&C)... | COLOR | 1019 | colour
フォント名(&F)... | FACE | 1020 | font
= FORM
データの送信先(&A)... | ACTION | 1039 | value
メソッド(&M) | METHOD | 0 | submenu
> &POST | post | 1040 | choice
> &GET | get | 1041 | choice
= FRAME
表示するURL(&U)... | SRC | 1024 | value
名前(&N)... | NAME | 1011 | value
左右マージン(&W)... | MARGINWIDTH | 1036 | value
上下マージン(&H)... | MARGINHEIGHT | 1037 | value
サイズ変更の禁止(&R)... | NORESIZE | 1038 | flag
= FRAMESET
縦方向の分割(&C)... | COLS | 1034 | value
横方向の分割(&R)... | ROWS | 1035 | value
= HR
太さ(&S)... | SIZE | 1018 | value
幅(&W)... | WIDTH | 1022 | value
位置(&A) | ALIGN | 0 | submenu
> 左寄せ(&L) | left | 1007 | choice
> センタリング(&C) | center | 1009 | choice
> 右寄せ(&R) | right | 1008 | choice
立体感を付けない(&N) | NOSHADE | 1021 | flag
= IMG
表示イメージ(&G)... | SRC | 1024 | value
テキストの位置(&A) | ALIGN | 0 | submenu
> 上辺(&T) | top | 1004 | choice
> 中央(&M) | middle | 1005 | choice
> 底辺(&B) | bottom | 1006 | choice
> イメージを右寄せ(&R) | right | 1008 | choice
> イメージを左寄せ(&L) | left | 1007 | choice
代替え文字(&T)... | ALT | 1025 | value
幅(&W)... | WIDTH | 1022 | value
高さ(&H)... | HEIGHT | 1023 | value
境界線の幅(&B)... | BORDER | 1026 | value
左右の余白(&S)... | HSPACE | 1027 | value
上下の余白(&V)... | VSPACE | 1028 | value
= INPUT
タイプ(&T) | TYPE | 0 | submenu
> 一行入力枠(&T) | text | 1042 | choice
> パスワード入力枠(&P) | password | 1043 | choice
> チェックボックス(&C) | checkbox | 1044 | choice
> ラジオボタン(&R) | radio | 1045 | choice
> イメージ(&G) | image | 1046 | choice
> 隠しインプット(&H) | hidden | 1047 | choice
> 送信ボタン(&S) | submit | 1048 | choice
> リセットボタン(&E) | reset | 1049 | choice
名前(&N)... | NAME | 1011 | value
初期値(&V)... | VALUE | 1050 | value
チェック済み(&V) | CHECKED | 1051 | flag
表示幅(&S)... | SIZE | 1018 | value
最大文字数(&M)... | MAXLENGTH | 1052 | value
= MARQUEE
位置(&A) | ALIGN | 0 | submenu
> 上辺(&T) | top | 1004 | choice
> 中央(&M) | middle | 1005 | choice
> 底辺(&B) | bottom | 1006 | choice
パターン(&P) | BEHAVIOR | 0 | submenu
> 一方向(&S) | scroll | 1059 | choice
> 端で停止(&L) | slide | 1060 | choice
> 左右に行ったり来たり(&A) | alternate | 1061 | choice
スクロール方向(&D) | DIRECTION | 0 | submenu
> 右から左に(&L) | left | 1062 | choice
> 左から右に(&R) | right | 1063 | choice
背景色(&B)... | BGCOLOR | 1013 | colour
幅(&W)... | WIDTH | 1022 | value
高さ(&H)... | HEIGHT | 1023 | value
左右の余白(&S)... | HSPACE | 1027 | value
上下の余白(&V)... | VSPACE | 1028 | value
スクロール回数(&L)... | LOOP | 1064 | value
移動間隔(&M)... | SCROLLAMOUNT | 1065 | value
時間間隔(&E)... | SCROLLDELAY | 1066 | value
= SCRIPT
スクリプト言語(&L) | LANGUAGE | 0 | submenu
> &Java Script |  | 1054 | choice
> &VB Script |  | 1055 | choice
= SELECT
名前(&N)... | NAME | 1011 | value
表示行数(&S)... | SIZE | 1018 | value
複数選択可(&M) | MULTIPLE | 1053 | flag
= TABLE
外枠の幅(&B)... | BORDER | 1026 | value
表全体の幅(&W)... | WIDTH | 1022 | value
表全体の高さ(&H)... | HEIGHT | 1023 | value
枠線とデータとの間隔(&C)... | CELLPADDING | 1056 | value
内枠の幅(&S)... | CELLSPACING | 1057 | value
= TEXTAREA
名前(&N)... | NAME | 1011 | value
幅(&W)... | COLS | 1034 | value
高さ(&H)... | ROWS | 1035 | value
= TD TH
水平方向の位置(&A) | ALIGN | 0 | submenu
> 左寄せ(&L) | left | 1007 | choice
> センタリング(&C) | center | 1009 | choice
> 右寄せ(&R) | right | 1008 | choice
垂直方向の位置(&V) | VALIGN | 0 | submenu
> 上辺(&T) | top | 1001 | choice
> 中央(&M) | middle | 1002 | choice
> 底辺(&B) | bottom | 1003 | choice
改行の禁止(&N) | NOWRAP | 1029 | flag
またがる行数(&R)... | ROWSPAN | 1030 | value
またがる列数(&C)... | COLSPAN | 1031 | value
幅(&W)... | WIDTH | 1022 | value
高さ(&H)... | HEIGHT | 1023 | value
背景色(&B)... | BGCOLOR | 1013 | colour
= TR
水平方向の位置(&A) | ALIGN | 0 | submenu
> 左寄せ(&L) | left | 1007 | choice
> センタリング(&C) | center | 1009 | choice
> 右寄せ(&R) | right | 1008 | choice
垂直方向の位置(&V) | VALIGN | 0 | submenu
> 上辺(&T) | top | 1001 | choice
> 中央(&M) | middle | 1002 | choice
> 底辺(&B) | bottom | 1003 | choice
= P DIV H1 H2 H3 H4 H5 H6
位置(&A) | ALIGN | 0 | submenu
> 左寄せ(&L) | left | 1007 | choice
> センタリング(&C) | center | 1009 | choice
> 右寄せ(&R) | right | 1008 | choice
)";

// Also used for the flattened menu, where the label holds the whole caption and right and kind
// stay empty.
struct ExpectedRow {
    bool sub;
    std::string label, right;
    int tag;
    std::string kind;
};

// Splits at each " | " and keeps empty fields: "&Java Script |  | 1054 | choice" gives four, the
// second one empty. That needs both spaces between the bars, since every separator uses up its
// own.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t bar = line.find(" | ", from);
        // For the last field bar is npos; the length is then far too large and substr cuts it at
        // the end of the line.
        out.push_back(line.substr(from, bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 3;
    }
}

// Tag name -> its expected rows, read from kExpected.
std::map<std::string, std::vector<ExpectedRow>> ExpectedCatalogue() {
    // A name gets its entry with its first row, so a "= " line without rows below it would add
    // nothing to the map.
    std::map<std::string, std::vector<ExpectedRow>> byName;
    std::vector<std::string> names;
    std::istringstream in(kExpected);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("= ")) {
            // The names of the previous table must go first, or the rows that follow would be
            // added to its tags as well.
            names.clear();
            std::istringstream words(line.substr(2));
            // "= TD TH" yields two names, and each row below is then stored once under each of
            // them.
            for (std::string w; words >> w;)
                names.push_back(w);
            continue;
        }
        bool sub = line.starts_with("> ");
        std::vector<std::string> f = Fields(sub ? line.substr(2) : line);
        // An ASSERT cannot be used in a function that returns a value, so a malformed line is
        // reported with its text and then skipped, before f[3] or std::stoi could fail on it.
        EXPECT_EQ(f.size(), 4u) << line;
        if (f.size() != 4) continue;
        for (const std::string& n : names)
            byName[n].push_back({sub, f[0], f[1], std::stoi(f[2]), f[3]});
    }
    return byName;
}

// Gives the word that kExpected uses in its last field. The "?" occurs nowhere in that table, so a
// kind without a case here makes the comparison fail.
const char* KindName(AttributeKind kind) {
    switch (kind) {
    case AttributeKind::Submenu:
        return "submenu";
    case AttributeKind::Value:
        return "value";
    case AttributeKind::Colour:
        return "colour";
    case AttributeKind::ImageFile:
        return "image";
    case AttributeKind::Font:
        return "font";
    case AttributeKind::Choice:
        return "choice";
    case AttributeKind::Flag:
        return "flag";
    case AttributeKind::Fixed:
        return "fixed";
    }
    return "?";
}

TEST(AttributeCatalogueTest, EveryTagOffersTheItemsOfItsTable) {
    const auto expected = ExpectedCatalogue();
    ASSERT_EQ(expected.size(), 28u); // 20 tables, TH and seven more block tags sharing
    // The catalogue knows exactly these names, each once.
    std::vector<std::string> names = CatalogueNames();
    // Sets compare the names whatever their order but swallow duplicates; the size check further
    // down catches a name listed twice.
    std::set<std::string> known(names.begin(), names.end()), wanted;
    for (const auto& entry : expected)
        wanted.insert(entry.first);
    EXPECT_EQ(known, wanted);
    EXPECT_EQ(names.size(), known.size());

    for (const auto& [name, rows] : expected) {
        SCOPED_TRACE(name);
        // The rows with their kinds.
        auto table = CatalogueRows(name);
        // Has to be fatal, because the loop indexes both lists by the same i. A failure here ends
        // the whole test, leaving the later tag names unchecked.
        ASSERT_EQ(table.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(table[i].label, rows[i].label);
            EXPECT_EQ(table[i].right, rows[i].right);
            EXPECT_EQ(table[i].tag, rows[i].tag);
            EXPECT_EQ(KindName(table[i].kind), rows[i].kind) << rows[i].label;
            EXPECT_EQ(table[i].sub, rows[i].sub) << rows[i].label;
        }
        // The menu: submenu rows under their parent, captions label + tab +
        // right-hand part, every item enabled.
        std::vector<AttributeMenuItem> menu = AttributeMenuFor(name);
        // Each parent is followed at once by its subitems, which restores the row order of the
        // table, so menu and expected rows can be compared index by index.
        std::vector<ExpectedRow> flat;
        std::size_t topCount = 0;
        for (const AttributeMenuItem& item : menu) {
            ++topCount;
            EXPECT_TRUE(item.enabled);
            // An item has either a tag or a submenu, not both: METHOD of FORM has tag 0 and holds
            // post and get, while ACTION has tag 1039 and no subitems.
            EXPECT_EQ(item.subitems.empty(), item.tag != 0) << item.caption;
            flat.push_back({false, item.caption, "", item.tag, ""});
            for (const AttributeMenuItem& s : item.subitems) {
                EXPECT_TRUE(s.enabled);
                // Menus are at most two levels deep; the flattening above relies on this and would
                // miss anything deeper.
                EXPECT_TRUE(s.subitems.empty());
                flat.push_back({true, s.caption, "", s.tag, ""});
            }
        }
        ASSERT_EQ(flat.size(), rows.size());
        std::size_t expectedTop = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // FORM, for example, has four rows of which two are submenu rows, so its menu must
            // show two items at the top level.
            expectedTop += rows[i].sub ? 0 : 1;
            EXPECT_EQ(flat[i].sub, rows[i].sub);
            // The tab is there even when the right-hand part is empty, so the first SCRIPT choice
            // reads "&Java Script" followed by a tab.
            EXPECT_EQ(flat[i].label, rows[i].label + "\t" + rows[i].right);
            EXPECT_EQ(flat[i].tag, rows[i].tag);
        }
        EXPECT_EQ(topCount, expectedTop);
    }
}

TEST(AttributeCatalogueTest, CellsAndBlocksShareOneTable) {
    // Comparing addresses is stricter than comparing contents: both names must lead to the very
    // same rows, not to equal copies. This also needs CatalogueRows to return a view of stored
    // rows, as a container built per call would have its own address.
    EXPECT_EQ(CatalogueRows("TD").data(), CatalogueRows("TH").data());
    for (const char* name : {"DIV", "H1", "H2", "H3", "H4", "H5", "H6"})
        EXPECT_EQ(CatalogueRows(name).data(), CatalogueRows("P").data()) << name;
}

TEST(AttributeCatalogueTest, UnknownAndEmptyNamesGiveOneDisabledItem) {
    // "img" is here because the lookup is case-sensitive: names must arrive in upper case, the
    // form in which TagNameAt returns them. The empty name is what TagNameAt gives when the caret
    // is in no opening tag, so the menu needs an answer for it too.
    for (const char* name : {"", "B", "img", "H7", "TBODY", "!--"}) {
        std::vector<AttributeMenuItem> menu = AttributeMenuFor(name);
        // Fatal, since the checks below read menu[0].
        ASSERT_EQ(menu.size(), 1u) << name;
        EXPECT_EQ(menu[0].caption, "(不明)");
        // The one item with tag 0 that has no submenu; being disabled is what sets it apart from a
        // submenu's parent.
        EXPECT_EQ(menu[0].tag, 0);
        EXPECT_FALSE(menu[0].enabled);
        EXPECT_TRUE(menu[0].subitems.empty());
    }
}

} // namespace
} // namespace pcorn
