/*
 * Pins down the menu bar, the popup menu and the two toolbars as data, without creating any
 * widgets. A menu is a flat list of entries in which begin and end markers enclose each submenu.
 * Outline turns such a list into text that is compared with a literal, and Contents cuts out one
 * submenu for closer checks. Further tests compare handlers, keys and names, match the popup's
 * copied submenus with the menu bar's, and tie the toolbar buttons to menu commands.
 */
#include "app/MenuTable.h"
#include "app/Toolbars.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace pcorn;

namespace {

// One line per entry: "name caption" with " #tag", " hidden", " break" and
// " check" where they apply; "|" for a separator (with its name, if any);
// a submenu as "name caption [" ... "]". Submenus named in collapse are
// shown without their contents.
std::string Outline(const std::vector<MenuEntry>& entries,
                    const std::set<std::string>& collapse = {}) {
    std::string out;
    // Nesting level inside a collapsed submenu; 0 while entries are being written out.
    int skipDepth = 0;
    for (const auto& e : entries) {
        if (skipDepth > 0) {
            // Inner submenus are counted so that only the end marker matching the collapsed
            // submenu closes it. With one submenu nested inside, the depth goes 1, 2, 1, 0, and
            // the "]" is written at 0.
            if (e.kind == MenuEntryKind::SubmenuBegin) ++skipDepth;
            if (e.kind == MenuEntryKind::SubmenuEnd && --skipDepth == 0) out += "]\n";
            continue;
        }
        switch (e.kind) {
        case MenuEntryKind::Item:
            out += e.name + " " + e.caption;
            // Tag 0 counts as no tag and is not shown.
            if (e.tag) out += " #" + std::to_string(e.tag);
            break;
        case MenuEntryKind::Separator:
            // Checked here because the outline writes "|" whatever the caption is, so a wrong
            // caption would not show up in the compared text.
            EXPECT_EQ(e.caption, "-");
            out += "|";
            if (!e.name.empty()) out += " " + e.name;
            break;
        case MenuEntryKind::SubmenuBegin:
            out += e.name + " " + e.caption;
            break;
        case MenuEntryKind::SubmenuEnd:
            out += "]\n";
            // An end marker is complete as it stands: this goes on to the next entry, past the
            // flags and the line break added below.
            continue;
        }
        if (e.hidden) out += " hidden";
        if (e.barBreak) out += " break";
        if (e.checkable) out += " check";
        if (e.kind == MenuEntryKind::SubmenuBegin) {
            out += " [";
            // The opening line is still written in full; skipping starts with the next entry. A
            // collapsed submenu thus comes out as its own line ending in "[" and a line with "]".
            if (collapse.count(e.name)) skipDepth = 1;
        }
        out += "\n";
    }
    return out;
}

// The entries between a submenu's begin and its matching end.
std::vector<MenuEntry> Contents(const std::vector<MenuEntry>& entries, const std::string& name) {
    std::vector<MenuEntry> out;
    // 0 until the submenu is found, then the number of submenus open at this point, the wanted one
    // included.
    int depth = 0;
    for (const auto& e : entries) {
        if (depth > 0) {
            if (e.kind == MenuEntryKind::SubmenuBegin) ++depth;
            // The depth is lowered only on an end marker. The wanted submenu's own end returns
            // before push_back, while the markers of inner submenus are kept, so the result can be
            // given to Outline or compared entry by entry.
            if (e.kind == MenuEntryKind::SubmenuEnd && --depth == 0) return out;
            out.push_back(e);
        } else if (e.kind == MenuEntryKind::SubmenuBegin && e.name == name) {
            depth = 1;
        }
    }
    // Reached when the name does not occur, and also when the submenu is never closed. The failure
    // is recorded but does not stop the test, which goes on with what was collected.
    ADD_FAILURE() << "no submenu " << name;
    return out;
}

} // namespace

