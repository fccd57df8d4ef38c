/*
 * Retries the fetch with a larger buffer until the path fits, and cuts paths at their last
 * separator.
 */
#include "ui/core/module_path_rules.h"

#include <algorithm>

namespace corvelle {

std::wstring read_growing_path(const path_fetch& fetch) {
    std::wstring buffer(260, L'\0');  // MAX_PATH: enough for most programs
    for (;;) {
        const std::size_t n = fetch(&buffer[0], buffer.size());
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        if (buffer.size() >= longest_path_chars) return {};
        // Sizes double from 260 to 16640; the next, 33280, is lowered to 32768, which is tried
        // once before giving up.
        buffer.assign(std::min(buffer.size() * 2, longest_path_chars), L'\0');
    }
}

std::wstring folder_of(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace corvelle
