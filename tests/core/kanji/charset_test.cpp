/*
 * Checks that a page's declared charset follows its bytes: DeclareShiftJis rewrites the name
 * inside meta tags, and ConvertToSjis does so along with converting the bytes. Expected Shift-JIS
 * text comes from iconv, so the expectations do not rest on the converters under test.
 */
#include "kanji/CharsetDeclaration.h"
#include "kanji/Kanji.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

namespace pcorn {
namespace {

using test::Sjis;

TEST(DeclareShiftJis, RewritesOnlyTheDeclarationOfAConvertedCode) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"<META http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">",
         "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"},
        {"<meta charset=\"utf-8\">", "<meta charset=\"Shift_JIS\">"},
        {"<Meta Charset = 'ISO-2022-JP' />", "<Meta Charset = 'Shift_JIS' />"},
        {"<meta\r\ncontent=\"text/html;charset=x-euc-jp\">a<meta charset=UTF8>",
         "<meta\r\ncontent=\"text/html;charset=Shift_JIS\">a<meta charset=Shift_JIS>"},
        // Left alone: other codes, other tags, the page's text.
        {"<meta charset=\"windows-1252\">", "<meta charset=\"windows-1252\">"},
        {"<meta charset=\"Shift_JIS\">", "<meta charset=\"Shift_JIS\">"},
        {"<metadata charset=utf-8>", "<metadata charset=utf-8>"},
        {"<P>charset=EUC-JP</P>", "<P>charset=EUC-JP</P>"},
        {"<meta name=x>charset=utf-8", "<meta name=x>charset=utf-8"},
        // A double-byte character whose second byte is "c" (ツ, 83 63) is no
        // start of "charset".
        {"<meta content=\"" + Sjis("ツ") + "harset=utf-8\">",
         "<meta content=\"" + Sjis("ツ") + "harset=utf-8\">"},
        {"<meta charset=\"utf-8\"", "<meta charset=\"Shift_JIS\""}, // unclosed tag
    };
    for (const auto& c : cases) {
        // DeclareShiftJis edits its argument in place, hence the copy; its return value tells
        // whether anything changed, so an untouched page must give false.
        std::string text = c.in;
        EXPECT_EQ(DeclareShiftJis(text), c.out != c.in) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Every conversion declares the Shift-JIS it gives; Shift-JIS stays as it is.
TEST(ConvertToSjis, ConvertsAndDeclaresShiftJis) {
    // The head is ASCII and has the same bytes in all the codes used here, so the charset name can
    // be put between the two parts before the page is encoded.
    const std::string head = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=";
    const std::string utf8 = "\">\r\n<P>漢字かな</P>\r\n";
    const std::string sjis = head + "Shift_JIS" + Sjis(utf8);
    EXPECT_EQ(
        ConvertToSjis(test::IconvConvert(head + "EUC-JP" + utf8, "EUC-JP", "UTF-8"), kKanjiEuc),
        sjis);
    EXPECT_EQ(ConvertToSjis(test::IconvConvert(head + "ISO-2022-JP" + utf8, "ISO-2022-JP", "UTF-8"),
                            kKanjiJis),
              sjis);
    EXPECT_EQ(ConvertToSjis(head + "UTF-8" + utf8, kKanjiUtf8), sjis);
    // Shift-JIS bytes under an EUC-JP declaration: the code passed in decides, not the tag, and
    // for Shift-JIS even a declaration that disagrees is left alone.
    const std::string euc = head + "EUC-JP" + Sjis(utf8);
    EXPECT_EQ(ConvertToSjis(euc, kKanjiSjis), euc);
}

} // namespace
} // namespace pcorn