TEST(MenuTable, MenuBarStructureAndCaptions) {
    // The text must match to the last character, order and final line break included. Entries with
    // an empty caption show two spaces before the tag, as in "mnuHTML_UserTag1  #1": one follows
    // the name, the other belongs to " #". A separator that has a name shows it after the bar, as
    // in "| mnuSepFile hidden".
    const char* expected = R"menu(mnuFile ﾌｧｲﾙ(&F) [
mnuNew 新規作成(&N)
mnuOpen 開く(O)...
mnuAddOpen 別の Pennacorn で開く(&D)...
mnuSave 上書き保存(&S)
mnuRenameSave 名前を付けて保存(&A)...
|
mnuExit 終了(&X)
| mnuSepFile hidden
mnuFileHistory1 &1 #1 hidden
mnuFileHistory2 &2 #2 hidden
mnuFileHistory3 &3 #3 hidden
mnuFileHistory4 &4 #4 hidden
mnuFileHistory5 &5 #5 hidden
mnuFileHistory6 &6 #6 hidden
mnuFileHistory7 &7 #7 hidden
mnuFileHistory8 &8 #8 hidden
mnuFileHistory9 &9 #9 hidden
mnuFileHistory10 &0 #10 hidden
]
mnuEdit 編集(&E) [
mnuUndo やり直し(&U)
|
mnuCut 切り取り(&T)
mnuCopy コピー(&C)
mnuPaste 貼り付け(&P)
mnuFilePaste ファイル貼り付け(&F)...
mnuDel 削除(&D)
|
mnuFind 検索(&S)...
mnuFindNext 次を検索(&N)
mnuReplace 置換(&R)...
mnuSiteFind サイト内検索(&G)...
|
mnuSelectAll すべてを選択(&A)
mnuUndoAll 最初からやり直し(&O)...
]
mnuHTML HTML(&M) [
mnuHTML_Font 文字(&F) [
mnuHTML_Header 見出し(&H)...
|
mnuHTML_FontSize フォントのサイズ／色(&F)...
mnuHTML_Bold ボールド(&B)
mnuHTML_Italic イタリック(&I)
|
mnuHTML_Top 上付き文字(&U)
mnuHTML_Bottom 下付き文字(&A)
|
mnuHTML_DelLine 取り消し線(&D)
mnuHTML_UnderLine アンダーライン(&N)
mnuHTML_Blink 点滅(&L)
mnuHTML_Marquee スクロール文字(&M)...
|
mnuHTML_SText 特殊文字(&S)...
]
KP1 テキスト(&T) [
mnuHTML_Preview 整形済みテキスト(&E)
|
mnuHTML_Paragraph 段落の区切り(P)
mnuHTML_Return 改行(&B)
mnuHTML_NoReturn 改行なし(&N)
mnuHTML_CutReturn 回り込みの解除(&X)
|
mnuHTML_Centering センタリング(&C)
mnuHTML_Left 左寄せ(&L)
mnuHTML_Right 右寄せ(&R)
|
mnuHTML_MarkList 箇条書き(&M)
mnuHTML_NumList 番号付きの箇条書き(&U)
mnuHTML_ListItem 項目(&I)
|
mnuHTML_TList 定義型リスト(&Y)
mnuHTML_TListHeader 定義する用語(&H)
mnuHTML_TListData 定義する内容(&A)
|
mnuHTML_Indent 引用文(&D)
mnuHTML_Comment コメント(&T)
]
|
KL1 リンク(&L) [
mnuHTML_LinkURL 他のURL(&U)...
|
mnuHTML_Jump 同一文書内(&B)...
mnuHTML_Marker マーカーの設定(&K)...
|
mnuHTML_Mail メールの送信(&M)...
]
mnuHTML_Image イメージ(G)...
mnuHTML_Page ページ(&P) [
mnuHTML_Line 水平線(&L)
mnuHTML_XLine さまざまな水平線(&O)...
|
mnuHTML_Title タイトル(&T)
mnuHTML_Body 背景と文字色(&B)...
]
KF1 フォーム(&F) [
mnuHTML_Form フォーム領域の定義(&F)...
|
mnuHTML_EditBox 一行入力枠(&T)...
mnuHTML_TextBox 複数行入力枠(&A)...
|
mnuHTML_RadioButton ラジオボタン(&R)...
mnuHTML_CheckBox チェックボックス(&K)...
mnuHTML_HiddenInput 隠しインプット(&H)...
|
mnuHTML_ListBox リストボックス(&L)...
mnuHTML_ListBoxItem 選択項目(&I)...
|
mnuHTML_SendButton 送信ボタン(&S)...
mnuHTML_ResetButton リセットボタン(&R)...
mnuHTML_ImageMap イメージマップ(&G)...
]
KH1 テーブル(&H) [
mnuHTML_Table テーブル領域の定義(&A)...
|
mnuHTML_TableCaption 題名(&C)
mnuHTML_TableLine 行の定義(&L)...
mnuHTML_TableData データセルの定義(&D)...
mnuHTML_TableItem 見出しセルの定義(&I)...
]
KM1 フレーム(&M) [
mnuHTML_FrameArea フレーム領域の定義(&F)...
mnuHTML_Frame フレームセルの定義(&E)...
mnuHTML_TargetFrame ターゲットフレーム(&T)...
|
mnuHTML_NoFrame フレーム不可の場合(&N)
]
|
JavaJ1 オブジェクト(&O) [
mnuHTML_JavaApplet Java アプレット(&A)...
mnuHTML_JavaParam Java パラメータ(&P)...
|
mnuHTML_JavaScript Java Script(&S)
mnuHTML_VBScript VB Script(&V)
|
mnuHTML_Plugin Plug-in(&P)...
mnuHTML_NoPlugin Plug-in 不可の場合(&N)
]
]
K7 登録ﾀｸﾞ(&U) [
mnuUserTag 登録タグの編集(&T)...
| mnuBarUserTag
mnuHTML_UserTag1  #1
mnuHTML_UserTag2  #2
mnuHTML_UserTag3  #3
mnuHTML_UserTag4  #4
mnuHTML_UserTag5  #5
mnuHTML_UserTag6  #6
mnuHTML_UserTag7  #7
mnuHTML_UserTag8  #8
mnuHTML_UserTag9  #9
mnuHTML_UserTag10  #10
mnuHTML_UserTag11  #11 break
mnuHTML_UserTag12  #12
mnuHTML_UserTag13  #13
mnuHTML_UserTag14  #14
mnuHTML_UserTag15  #15
mnuHTML_UserTag16  #16
mnuHTML_UserTag17  #17
mnuHTML_UserTag18  #18
mnuHTML_UserTag19  #19
mnuHTML_UserTag20  #20
]
mnuTool ﾂｰﾙ(&T) [
mnuExecBrowser ブラウザ起動(&B)
|
mnuLinkList ハイパーリンクブラウザ(&L) check
mnuUpdateLinkList 最新の情報に更新(&U)
mnuSiteCheck サイトのリンク検査(&K)...
|
mnuColorPallet カラーパレット(&C)...
mnuTimeStamp 日付の挿入(&D)
mnuConv 変換(&V) [
mnuToBR 改行 -> <BR>(&B)
mnuToP 改行 -> <P>(&P)
|
mnuTabToTable タブ区切り　-> テーブル(&T)... #1
mnuCammaToTable カンマ区切り -> テーブル(&C)... #2
|
mnuJisToSJis JIS -> Shift-JIS(&J)
mnuEucToSJis EUC -> Shift-JIS(&E)
mnuUtf8ToSJis UTF-8 -> Shift-JIS(&8)
|
mnuToUpper 大文字(&U)
mnuToLower 小文字(&L)
|
mnuToZenkaku 全角カタカナ(&Z)
]
KT1 タグ操作(&T) [
mnuDeleteOutTag 一番外側のタグを消去(&O)
mnuDeleteTag 選択範囲のタグを消去(&S)
mnuDeleteText タグ以外を消去(&T)
|
mnuGetTag タグの取り込み(&C)
mnuRepeatTag タグの再挿入(&R)
]
|
mnuMultiCol 段組の作成(&M)...
mnuTableWiz 表の作成(&W)...
| mnuBarTool hidden
mnuTool1  #1 hidden
mnuTool2  #2 hidden
mnuTool3  #3 hidden
mnuTool4  #4 hidden
mnuTool5  #5 hidden
]
mnuOption ｵﾌﾟｼｮﾝ(&O) [
mnuOptionCust 動作環境(&E)...
|
mnuOptionTool 外部ツールの登録(&T)...
mnuOptionKey キー割り当て(&K)...
]
mnuHelp ﾍﾙﾌﾟ(&H) [
mnuHelpContents 目次(&C)
mnuAbout バージョン情報(&A)...
]
K3 その他 hidden [
mnuDelCursorLine 行削除 #1
mnuCursorUp カーソル上 #2
mnuCursorDown カーソル下 #3
mnuCursorLeft カーソル左 #4
mnuCursorRight カーソル右 #5
]
Key1 Key hidden [
CtrlI CtrlI #1
CtrlJ CtrlJ #2
CtrlV CtrlV #3
CtrlC CtrlC #4
CtrlZ CtrlZ #5
CtrlX CtrlX #6
CtrlE CtrlE #7
F10 F10 #10
CtrlF10 CtrlF10 #11
ShiftF10 ShiftF10 #12
CtrlShiftF10 CtrlShiftF10 #13
]
)menu";
    EXPECT_EQ(Outline(MainMenuEntries()), expected);
}

