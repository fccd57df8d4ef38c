// Capture mode after the screen changed its size: the monitor is made at
// one display size and started at another. The test runs on a virtual
// desktop of its own, the one place where Wine changes the display's size
// for a program.
#include "app_runner.h"
#include "ruler/capture_mode.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::pump_messages;

constexpr int desktop_width = 1280, desktop_height = 1024;

class virtual_desktop : public testing::Environment {
    void SetUp() override {
        ASSERT_TRUE(testing_support::enter_virtual_desktop(L"corvelle_resize", desktop_width, desktop_height));
        // Keeps the desktop for the whole run.
        keep_ = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
        DestroyWindow(keep_);
    }
    HWND keep_ = nullptr;
};
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new virtual_desktop);

bool set_display(int width, int height) {
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = DWORD(width);
    mode.dmPelsHeight = DWORD(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_FULLSCREEN, nullptr) != DISP_CHANGE_SUCCESSFUL)
        return false;
    pump_messages();
    return GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height;
}

COLORREF screen_pixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

// R2_NOTXORPEN with the frame's #646464 pen changes every channel.
COLORREF framed(COLORREF c) { return c ^ 0x9B9B9B; }

TEST(CaptureModeResize, FollowsTheScreenSizeAtEachStart) {
    struct change {
        int made_w, made_h;      // the display when the monitor is made
        int started_w, started_h;  // and when capture mode starts
    };
    const change changes[] = {
        {1024, 768, desktop_width, desktop_height},
        {desktop_width, desktop_height, 1024, 768},
        {800, 600, 1024, 768},
    };
    for (const change& c : changes) {
        const int w = c.started_w, h = c.started_h;
        SCOPED_TRACE(std::to_string(c.made_w) + " x " + std::to_string(c.made_h) + " to " + std::to_string(w) +
                     " x " + std::to_string(h));
        ASSERT_TRUE(set_display(c.made_w, c.made_h));
        capture_mode monitor(GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(set_display(w, h));

        // At the bottom-right corner, zoom 2 with the rulers: the 112-pixel
        // area ends at the new screen's edges, and its frame shows on the
        // column just left of it.
        const int ring_x = w - 113, ring_y = h - 100;
        const COLORREF under = screen_pixel(ring_x, ring_y);
        SetCursorPos(w - 1, h - 1);
        monitor.start(2, 15);
        RECT r = {};
        GetWindowRect(monitor.overlay(), &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, w);
        EXPECT_EQ(r.bottom, h);
        EXPECT_TRUE(testing_support::wait_until([&] { return screen_pixel(ring_x, ring_y) == framed(under); }, 3000))
            << std::hex << "frame pixel " << screen_pixel(ring_x, ring_y) << ", under it " << under;
        EXPECT_EQ(monitor.end(), (pixel_rect{w - 112, h - 112, w, h}));
    }
}

}  // namespace

namespace corvelle {
std::ostream& operator<<(std::ostream& os, const pixel_rect& r) {
    return os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
}  // namespace corvelle
