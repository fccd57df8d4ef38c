// A memory DC with a bitmap of its own selected into it.
#pragma once
#include <windows.h>

#include <cstdint>

namespace corvelle {

struct memory_picture {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* bits = nullptr;  // a DIB's pixels, top row first; null otherwise

    // Releases what was there; false (nothing held) on failure.
    bool make(HDC compatible_with, int width, int height);
    // A 32-bit top-down DIB section whose pixels the code can reach.
    bool make_dib(HDC compatible_with, int width, int height);
    void release();
};

}  // namespace corvelle