TEST(MenuTable, TabToTableCaptionHoldsFullWidthSpace) {
    auto conv = ConvMenuEntries();
    // Index 3 follows the two line break conversions and a separator. The name is asserted first,
    // since the caption check would mean nothing on another entry.
    ASSERT_EQ(conv[3].name, "mnuTabToTable");
    // The space is spelled out as its three UTF-8 bytes because in the outline above it can hardly
    // be told from an ordinary one.
    EXPECT_EQ(conv[3].caption, "タブ区切り\xE3\x80\x80-> テーブル(&T)...");
}

TEST(MenuTable, HandlersOfTheMenuBar) {
    // Items whose handler is not their name plus "Click": the groups that
    // share one handler and tell their items apart by tag.
    const std::map<std::string, std::string> shared = {
        {"mnuFileHistory", "mnuFileHistory1Click"},
        {"mnuHTML_UserTag", "mnuHTML_UserTag1Click"},
        {"mnuTool", "mnuTool1Click"},
        {"mnuCammaToTable", "mnuTabToTableClick"},
        {"mnuCursor", "SpCommand"},
        {"mnuDelCursorLine", "SpCommand"},
        {"Ctrl", "mnuSKeyClick"},
        {"F10", "mnuSKeyClick"},
        {"ShiftF10", "mnuSKeyClick"},
    };
    for (const auto& e : MainMenuEntries()) {
        if (e.kind != MenuEntryKind::Item) {
            // Separators and submenu markers run no command.
            EXPECT_EQ(e.handler, "") << e.name;
            continue;
        }
        std::string want = e.name + "Click";
        // The keys are prefixes, so one line covers a whole group: "mnuTool" stands for mnuTool1
        // to mnuTool5, and "Ctrl" also takes in CtrlF10 and CtrlShiftF10. The comparison is
        // case-sensitive, which keeps mnuToLower out of the "mnuTool" group. A new item whose name
        // happens to start with one of these prefixes would be expected to share that group's
        // handler.
        for (const auto& [prefix, handler] : shared)
            if (e.name.starts_with(prefix)) want = handler;
        EXPECT_EQ(e.handler, want) << e.name;
    }
}

