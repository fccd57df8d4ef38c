// The framed edit's flat two-line frame and how its editable flag starts
// and changes.
#include "host_window.h"
#include "wait.h"
#include "ui/framed_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::pixel_grid;

HINSTANCE self() { return GetModuleHandleW(nullptr); }

constexpr COLORREF frame_colour = 0x00B6A97F;
constexpr COLORREF fill_colour = RGB(30, 200, 60);  // neither COLOR_WINDOW nor COLOR_BTNFACE

// The whole window as shown, frame included, after pending paints.
pixel_grid window_pixels(HWND window) {
    UpdateWindow(window);
    testing_support::pump_messages();
    RECT r;
    GetWindowRect(window, &r);
    HDC dc = GetWindowDC(window);
    pixel_grid grid = testing_support::read_dc_pixels(dc, r.right - r.left, r.bottom - r.top);
    ReleaseDC(window, dc);
    return grid;
}

// Empty when every pixel of the ring `inset` pixels inside the edge has
// the colour; else where the first one differs.
std::string ring_mismatch(const pixel_grid& g, int inset, COLORREF colour) {
    const int left = inset, top = inset, right = g.width - 1 - inset, bottom = g.height - 1 - inset;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (x != left && x != right && y != top && y != bottom) continue;
            if (g.at(x, y) != colour) {
                char text[96];
                snprintf(text, sizeof text, "(%d, %d) is 0x%06lX, not 0x%06lX", x, y,
                         static_cast<unsigned long>(g.at(x, y)), static_cast<unsigned long>(colour));
                return text;
            }
        }
    }
    return {};
}

struct frame_case {
    const char* name;
    framed_edit_kind kind;
    DWORD extra_style;
    bool inner_in_fill;  // else COLOR_BTNFACE
};

const frame_case frame_cases[] = {
    {"colour panel edit", framed_edit_kind::color_panel, 0, true},
    {"colour panel edit, read-only style", framed_edit_kind::color_panel, ES_READONLY, true},
    {"toolbar edit, exactly ES_READONLY", framed_edit_kind::toolbar, 0x0800, false},
    {"toolbar edit, ES_READONLY | ES_NUMBER", framed_edit_kind::toolbar, 0x2800, true},
    {"toolbar edit, plain", framed_edit_kind::toolbar, 0, true},
};

TEST(framed_edit, FrameIsAnOuterLineInTheFrameColourAndAnInnerLineByTheEditableFlag) {
    testing_support::host_window host(200, 200);
    for (const frame_case& c : frame_cases) {
        SCOPED_TRACE(c.name);
        const framed_edit edit = create_framed_edit(self(), host.hwnd(), 8000, 10, 10, 43, 20, c.extra_style,
                                                    frame_colour, fill_colour, c.kind);
        ASSERT_NE(edit.window(), nullptr);
        EXPECT_EQ(edit.frame->control_id, 8000);
        EXPECT_EQ(edit.frame->editable, c.inner_in_fill ? 1 : 0);
        const pixel_grid g = window_pixels(edit.window());
        ASSERT_EQ(g.width, 43);
        ASSERT_EQ(g.height, 20);
        EXPECT_EQ(ring_mismatch(g, 0, frame_colour), "") << "outer line";
        EXPECT_EQ(ring_mismatch(g, 1, c.inner_in_fill ? fill_colour : GetSysColor(COLOR_BTNFACE)), "")
            << "inner line";
        DestroyWindow(edit.window());
    }
}

TEST(framed_edit, ClearingEditableRepaintsTheInnerLineInButtonFace) {
    testing_support::host_window host(200, 200);
    framed_edit edit = create_framed_edit(self(), host.hwnd(), 8001, 10, 10, 43, 20, 0, frame_colour, fill_colour);
    ASSERT_EQ(ring_mismatch(window_pixels(edit.window()), 1, fill_colour), "");

    edit.set_editable(0);
    // No forced frame repaint here, nor EM_SETREADONLY (which may repaint
    // the frame itself): set_editable must have asked for it.
    const pixel_grid g = window_pixels(edit.window());
    EXPECT_EQ(ring_mismatch(g, 0, frame_colour), "");
    EXPECT_EQ(ring_mismatch(g, 1, GetSysColor(COLOR_BTNFACE)), "");
}

TEST(framed_edit, EditOutlivingItsBuilderKeepsWorking) {
    testing_support::host_window host(200, 200);
    HWND window;
    {
        const framed_edit edit = create_framed_edit(self(), host.hwnd(), 8002, 10, 10, 43, 20, 0, frame_colour,
                                                    fill_colour);
        window = edit.window();
    }
    // The frame data is gone: the edit paints its own edge again, from no
    // freed memory, and still takes text.
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(ring_mismatch(window_pixels(window), 0, frame_colour), "");
    SetWindowTextW(window, L"42");
    EXPECT_EQ(GetWindowTextLengthW(window), 2);
}

}  // namespace
