#include "kanji/Kanji.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

namespace pcorn {
namespace {

using test::Sjis;

struct Case {
    std::string in;
    std::string out;
};

TEST(Utf8ToSjis, MarksReferencesLineEndsAndBrokenBytes) {
    const Case cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF<P>", "<P>"},     // the byte-order mark is dropped
        {"a\xEF\xBB\xBF", "a&#65279;"}, // ... only at the start
        {"漢字かなｶﾅ①", Sjis("漢字かなｶﾅ①")},
        {"café 😀", "caf&#233; &#128512;"}, // no Shift-JIS form: references
        {"a\nb\rc\r\nd\n", "a\r\nb\r\nc\r\nd\r\n"},
        // Characters that the codec shows for bytes are, in outside text,
        // themselves: references, not the bytes.
        {"\xE2\x90\x80\xE2\x90\xA1", "&#9216;&#9249;"}, // control pictures NUL, DEL
        {"\xEF\x9E\x80", "&#63360;"},                   // U+F780
        {"\xEE\xA0\x80", "&#59392;"},                   // U+E800
        // Bytes that are no UTF-8 stay as they are, every one of them.
        {"a\x80z", "a\x80z"},
        {"\xE3\x81", "\xE3\x81"},
        {"\xE3\x81"
         "a",
         "\xE3\x81"
         "a"},
        {"\xC0\xAF\xFF\xFE", "\xC0\xAF\xFF\xFE"},
        {"\xED\xA0\x80", "\xED\xA0\x80"},
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        {"\x82\xA0あ", "\x82\xA0" + Sjis("あ")},
        // The codec's forms of characters other systems use for the code
        // page's own (the wave dash as ～).
        {"〜", Sjis("～")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToSjis(c.in), c.out) << c.in;
}

// A page converted by Python's cp932 encoder with errors="xmlcharrefreplace"
// (the byte-order mark dropped, the charset declaration written by hand).
TEST(Utf8ToSjis, PageAsPythonsEncoderWritesIt) {
    const std::string page = "\xEF\xBB\xBF<HTML><HEAD>\r\n"
                             "<META http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=UTF-8\">\r\n"
                             "<TITLE>森鷗外の作品</TITLE></HEAD>\r\n<BODY>\r\n"
                             "<P>舞姫、高瀬舟。ｶﾀｶﾅ、①②、～！ café 😀 橋</P>\r\n"
                             "</BODY></HTML>\r\n";
    const std::string expected =
        "<HTML><HEAD>\r\n<META http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=Shift_JIS\">\r\n<TITLE>\x90\x58&#40407;\x8A\x4F\x82\xCC\x8D\xEC\x95\x69"
        "</TITLE></HEAD>\r\n<BODY>\r\n<P>\x95\x91\x95\x50\x81\x41\x8D\x82\x90\xA3\x8F\x4D\x81"
        "\x42\xB6\xC0\xB6\xC5\x81\x41\x87\x40\x87\x41\x81\x41\x81\x60\x81\x49 caf&#233; "
        "&#128512; \x8B\xB4</P>\r\n</BODY></HTML>\r\n";
    EXPECT_EQ(ConvertToSjis(page, kKanjiUtf8), expected);
}

// Long texts are converted a piece at a time: a sequence cut by a piece's
// end comes through whole.
TEST(Utf8ToSjis, SequencesAcrossPieces) {
    for (std::size_t lead = 65536 - 5; lead <= 65536 + 1; ++lead) {
        const std::string filler(lead, 'a');
        EXPECT_EQ(Utf8ToSjis(filler + "漢😀\r\n\xE3\x81"),
                  filler + Sjis("漢") + "&#128512;\r\n\xE3\x81")
            << lead;
    }
}

} // namespace
} // namespace pcorn
