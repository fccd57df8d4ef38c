// A memory DC with a bitmap of its own selected into it.
#pragma once
#include <windows.h>

namespace corvelle {

struct memory_picture {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    // Releases what was there; false (nothing held) on failure.
    bool make(HDC compatible_with, int width, int height);
    void release();
};

}  // namespace corvelle
