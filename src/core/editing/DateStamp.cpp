/*
 * Turns a pattern and a broken-down time into text. FormatDateStamp makes a Formatter for one
 * call; its format method walks the pattern from left to right, and each element appends to the
 * shared output and moves the position past itself. Elements that stand for a whole date or time
 * format run the same walk over a locale pattern, one level deep. Era and weekday are worked out
 * from the date alone.
 */
#include "editing/DateStamp.h"
#include "text/Ascii.h"

#include <cstdio>

namespace pcorn {

namespace {

// Locale data of a Japanese system.
struct JapaneseLocale {
    // One array serves short and long month names. It is indexed by month - 1, while the day names
    // start with Sunday to match the result of Weekday.
    static constexpr const char* monthNames[12] = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                   "7月", "8月", "9月", "10月", "11月", "12月"};
    static constexpr const char* shortDayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
    static constexpr const char* longDayNames[7] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                                    "木曜日", "金曜日", "土曜日"};
    static constexpr const char* shortDate = "yyyy/MM/dd";
    static constexpr const char* longDate = "yyyy'年'M'月'd'日'";
    static constexpr const char* shortTime = "H:mm";
    static constexpr const char* longTime = "H:mm:ss";
    static constexpr const char* am = "午前";
    static constexpr const char* pm = "午後";
    static constexpr const char* dateSeparator = "/";
    static constexpr const char* timeSeparator = ":";
};

// Japanese eras, newest first, with the first day of each.
struct Era {
    int year, month, day;
    const char* name;
    const char* initial;
};
// The order matters: EraOf returns the first era that has begun by the date, so an older era
// placed earlier would hide the newer ones.
constexpr Era kEras[] = {
    {2019, 5, 1, "令和", "令"},  {1989, 1, 8, "平成", "平"}, {1926, 12, 25, "昭和", "昭"},
    {1912, 7, 30, "大正", "大"}, {1868, 1, 1, "明治", "明"},
};

// Compares year, then month, then day. 2019-04-30 fails the first row because 4 > 5 is false, and
// matches the 1989 row by its year. Returns nullptr before 1868.
const Era* EraOf(int year, int month, int day) {
    for (const Era& era : kEras) {
        if (year != era.year ? year > era.year
                             : (month != era.month ? month > era.month : day >= era.day))
            return &era;
    }
    return nullptr;
}

// Day of the week, 0 = Sunday, of a Gregorian date.
int Weekday(int year, int month, int day) {
    static constexpr int offset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day comes last. For
    // 2024-02-29 the sum is 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4, a Thursday.
    if (month < 3) year -= 1;
    int w = (year + year / 4 - year / 100 + year / 400 + offset[month - 1] + day) % 7;
    // The remainder of a negative sum is negative in C++, and the result is used as an array
    // index.
    return w < 0 ? w + 7 : w;
}

constexpr char Upper(char c) {
    return AsciiUpper(c);
}

bool StartsWithNoCase(std::string_view s, std::size_t pos, std::string_view word) {
    // pos must not exceed the size of s, or the unsigned subtraction wraps. Only s is converted,
    // so word has to be given in capitals.
    if (s.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Upper(s[pos + i]) != word[i]) return false;
    return true;
}

class Formatter {
public:
    explicit Formatter(const std::tm& t)
        : year_(t.tm_year + 1900), month_(t.tm_mon + 1), day_(t.tm_mday), hour_(t.tm_hour),
          minute_(t.tm_min), second_(t.tm_sec) {
        // The month indexes the name and offset arrays, so it is brought into 1 to 12 before
        // Weekday uses it.
        if (month_ < 1) month_ = 1;
        if (month_ > 12) month_ = 12;
        weekday_ = Weekday(year_, month_, day_);
    }

    std::string run(std::string_view pattern) {
        format(pattern, 0);
        // Moves the output away, so a Formatter is meant for a single run.
        return std::move(out_);
    }

private:
    using L = JapaneseLocale;

    void number(int value, int digits) {
        char buf[16];
        // digits is a minimum width: 7 gives "7" for 1 and "07" for 2, while 12 is written in full
        // for either.
        std::snprintf(buf, sizeof buf, "%0*d", digits, value);
        out_ += buf;
    }

