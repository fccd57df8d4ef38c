#include "popup_menu.h"

#include "input.h"
#include "wait.h"

namespace testing_support {

namespace {

HWND visible_popup() {
    HWND w = FindWindowW(L"#32768", nullptr);
    return w && IsWindowVisible(w) ? w : nullptr;
}

}  // namespace

HWND wait_for_popup_menu() {
    HWND popup = nullptr;
    wait_until([&] { return (popup = visible_popup()) != nullptr; });
    return popup;
}

HWND right_click_menu(HWND window) {
    HWND popup = nullptr;
    for (int attempt = 0; attempt < 3 && !popup; ++attempt) {
        xdotool("mousemove " + xdotool_at(centre_of(window)) + " sleep 0.2 click 3");
        wait_until([&] { return (popup = visible_popup()) != nullptr; }, 3000);
    }
    return popup;
}

bool popup_menu_closed() {
    return wait_until([] { return visible_popup() == nullptr; });
}

void choose_item(int item) {
    for (int i = 0; i <= item; ++i) press_keys({VK_DOWN});
    press_keys({VK_RETURN});
}

}  // namespace testing_support
