#include "ruler/tutorial_picture.h"

#include "ruler/bitmap_file_loader.h"

namespace corvelle {

namespace {

SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void copy_from(HDC dc, HBITMAP bitmap, SIZE s) {
    const memory_dc source(CreateCompatibleDC(dc));
    const selection picture(source.get(), bitmap);
    BitBlt(dc, 0, 0, s.cx, s.cy, source.get(), 0, 0, SRCCOPY);
}

}  // namespace

void tutorial_picture::load(const std::wstring& path) {
    original_ = path.empty() ? bitmap_handle() : load_bitmap_file(path);
    scaled_.reset();
    scaled_size_ = {};
}

SIZE tutorial_picture::draw(HDC dc, int w, int h, int span) {
    const SIZE own = bitmap_size(original_.get());
    if (own.cx == 0 || span <= 0) return {0, 0};
    const SIZE shown = {LONG(MulDiv(own.cx, w, span)), LONG(MulDiv(own.cy, h, span))};
    if (shown.cx == own.cx && shown.cy == own.cy) {
        copy_from(dc, original_.get(), own);
        return own;
    }
    if (!scaled_ || shown.cx != scaled_size_.cx || shown.cy != scaled_size_.cy) {
        scaled_.reset(CreateCompatibleBitmap(dc, shown.cx, shown.cy));
        scaled_size_ = scaled_ ? shown : SIZE{};
        if (!scaled_) return {0, 0};
        const memory_dc target(CreateCompatibleDC(dc)), source(CreateCompatibleDC(dc));
        const selection into(target.get(), scaled_.get()), from(source.get(), original_.get());
        // Halftone averages the pixels each one covers; it needs the brush
        // origin set after the mode.
        SetStretchBltMode(target.get(), HALFTONE);
        SetBrushOrgEx(target.get(), 0, 0, nullptr);
        StretchBlt(target.get(), 0, 0, shown.cx, shown.cy, source.get(), 0, 0, own.cx, own.cy, SRCCOPY);
    }
    copy_from(dc, scaled_.get(), shown);
    return shown;
}

}  // namespace corvelle
