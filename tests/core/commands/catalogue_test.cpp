// The command catalogue, checked row by row against a table of every
// command written out here by hand, and the key dialog's order of commands.
#include "commands/Catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pcorn {
namespace {

// One expected catalogue entry, compared field by field with the CommandInfo that FindCommand
// returns. Several commands may share a handler; the tag then tells them apart. For example,
// numbers 50 to 54 all name mnuTool1Click and carry tags 1 to 5. A new command needs a row here,
// or the gap check and the size check in the first test fail.
struct Row {
    // The lookup key for FindCommand and the index into the short label array. Numbers have gaps,
    // such as 7 to 19, so a row's position in the table is not its number.
    int number;
    const char* keyLabel; // nullptr: not offered in the key dialog
    // Not null in any row, not even for command 180, which has no dialog label. Row 0 uses an
    // empty string, which EXPECT_STREQ tells apart from a null pointer.
    const char* shortLabel;
    // The name under which the code that runs the command is registered. It is compared as text,
    // so renaming a handler means changing it here too. Row 0 has an empty name, meaning that
    // there is nothing to run.
    const char* handler;
    // Zero where the handler serves a single command, otherwise counted from 1. The count can go
    // on across a gap in the numbers: 181 to 190 carry tags 1 to 10, and 250 to 259 continue with
    // 11 to 20 for the same handler.
    int tag;
};

// clang-format off
const Row kExpected[] = {
    {0, "(なし)", "", "", 0},
    {1, "新規作成", "新規作成", "mnuNewClick", 0},
    {2, "開く...", "開く", "mnuOpenClick", 0},
    {3, "別の Pennacorn で開く...", "別に開く", "mnuAddOpenClick", 0},
    {4, "上書き保存", "上書き保存", "mnuSaveClick", 0},
    {5, "名前を付けて保存...", "名前を付けて保存", "mnuRenameSaveClick", 0},
    {6, "終了", "終了", "mnuExitClick", 0},
    {20, "やり直し", "やり直し", "mnuUndoClick", 0},
    {21, "切り取り", "切り取り", "mnuCutClick", 0},
    {22, "コピー", "ｺﾋﾟｰ", "mnuCopyClick", 0},
    {23, "貼り付け", "貼り付け", "mnuPasteClick", 0},
    {24, "ファイル貼り付け...", "ﾌｧｲﾙ貼り付け", "mnuFilePasteClick", 0},
    {25, "削除", "削除", "mnuDelClick", 0},
    {26, "検索...", "検索", "mnuFindClick", 0},
    {27, "次を検索", "次を検索", "mnuFindNextClick", 0},
    {28, "置換...", "置換", "mnuReplaceClick", 0},
    {29, "大文字", "大文字に変換", "mnuToUpperClick", 0},
    {30, "小文字", "小文字に変換", "mnuToLowerClick", 0},
    {31, "全角カタカナ", "全角ｶﾀｶﾅに変換", "mnuToZenkakuClick", 0},
    {32, "すべてを選択", "すべてを選択", "mnuSelectAllClick", 0},
    {33, "最初からやり直し...", "最初からやり直し", "mnuUndoAllClick", 0},
    {34, "JIS -> Shift-JIS", "JIS -> SJIS", "mnuJisToSJisClick", 0},
    {35, "EUC -> Shift-JIS", "EUC -> SJIS", "mnuEucToSJisClick", 0},
    {36, "改行 -> <BR>", "改行 -> <BR>", "mnuToBRClick", 0},
    {37, "改行 -> <P>", "改行 -> <P>", "mnuToPClick", 0},
    {40, "ブラウザ起動", "ﾌﾞﾗｳｻﾞ起動", "mnuExecBrowserClick", 0},
    {41, "カラーパレット...", "ｶﾗｰﾊﾟﾚｯﾄ", "mnuColorPalletClick", 0},
    {42, "日付の挿入", "日付の挿入", "mnuTimeStampClick", 0},
    {45, "ハイパーリンクブラウザ", "ﾊｲﾊﾟｰﾘﾝｸﾌﾞﾗｳｻﾞ", "mnuLinkListClick", 0},
    {46, "リンクブラウザの更新", "最新の情報に更新", "mnuUpdateLinkListClick", 0},
    {48, "段組の作成...", "段組の作成", "mnuMultiColClick", 0},
    {50, "ツール１", "ﾂｰﾙ 1", "mnuTool1Click", 1},
    {51, "ツール２", "ﾂｰﾙ 2", "mnuTool1Click", 2},
    {52, "ツール３", "ﾂｰﾙ 3", "mnuTool1Click", 3},
    {53, "ツール４", "ﾂｰﾙ 4", "mnuTool1Click", 4},
    {54, "ツール５", "ﾂｰﾙ 5", "mnuTool1Click", 5},
    {60, "ヘルプ", "ﾍﾙﾌﾟ目次", "mnuHelpContentsClick", 0},
    {61, "行削除", "行削除", "SpCommand", 1},
    {62, "カーソル上", "ｶｰｿﾙ上", "SpCommand", 2},
    {63, "カーソル下", "ｶｰｿﾙ下", "SpCommand", 3},
    {64, "カーソル左", "ｶｰｿﾙ左", "SpCommand", 4},
    {65, "カーソル右", "ｶｰｿﾙ右", "SpCommand", 5},
    {70, "リンク先一覧に移動", "移動 - ﾊｲﾊﾟｰﾘﾝｸ", "FocusLinkList", 0},
    {71, "マーカー一覧に移動", "移動 - ﾏｰｶｰ一覧", "FocusMarkerList", 0},
    {72, "編集画面に移動", "移動 - 編集", "FocusEditor", 0},
    {73, "カーソル位置のタグを選択", "ﾀｸﾞを選択", "SelectTagAtCaret", 0},
    {100, "見出し...", "見出し", "mnuHTML_HeaderClick", 0},
    {101, "フォントのサイズ／色...", "ﾌｫﾝﾄ", "mnuHTML_FontSizeClick", 0},
    {102, "ボールド", "ﾎﾞｰﾙﾄﾞ", "mnuHTML_BoldClick", 0},
    {103, "イタリック", "ｲﾀﾘｯｸ", "mnuHTML_ItalicClick", 0},
    {104, "上付き文字", "上付き文字", "mnuHTML_TopClick", 0},
    {105, "下付き文字", "下付き文字", "mnuHTML_BottomClick", 0},
    {106, "取り消し線", "取消線", "mnuHTML_DelLineClick", 0},
    {107, "アンダーライン", "ｱﾝﾀﾞｰﾗｲﾝ", "mnuHTML_UnderLineClick", 0},
    {108, "点滅", "点滅", "mnuHTML_BlinkClick", 0},
    {109, "特殊文字...", "特殊文字", "mnuHTML_STextClick", 0},
    {110, "スクロール文字...", "ｽｸﾛｰﾙ文字", "mnuHTML_MarqueeClick", 0},
    {120, "整形済みテキスト", "整形済みﾃｷｽﾄ", "mnuHTML_PreviewClick", 0},
    {121, "段落の区切り", "段落", "mnuHTML_ParagraphClick", 0},
    {122, "改行", "改行", "mnuHTML_ReturnClick", 0},
    {123, "改行なし", "改行なし", "mnuHTML_NoReturnClick", 0},
    {124, "回り込みの解除", "回込み解除", "mnuHTML_CutReturnClick", 0},
    {125, "センタリング", "ｾﾝﾀﾘﾝｸﾞ", "mnuHTML_CenteringClick", 0},
    {126, "左寄せ", "左寄せ", "mnuHTML_LeftClick", 0},
    {127, "右寄せ", "右寄せ", "mnuHTML_RightClick", 0},
    {128, "箇条書き", "箇条書き", "mnuHTML_MarkListClick", 0},
    {129, "番号付きの箇条書き", "番号付きの箇条書き", "mnuHTML_NumListClick", 0},
    {130, "箇条書きの項目", "ﾘｽﾄ項目", "mnuHTML_ListItemClick", 0},
    {131, "引用文", "引用文", "mnuHTML_IndentClick", 0},
    {132, "コメント", "ｺﾒﾝﾄ", "mnuHTML_CommentClick", 0},
    {133, "定義型リスト", "定義ﾘｽﾄ", "mnuHTML_TListClick", 0},
    {134, "定義する用語", "定義する用語", "mnuHTML_TListHeaderClick", 0},
    {135, "定義する内容", "定義内容", "mnuHTML_TListDataClick", 0},
    {140, "他の URL とリンク...", "URLにﾘﾝｸ", "mnuHTML_LinkURLClick", 0},
    {141, "同一文書内リンク...", "文書内ﾏｰｶｰﾘﾝｸ", "mnuHTML_JumpClick", 0},
    {142, "マーカーの設定...", "ﾏｰｶｰの設定", "mnuHTML_MarkerClick", 0},
    {143, "メールの送信...", "ﾒｰﾙの送信", "mnuHTML_MailClick", 0},
    {150, "イメージ...", "ｲﾒｰｼﾞ", "mnuHTML_ImageClick", 0},
    {160, "水平線", "水平線", "mnuHTML_LineClick", 0},
    {161, "さまざまな水平線...", "さまざまな水平線", "mnuHTML_XLineClick", 0},
    {162, "タイトル...", "ﾀｲﾄﾙ", "mnuHTML_TitleClick", 0},
    {163, "背景と文字色", "HTML構造", "mnuHTML_BodyClick", 0},
    {170, "表の作成...", "表の作成", "mnuTableWizClick", 0},
    {171, "テーブルの定義...", "ﾃｰﾌﾞﾙ", "mnuHTML_TableClick", 0},
    {172, "テーブルの題名", "ﾃｰﾌﾞﾙﾀｲﾄﾙ", "mnuHTML_TableCaptionClick", 0},
    {173, "テーブル行の定義...", "ﾃｰﾌﾞﾙ行", "mnuHTML_TableLineClick", 0},
    {174, "テーブルデータの定義...", "ﾃｰﾌﾞﾙｾﾙ", "mnuHTML_TableDataClick", 0},
    {175, "テーブル項目の定義...", "ﾃｰﾌﾞﾙ項目", "mnuHTML_TableItemClick", 0},
    {176, "タブ区切り -> テーブル", "ﾀﾌﾞ区切り -> ﾃｰﾌﾞﾙ", "mnuTabToTableClick", 1},
    {177, "カンマ区切り -> テーブル", "ｶﾝﾏ区切り -> ﾃｰﾌﾞﾙ", "mnuTabToTableClick", 2},
    {180, nullptr, "ﾀｸﾞの登録", "mnuUserTagClick", 0},
    {181, "登録タグ１", "登録ﾀｸﾞ1", "mnuHTML_UserTag1Click", 1},
    {182, "登録タグ２", "登録ﾀｸﾞ2", "mnuHTML_UserTag1Click", 2},
    {183, "登録タグ３", "登録ﾀｸﾞ3", "mnuHTML_UserTag1Click", 3},
    {184, "登録タグ４", "登録ﾀｸﾞ4", "mnuHTML_UserTag1Click", 4},
    {185, "登録タグ５", "登録ﾀｸﾞ5", "mnuHTML_UserTag1Click", 5},
    {186, "登録タグ６", "登録ﾀｸﾞ6", "mnuHTML_UserTag1Click", 6},
    {187, "登録タグ７", "登録ﾀｸﾞ7", "mnuHTML_UserTag1Click", 7},
    {188, "登録タグ８", "登録ﾀｸﾞ8", "mnuHTML_UserTag1Click", 8},
    {189, "登録タグ９", "登録ﾀｸﾞ9", "mnuHTML_UserTag1Click", 9},
    {190, "登録タグ１０", "登録ﾀｸﾞ10", "mnuHTML_UserTag1Click", 10},
    {200, "一番外側のタグを消去", "一番外側のﾀｸﾞを消去", "mnuDeleteOutTagClick", 0},
    {201, "選択範囲のタグを消去", "すべてのﾀｸﾞを消去", "mnuDeleteTagClick", 0},
    {202, "タグ以外を消去", "ﾀｸﾞ以外を消去", "mnuDeleteTextClick", 0},
    {204, "タグの取り込み", "ﾀｸﾞの取込み", "mnuGetTagClick", 0},
    {205, "タグの再挿入", "ﾀｸﾞの再挿入", "mnuRepeatTagClick", 0},
    {210, "フォーム領域の定義...", "ﾌｫｰﾑ", "mnuHTML_FormClick", 0},
    {211, "一行入力枠...", "一行入力枠", "mnuHTML_EditBoxClick", 0},
    {212, "複数行入力枠...", "複数入力枠", "mnuHTML_TextBoxClick", 0},
    {213, "ラジオボタン...", "ﾗｼﾞｵﾎﾞﾀﾝ", "mnuHTML_RadioButtonClick", 0},
    {214, "チェックボックス...", "ﾁｪｯｸﾎﾞﾀﾝ", "mnuHTML_CheckBoxClick", 0},
    {215, "隠しインプット...", "隠しｲﾝﾌﾟｯﾄ", "mnuHTML_HiddenInputClick", 0},
    {216, "リストボックス...", "ﾘｽﾄﾎﾞｯｸｽ", "mnuHTML_ListBoxClick", 0},
    {217, "選択項目...", "ﾘｽﾄ項目", "mnuHTML_ListBoxItemClick", 0},
    {218, "送信ボタン...", "送信ﾎﾞﾀﾝ", "mnuHTML_SendButtonClick", 0},
    {219, "リセットボタン...", "ﾘｾｯﾄﾎﾞﾀﾝ", "mnuHTML_ResetButtonClick", 0},
    {220, "イメージマップ...", "ｲﾒｰｼﾞﾏｯﾌﾟ", "mnuHTML_ImageMapClick", 0},
    {230, "フレーム領域の定義...", "ﾌﾚｰﾑ領域", "mnuHTML_FrameAreaClick", 0},
    {231, "フレームセルの定義...", "ﾌﾚｰﾑｾﾙ", "mnuHTML_FrameClick", 0},
    {232, "フレーム不可の場合", "ﾌﾚｰﾑ不可の場合", "mnuHTML_NoFrameClick", 0},
    {233, "ターゲットフレーム...", "ﾀｰｹﾞｯﾄﾌﾚｰﾑ", "mnuHTML_TargetFrameClick", 0},
    {235, "Java アプレット...", "Javaｱﾌﾟﾚｯﾄ", "mnuHTML_JavaAppletClick", 0},
    {236, "Java パラメータ...", "Javaﾊﾟﾗﾒｰﾀ", "mnuHTML_JavaParamClick", 0},
    {237, "Java Script", "JavaScript", "mnuHTML_JavaScriptClick", 0},
    {238, "VB Script", "VBScript", "mnuHTML_VBScriptClick", 0},
    {240, "Plug-in...", "Plug-in", "mnuHTML_PluginClick", 0},
    {241, "Plug-in 不可の場合", "Plug-in不可の場合", "mnuHTML_NoPluginClick", 0},
    {245, "パラメータ一覧", "ﾊﾟﾗﾒｰﾀ一覧", "ShowAttributePopup", 0},
    {250, "登録タグ１１", "登録ﾀｸﾞ11", "mnuHTML_UserTag1Click", 11},
    {251, "登録タグ１２", "登録ﾀｸﾞ12", "mnuHTML_UserTag1Click", 12},
    {252, "登録タグ１３", "登録ﾀｸﾞ13", "mnuHTML_UserTag1Click", 13},
    {253, "登録タグ１４", "登録ﾀｸﾞ14", "mnuHTML_UserTag1Click", 14},
    {254, "登録タグ１５", "登録ﾀｸﾞ15", "mnuHTML_UserTag1Click", 15},
    {255, "登録タグ１６", "登録ﾀｸﾞ16", "mnuHTML_UserTag1Click", 16},
    {256, "登録タグ１７", "登録ﾀｸﾞ17", "mnuHTML_UserTag1Click", 17},
    {257, "登録タグ１８", "登録ﾀｸﾞ18", "mnuHTML_UserTag1Click", 18},
    {258, "登録タグ１９", "登録ﾀｸﾞ19", "mnuHTML_UserTag1Click", 19},
    {259, "登録タグ２０", "登録ﾀｸﾞ20", "mnuHTML_UserTag1Click", 20},
    {400, "UTF-8 -> Shift-JIS", "UTF-8 -> SJIS", "mnuUtf8ToSJisClick", 0},
    {401, "サイトのリンク検査...", "ﾘﾝｸ検査", "mnuSiteCheckClick", 0},
    {402, "サイト内検索...", "ｻｲﾄ内検索", "mnuSiteFindClick", 0},
};
// clang-format on

TEST(Catalogue, EveryCommandMatchesTheTable) {
    // Gathers the numbers of the table so that the second half of the test can tell free numbers
    // from used ones and compare the totals.
    std::set<int> listed;
    for (const Row& row : kExpected) {
        // The checks below print no number of their own. The trace adds it to each failure message
        // until the end of this pass through the loop.
        SCOPED_TRACE(row.number);
        listed.insert(row.number);
        const CommandInfo* info = FindCommand(row.number);
        // Has to be an ASSERT, because the following lines dereference info. The price is that one
        // missing command ends the test, and later rows are not checked in that run.
        ASSERT_NE(info, nullptr);
        // Catches a lookup that hands back a neighbouring entry, for instance after an index has
        // shifted.
        EXPECT_EQ(info->number, row.number);
        // Null and empty mean different things here: null keeps the command out of the key dialog,
        // while an empty string would still be a label. The two cases are therefore checked
        // separately.
        if (row.keyLabel == nullptr) {
            EXPECT_EQ(info->keyLabel, nullptr);
        } else {
            ASSERT_NE(info->keyLabel, nullptr);
            EXPECT_STREQ(info->keyLabel, row.keyLabel);
        }
        // The STREQ form compares the characters. EXPECT_EQ on two char pointers would compare
        // addresses, which may differ for equal text.
        EXPECT_STREQ(info->shortLabel, row.shortLabel);
        EXPECT_STREQ(info->handler, row.handler);
        EXPECT_EQ(info->tag, row.tag);
    }
    // Nothing beyond the table: every other number is free.
    for (int n = -1; n <= kCommandCount; ++n)
        if (!listed.count(n)) {
            // The loop starts at -1 and includes kCommandCount itself, so the first number outside
            // the range on either side is looked up as well and must give null instead of reading
            // past an end.
            EXPECT_EQ(FindCommand(n), nullptr) << n;
        }
    // Catches what the lookups cannot see: a second entry with a number already in use, or an
    // entry numbered outside the range walked above. Either makes the catalogue larger than the
    // set of listed numbers.
    EXPECT_EQ(Commands().size(), listed.size());
}

// An entry is the number padded with zeros to three digits, a colon and the dialog label, so 50
// becomes "050:ツール１". The result is an empty string, not a bare number, when there is no label to
// show.
TEST(Catalogue, KeyDialogEntryCarriesThreeDigitNumber) {
    // Command 0 has no handler but does have a dialog label, so it gets an entry like the others.
    EXPECT_EQ(KeyDialogEntry(0), "000:(なし)");
    EXPECT_EQ(KeyDialogEntry(1), "001:新規作成");
    EXPECT_EQ(KeyDialogEntry(50), "050:ツール１");
    EXPECT_EQ(KeyDialogEntry(245), "245:パラメータ一覧");
    // Command 180 exists, but its dialog label is null. It must give the same empty result as a
    // free number.
    EXPECT_EQ(KeyDialogEntry(180), "");
    // Number 7 is free, lying in the gap between 6 and 20. The same goes for 260 and 403 below,
    // which follow directly after used numbers.
    EXPECT_EQ(KeyDialogEntry(7), "");
    EXPECT_EQ(KeyDialogEntry(260), "");
    EXPECT_EQ(KeyDialogEntry(401), "401:サイトのリンク検査...");
    EXPECT_EQ(KeyDialogEntry(403), "");
}

TEST(Catalogue, ShortLabelsFillAllNumbers) {
    // Indexed by command number, so it has a slot for the free numbers too.
    std::array<std::string, kCommandCount> labels;
    // Filling the slots first shows whether LoadShortLabels writes to all of them. If it skipped
    // the free numbers, "stale" would remain there and the loop below would report it.
    labels.fill("stale");
    LoadShortLabels(labels);
    for (int n = 0; n < kCommandCount; ++n) {
        const CommandInfo* info = FindCommand(n);
        // A free number must end up with an empty label. The left side is a std::string, so this
        // compares text although shortLabel is a char pointer.
        EXPECT_EQ(labels[n], info ? info->shortLabel : "") << n;
    }
    // Blank for another reason than a free number: command 0 exists, but its short label is empty.
    EXPECT_EQ(labels[0], "");
    EXPECT_EQ(labels[22], "ｺﾋﾟｰ");
    // A missing dialog label does not affect the short label, so 180 is filled in here although
    // KeyDialogEntry gives nothing for it.
    EXPECT_EQ(labels[180], "ﾀｸﾞの登録");
    EXPECT_EQ(labels[259], "登録ﾀｸﾞ20");
}

TEST(Catalogue, KeyDialogOrderListsEveryOfferedCommandOnce) {
    // The order is not numeric, so sorting this list would break the test. For example, 402 stands
    // between 28 and 29, 400 follows 35, 110 comes before 109, the group 210 to 220 comes before
    // 170, and 61 to 65 appear near the end. Number 180 is absent because it has no dialog label.
    const int expected[] = {
        0,   1,   2,   3,   4,   5,   6,   20,  21,  22,  23,  24,  25,  26,  27,  28,  402, 29,
        30,  31,  34,  35,  400, 36,  37,  32,  33,  40,  41,  42,  45,  46,  48,  50,  51,  52,
        53,  54,  60,  401, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 109, 120, 121, 122,
        123, 124, 125,
        126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 140, 141, 142, 143, 150, 160, 161, 162,
        163, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 170, 171, 172, 173, 174, 175,
        176, 177, 230, 231, 233, 232, 235, 236, 237, 238, 240, 241, 181, 182, 183, 184, 185, 186,
        187, 188, 189, 190, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 200, 201, 202, 204,
        205, 61,  62,  63,  64,  65,  70,  71,  72,  73,  245,
    };
    // A span only refers to the elements and does not copy them, so the storage behind it has to
    // outlive this test's use of it.
    std::span<const int> order = KeyDialogOrder();
    // Must stop the test on a mismatch: the loop below runs to the size of order and would read
    // past the end of expected if order were longer.
    ASSERT_EQ(order.size(), std::size(expected));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], expected[i]) << i;
    // Exactly the commands with a dialog label.
    std::set<int> offered;
    // Builds the offered set from the catalogue itself, independently of the list above. Giving a
    // command a dialog label without adding it to the order, or the reverse, then fails.
    for (const CommandInfo& info : Commands())
        if (info.keyLabel) offered.insert(info.number);
    // A set drops both order and repeats, so this checks membership only. Position and repeats are
    // covered by the comparison element by element above.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), offered);
}

} // namespace
} // namespace pcorn
