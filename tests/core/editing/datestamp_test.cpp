/*
 * Compares the text FormatDateStamp returns for a pattern with expected strings written out in
 * full. One table runs each pattern against two fixed moments; a second runs a single era and
 * clock pattern over days at the edges of eras. Both take their times from At, which fills a
 * std::tm by hand.
 */
#include "editing/DateStamp.h"

#include <gtest/gtest.h>

namespace pcorn {
namespace {

// std::tm counts years from 1900 and months from 0, so May 2019 is stored as 119 and 4. Nothing
// normalises the result: tm_wday stays 0, which means Sunday, whatever the date.
std::tm At(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// The morning moment has one-digit fields, so zero padding shows; the afternoon one has an hour
// past 12, so the 12-hour clock shows.
struct StampCase {
    const char* pattern;
    const char* reiwa;  // 2019-05-01 09:05:03, a Wednesday
    const char* heisei; // 1997-05-21 14:07:08, a Wednesday
};

TEST(DateStamp, PatternElements) {
    const std::tm a = At(2019, 5, 1, 9, 5, 3);
    const std::tm b = At(1997, 5, 21, 14, 7, 8);
    const StampCase cases[] = {
        {"yyyy/mm/dd", "2019/05/01", "1997/05/21"},
        {"YY-M-D", "19-5-1", "97-5-21"},
        {"y yyy", "19 2019", "97 1997"},
        {"mmm mmmm", "5月 5月", "5月 5月"},
        {"ddd dddd", "水 水曜日", "水 水曜日"},
        {"AAA AAAA aaa", "水 水曜日 水", "水 水曜日 水"},
        {"ddddd", "2019/05/01", "1997/05/21"},
        {"dddddd", "2019年5月1日", "1997年5月21日"},
        {"h:m:s", "9:5:3", "14:7:8"},
        {"hh:mm:ss", "09:05:03", "14:07:08"},
        {"hh nn", "09 05", "14 07"},
        {"h mm", "9 05", "14 07"},        // m after an hour element: minutes
        {"h d mm", "9 1 05", "14 21 05"}, // another element in between: month
        {"t tt", "9:05 9:05:03", "14:07 14:07:08"},
        {"c", "2019/05/01 9:05:03", "1997/05/21 14:07:08"},
        {"h AM/PM", "9 AM", "2 PM"},
        {"hh am/pm", "09 am", "02 pm"},
        {"h a/p", "9 a", "2 p"},
        {"h AMPM", "9 午前", "2 午後"},
        {"AMPM h", "午前 9", "午後 14"}, // the am/pm element must follow the hour
        {"h'AMPM'", "9AMPM", "14AMPM"},  // quoted: no 12-hour clock, copied
        {"g gg e ee", "令 令和 1 01", "平 平成 9 09"},
        {"ggee'年'", "令和01年", "平成09年"},
        {"\"yyyy\" 'mm' x!", "yyyy mm x!", "yyyy mm x!"},
        {"yyyy'年", "2019年", "1997年"}, // unclosed quote runs to the end
        {"z zzz", "0 000", "0 000"},
        {"", "", ""},
    };
    for (const StampCase& c : cases) {
        EXPECT_EQ(FormatDateStamp(c.pattern, a), c.reiwa) << c.pattern;
        EXPECT_EQ(FormatDateStamp(c.pattern, b), c.heisei) << c.pattern;
    }
}

TEST(DateStamp, EraBoundariesAndClock) {
    // Each era's first calendar year counts as 1, so 2019 is 2019 - 1988 = 31 on its last Heisei
    // day. Before 1868 the plain year appears without an era name. Hours 0 and 12 both print as
    // 12.
    const std::pair<std::tm, const char*> cases[] = {
        {At(2019, 4, 30, 0, 0, 0), "平成31 12 午前"}, {At(1989, 1, 7, 12, 0, 0), "昭和64 12 午後"},
        {At(1989, 1, 8, 23, 0, 0), "平成1 11 午後"},  {At(1926, 12, 25, 0, 0, 0), "昭和1 12 午前"},
        {At(1912, 7, 29, 0, 0, 0), "明治45 12 午前"}, {At(1912, 7, 30, 0, 0, 0), "大正1 12 午前"},
        {At(1868, 1, 1, 0, 0, 0), "明治1 12 午前"},   {At(1867, 12, 31, 0, 0, 0), "1867 12 午前"},
    };
    for (const auto& [t, out] : cases)
        EXPECT_EQ(FormatDateStamp("gge h AMPM", t), out) << out;
    // The weekday comes from the date itself.
    EXPECT_EQ(FormatDateStamp("dddd", At(2000, 2, 29, 0, 0, 0)), "火曜日");
    // Sunday is also what a zeroed tm_wday means, so only the Tuesday above tells the two sources
    // apart.
    EXPECT_EQ(FormatDateStamp("ddd", At(2024, 1, 7, 0, 0, 0)), "日");
}

} // namespace
} // namespace pcorn
