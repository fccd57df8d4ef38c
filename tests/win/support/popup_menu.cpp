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
    // Posted to the menu, whose loop reads every key of its thread: keys
    // through the display were now and then lost, choosing another item.
    HWND menu = wait_for_popup_menu();
    auto key = [menu](WPARAM vk) {
        PostMessageW(menu, WM_KEYDOWN, vk, 1);
        PostMessageW(menu, WM_KEYUP, vk, LPARAM(0xC0000001));
    };
    for (int i = 0; i <= item; ++i) key(VK_DOWN);
    key(VK_RETURN);
}

}  // namespace testing_support
