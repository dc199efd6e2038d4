// File-dialog filters. Callers write a filter as pairs of a description
// and ";"-separated patterns, all joined by "|":
//   "ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.jpg;*.jpeg|すべてのﾌｧｲﾙ|*.*"
// and the open dialog shows one entry per pair.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// One entry of a filter as the file dialog lists it: the description
// followed by its patterns in parentheses, "ｲﾒｰｼﾞﾌｧｲﾙ (*.gif *.jpg *.jpeg)".
// A description that already ends in parentheses ("HTMLﾌｧｲﾙ (*.htm ,
// *.html)") has them replaced, since the dialog takes its patterns from the
// last parentheses. "*.*" means every file, which is "*" on this system
// (where a name need not have a dot). A trailing description without
// patterns is dropped.
std::vector<std::string> NameFilters(std::string_view filter);

} // namespace pcorn
