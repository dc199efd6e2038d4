#include "text/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pcorn {

void AdviseHugePages(char* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    // Only the whole huge pages inside the buffer: the advice applies to
    // whole pages, and the memory around the buffer is not ours to change.
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto from = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data, (void)size;
#endif
}

} // namespace pcorn
