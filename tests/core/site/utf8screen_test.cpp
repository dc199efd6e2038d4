#include "SiteFixture.h"

#include "kanji/Kanji.h"
#include "links/LinkPath.h"
#include "site/SiteFind.h"
#include "site/Utf8Screen.h"

using namespace pcorn;

// A UTF-8 page is left unconverted only when its conversion cannot hold
// the word: every character that converts to the word's character counts
// (the wave dash U+301C becomes ～ as U+FF5E does), letters in either case,
// a duplicate code's joined pair; characters that references write screen
// nothing.
TEST(Utf8ScreenTest, KeepsEveryPageWhoseConversionCanHoldTheWord) {
    const std::string kWave = "\x81\x60"; // ～
    const std::string kDup = "\xED\x40";  // a duplicate code (NEC selected)
    const std::string dupDecoded = SjisToUtf8(kDup);
    ASSERT_EQ(Utf8ToSjis(dupDecoded), kDup);
    ASSERT_TRUE(dupDecoded.ends_with("\xEF\xB8\x80")); // its character, then U+FE00
    struct Case {
        std::string word;
        std::string page; // UTF-8
        bool mayHold;
    } cases[] = {
        {kWave, "x\xE3\x80\x9Cy", true},    // U+301C
        {kWave, "x\xEF\xBD\x9Ey", true},    // U+FF5E
        {kWave, "x\xC3\xA9y", false},       // é only
        {"A", "\xC3\xA9 a", true},          // the letter in the other case
        {"a" + kWave, "\xC3\xA9 a", false}, // screened on the double-byte character
        {"A", "\xC3\xA9", false},
        {kDup, dupDecoded, true},
        // The character alone (without its selector) takes its other code.
        {kDup, dupDecoded.substr(0, dupDecoded.size() - 3), false},
        {"&#", "\xF0\x9F\x98\x80", true}, // an emoji becomes &#128512;
        {"12", "\xF0\x9F\x98\x80", true},
        {"z", "\xEF\xBB\xBF\xC3\xA9", true}, // a page with a byte-order mark
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Screen(c.word).mayHold(c.page), c.mayHold) << c.word << " in " << c.page;
        // Never screened out where the converted page holds the word.
        if (!SjisWord(c.word).findAll(Utf8ToSjis(c.page)).empty()) {
            EXPECT_TRUE(Utf8Screen(c.word).mayHold(c.page)) << c.word << " in " << c.page;
        }
    }
}
