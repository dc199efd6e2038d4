// Preloaded into the editor by the window tests: a system whose iconv has
// no converter for code page 932, so that the codec's tables cannot be
// built. Every other conversion goes to the real iconv_open.
#include <dlfcn.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (std::strcmp(to, "CP932") == 0 || std::strcmp(from, "CP932") == 0) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    using Open = iconv_t (*)(const char*, const char*);
    static Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "iconv_open"));
    return real(to, from);
}