TEST(MenuTable, InterceptingKeys) {
    const std::map<std::string, std::string> keys = {
        {"CtrlI", "Ctrl+I"},
        {"CtrlJ", "Ctrl+J"},
        {"CtrlV", "Ctrl+V"},
        {"CtrlC", "Ctrl+C"},
        {"CtrlZ", "Ctrl+Z"},
        {"CtrlX", "Ctrl+X"},
        {"CtrlE", "Ctrl+E"},
        {"F10", "F10"},
        {"CtrlF10", "Ctrl+F10"},
        {"ShiftF10", "Shift+F10"},
        {"CtrlShiftF10", "Ctrl+Shift+F10"},
    };
    std::map<std::string, std::string> got;
    for (const auto& e : Contents(MainMenuEntries(), "Key1"))
        got[e.name] = e.keys;
    // Comparing whole maps catches a missing or an extra entry as well as a wrong key.
    EXPECT_EQ(got, keys);
    // Outside that submenu no entry may carry a key of its own.
    for (const auto& e : MainMenuEntries())
        if (!keys.count(e.name)) {
            EXPECT_EQ(e.keys, "") << e.name;
        }
}

TEST(MenuTable, PopupStructureAndHandlers) {
    const char* expected = R"menu(Repeat1 やり直し(&U)
|
popCut 切り取り(&T)
popCopy コピー(&C)
popPaste 貼り付け(&P)
SelectAll1 すべてを選択(&A)
|
HTML1 HTML(&M) [
]
I1 パラメータ一覧(&I)
|
popTag タグ操作(&G) [
popDeleteOutTag 一番外側のタグを消去(&O)
popDeleteTag 選択範囲のタグを消去(&S)
popDeleteText タグ以外を消去(&T)
|
K5 タグの取り込み(&C)
K4 タグの再挿入(&R)
]
K1 変換(&V) [
]
K2 カラーパレット(&L)...
|
popExecBrowser ブラウザ起動(&B)
)menu";
    // The two large submenus are collapsed here; their contents are compared with the menu bar's
    // in PopupTwinsMatchTheMenuBar.
    EXPECT_EQ(Outline(PopupMenuEntries(), {"HTML1", "K1"}), expected);

    // These handlers are listed by hand because the popup names do not lead to them: popCut runs
    // mnuCutClick, but K5 runs mnuGetTagClick.
    const std::map<std::string, std::string> handlers = {
        {"Repeat1", "mnuUndoClick"},
        {"popCut", "mnuCutClick"},
        {"popCopy", "mnuCopyClick"},
        {"popPaste", "mnuPasteClick"},
        {"SelectAll1", "mnuSelectAllClick"},
        {"I1", "btnIMenuClick"},
        {"popDeleteOutTag", "mnuDeleteOutTagClick"},
        {"popDeleteTag", "mnuDeleteTagClick"},
        {"popDeleteText", "mnuDeleteTextClick"},
        {"K5", "mnuGetTagClick"},
        {"K4", "mnuRepeatTagClick"},
        {"K2", "mnuColorPalletClick"},
        {"popExecBrowser", "mnuExecBrowserClick"},
    };
    for (const auto& e : PopupMenuEntries()) {
        auto it = handlers.find(e.name);
        // Entries that are not in the table are passed over; the items of the two copied submenus
        // have their handlers checked in the next test.
        if (it != handlers.end()) {
            EXPECT_EQ(e.handler, it->second) << e.name;
        }
    }
}

