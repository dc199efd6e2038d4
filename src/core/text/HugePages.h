// Asks the system to back a large buffer with huge pages. The converters of
// whole files (codec::EncodeUtf8, the JIS and EUC converters) write outputs
// of many megabytes into fresh memory; with ordinary pages the first touch
// of each 4 KB costs a page fault, which on a 100 MB text takes as long as a
// good part of the conversion itself.
#pragma once

#include <cstddef>

namespace pcorn {

// Advice only: memory that cannot be given huge pages (too small, another
// system, a kernel that has them off) is left as it is.
void AdviseHugePages(char* data, std::size_t size);

} // namespace pcorn
