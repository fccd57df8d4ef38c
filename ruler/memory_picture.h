// A memory DC with a bitmap of its own selected into it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "handles/handles.h"

namespace corvelle {

class memory_picture {
public:
    memory_picture() = default;
    memory_picture(const memory_picture&) = delete;
    memory_picture& operator=(const memory_picture&) = delete;
    ~memory_picture() { release(); }

    // The DC and a DIB's pixels the holders below own: read, never freed
    // through these. Both null when nothing is held.
    HDC dc = nullptr;
    std::uint32_t* bits = nullptr;  // a DIB's pixels, top row first; null otherwise

    // Releases what was there; false (nothing held) on failure.
    bool make(HDC compatible_with, int width, int height);
    // A 32-bit top-down DIB section whose pixels the code can reach.
    bool make_dib(HDC compatible_with, int width, int height);
    void release();

private:
    bool hold(memory_dc made_dc, bitmap_handle made_bitmap);

    // release() selects the bitmap out, deletes it, then the DC.
    memory_dc dc_;
    bitmap_handle bitmap_;
    std::optional<selection> selected_;
};

}  // namespace corvelle