// The popup's HTML submenu and conversion submenu hold the menu bar's
// entries, item for item, under the popup names.
TEST(MenuTable, PopupTwinsMatchTheMenuBar) {
    struct Twin {
        const char* bar;
        const char* popup;
    } twins[] = {{"mnuHTML", "HTML1"}, {"mnuConv", "K1"}};
    for (const auto& t : twins) {
        auto bar = Contents(MainMenuEntries(), t.bar);
        auto pop = Contents(PopupMenuEntries(), t.popup);
        // Must stop the test on a difference, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(bar.size(), pop.size()) << t.bar;
        for (std::size_t i = 0; i < bar.size(); ++i) {
            const auto &b = bar[i], &p = pop[i];
            EXPECT_EQ(p.kind, b.kind) << p.name;
            EXPECT_EQ(p.caption, b.caption) << p.name;
            EXPECT_EQ(p.handler, b.handler) << p.name;
            EXPECT_EQ(p.tag, b.tag) << p.name;
            EXPECT_EQ(p.hidden, b.hidden) << p.name;
            // Only items follow the naming rule. Submenus may be named otherwise, such as KP1 in
            // the bar and KP101 in the popup, so their names are listed further down.
            if (b.kind == MenuEntryKind::Item) {
                ASSERT_TRUE(b.name.starts_with("mnu")) << b.name;
                // The first three letters are exchanged: mnuToBR becomes popToBR. The assertion
                // before it makes sure that what is cut off is "mnu".
                EXPECT_EQ(p.name, "pop" + b.name.substr(3));
            }
        }
    }

    std::vector<std::string> submenus, items;
    for (const auto& e : Contents(PopupMenuEntries(), "HTML1")) {
        if (e.kind == MenuEntryKind::SubmenuBegin) submenus.push_back(e.name);
        if (e.kind == MenuEntryKind::Item) {
            EXPECT_TRUE(e.name.starts_with("popHTML_")) << e.name;
        }
    }
    // Two submenus take the "pop" prefix like the items; the other six are the menu bar's names
    // with "01" appended, as in JavaJ1 and JavaJ101.
    EXPECT_EQ(submenus, (std::vector<std::string>{"popHTML_Font", "KP101", "KL101", "popHTML_Page",
                                                  "KF101", "KH101", "KM101", "JavaJ101"}));
    for (const auto& e : Contents(PopupMenuEntries(), "K1"))
        if (e.kind == MenuEntryKind::Item) items.push_back(e.name);
    EXPECT_EQ(items, (std::vector<std::string>{"popToBR", "popToP", "popTabToTable",
                                               "popCammaToTable", "popJisToSJis", "popEucToSJis",
                                               "popUtf8ToSJis", "popToUpper", "popToLower", "popToZenkaku"}));
}

