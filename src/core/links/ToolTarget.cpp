/*
 * Removes "%f" before trimming, so "edit %f" becomes "edit" without a trailing blank.
 */
#include "links/ToolTarget.h"

#include "links/LinkScanner.h"
#include "text/Common.h"

namespace pcorn {

std::string ToolCommandForLink(std::string_view command) {
    return std::string(TrimLow(ReplaceAll(command, "%f", "")));
}

} // namespace pcorn
