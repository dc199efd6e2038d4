#include "attributes/AttributeActions.h"
#include "attributes/TagRewrite.h"
#include "core/attributes/CaretMarks.h"
#include "editing/MemoryEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace pcorn {
namespace {

// "写真" and "表" in Shift-JIS; the second byte of "表" is 0x5C.
const std::string kShashin = "\x8E\xCA\x90\x5E";
const std::string kHyo = "\x95\x5C";

struct EditCase {
    std::string before;
    int item;
    std::string value;
    std::string after;
};

TEST(TagRewriteTest, ItemsRewriteTheTagAroundTheCaret) {
    const EditCase cases[] = {
        // A cell without attributes gets VALIGN after its name.
        {"<TD|>", 1002, "", "<TD VALIGN=\"middle\"|>"},
        // A quoted space does not split; ALT goes after the last attribute,
        // and a choice replaces ALIGN where it stands.
        {"<IMG SRC=\"my pic.gif\" ALIGN=le|ft>", 1025, kShashin,
         "<IMG SRC=\"my pic.gif\" ALIGN=left ALT=\"" + kShashin + "\"|>"},
        {"<IMG SRC=\"my pic.gif\" ALIGN=left AL|T=\"x\">", 1008, "",
         "<IMG SRC=\"my pic.gif\" ALIGN=\"right\" ALT=\"x\"|>"},
        // An attribute in lower case is found; its key is written in upper case.
        {"<a hr|ef=\"old.html\" target=_top>", 1010, "new.html",
         "<a HREF=\"new.html\" target=_top|>"},
        // Every attribute of the name is replaced.
        {"<IMG alt=\"a\" SRC=\"b\" ALT=c|>", 1025, "z", "<IMG ALT=\"z\" SRC=\"b\" ALT=\"z\"|>"},
        // Whole names only: COLS is not COLSPAN, ROWS not ROWSPAN.
        {"<TD COLSPAN=\"2\" ROWSPAN=\"3\"|>", 1034, "4",
         "<TD COLSPAN=\"2\" ROWSPAN=\"3\" COLS=\"4\"|>"},
        {"<TD ROWSPAN=\"3\"|>", 1035, "5", "<TD ROWSPAN=\"3\" ROWS=\"5\"|>"},
        {"<TD COLS=\"1\" COLSPAN=\"2\"|>", 1031, "9", "<TD COLS=\"1\" COLSPAN=\"9\"|>"},
        // Tabs and line ends separate like spaces and stay as they were.
        {"<IMG\r\nSRC=\"a.gif\"|>", 1024, "b.gif", "<IMG\r\nSRC=\"b.gif\"|>"},
        {"<TD\tALIGN=left|>", 1009, "", "<TD\tALIGN=\"center\"|>"},
        {"<IMG\r\n  SRC=\"a\"\r\n|>", 1022, "5", "<IMG\r\n  SRC=\"a\" WIDTH=\"5\"\r\n|>"},
        // Blanks around "=" belong to the attribute.
        {"<IMG WIDTH = \"5\" SRC=a|>", 1022, "10", "<IMG WIDTH=\"10\" SRC=a|>"},
        {"<IMG WIDTH =5 SRC=a|>", 1022, "10", "<IMG WIDTH=\"10\" SRC=a|>"},
        {"<IMG ALT= \"a b\" SRC=x|>", 1025, "c", "<IMG ALT=\"c\" SRC=x|>"},
        // An "=" still waiting for its value would take the new attribute.
        {"<IMG SRC=a ALT=|>", 1022, "5", "<IMG SRC=a WIDTH=\"5\" ALT=|>"},
        // Blanks and a lone "/" that end the tag stay at its end.
        {"<IMG SRC=\"a\" |>", 1025, "x", "<IMG SRC=\"a\" ALT=\"x\" |>"},
        {"<BR |/>", 1058, "", "<BR CLEAR=\"all\" /|>"},
        // So does a "/" right after the name or a quoted value; after an
        // unquoted value it is the value's last letter.
        {"<BR|/>", 1058, "", "<BR CLEAR=\"all\"/|>"},
        {"<IMG SRC=\"a.gif\"|/>", 1026, "2", "<IMG SRC=\"a.gif\" BORDER=\"2\"/|>"},
        {"<IMG SRC='a.gif'|/>", 1024, "b.gif", "<IMG SRC=\"b.gif\"/|>"},
        {"<A HREF=dir/|>", 1011, "n", "<A HREF=dir/ NAME=\"n\"|>"},
        // Flags: set once, then left as they are.
        {"<HR SIZE=2|>", 1021, "", "<HR SIZE=2 NOSHADE|>"},
        {"<HR NOSHA|DE SIZE=2>", 1021, "", "<HR NOSHADE SIZE=2|>"},
        // Colours, files and faces as their dialogs hand them over.
        {"<BODY|>", 1013, "FF0000", "<BODY BGCOLOR=\"#FF0000\"|>"},
        {"<BODY|>", 1012, "img/back.gif", "<BODY BACKGROUND=\"img/back.gif\"|>"},
        {"<FONT|>", 1020, "Serif", "<FONT FACE=\"Serif\"|>"},
        // Values are used as typed, except that a double quote is written as
        // its reference; a colour that has its "#" keeps one.
        {"<A|>", 1010, "a\"b&<", "<A HREF=\"a&quot;b&<\"|>"},
        {"<BODY|>", 1013, "#00FF00", "<BODY BGCOLOR=\"#00FF00\"|>"},
        // An unquoted value that ends in "=" has its value: the next
        // attribute stays its own, and a new one goes after it.
        {"<A HREF=a.cgi?q= TARGET=_top|>", 1010, "b.html", "<A HREF=\"b.html\" TARGET=_top|>"},
        {"<INPUT VALUE=dGVzdA== NAME=x|>", 1050, "v", "<INPUT VALUE=\"v\" NAME=x|>"},
        {"<A HREF=x.cgi?a= NAME=n|>", 1011, "m", "<A HREF=x.cgi?a= NAME=\"m\"|>"},
        {"<A HREF=a.cgi?q=|>", 1011, "n", "<A HREF=a.cgi?q= NAME=\"n\"|>"},
        // A name and "=" right after a quoted value wait for their value too.
        {"<A TITLE=\"a\"NAME=|>", 1010, "b", "<A HREF=\"b\" TITLE=\"a\"NAME=|>"},
        // A ">" in a quoted value, double or single, belongs to the value,
        // wherever the caret stands.
        {"<IMG ALT=\"a>b\" SRC=\"x.gif\"|>", 1026, "2",
         "<IMG ALT=\"a>b\" SRC=\"x.gif\" BORDER=\"2\"|>"},
        {"<IMG ALT=\"a>|b\" SRC=\"x.gif\">", 1026, "2",
         "<IMG ALT=\"a>b\" SRC=\"x.gif\" BORDER=\"2\"|>"},
        {"<IMG ALT='a>b' S|RC=x>", 1022, "5", "<IMG ALT='a>b' SRC=x WIDTH=\"5\"|>"},
        // Single quotes pair up like double ones; the new value is written
        // in double quotes. An apostrophe inside an unquoted value is a
        // letter of it.
        {"<IMG ALT='a b' SRC=\"x\"|>", 1025, "c", "<IMG ALT=\"c\" SRC=\"x\"|>"},
        {"<IMG ALT=Don't SRC=a|>", 1025, "c", "<IMG ALT=\"c\" SRC=a|>"},
        // Quoted text is no attribute name; double-byte text stays.
        {"<IMG ALT=\"SRC=x " + kHyo + "\" |SRC=a>", 1024, "b",
         "<IMG ALT=\"SRC=x " + kHyo + "\" SRC=\"b\"|>"},
        // Only the tag changes.
        {"<P>one</P>\r\n<IMG SRC=a|>tail", 1026, "0",
         "<P>one</P>\r\n<IMG SRC=a BORDER=\"0\"|>tail"},
        // Nothing changes, not even the caret: an empty value, no tag, a
        // closing tag, a caret before "<", a tag without its ">", an unknown
        // item.
        {"<IMG SRC=a|>", 1022, "", "<IMG SRC=a|>"},
        {"<B>te|xt</B>", 1002, "", "<B>te|xt</B>"},
        {"<TD>x</T|D>", 1002, "", "<TD>x</T|D>"},
        {"ab|<TD>", 1002, "", "ab|<TD>"},
        {"<IMG SRC=\"a\"|", 1022, "5", "<IMG SRC=\"a\"|"},
        {"<P>x<IMG SR|C=a", 1022, "5", "<P>x<IMG SR|C=a"},
        // A "<" before the ">" leaves the tag without an end: the next tag
        // is not touched. So does a quoted ">" with nothing after it.
        {"<IMG SRC=\"a.gif\" |\r\n<B>x</B>", 1026, "2", "<IMG SRC=\"a.gif\" |\r\n<B>x</B>"},
        {"<IMG ALT=\"a>b|", 1026, "2", "<IMG ALT=\"a>b|"},
        {"<| TD>", 1002, "", "<| TD>"},
        {"<TD|>", 1000, "", "<TD|>"},
        {"<TD|>", 1067, "", "<TD|>"},
    };
    for (const EditCase& c : cases) {
        AtCaret before = Split(c.before);
        AtCaret after = Split(c.after);
        MemoryEditor editor;
        editor.setText(before.text);
        editor.setSelection(before.caret, 0);
        bool changedTag = ApplyAttributeItem(editor, c.item, c.value);
        EXPECT_EQ(editor.text(), after.text) << c.before << " / " << c.item;
        EXPECT_EQ(editor.caretPos(), after.caret) << c.before << " / " << c.item;
        EXPECT_EQ(editor.selLength(), 0u) << c.before;
        EXPECT_EQ(changedTag, before.text != after.text || before.caret != after.caret) << c.before;
    }
}

TEST(TagRewriteTest, ARewriteIsOneUndoableChange) {
    MemoryEditor editor;
    int changes = 0;
    editor.setChangeHandler([&] { ++changes; });
    editor.setText("x <IMG SRC=a> y");
    changes = 0;
    editor.setSelection(5, 0);
    ASSERT_TRUE(ApplyAttributeItem(editor, 1026, "2"));
    EXPECT_EQ(editor.text(), "x <IMG SRC=a BORDER=\"2\"> y");
    EXPECT_EQ(changes, 1);
    editor.undo();
    EXPECT_EQ(editor.text(), "x <IMG SRC=a> y");
}

TEST(TagRewriteTest, AnUnchangedTagIsNotInserted) {
    // Setting a flag again leaves the document and its undo alone.
    MemoryEditor editor;
    editor.setText("<HR>");
    editor.setSelection(4, 0);
    editor.typeText("z");
    int changes = 0;
    editor.setChangeHandler([&] { ++changes; });
    editor.setSelection(1, 0);
    ASSERT_TRUE(SetTagAttribute(editor, "NOSHADE"));
    ASSERT_TRUE(SetTagAttribute(editor, "NOSHADE"));
    EXPECT_EQ(editor.text(), "<HR NOSHADE>z");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(editor.caretPos(), 11u);
}

TEST(TagRewriteTest, EveryItemTagWritesItsAttribute) {
    // Item tag, the input box's prompt ("" when nothing is typed), and the
    // attribute written for the value "v" (the colour "h").
    struct Row {
        int tag;
        const char* prompt;
        const char* text;
    } rows[] = {
        {1001, "", "VALIGN=\"top\""},
        {1002, "", "VALIGN=\"middle\""},
        {1003, "", "VALIGN=\"bottom\""},
        {1004, "", "ALIGN=\"top\""},
        {1005, "", "ALIGN=\"middle\""},
        {1006, "", "ALIGN=\"bottom\""},
        {1007, "", "ALIGN=\"left\""},
        {1008, "", "ALIGN=\"right\""},
        {1009, "", "ALIGN=\"center\""},
        {1010, "リンク先の URL を入力してください", "HREF=\"v\""},
        {1011, "名前を入力してください", "NAME=\"v\""},
        {1012, "", "BACKGROUND=\"v\""},
        {1013, "", "BGCOLOR=\"#h\""},
        {1014, "", "LINK=\"#h\""},
        {1015, "", "VLINK=\"#h\""},
        {1016, "", "ALINK=\"#h\""},
        {1017, "", "BGPROPERTIES=\"fixed\""},
        {1018, "サイズを入力してください", "SIZE=\"v\""},
        {1019, "", "COLOR=\"#h\""},
        {1020, "", "FACE=\"v\""},
        {1021, "", "NOSHADE"},
        {1022, "幅を入力してください", "WIDTH=\"v\""},
        {1023, "高さを入力してください", "HEIGHT=\"v\""},
        {1024, "URL を入力してください", "SRC=\"v\""},
        {1025, "代替え文字を入力してください", "ALT=\"v\""},
        {1026, "境界線の幅を入力してください", "BORDER=\"v\""},
        {1027, "水平方向の余白を入力してください", "HSPACE=\"v\""},
        {1028, "垂直方向の余白を入力してください", "VSPACE=\"v\""},
        {1029, "", "NOWRAP"},
        {1030, "またがる行数を入力してください", "ROWSPAN=\"v\""},
        {1031, "またがる列数を入力してください", "COLSPAN=\"v\""},
        {1032, "", "TEXT=\"#h\""},
        {1033, "アプレット名を入力してください", "CODE=\"v\""},
        {1034, "幅を入力してください", "COLS=\"v\""},
        {1035, "高さを入力してください", "ROWS=\"v\""},
        {1036, "左右マージンを入力してください", "MARGINWIDTH=\"v\""},
        {1037, "上下マージンを入力してください", "MARGINHEIGHT=\"v\""},
        {1038, "", "NORESIZE"},
        {1039, "データの送信先を入力してください", "ACTION=\"v\""},
        {1040, "", "METHOD=\"post\""},
        {1041, "", "METHOD=\"get\""},
        {1042, "", "TYPE=\"text\""},
        {1043, "", "TYPE=\"password\""},
        {1044, "", "TYPE=\"checkbox\""},
        {1045, "", "TYPE=\"radio\""},
        {1046, "", "TYPE=\"image\""},
        {1047, "", "TYPE=\"hidden\""},
        {1048, "", "TYPE=\"submit\""},
        {1049, "", "TYPE=\"reset\""},
        {1050, "初期値を入力してください", "VALUE=\"v\""},
        {1051, "", "CHECKED"},
        {1052, "最大入力文字数を入力してください", "MAXLENGTH=\"v\""},
        {1053, "", "MULTIPLE"},
        {1054, "", "LANGUAGE=\"JavaScript\""},
        {1055, "", "LANGUAGE=\"VBScript\""},
        {1056, "枠線とデータとの間隔を入力してください", "CELLPADDING=\"v\""},
        {1057, "内枠の幅を入力してください", "CELLSPACING=\"v\""},
        {1058, "", "CLEAR=\"all\""},
        {1059, "", "BEHAVIOR=\"scroll\""},
        {1060, "", "BEHAVIOR=\"slide\""},
        {1061, "", "BEHAVIOR=\"alternate\""},
        {1062, "", "DIRECTION=\"left\""},
        {1063, "", "DIRECTION=\"right\""},
        {1064, "スクロール回数を入力してください", "LOOP=\"v\""},
        {1065, "移動間隔を入力してください", "SCROLLAMOUNT=\"v\""},
        {1066, "時間間隔を入力してください", "SCROLLDELAY=\"v\""},
    };
    ASSERT_EQ(std::size(rows), 66u);
    for (const Row& row : rows) {
        const AttributeAction* action = FindAttributeAction(row.tag);
        ASSERT_NE(action, nullptr) << row.tag;
        EXPECT_EQ(action->prompt, std::string(row.prompt)) << row.tag;
        EXPECT_EQ(action->source == ValueSource::InputBox, *row.prompt != '\0') << row.tag;
        std::string value = action->source == ValueSource::Colour ? "h" : "v";
        MemoryEditor editor;
        editor.setText("<X>");
        editor.setSelection(1, 0);
        EXPECT_TRUE(ApplyAttributeItem(editor, row.tag, value)) << row.tag;
        EXPECT_EQ(editor.text(), std::string("<X ") + row.text + ">") << row.tag;
    }
    EXPECT_EQ(FindAttributeAction(1000), nullptr);
    EXPECT_EQ(FindAttributeAction(1067), nullptr);
}

TEST(TagRewriteTest, ChosenPathsCannotEndTheValueOrTheTag) {
    EXPECT_EQ(PathAttributeValue("img/back ground.gif"), "img/back ground.gif");
    EXPECT_EQ(PathAttributeValue("a\"b<c>.gif"), "a%22b%3Cc%3E.gif");
    EXPECT_EQ(PathAttributeValue(kHyo + "/x.gif"), kHyo + "/x.gif");
}

} // namespace
} // namespace pcorn
