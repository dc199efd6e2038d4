// The template for new documents keeps its bytes; only its line ends become
// CR LF.
#pragma once

#include <string>
#include <string_view>

namespace pcorn {

// bytes with every line end made CR LF: a CR LF pair and an LF CR pair are
// one line end each, a lone CR and a lone LF one each. No line end is added
// at the end.
std::string TemplateLineEnds(std::string_view bytes);

} // namespace pcorn
