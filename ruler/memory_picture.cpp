#include "ruler/memory_picture.h"

namespace corvelle {

bool memory_picture::make(HDC compatible_with, int width, int height) {
    release();
    dc = CreateCompatibleDC(compatible_with);
    bitmap = dc ? CreateCompatibleBitmap(compatible_with, width, height) : nullptr;
    if (!bitmap) {
        release();
        return false;
    }
    previous = SelectObject(dc, bitmap);
    return true;
}

void memory_picture::release() {
    if (dc && previous) SelectObject(dc, previous);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    *this = {};
}

}  // namespace corvelle
