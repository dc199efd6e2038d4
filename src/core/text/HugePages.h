// A hint for large buffers that are about to be written from start to end
// (a converted 100 MB document): backed by huge pages where the system
// offers them on request, so that filling the buffer takes one page fault
// per 2 MB instead of one per 4 KB. Used by the kanji converters and the
// UTF-8 conversion of the codec.
#pragma once

#include <cstddef>

namespace pcorn {

// Asks for huge pages over the whole 2 MB pages inside [data, data + bytes);
// does nothing for smaller buffers, or where the system has no such request.
// Only a hint: the buffer works the same either way.
void AdviseHugePages(void* data, std::size_t bytes);

} // namespace pcorn
