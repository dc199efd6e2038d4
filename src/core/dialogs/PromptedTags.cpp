/*
 * Describes simple HTML elements as rows of one constant table and builds them from up to three
 * typed values. A command selects its row; PromptFor turns the row into the questions to ask, and
 * BuildPromptedElement turns the answers into front and back texts. Both read the same row, so the
 * order of the prompts must match the order of the attributes. Escaping a word's special
 * characters stands apart from the table, with a prompt of its own.
 */
#include "dialogs/PromptedTags.h"

#include "dialogs/ElementText.h"

#include "text/Common.h"

#include <stdexcept>

namespace pcorn {

namespace {

using enum PromptedCommand;
constexpr PromptStyle Fixed = PromptStyle::FixedFrame;
constexpr PromptStyle Optional = PromptStyle::OptionalAttributes;

// clang-format off
constexpr PromptedTagSpec kPromptedTags[] = {
    {Mail, "mnuHTML_Mail", "メールの送信(&M)...", "メール送信",
     {"メールアドレスを入力してください:", "", ""}, 1, Fixed,
     "<A HREF=\"mailto:", {"", "", ""}, "\">", "</A>"},
    {Marker, "mnuHTML_Marker", "マーカーの設定(&K)...", "マーカーの設定",
     {"マーカー名を入力してください:", "", ""}, 1, Fixed,
     "<A NAME=\"", {"", "", ""}, "\">", "</A>"},
    {Form, "mnuHTML_Form", "フォーム領域の定義(&F)...", "フォーム領域の定義",
     {"入力内容の受け渡し先の URL:", "", ""}, 1, Fixed,
     "<FORM ACTION=\"", {"", "", ""}, "\" METHOD=\"post\">\r\n", "</FORM>"},
    {SendButton, "mnuHTML_SendButton", "送信ボタン(&S)...", "送信ボタン",
     {"ボタンに表示する文字列:", "", ""}, 1, Fixed,
     "<INPUT TYPE=\"submit\" VALUE=\"", {"", "", ""}, "\">", ""},
    {ResetButton, "mnuHTML_ResetButton", "リセットボタン(&R)...", "リセットボタン",
     {"ボタンに表示する文字列:", "", ""}, 1, Fixed,
     "<INPUT TYPE=\"reset\" VALUE=\"", {"", "", ""}, "\">", ""},
    {TextBox, "mnuHTML_TextBox", "複数行入力枠(&A)...", "複数行入力枠",
     {"データの変数名:", "入力枠の横幅:", "入力枠の行数:"}, 3, Optional,
     "<TEXTAREA", {"NAME", "COLS", "ROWS"}, ">", "</TEXTAREA>"},
    {HiddenInput, "mnuHTML_HiddenInput", "隠しインプット(&H)...", "隠しインプット",
     {"変数名:", "変数の値:", ""}, 2, Optional,
     "<INPUT TYPE=\"hidden\"", {"NAME", "VALUE", ""}, ">", ""},
    {ImageMap, "mnuHTML_ImageMap", "イメージマップ(&G)...", "イメージマップ",
     {"データを送るときの変数名:", "イメージの URL:", ""}, 2, Optional,
     "<INPUT TYPE=\"image\"", {"NAME", "SRC", ""}, ">", ""},
    {ListBox, "mnuHTML_ListBox", "リストボックス(&L)...", "リストボックス",
     {"データを送るときの変数名:", "メニューの行数:", ""}, 2, Optional,
     "<SELECT", {"NAME", "SIZE", ""}, ">\r\n", "</SELECT>"},
    {ListBoxItem, "mnuHTML_ListBoxItem", "選択項目(&I)...", "選択項目",
     {"実際に送られる変数の値:", "", ""}, 1, Optional,
     "<OPTION", {"VALUE", "", ""}, ">", ""},
    {TargetFrame, "mnuHTML_TargetFrame", "ターゲットフレーム(&T)...", "ターゲットフレーム",
     {"リンク先を表示するフレーム名:", "", ""}, 1, Optional,
     "<BASE", {"TARGET", "", ""}, ">", ""},
    {JavaParam, "mnuHTML_JavaParam", "Java パラメータ(&P)...", "Java パラメータ",
     {"パラメータ名(&N):", "パラメータ値(&V):", ""}, 2, Optional,
     "<PARAM", {"NAME", "VALUE", ""}, ">\r\n", ""},
};
// clang-format on

} // namespace

std::span<const PromptedTagSpec> PromptedTags() {
    return kPromptedTags;
}

// Searches by the command stored in each row, so the order of the rows is free. The reference
// points into the static table and stays valid. A command without a row throws, so a new one needs
// its row before use.
const PromptedTagSpec& PromptedTagFor(PromptedCommand command) {
    for (const PromptedTagSpec& entry : kPromptedTags)
        if (entry.command == command) return entry;
    throw std::invalid_argument("unknown prompted command");
}

PromptRequest PromptFor(PromptedCommand command) {
    const PromptedTagSpec& entry = PromptedTagFor(command);
    PromptRequest request;
    request.caption = entry.caption;
    for (std::size_t i = 0; i < 3; ++i)
        request.prompts[i] = entry.prompts[i];
    // All three prompts are copied, blank ones too; this count says how many are meant to be
    // asked.
    request.fieldCount = entry.fieldCount;
    return request;
}

std::pair<std::string, std::string> BuildPromptedElement(PromptedCommand command,
                                                         std::string_view v1, std::string_view v2,
                                                         std::string_view v3) {
    const PromptedTagSpec& entry = PromptedTagFor(command);
    std::string front = entry.tagStart;
    // Every typed value stands between double quotes: its own double quotes
    // are written as "&quot;".
    if (entry.style == PromptStyle::FixedFrame) {
        // The row's start ends with an opening quote and its ending begins with the closing one,
        // so only the value goes between. An empty v1 still leaves an empty attribute; v2 and v3
        // are ignored.
        front.append(AttributeValueText(v1));
    } else {
        const std::string_view values[3] = {v1, v2, v3};
        for (int i = 0; i < entry.fieldCount; ++i) {
            // Value and attribute name share the index, so skipping one does not shift the others:
            // TextBox with "memo", "" and "5" gets NAME="memo" ROWS="5" and no COLS.
            if (values[i].empty()) continue;
            front.append(" ").append(entry.attributes[i]).append("=\"");
            front.append(AttributeValueText(values[i])).append("\"");
        }
    }
    front.append(entry.ending);
    return {std::move(front), entry.back};
}

PromptRequest SpecialCharsPrompt() {
    PromptRequest request;
    request.caption = "特殊文字の入力";
    request.prompts[0] = "特殊文字 \" && < > を含む語を入力してください:";
    request.fieldCount = 1;
    return request;
}

std::string EscapeSpecialChars(std::string_view word) {
    // The ampersand must go first, because the later replacements bring in ampersands of their
    // own: done last, it would turn the "&lt;" made from a "<" into "&amp;lt;". A word that is
    // already escaped gets escaped once more.
    std::string s = ReplaceAll(word, "&", "&amp;");
    s = ReplaceAll(s, "\"", "&quot;");
    s = ReplaceAll(s, "<", "&lt;");
    return ReplaceAll(s, ">", "&gt;");
}

} // namespace pcorn
