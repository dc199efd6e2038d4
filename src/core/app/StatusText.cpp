/*
 * Builds both panel texts from plain numbers; the line is widened before adding 1, so INT_MAX
 * cannot overflow.
 */
#include "app/StatusText.h"

namespace pcorn {

std::string LineColumnText(int line0, long column, bool caps) {
    return std::to_string(static_cast<long long>(line0) + 1) + " 行 " + std::to_string(column) +
           " 桁 " + (caps ? "CAPS" : "");
}

std::string SizeText(std::size_t bytes) {
    return std::to_string(bytes) + " ﾊﾞｲﾄ";
}

} // namespace pcorn
