// The markers of a page as a browser finds them for a "#name" link: the
// NAME of every A tag and every id attribute of any tag. Used by the site
// link check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// The marker names of the Shift-JIS page text, sorted, each once, as
// written. Attribute and tag names compare without case; values may be
// quoted with " or ' or stand unquoted; comments are skipped.
std::vector<std::string> PageMarkers(std::string_view sjisText);

// Whether a link's fragment (the text after "#", as written) names a
// marker of the sorted list markers: as written, or with its %XX escapes
// decoded. The empty fragment and "top" (in any case) always do: browsers
// go to the top of the page for them.
bool FragmentFound(const std::vector<std::string>& markers, std::string_view fragment);

} // namespace pcorn
