// How the process's memory allocator treats large blocks. A document of
// many megabytes passes through large transient buffers (the file as read,
// the pieces being decoded, the link scan's index); by default the
// allocator serves such blocks from its heap once one of that size has been
// freed, and what is freed there stays with the process. Used by the main
// window, once, before any document is read.
#pragma once

namespace pcorn {

// Every block of two megabytes or more is taken from the system on its own
// and given back whole when freed, so that the transients of an open do
// not stay in the process's memory beside what it builds next.
void GiveLargeBlocksBack();

} // namespace pcorn
