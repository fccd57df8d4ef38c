#include "ui/dpi.h"

#include "handles/handles.h"

#include <map>

namespace corvelle {

namespace {

int current_layout_dpi = 0;

template <typename function>
function user32_function(const char* name) {
    return reinterpret_cast<function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

// The system DPI does not change while a program runs: read it once.
int system_dpi() {
    static const int dpi = [] {
        const window_dc screen(nullptr);
        const int d = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : base_dpi;
        return d > 0 ? d : base_dpi;
    }();
    return dpi;
}

int layout_dpi() { return current_layout_dpi > 0 ? current_layout_dpi : system_dpi(); }

void set_layout_dpi(int dpi) { current_layout_dpi = dpi > 0 ? dpi : 0; }

HFONT layout_gui_font() {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int dpi = layout_dpi();
    if (dpi == system_dpi()) return stock;
    static std::map<int, font_handle> grown;
    font_handle& font = grown[dpi];
    if (!font) {
        LOGFONTW face = {};
        if (!GetObjectW(stock, sizeof face, &face)) return stock;
        // Through its size at 96 DPI, as the system sizes its font for each
        // DPI: scaled straight from the system's, it came out a pixel
        // smaller than a start at the new DPI has (168 to 144).
        face.lfHeight = MulDiv(MulDiv(face.lfHeight, 96, system_dpi()), dpi, 96);
        face.lfWidth = MulDiv(MulDiv(face.lfWidth, 96, system_dpi()), dpi, 96);
        font.reset(CreateFontIndirectW(&face));
    }
    return font ? font.get() : stock;
}

int metric_for_dpi(int index, int dpi) {
    using for_dpi = int(WINAPI*)(int, UINT);
    static const auto get = user32_function<for_dpi>("GetSystemMetricsForDpi");
    if (get && dpi > 0 && dpi != system_dpi()) return get(index, UINT(dpi));
    return GetSystemMetrics(index);
}

RECT frame_for_dpi(DWORD style, DWORD ex_style, int dpi) {
    using for_dpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = user32_function<for_dpi>("AdjustWindowRectExForDpi");
    RECT r = {};
    if (!(adjust && dpi > 0 && dpi != system_dpi() && adjust(&r, style, FALSE, ex_style, UINT(dpi)))) AdjustWindowRectEx(&r, style, FALSE, ex_style);
    return r;
}

int monitor_dpi(HMONITOR monitor) {
    // shcore.dll: Windows 8.1 and later.
    using for_monitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto get = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<for_monitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    if (get && monitor && SUCCEEDED(get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x > 0) return int(x);
    return system_dpi();
}

}  // namespace corvelle
