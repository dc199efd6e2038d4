// The command line of an external tool run on a link target from the link
// browser's popup menu.
#pragma once

#include <string>
#include <string_view>

namespace pcorn {

// The tool's command line (UTF-8) with every "%f" removed and blanks and
// control characters trimmed at both ends. The target is not joined in:
// the caller splits this text into program and arguments and passes the
// target as one extra argument of its own, so that no character of a link
// can change what is started. An empty result means nothing is started.
std::string ToolCommandForLink(std::string_view command);

} // namespace pcorn