TEST(MenuTable, NamesAreUnique) {
    for (const auto* entries : {&MainMenuEntries(), &PopupMenuEntries()}) {
        // A fresh set for each menu: names must differ within one menu, not between the two.
        std::set<std::string> seen;
        for (const auto& e : *entries)
            if (!e.name.empty()) {
                // insert reports false when the name is already in the set. Entries without a
                // name, such as plain separators, are left out, since they would all collide.
                EXPECT_TRUE(seen.insert(e.name).second) << e.name;
            }
    }
}

TEST(Toolbars, ButtonsInOrder) {
    const auto& bars = ToolbarDescriptions();
    // Asserted because bars[0] and bars[1] are read below.
    ASSERT_EQ(bars.size(), 2u);
    // Writes one line per button: hint and handler, then the name and " check" where they apply. A
    // separator is a bare "|", and whatever else it holds is not looked at.
    auto outline = [](const ToolbarDescription& bar) {
        std::string out;
        for (const auto& b : bar.buttons) {
            if (b.separator) {
                out += "|\n";
                continue;
            }
            out += b.hint + " " + b.handler;
            if (!b.name.empty()) out += " " + b.name;
            if (b.checkable) out += " check";
            out += "\n";
        }
        return out;
    };
    EXPECT_EQ(bars[0].name, "tbMain");
    EXPECT_EQ(outline(bars[0]), R"(新規作成 mnuNewClick
開く mnuOpenClick
上書き保存 mnuSaveClick
|
やり直し mnuUndoClick
タグの再挿入 mnuRepeatTagClick
切り取り mnuCutClick
コピー mnuCopyClick
貼り付け mnuPasteClick
|
ボールド mnuHTML_BoldClick
イタリック mnuHTML_ItalicClick
フォント mnuHTML_FontSizeClick
水平線 mnuHTML_LineClick
さまざまな水平線 mnuHTML_XLineClick
|
カラーパレット mnuColorPalletClick
最新の情報に更新 mnuUpdateLinkListClick
|
パラメータ一覧 btnIMenuClick btnIMenu
ブラウザ起動 mnuExecBrowserClick
|
ハイパーリンクブラウザ mnuLinkListClick btnLinkList check
)");
    EXPECT_EQ(bars[1].name, "tbSub");
    EXPECT_EQ(outline(bars[1]), R"(改行 mnuHTML_ReturnClick
段落 mnuHTML_ParagraphClick
|
左寄せ mnuHTML_LeftClick
センタリング mnuHTML_CenteringClick
右寄せ mnuHTML_RightClick
インデント mnuHTML_IndentClick
|
箇条書き mnuHTML_MarkListClick
番号付きの箇条書き mnuHTML_NumListClick
|
他の URL とリンク mnuHTML_LinkURLClick
マーカーにリンク mnuHTML_JumpClick
マーカーの設定 mnuHTML_MarkerClick
イメージ mnuHTML_ImageClick
|
表の作成 mnuTableWizClick
テーブル領域の定義 mnuHTML_TableClick
テーブル行の定義 mnuHTML_TableLineClick
テーブルデータの定義 mnuHTML_TableDataClick
|
一行入力枠 mnuHTML_EditBoxClick
複数行入力枠 mnuHTML_TextBoxClick
チェックボックス mnuHTML_CheckBoxClick
ラジオボタン mnuHTML_RadioButtonClick
リストボックス mnuHTML_ListBoxClick
送信ボタン mnuHTML_SendButtonClick
リセットボタン mnuHTML_ResetButtonClick
|
コメント mnuHTML_CommentClick
)");
}

// Every button runs a command that a menu item runs too, and has a picture
// of its own.
TEST(Toolbars, ButtonsRunMenuCommandsAndHaveDistinctPictures) {
    std::set<std::string> menuHandlers;
    // Handlers of both menus are pooled, because some commands, such as btnIMenuClick, are run by
    // a popup item but by none in the menu bar.
    for (const auto* entries : {&MainMenuEntries(), &PopupMenuEntries()})
        for (const auto& e : *entries)
            menuHandlers.insert(e.handler);
    // Shared by both toolbars, so a picture may not come back on the other bar either.
    std::set<std::string> icons;
    for (const auto& bar : ToolbarDescriptions())
        for (const auto& b : bar.buttons) {
            // Separators run nothing and need no picture.
            if (b.separator) continue;
            EXPECT_TRUE(menuHandlers.count(b.handler)) << b.handler;
            EXPECT_FALSE(b.icon.empty()) << b.hint;
            EXPECT_TRUE(icons.insert(b.icon).second) << b.icon;
        }
}
