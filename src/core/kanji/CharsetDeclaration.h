// The charset declaration of an HTML page, made to say Shift_JIS after the
// page was converted to Shift-JIS from another code. Used by ConvertToSjis.
#pragma once

#include <string>

namespace pcorn {

// In every <META> tag of the Shift-JIS text sjis, a charset value
// (charset=... inside http-equiv's content, or the charset attribute) that
// names a code the page was converted from (EUC-JP, ISO-2022-JP or UTF-8, by
// any of their usual labels, in any case) is replaced by "Shift_JIS".
// Nothing else changes: not other tags, not a charset in the page's text,
// not a declaration of some other code. Returns whether anything changed.
bool DeclareShiftJis(std::string& sjis);

} // namespace pcorn
