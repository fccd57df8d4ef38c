/*
 * Reads a file in binary chunks of 64 KiB; a read error ends the loop just as the end does.
 */
#include "files.h"

#include <cstdio>

namespace testing_support {

std::string file_bytes(const std::wstring& path) {
    std::string bytes;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

}  // namespace testing_support
