// Owners of GDI objects, device contexts and kernel handles: each frees
// what it holds when it goes, so no path of a paint or a teardown can leak
// one. Move-only; an empty holder frees nothing. Header only: the program
// and the library use the same holders, each module with its own counts.
#pragma once
#include <windows.h>

#include <atomic>
#include <utility>

namespace corvelle {

// How many objects of each kind the holders hold now: one more when a
// holder takes a non-empty handle, one less when it frees one. A handle
// given up by release() stays counted, as the leak it is unless something
// else frees it; one given to the system with hand_over() does not. The
// counts are for tests (a soak test compares them before and after);
// they cost an atomic add per object.
struct handle_counts {
    static inline std::atomic<long> gdi_objects{0};  // pens, brushes, bitmaps, fonts
    static inline std::atomic<long> memory_dcs{0};
    static inline std::atomic<long> window_dcs{0};   // GetDC / GetWindowDC
    static inline std::atomic<long> kernel_handles{0};
    static inline std::atomic<long> user_objects{0};  // icons, cursors, menus
    static inline std::atomic<long> other{0};         // modules, registry keys, global memory

    static long total() {
        return gdi_objects + memory_dcs + window_dcs + kernel_handles + user_objects + other;
    }
};

template <typename Handle, typename Traits>
class unique_handle {
public:
    unique_handle() = default;
    explicit unique_handle(Handle h) : handle_(h) { counted(h, 1); }
    unique_handle(unique_handle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::empty())) {}
    unique_handle& operator=(unique_handle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, Traits::empty());
        }
        return *this;
    }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    ~unique_handle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::empty(); }
    // Gives the handle up unfreed; it stays in handle_counts.
    Handle release() { return std::exchange(handle_, Traits::empty()); }
    // Gives the handle to the system, which frees it (the clipboard's data).
    Handle hand_over() {
        counted(handle_, -1);
        return release();
    }
    void reset(Handle h = Traits::empty()) {
        if (handle_ != Traits::empty()) {
            Traits::close(handle_);
            counted(handle_, -1);
        }
        handle_ = h;
        counted(h, 1);
    }

private:
    static void counted(Handle h, long change) {
        if (h != Traits::empty()) Traits::count() += change;
    }

    Handle handle_ = Traits::empty();
};

template <typename Handle>
struct typed_gdi_traits {
    static Handle empty() { return nullptr; }
    static void close(Handle h) { DeleteObject(h); }
    static std::atomic<long>& count() { return handle_counts::gdi_objects; }
};
// A pen, brush, bitmap, font or region made by this program.
using pen_handle = unique_handle<HPEN, typed_gdi_traits<HPEN>>;
using brush_handle = unique_handle<HBRUSH, typed_gdi_traits<HBRUSH>>;
using bitmap_handle = unique_handle<HBITMAP, typed_gdi_traits<HBITMAP>>;
using font_handle = unique_handle<HFONT, typed_gdi_traits<HFONT>>;

struct memory_dc_traits {
    static HDC empty() { return nullptr; }
    static void close(HDC dc) { DeleteDC(dc); }
    static std::atomic<long>& count() { return handle_counts::memory_dcs; }
};
// A memory device context (CreateCompatibleDC).
using memory_dc = unique_handle<HDC, memory_dc_traits>;

struct kernel_handle_traits {
    static HANDLE empty() { return nullptr; }
    static void close(HANDLE h) { CloseHandle(h); }
    static std::atomic<long>& count() { return handle_counts::kernel_handles; }
};
// An event, thread or other kernel object whose empty value is null.
using kernel_handle = unique_handle<HANDLE, kernel_handle_traits>;

struct icon_traits {
    static HICON empty() { return nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
    static std::atomic<long>& count() { return handle_counts::user_objects; }
};
// An icon loaded or made without LR_SHARED (shared ones are never freed).
using icon_handle = unique_handle<HICON, icon_traits>;

struct cursor_traits {
    static HCURSOR empty() { return nullptr; }
    static void close(HCURSOR h) { DestroyCursor(h); }
    static std::atomic<long>& count() { return handle_counts::user_objects; }
};
// A cursor made by CreateCursor or loaded without LR_SHARED.
using cursor_handle = unique_handle<HCURSOR, cursor_traits>;

struct menu_traits {
    static HMENU empty() { return nullptr; }
    static void close(HMENU h) { DestroyMenu(h); }
    static std::atomic<long>& count() { return handle_counts::user_objects; }
};
// A menu no window owns (a window destroys its own menu bar).
using menu_handle = unique_handle<HMENU, menu_traits>;

struct module_traits {
    static HMODULE empty() { return nullptr; }
    static void close(HMODULE h) { FreeLibrary(h); }
    static std::atomic<long>& count() { return handle_counts::other; }
};
// A library loaded by LoadLibrary.
using module_handle = unique_handle<HMODULE, module_traits>;

struct registry_key_traits {
    static HKEY empty() { return nullptr; }
    static void close(HKEY h) { RegCloseKey(h); }
    static std::atomic<long>& count() { return handle_counts::other; }
};
// A key opened or created by this program (never a predefined root).
using registry_key = unique_handle<HKEY, registry_key_traits>;

struct global_memory_traits {
    static HGLOBAL empty() { return nullptr; }
    static void close(HGLOBAL h) { GlobalFree(h); }
    static std::atomic<long>& count() { return handle_counts::other; }
};
// A GlobalAlloc block; hand_over() once the clipboard has taken it.
using global_memory = unique_handle<HGLOBAL, global_memory_traits>;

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
        : window_(window), dc_(a == whole ? GetWindowDC(window) : GetDC(window)) {
        if (dc_) ++handle_counts::window_dcs;
    }
    window_dc(const window_dc&) = delete;
    window_dc& operator=(const window_dc&) = delete;
    ~window_dc() {
        if (dc_) {
            ReleaseDC(window_, dc_);
            --handle_counts::window_dcs;
        }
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
