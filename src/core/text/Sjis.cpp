/*
 * Steps through Shift-JIS text by whole characters, so that case folding leaves trail bytes alone.
 */
#include "text/Sjis.h"

#include "text/Ascii.h"

namespace pcorn {

std::size_t CharLengthAt(std::string_view text, std::size_t pos) {
    // A lead byte that ends the text has no partner and gives 1.
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
        IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = CharLengthAt(a, i);
        // 83 41 and 83 61 differ here, though 41 and 61 alone match as A and a.
        if (n == 1 ? AsciiUpper(a[i]) != AsciiUpper(b[i]) : a.compare(i, 2, b, i, 2) != 0)
            return false;
        i += n;
    }
    return true;
}

} // namespace pcorn
