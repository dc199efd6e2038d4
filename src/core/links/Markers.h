// Markers (named anchors): lines holding "<A NAME=" followed by a quoted
// name. All texts are Shift-JIS document bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The name of the first marker of a line: after the first "<A NAME="
// (compared without case), the text between the next two double quotes, as
// written; to the end of the line when only one quote follows; empty when
// there is no marker or no quote.
std::string ExtractMarkerName(std::string_view line);

// The marker names of the document, one per line that has one, in line
// order, duplicates kept. Lines end at CR LF, a lone CR or a lone LF.
std::vector<std::string> MarkerNames(std::string_view sjisText);

// Byte offset of the first "<A NAME=" Q name Q in the text, compared
// without case (ASCII letters only; the second byte of a double-byte
// character is compared as it is); npos when there is none.
std::size_t FindMarker(std::string_view sjisText, std::string_view name);

} // namespace pcorn
