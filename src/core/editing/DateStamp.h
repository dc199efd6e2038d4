// The date stamp: a date and time formatted with a pattern of letters, with
// the names and formats of a Japanese system (Gregorian calendar, Japanese
// era names available).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace pcorn {

// Formats t (a local date and time; tm_wday and tm_yday are not read, the
// weekday is computed from the date) with pattern (UTF-8). Returns UTF-8:
// the window encodes the stamp to Shift-JIS before inserting it.
//
// Elements, letters in any case (a run of the same letter is one element):
//   y, yy           year, two digits            yyy and more: four digits
//   m, mm           month, without / with leading zero; minutes instead when
//                   the last letter element before it was an hour element
//   mmm, mmmm+      month name, short / long: "1月" .. "12月" (both)
//   d, dd           day, without / with leading zero
//   ddd / dddd      weekday, short "日".."土" / long "日曜日".."土曜日"
//   ddddd / dddddd+ short date "yyyy/MM/dd" / long date "yyyy'年'M'月'd'日'"
//   "AAA" / "AAAA"  weekday, short / long (the same native names)
//   h, hh+          hour, without / with leading zero; 12-hour clock when the
//                   next unquoted "a" up to the next "h" starts "AM/PM",
//                   "A/P" or "AMPM" (0 and 12 both show as 12)
//   n, nn+          minute, without / with leading zero
//   s, ss+          second, without / with leading zero
//   z / zzz+        milliseconds, without / with three digits (always 0: the
//                   time carries whole seconds)
//   t / tt+         time, short "H:mm" / long "H:mm:ss"
//   c+              short date, a blank and the long time
//   "AM/PM", "A/P"  the first / second half as written, before / from noon
//   "AMPM"          "午前" / "午後"
//   a (otherwise)   copied as written
//   g               first character of the era name: "令", "平", "昭", "大", "明"
//   gg+             era name: "令和" (from 2019-05-01), "平成" (1989-01-08),
//                   "昭和" (1926-12-25), "大正" (1912-07-30), "明治" (1868-01-01)
//   e / ee+         year within the era, without / with two digits
//                   (before 1868 there is no era: g is empty, e is the year)
//   /  :            the date separator "/" and the time separator ":"
//   '...' "..."     copied without the quotes (an unclosed quote runs to the end)
// Any other character is copied unchanged.
std::string FormatDateStamp(std::string_view pattern, const std::tm& t);

} // namespace pcorn
