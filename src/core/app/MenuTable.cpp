/*
 * Builds the main and popup menus as flat lists in which a SubmenuBegin entry and its matching
 * SubmenuEnd enclose a submenu's items, so nesting lies in the order alone. The per-menu functions
 * combine fixed tables with numbered runs whose items share a handler and differ by tag. The HTML
 * and conversion entries come without an outer heading, because both menus wrap them in one of
 * their own, the popup after PopupTwins has renamed them. MainMenuEntries and PopupMenuEntries
 * build their list on first use and hand out that same constant list afterwards.
 */
#include "app/MenuTable.h"

namespace pcorn {

namespace {

// Short constructors, so that the tables below read like the menus.

// An item; its handler is the name plus "Click" unless given.
MenuEntry I(const char* name, const char* caption, const char* handler = nullptr, int tag = 0) {
    MenuEntry e;
    e.kind = MenuEntryKind::Item;
    e.name = name;
    e.caption = caption;
    // A null handler means the default, so "mnuNew" gets "mnuNewClick". The text is fixed here:
    // renaming the entry later, as PopupTwins does, leaves the handler alone.
    e.handler = handler ? std::string(handler) : std::string(name) + "Click";
    e.tag = tag;
    return e;
}

// The default name is empty, so unnamed separators cannot be told apart by name. The named ones
// each stand directly before a numbered run.
MenuEntry S(const char* name = "") {
    MenuEntry e;
    e.kind = MenuEntryKind::Separator;
    e.name = name;
    e.caption = "-";
    return e;
}

// Each call needs a later E() in the same finished list, even when the two come from different
// tables.
MenuEntry B(const char* name, const char* caption) {
    MenuEntry e;
    e.kind = MenuEntryKind::SubmenuBegin;
    e.name = name;
    e.caption = caption;
    return e;
}

// Carries no name or caption; it closes whichever submenu was opened last, so its position is all
// that matters.
MenuEntry E() {
    MenuEntry e;
    e.kind = MenuEntryKind::SubmenuEnd;
    return e;
}

// Takes the entry by value and marks that one entry only: a hidden heading does not set the flag
// on the items inside it.
MenuEntry Hidden(MenuEntry e) {
    e.hidden = true;
    return e;
}

void Append(std::vector<MenuEntry>& to, const std::vector<MenuEntry>& from) {
    // The source must be a different list from the target, because insert may not take its range
    // from the vector it grows.
    to.insert(to.end(), from.begin(), from.end());
}

// "&1" .. "&9", "&0": the digit keys in keyboard order.
std::string NumberCaption(int n) {
    // The digits are indexed unchecked, so n must be 1 to 10; 10 reads index 9 and gives "&0".
    return std::string("&") + "1234567890"[n - 1];
}

// A run of count items name1..nameN sharing one handler, tags 1..count.
void AppendNumbered(std::vector<MenuEntry>& to, const char* name, const char* handler, int count,
                    bool hidden) {
    for (int n = 1; n <= count; ++n) {
        std::string itemName = std::string(name) + std::to_string(n);
        // The handler is passed explicitly, or each item would get one named after itself. The tag
        // is then what tells the items apart: the third history item is mnuFileHistory3, handler
        // mnuFileHistory1Click, tag 3.
        MenuEntry e = I(itemName.c_str(), "", handler, n);
        e.hidden = hidden;
        to.push_back(std::move(e));
    }
}

std::vector<MenuEntry> MakeFileMenu() {
    std::vector<MenuEntry> m = {
        B("mnuFile", "ﾌｧｲﾙ(&F)"),
        I("mnuNew", "新規作成(&N)"),
        I("mnuOpen", "開く(O)..."),
        I("mnuAddOpen", "別の Pennacorn で開く(&D)..."),
        I("mnuSave", "上書き保存(&S)"),
        I("mnuRenameSave", "名前を付けて保存(&A)..."),
        S(),
        I("mnuExit", "終了(&X)"),
        Hidden(S("mnuSepFile")),
    };
    // The history items: hidden until the history has entries; their
    // captions are rewritten then.
    AppendNumbered(m, "mnuFileHistory", "mnuFileHistory1Click", 10, true);
    // Counts back from the end, so this must run while the ten history items are still the last
    // entries. With 9 entries before them the size is 19, and n = 1 reaches index 9, n = 10 index
    // 18.
    for (int n = 1; n <= 10; ++n)
        m[m.size() - 10 + n - 1].caption = NumberCaption(n);
    // Closes mnuFile only after the run, which keeps the history items inside the menu.
    m.push_back(E());
    return m;
}

// Holds its own heading and end, so it can be appended as it stands, unlike the HTML and
// conversion tables.
const std::vector<MenuEntry>& EditMenu() {
    static const std::vector<MenuEntry> entries = {
        B("mnuEdit", "編集(&E)"),
        I("mnuUndo", "やり直し(&U)"),
        S(),
        I("mnuCut", "切り取り(&T)"),
        I("mnuCopy", "コピー(&C)"),
        I("mnuPaste", "貼り付け(&P)"),
        I("mnuFilePaste", "ファイル貼り付け(&F)..."),
        I("mnuDel", "削除(&D)"),
        S(),
        I("mnuFind", "検索(&S)..."),
        I("mnuFindNext", "次を検索(&N)"),
        I("mnuReplace", "置換(&R)..."),
        I("mnuSiteFind", "サイト内検索(&G)..."),
        S(),
        I("mnuSelectAll", "すべてを選択(&A)"),
        I("mnuUndoAll", "最初からやり直し(&O)..."),
        E(),
    };
    return entries;
}

// The submenus here are each closed, but the table as a whole has no heading: the caller must put
// a SubmenuBegin before it and an E() after it. A change here reaches both the main menu and the
// popup.
const std::vector<MenuEntry>& HtmlMenu() {
    static const std::vector<MenuEntry> entries = {
        B("mnuHTML_Font", "文字(&F)"),
        I("mnuHTML_Header", "見出し(&H)..."),
        S(),
        I("mnuHTML_FontSize", "フォントのサイズ／色(&F)..."),
        I("mnuHTML_Bold", "ボールド(&B)"),
        I("mnuHTML_Italic", "イタリック(&I)"),
        S(),
        I("mnuHTML_Top", "上付き文字(&U)"),
        I("mnuHTML_Bottom", "下付き文字(&A)"),
        S(),
        I("mnuHTML_DelLine", "取り消し線(&D)"),
        I("mnuHTML_UnderLine", "アンダーライン(&N)"),
        I("mnuHTML_Blink", "点滅(&L)"),
        I("mnuHTML_Marquee", "スクロール文字(&M)..."),
        S(),
        I("mnuHTML_SText", "特殊文字(&S)..."),
        E(),

        B("KP1", "テキスト(&T)"),
        I("mnuHTML_Preview", "整形済みテキスト(&E)"),
        S(),
        I("mnuHTML_Paragraph", "段落の区切り(P)"),
        I("mnuHTML_Return", "改行(&B)"),
        I("mnuHTML_NoReturn", "改行なし(&N)"),
        I("mnuHTML_CutReturn", "回り込みの解除(&X)"),
        S(),
        I("mnuHTML_Centering", "センタリング(&C)"),
        I("mnuHTML_Left", "左寄せ(&L)"),
        I("mnuHTML_Right", "右寄せ(&R)"),
        S(),
        I("mnuHTML_MarkList", "箇条書き(&M)"),
        I("mnuHTML_NumList", "番号付きの箇条書き(&U)"),
        I("mnuHTML_ListItem", "項目(&I)"),
        S(),
        I("mnuHTML_TList", "定義型リスト(&Y)"),
        I("mnuHTML_TListHeader", "定義する用語(&H)"),
        I("mnuHTML_TListData", "定義する内容(&A)"),
        S(),
        I("mnuHTML_Indent", "引用文(&D)"),
        I("mnuHTML_Comment", "コメント(&T)"),
        E(),

        S(),

        B("KL1", "リンク(&L)"),
        I("mnuHTML_LinkURL", "他のURL(&U)..."),
        S(),
        I("mnuHTML_Jump", "同一文書内(&B)..."),
        I("mnuHTML_Marker", "マーカーの設定(&K)..."),
        S(),
        I("mnuHTML_Mail", "メールの送信(&M)..."),
        E(),

        I("mnuHTML_Image", "イメージ(G)..."),

        B("mnuHTML_Page", "ページ(&P)"),
        I("mnuHTML_Line", "水平線(&L)"),
        I("mnuHTML_XLine", "さまざまな水平線(&O)..."),
        S(),
        I("mnuHTML_Title", "タイトル(&T)"),
        I("mnuHTML_Body", "背景と文字色(&B)..."),
        E(),

        B("KF1", "フォーム(&F)"),
        I("mnuHTML_Form", "フォーム領域の定義(&F)..."),
        S(),
        I("mnuHTML_EditBox", "一行入力枠(&T)..."),
        I("mnuHTML_TextBox", "複数行入力枠(&A)..."),
        S(),
        I("mnuHTML_RadioButton", "ラジオボタン(&R)..."),
        I("mnuHTML_CheckBox", "チェックボックス(&K)..."),
        I("mnuHTML_HiddenInput", "隠しインプット(&H)..."),
        S(),
        I("mnuHTML_ListBox", "リストボックス(&L)..."),
        I("mnuHTML_ListBoxItem", "選択項目(&I)..."),
        S(),
        I("mnuHTML_SendButton", "送信ボタン(&S)..."),
        I("mnuHTML_ResetButton", "リセットボタン(&R)..."),
        I("mnuHTML_ImageMap", "イメージマップ(&G)..."),
        E(),

        B("KH1", "テーブル(&H)"),
        I("mnuHTML_Table", "テーブル領域の定義(&A)..."),
        S(),
        I("mnuHTML_TableCaption", "題名(&C)"),
        I("mnuHTML_TableLine", "行の定義(&L)..."),
        I("mnuHTML_TableData", "データセルの定義(&D)..."),
        I("mnuHTML_TableItem", "見出しセルの定義(&I)..."),
        E(),

        B("KM1", "フレーム(&M)"),
        I("mnuHTML_FrameArea", "フレーム領域の定義(&F)..."),
        I("mnuHTML_Frame", "フレームセルの定義(&E)..."),
        I("mnuHTML_TargetFrame", "ターゲットフレーム(&T)..."),
        S(),
        I("mnuHTML_NoFrame", "フレーム不可の場合(&N)"),
        E(),

        S(),

        B("JavaJ1", "オブジェクト(&O)"),
        I("mnuHTML_JavaApplet", "Java アプレット(&A)..."),
        I("mnuHTML_JavaParam", "Java パラメータ(&P)..."),
        S(),
        I("mnuHTML_JavaScript", "Java Script(&S)"),
        I("mnuHTML_VBScript", "VB Script(&V)"),
        S(),
        I("mnuHTML_Plugin", "Plug-in(&P)..."),
        I("mnuHTML_NoPlugin", "Plug-in 不可の場合(&N)"),
        E(),
    };
    return entries;
}

// The caption of mnuTabToTable holds a full-width space (E3 80 80) before
// "->", so that its arrow lines up with the one below it.
const std::vector<MenuEntry>& ConvMenu() {
    // Like the HTML table it has no heading or end of its own. The two table conversions share one
    // handler and are told apart by tag, 1 for tabs and 2 for commas; PopupTwins copies the tags,
    // so this holds in the popup too.
    static const std::vector<MenuEntry> entries = {
        I("mnuToBR", "改行 -> <BR>(&B)"),
        I("mnuToP", "改行 -> <P>(&P)"),
        S(),
        I("mnuTabToTable", "タブ区切り\xE3\x80\x80-> テーブル(&T)...", "mnuTabToTableClick", 1),
        I("mnuCammaToTable", "カンマ区切り -> テーブル(&C)...", "mnuTabToTableClick", 2),
        S(),
        I("mnuJisToSJis", "JIS -> Shift-JIS(&J)"),
        I("mnuEucToSJis", "EUC -> Shift-JIS(&E)"),
        I("mnuUtf8ToSJis", "UTF-8 -> Shift-JIS(&8)"),
        S(),
        I("mnuToUpper", "大文字(&U)"),
        I("mnuToLower", "小文字(&L)"),
        S(),
        I("mnuToZenkaku", "全角カタカナ(&Z)"),
    };
    return entries;
}

std::vector<MenuEntry> MakeUserTagMenu() {
    std::vector<MenuEntry> m = {
        B("K7", "登録ﾀｸﾞ(&U)"),
        I("mnuUserTag", "登録タグの編集(&T)..."),
        S("mnuBarUserTag"),
    };
    // Captions and visibility come from the registered user tags at run
    // time; the items stay visible (with empty captions) until then.
    AppendNumbered(m, "mnuHTML_UserTag", "mnuHTML_UserTag1Click", 20, false);
    // Must come before the closing entry is added: with 3 entries and 20 items the size is 23, so
    // this is index 13, ten places after the first item at index 3.
    m[m.size() - 10].barBreak = true; // mnuHTML_UserTag11
    m.push_back(E());
    return m;
}

std::vector<MenuEntry> MakeToolMenu() {
    std::vector<MenuEntry> m = {
        B("mnuTool", "ﾂｰﾙ(&T)"),
        I("mnuExecBrowser", "ブラウザ起動(&B)"),
        S(),
        I("mnuLinkList", "ハイパーリンクブラウザ(&L)"),
        I("mnuUpdateLinkList", "最新の情報に更新(&U)"),
        I("mnuSiteCheck", "サイトのリンク検査(&K)..."),
        S(),
        I("mnuColorPallet", "カラーパレット(&C)..."),
        I("mnuTimeStamp", "日付の挿入(&D)"),
        B("mnuConv", "変換(&V)"),
    };
    // Found by position: heading, browser item and separator take 0 to 2. An entry inserted above
    // mnuLinkList needs this index raised.
    m[3].checkable = true; // mnuLinkList shows whether the link pane is on
    // The list above ends with the mnuConv heading still open, so these entries land inside it.
    Append(m, ConvMenu());
    // The first E() closes mnuConv. The tag submenu is opened and closed within this list, while
    // mnuTool stays open for the numbered tools that follow.
    Append(m, {
                  E(),
                  B("KT1", "タグ操作(&T)"),
                  I("mnuDeleteOutTag", "一番外側のタグを消去(&O)"),
                  I("mnuDeleteTag", "選択範囲のタグを消去(&S)"),
                  I("mnuDeleteText", "タグ以外を消去(&T)"),
                  S(),
                  I("mnuGetTag", "タグの取り込み(&C)"),
                  I("mnuRepeatTag", "タグの再挿入(&R)"),
                  E(),
                  S(),
                  I("mnuMultiCol", "段組の作成(&M)..."),
                  I("mnuTableWiz", "表の作成(&W)..."),
                  Hidden(S("mnuBarTool")),
              });
    // Captions and visibility come from the registered tools at run time.
    AppendNumbered(m, "mnuTool", "mnuTool1Click", 5, true);
    // Closes mnuTool, which has been open since the first entry.
    m.push_back(E());
    return m;
}

// Two complete menus in one table, each with its own heading and end.
const std::vector<MenuEntry>& OptionAndHelpMenus() {
    static const std::vector<MenuEntry> entries = {
        B("mnuOption", "ｵﾌﾟｼｮﾝ(&O)"),
        I("mnuOptionCust", "動作環境(&E)..."),
        S(),
        I("mnuOptionTool", "外部ツールの登録(&T)..."),
        I("mnuOptionKey", "キー割り当て(&K)..."),
        E(),
        B("mnuHelp", "ﾍﾙﾌﾟ(&H)"),
        I("mnuHelpContents", "目次(&C)"),
        I("mnuAbout", "バージョン情報(&A)..."),
        E(),
    };
    return entries;
}

// Caret and line operations; they reach the dispatcher through their tags.
const std::vector<MenuEntry>& SpecialMenu() {
    // The explicit "SpCommand" replaces the default handler name, leaving the tag as the only
    // thing that tells these commands apart. Only the heading is marked hidden.
    static const std::vector<MenuEntry> entries = {
        Hidden(B("K3", "その他")),
        I("mnuDelCursorLine", "行削除", "SpCommand", 1),
        I("mnuCursorUp", "カーソル上", "SpCommand", 2),
        I("mnuCursorDown", "カーソル下", "SpCommand", 3),
        I("mnuCursorLeft", "カーソル左", "SpCommand", 4),
        I("mnuCursorRight", "カーソル右", "SpCommand", 5),
        E(),
    };
    return entries;
}

// The eleven key combinations that the window takes before the editor;
// the tag tells the shared handler which key was pressed.
struct InterceptKey {
    // Used both as the entry's name and as its caption.
    const char* name;
    int tag;
    const char* keys;
};
// Tags run 1 to 7 and then 10 to 13, so a row's position cannot stand in for its tag: F10 is the
// eighth row but has tag 10.
const InterceptKey kInterceptKeys[] = {
    {"CtrlI", 1, "Ctrl+I"},
    {"CtrlJ", 2, "Ctrl+J"},
    {"CtrlV", 3, "Ctrl+V"},
    {"CtrlC", 4, "Ctrl+C"},
    {"CtrlZ", 5, "Ctrl+Z"},
    {"CtrlX", 6, "Ctrl+X"},
    {"CtrlE", 7, "Ctrl+E"},
    {"F10", 10, "F10"},
    {"CtrlF10", 11, "Ctrl+F10"},
    {"ShiftF10", 12, "Shift+F10"},
    {"CtrlShiftF10", 13, "Ctrl+Shift+F10"},
};

std::vector<MenuEntry> MakeKeyMenu() {
    std::vector<MenuEntry> m = {Hidden(B("Key1", "Key"))};
    for (const auto& k : kInterceptKeys) {
        MenuEntry e = I(k.name, k.name, "mnuSKeyClick", k.tag);
        // Set separately, because the item constructor does not fill in the keys.
        e.keys = k.keys;
        m.push_back(std::move(e));
    }
    m.push_back(E());
    return m;
}

// Order here is the order of the menus. The tables that bring their own heading are appended
// directly; only the HTML entries are wrapped at this point.
std::vector<MenuEntry> MakeMainMenu() {
    std::vector<MenuEntry> m = MakeFileMenu();
    Append(m, EditMenu());
    m.push_back(B("mnuHTML", "HTML(&M)"));
    Append(m, HtmlMenu());
    m.push_back(E());
    Append(m, MakeUserTagMenu());
    Append(m, MakeToolMenu());
    Append(m, OptionAndHelpMenus());
    Append(m, SpecialMenu());
    Append(m, MakeKeyMenu());
    return m;
}

std::vector<MenuEntry> MakePopupMenu() {
    // These items have names of their own but spell out the main menu's handlers, such as
    // "mnuCutClick" for popCut. The main menu derives those from its item names, so renaming an
    // item there means changing the text here too. The HTML1 heading is left open for the entries
    // appended next.
    std::vector<MenuEntry> m = {
        I("Repeat1", "やり直し(&U)", "mnuUndoClick"),
        S(),
        I("popCut", "切り取り(&T)", "mnuCutClick"),
        I("popCopy", "コピー(&C)", "mnuCopyClick"),
        I("popPaste", "貼り付け(&P)", "mnuPasteClick"),
        I("SelectAll1", "すべてを選択(&A)", "mnuSelectAllClick"),
        S(),
        B("HTML1", "HTML(&M)"),
    };
    // Renamed copies keep the names distinct from the main menu's, while handlers and tags stay
    // the same.
    Append(m, PopupTwins(HtmlMenu()));
    // Begins by closing HTML1 and ends by opening the conversion submenu, so this block must stay
    // between the two appended tables.
    Append(m, {
                  E(),
                  I("I1", "パラメータ一覧(&I)", "btnIMenuClick"),
                  S(),
                  B("popTag", "タグ操作(&G)"),
                  I("popDeleteOutTag", "一番外側のタグを消去(&O)", "mnuDeleteOutTagClick"),
                  I("popDeleteTag", "選択範囲のタグを消去(&S)", "mnuDeleteTagClick"),
                  I("popDeleteText", "タグ以外を消去(&T)", "mnuDeleteTextClick"),
                  S(),
                  I("K5", "タグの取り込み(&C)", "mnuGetTagClick"),
                  I("K4", "タグの再挿入(&R)", "mnuRepeatTagClick"),
                  E(),
                  B("K1", "変換(&V)"),
              });
    Append(m, PopupTwins(ConvMenu()));
    // The leading E() closes the conversion submenu; the remaining items are at the popup's top
    // level.
    Append(m, {
                  E(),
                  I("K2", "カラーパレット(&L)...", "mnuColorPalletClick"),
                  S(),
                  I("popExecBrowser", "ブラウザ起動(&B)", "mnuExecBrowserClick"),
              });
    return m;
}

} // namespace

const std::vector<MenuEntry>& MainMenuEntries() {
    // Built once, on the first call; the reference stays good for the rest of the program's run.
    static const std::vector<MenuEntry> entries = MakeMainMenu();
    return entries;
}

const std::vector<MenuEntry>& PopupMenuEntries() {
    static const std::vector<MenuEntry> entries = MakePopupMenu();
    return entries;
}

const std::vector<MenuEntry>& ConvMenuEntries() {
    // The bare table under its main-menu names, without the heading that either menu puts around
    // it.
    return ConvMenu();
}

// The prefix is swapped when there is one, otherwise "01" is added: "mnuToBR" gives "popToBR" and
// "KP1" gives "KP101". An empty name stays empty, so unnamed separators and submenu ends do not
// all become "01".
std::string PopupTwinName(std::string_view menuName) {
    if (menuName.empty()) return {};
    if (menuName.starts_with("mnu")) return "pop" + std::string(menuName.substr(3));
    return std::string(menuName) + "01";
}

std::vector<MenuEntry> PopupTwins(const std::vector<MenuEntry>& entries) {
    // Works on a copy, since the tables passed in are shared with the main menu. Only names
    // change: popToBR still has the handler mnuToBRClick.
    std::vector<MenuEntry> twins = entries;
    for (auto& e : twins)
        e.name = PopupTwinName(e.name);
    return twins;
}

} // namespace pcorn
