// Texts of the status bar's line/column and size panels.
#pragma once

#include <cstddef>
#include <string>

namespace pcorn {

// "<line0 + 1> 行 <column> 桁 " followed by "CAPS" when Caps Lock is on
// (so with Caps Lock off the text ends with a blank). The column counts
// bytes from 1 at the start of the caret's line.
std::string LineColumnText(int line0, long column, bool caps);

// The document size: the byte count followed by " ﾊﾞｲﾄ".
std::string SizeText(std::size_t bytes);

} // namespace pcorn
