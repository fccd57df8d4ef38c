// Owners of GDI objects, device contexts and kernel handles: each frees
// what it holds when it goes, so no path of a paint or a teardown can leak
// one. Move-only; an empty holder frees nothing.
#pragma once
#include <windows.h>

#include <utility>

namespace corvelle {

template <typename Handle, typename Traits>
class unique_handle {
public:
    unique_handle() = default;
    explicit unique_handle(Handle h) : handle_(h) {}
    unique_handle(unique_handle&& other) noexcept : handle_(other.release()) {}
    unique_handle& operator=(unique_handle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    ~unique_handle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::empty(); }
    Handle release() { return std::exchange(handle_, Traits::empty()); }
    void reset(Handle h = Traits::empty()) {
        if (handle_ != Traits::empty()) Traits::close(handle_);
        handle_ = h;
    }

private:
    Handle handle_ = Traits::empty();
};

template <typename Handle>
struct typed_gdi_traits {
    static Handle empty() { return nullptr; }
    static void close(Handle h) { DeleteObject(h); }
};
// A pen, brush, bitmap, font or region made by this program.
using pen_handle = unique_handle<HPEN, typed_gdi_traits<HPEN>>;
using brush_handle = unique_handle<HBRUSH, typed_gdi_traits<HBRUSH>>;
using bitmap_handle = unique_handle<HBITMAP, typed_gdi_traits<HBITMAP>>;
using font_handle = unique_handle<HFONT, typed_gdi_traits<HFONT>>;

struct memory_dc_traits {
    static HDC empty() { return nullptr; }
    static void close(HDC dc) { DeleteDC(dc); }
};
// A memory device context (CreateCompatibleDC).
using memory_dc = unique_handle<HDC, memory_dc_traits>;

struct kernel_handle_traits {
    static HANDLE empty() { return nullptr; }
    static void close(HANDLE h) { CloseHandle(h); }
};
// An event, thread or other kernel object whose empty value is null.
using kernel_handle = unique_handle<HANDLE, kernel_handle_traits>;

// An object selected into a device context, selected out again on exit.
class selection {
public:
    selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    selection(const selection&) = delete;
    selection& operator=(const selection&) = delete;
    ~selection() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The device context of a window's client area (GetDC), of the whole
// screen for no window, or of the whole window with its frame
// (GetWindowDC); released on exit.
class window_dc {
public:
    enum area { client, whole };
    explicit window_dc(HWND window, area a = client)
        : window_(window), dc_(a == whole ? GetWindowDC(window) : GetDC(window)) {}
    window_dc(const window_dc&) = delete;
    window_dc& operator=(const window_dc&) = delete;
    ~window_dc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint on construction, EndPaint on exit.
class paint_scope {
public:
    explicit paint_scope(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;
    ~paint_scope() { EndPaint(window_, &ps_); }
    HDC dc() const { return dc_; }
    const PAINTSTRUCT& info() const { return ps_; }

private:
    HWND window_;
    PAINTSTRUCT ps_ = {};
    HDC dc_;
};

}  // namespace corvelle
