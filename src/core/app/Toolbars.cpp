/*
 * Builds the description of both toolbars once and hands the same list to each caller.
 * ToolbarDescriptions runs MakeToolbars on its first call and keeps the result in a function-local
 * static, so later calls only return a reference. Handlers and pictures are plain strings here, so
 * a misspelt one still compiles.
 */
#include "app/Toolbars.h"

namespace pcorn {

namespace {

// The values fill ToolButtonEntry by position, so their order must follow the order of its
// members; the leading false marks a button rather than a separator. Leaving out the last two
// arguments gives an unnamed button that is not checkable.
ToolButtonEntry Button(const char* hint, const char* handler, const char* icon,
                       const char* name = "", bool checkable = false) {
    return ToolButtonEntry{false, hint, handler, icon, name, checkable};
}

// Sets only the separator mark; the texts stay empty, so code that walks the buttons must test
// separator before it uses handler or icon.
ToolButtonEntry Bar() {
    ToolButtonEntry e;
    e.separator = true;
    return e;
}

std::vector<ToolbarDescription> MakeToolbars() {
    ToolbarDescription main{
        "tbMain",
        {
            Button("新規作成", "mnuNewClick", "new"),
            Button("開く", "mnuOpenClick", "open"),
            Button("上書き保存", "mnuSaveClick", "save"),
            Bar(),
            Button("やり直し", "mnuUndoClick", "undo"),
            Button("タグの再挿入", "mnuRepeatTagClick", "repeattag"),
            Button("切り取り", "mnuCutClick", "cut"),
            Button("コピー", "mnuCopyClick", "copy"),
            Button("貼り付け", "mnuPasteClick", "paste"),
            Bar(),
            Button("ボールド", "mnuHTML_BoldClick", "bold"),
            Button("イタリック", "mnuHTML_ItalicClick", "italic"),
            Button("フォント", "mnuHTML_FontSizeClick", "font"),
            Button("水平線", "mnuHTML_LineClick", "line"),
            Button("さまざまな水平線", "mnuHTML_XLineClick", "xline"),
            Bar(),
            Button("カラーパレット", "mnuColorPalletClick", "palette"),
            Button("最新の情報に更新", "mnuUpdateLinkListClick", "refresh"),
            Bar(),
            Button("パラメータ一覧", "btnIMenuClick", "imenu", "btnIMenu"),
            Button("ブラウザ起動", "mnuExecBrowserClick", "browser"),
            Bar(),
            Button("ハイパーリンクブラウザ", "mnuLinkListClick", "linklist", "btnLinkList", true),
        },
    };
    ToolbarDescription sub{
        "tbSub",
        {
            Button("改行", "mnuHTML_ReturnClick", "br"),
            Button("段落", "mnuHTML_ParagraphClick", "paragraph"),
            Bar(),
            Button("左寄せ", "mnuHTML_LeftClick", "left"),
            Button("センタリング", "mnuHTML_CenteringClick", "center"),
            Button("右寄せ", "mnuHTML_RightClick", "right"),
            Button("インデント", "mnuHTML_IndentClick", "indent"),
            Bar(),
            Button("箇条書き", "mnuHTML_MarkListClick", "marklist"),
            Button("番号付きの箇条書き", "mnuHTML_NumListClick", "numlist"),
            Bar(),
            Button("他の URL とリンク", "mnuHTML_LinkURLClick", "linkurl"),
            Button("マーカーにリンク", "mnuHTML_JumpClick", "jump"),
            Button("マーカーの設定", "mnuHTML_MarkerClick", "marker"),
            Button("イメージ", "mnuHTML_ImageClick", "image"),
            Bar(),
            Button("表の作成", "mnuTableWizClick", "tablewiz"),
            Button("テーブル領域の定義", "mnuHTML_TableClick", "table"),
            Button("テーブル行の定義", "mnuHTML_TableLineClick", "tablerow"),
            Button("テーブルデータの定義", "mnuHTML_TableDataClick", "tabledata"),
            Bar(),
            Button("一行入力枠", "mnuHTML_EditBoxClick", "editbox"),
            Button("複数行入力枠", "mnuHTML_TextBoxClick", "textbox"),
            Button("チェックボックス", "mnuHTML_CheckBoxClick", "checkbox"),
            Button("ラジオボタン", "mnuHTML_RadioButtonClick", "radio"),
            Button("リストボックス", "mnuHTML_ListBoxClick", "listbox"),
            Button("送信ボタン", "mnuHTML_SendButtonClick", "submit"),
            Button("リセットボタン", "mnuHTML_ResetButtonClick", "reset"),
            Bar(),
            Button("コメント", "mnuHTML_CommentClick", "comment"),
        },
    };
    // The braces build an initializer list, so both descriptions are copied into the vector; this
    // happens once, on the first call.
    return {main, sub};
}

} // namespace

const std::vector<ToolbarDescription>& ToolbarDescriptions() {
    // Initialised once even when threads race for the first call, and never changed afterwards, so
    // references to it stay valid until the program's statics are destroyed.
    static const std::vector<ToolbarDescription> toolbars = MakeToolbars();
    return toolbars;
}

} // namespace pcorn
