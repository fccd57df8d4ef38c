/*
 * Hosts controls under test and turns what windows show into pixel grids that tests can search.
 * The window's creation hands the host_window object to proc, which logs each message and then
 * picks its answer from the object's fields. Window and screen reads both end in read_dc_pixels(),
 * which produces the COLORREF grid that the colour searches take. Messages are pumped after
 * creation, after destruction and before a window is read, so pending work is done by then.
 */
#include "host_window.h"

#include "tessel/tessel.h"
#include "wait.h"

#include <algorithm>

namespace testing_support {

namespace {
const wchar_t* host_class = L"testing_support_host";
}

// log_ is set before the window is made, so messages sent during CreateWindowExW are recorded as
// well.
host_window::host_window(int width, int height, message_log* log) : log_(log) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = host_class;
    RegisterClassW(&wc);  // fails harmlessly when already registered
    // The last argument carries this object to WM_NCCREATE, where proc picks it up.
    window_ = CreateWindowExW(0, host_class, L"test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, width,
                              height, nullptr, nullptr, wc.hInstance, this);
    UpdateWindow(window_);
    pump_messages();
}

host_window::~host_window() {
    // A test may have destroyed the window already.
    if (IsWindow(window_)) DestroyWindow(window_);
    pump_messages();
}

HWND host_window::create_child(const char* class_name, DWORD style, int x, int y, int width, int height,
                               int id) const {
    return CreateWindowExA(0, class_name, "", style | WS_CHILD, x, y, width, height, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK host_window::proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lparam);
        // From here on the window finds its object; any message that came earlier has a null self
        // and gets the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<host_window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Logged before an answer is chosen, so the messages answered below are in the log too.
    if (self && self->log_) self->log_->record(window, msg, wparam, lparam);
    if (self && (msg == WM_NOTIFY || msg == TSM_CHILDNOTIFY)) return self->notify_result;
    // 0 means that no extra message is answered. WM_NOTIFY and TSM_CHILDNOTIFY never get here, as
    // notify_result has answered them.
    if (self && self->answered_message && msg == self->answered_message) return self->answer;
    return DefWindowProcW(window, msg, wparam, lparam);
}

// Copies from the DC's origin into a 32-bit DIB and unpacks it. At four bytes a pixel the rows
// have no padding, so one index runs through both the DIB and the grid.
pixel_grid read_dc_pixels(HDC dc, int width, int height) {
    pixel_grid grid;
    grid.width = width;
    grid.height = height;
    grid.pixels.resize(size_t(width) * height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // GDI may batch the BitBlt; the bits can be read directly only after the flush.
    GdiFlush();
    const auto* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < grid.pixels.size(); ++i) {
        const uint32_t p = source[i];  // 0x00RRGGBB
        // COLORREF keeps red in the low byte, the DIB in the third: 0x000A80FF becomes RGB(10,
        // 128, 255), which is 0x00FF800A.
        grid.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(dib);
    return grid;
}

// The area is first copied to the origin of a memory DC, because read_dc_pixels() starts at 0, 0.
pixel_grid read_screen_pixels(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    // Made compatible with the screen DC: a new memory DC holds a monochrome bitmap, and one made
    // from it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    pixel_grid grid = read_dc_pixels(copy, width, height);
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return grid;
}

extent colour_extent(const pixel_grid& px, COLORREF colour, int column_end) {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < std::min(column_end, px.width); ++x)
            if (px.at(x, y) == colour) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Both edges are inclusive, so columns 3 to 7 give 7 - 3 + 1 = 5. right stays -1 when no pixel
    // matched.
    return right < 0 ? extent{} : extent{right - left + 1, bottom - top + 1};
}

// Rows between the two may show other colours. The column must lie inside the grid, as at() does
// not check it.
std::pair<int, int> colour_rows(const pixel_grid& px, int column, COLORREF colour) {
    int first = -1, last = -1;
    for (int y = 0; y < px.height; ++y)
        if (px.at(column, y) == colour) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

int first_column(const pixel_grid& px, int row, COLORREF colour) {
    int x = 0;
    while (x < px.width && px.at(x, row) != colour) ++x;
    return x;
}

pixel_grid read_window_pixels(HWND window) {
    // Forces a full repaint, children included, before the call returns; read_shown_pixels()
    // leaves this out so that stale parts stay visible.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return read_shown_pixels(window);
}

pixel_grid read_shown_pixels(HWND window) {
    UpdateWindow(window);
    // Lets paints still waiting for other windows of this thread, such as the children, happen
    // before the copy.
    pump_messages();
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    pixel_grid grid = read_dc_pixels(dc, client.right, client.bottom);
    ReleaseDC(window, dc);
    return grid;
}

}  // namespace testing_support
