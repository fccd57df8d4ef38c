#include "settings/core/ini_encoding.h"

namespace corvelle {

std::string missing_utf16_mark(const std::string& first_bytes) {
    const std::size_t pairs = first_bytes.size() / 2;
    if (pairs < 2) return {};
    bool little = true, big = true;
    for (std::size_t i = 0; i < pairs; ++i) {
        const char low = first_bytes[2 * i], high = first_bytes[2 * i + 1];
        little = little && low != '\0' && high == '\0';
        big = big && low == '\0' && high != '\0';
    }
    if (little) return "\xff\xfe";
    if (big) return "\xfe\xff";
    return {};
}

}  // namespace corvelle