    // Formats p; nested formats (the locale's date and time formats) are
    // expanded with their own element state; a nested format does not nest again.
    void format(std::string_view p, int depth) {
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < p.size()) {
            const char raw = p[i];
            char token = Upper(raw);
            if (token >= 'A' && token <= 'Z') {
                // Only letters outside quotes change lastToken, so the ":" in "h:mm" does not hide
                // the hour. The minutes are then remembered as N, which makes the second "mm" in
                // "h:mm mm" the month again.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            // Length of the run of the same letter at i (any case).
            auto count = [&] {
                // Compares with the raw letter, not token, because token may have been changed
                // from M to N. It also moves i past the run, which the outer loop needs to
                // advance.
                std::size_t j = i + 1;
                while (j < p.size() && Upper(p[j]) == Upper(raw))
                    ++j;
                const int n = static_cast<int>(j - i);
                i = j;
                return n;
            };
            switch (token) {
            case 'Y': {
                const int n = count();
                if (n <= 2)
                    number(year_ % 100, 2);
                else
                    number(year_, 4);
                break;
            }
            case 'G': {
                const int n = count();
                if (const Era* era = EraOf(year_, month_, day_))
                    out_ += n == 1 ? era->initial : era->name;
                break;
            }
            case 'E': {
                const int n = count();
                const Era* era = EraOf(year_, month_, day_);
                // The first calendar year of an era is year 1: 2019-05-01 gives 1, while
                // 2019-04-30 still gives 31 in the era before.
                const int y = era ? year_ - era->year + 1 : year_;
                number(y, n == 1 ? 1 : 2);
                break;
            }
            case 'M': {
                const int n = count();
                if (n <= 2)
                    number(month_, n);
                else
                    out_ += L::monthNames[month_ - 1];
                break;
            }
            case 'D': {
                const int n = count();
                if (n <= 2)
                    number(day_, n);
                else if (n == 3)
                    out_ += L::shortDayNames[weekday_];
                else if (n == 4)
                    out_ += L::longDayNames[weekday_];
                else
                    nested(n == 5 ? L::shortDate : L::longDate, depth);
                break;
            }
            case 'H': {
                const int n = count();
                int h = hour_;
                // i already stands after the hour run here, as twelveHourAhead expects. Hour 0
                // becomes 12, 12 stays and 15 becomes 3.
                if (twelveHourAhead(p, i)) h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                number(h, n > 2 ? 2 : n);
                break;
            }
            case 'N': {
                const int n = count();
                number(minute_, n > 2 ? 2 : n);
                break;
            }
            case 'S': {
                const int n = count();
                number(second_, n > 2 ? 2 : n);
                break;
            }
            case 'Z': {
                const int n = count();
                number(0, n > 1 ? 3 : 1);
                break;
            }
            case 'T': {
                const int n = count();
                nested(n == 1 ? L::shortTime : L::longTime, depth);
                break;
            }
            case 'C': {
                // The length is not used, but the call is needed to step over the run.
                count();
                nested(L::shortDate, depth);
                out_ += ' ';
                nested(L::longTime, depth);
                break;
            }
            case 'A':
                ampm(p, i);
                break;
            case '/':
                out_ += L::dateSeparator;
                ++i;
                break;
            case ':':
                out_ += L::timeSeparator;
                ++i;
                break;
            case '\'':
            case '"': {
                // Searches for the same kind of quote, so a double quote can stand inside single
                // quotes and the reverse.
                const std::size_t close = p.find(raw, i + 1);
                const std::size_t end = close == std::string_view::npos ? p.size() : close;
                out_.append(p.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? p.size() : close + 1;
                break;
            }
            default:
                // Writes raw rather than token, so a letter that is no element keeps its case.
                out_ += raw;
                ++i;
                break;
            }
        }
    }

    void nested(const char* pattern, int depth) {
        // At depth 1 nothing is added, which bounds the recursion.
        if (depth < 1) format(pattern, depth + 1);
    }

    // True when, after an hour element ending before pos, the first unquoted
    // "a" (looking no further than the next "h") starts an am/pm element.
    static bool twelveHourAhead(std::string_view p, std::size_t pos) {
        bool quoted = false;
        for (std::size_t j = pos; j < p.size(); ++j) {
            const char c = Upper(p[j]);
            // The first unquoted "a" decides alone: in "h aaa am/pm" it starts a weekday, so the
            // hour stays on the 24-hour clock.
            if (c == 'A' && !quoted)
                return StartsWithNoCase(p, j, "AM/PM") || StartsWithNoCase(p, j, "A/P") ||
                       StartsWithNoCase(p, j, "AMPM");
            if (c == 'H') return false;
            if (c == '\'' || c == '"') quoted = !quoted;
        }
        return false;
    }

    // The elements that start with "a"; i stands on the "a".
    void ampm(std::string_view p, std::size_t& i) {
        const bool afternoon = hour_ >= 12;
        if (StartsWithNoCase(p, i, "AM/PM")) {
            // The text is cut from the pattern itself and keeps its case: "am/PM" gives "PM" at 15
            // hours.
            out_.append(p.substr(afternoon ? i + 3 : i, 2));
            i += 5;
        } else if (StartsWithNoCase(p, i, "A/P")) {
            out_ += p[afternoon ? i + 2 : i];
            i += 3;
        } else if (StartsWithNoCase(p, i, "AMPM")) {
            out_ += afternoon ? L::pm : L::am;
            i += 4;
        } else if (StartsWithNoCase(p, i, "AAAA")) {
            // Tested before the three-letter form, which would also match here and leave one "a"
            // over.
            out_ += L::longDayNames[weekday_];
            i += 4;
        } else if (StartsWithNoCase(p, i, "AAA")) {
            out_ += L::shortDayNames[weekday_];
            i += 3;
        } else {
            // Takes a single "a"; the next character is examined afresh by format.
            out_ += p[i];
            ++i;
        }
    }

    int year_, month_, day_, hour_, minute_, second_, weekday_ = 0;
    std::string out_;
};

} // namespace

std::string FormatDateStamp(std::string_view pattern, const std::tm& t) {
    return Formatter(t).run(pattern);
}

} // namespace pcorn
