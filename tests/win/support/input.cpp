/*
 * Makes input by two routes: SendInput for events from this process, and xdotool for events that
 * come from the X display. Callers give points in Windows screen coordinates, and each route
 * converts them to its own.
 */
#include "input.h"

#include "processes.h"
#include "wait.h"

#include <vector>

namespace testing_support {

void press_keys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    // Releases in reverse order, as fingers do: Ctrl and C give Ctrl down, C down, C up, Ctrl up.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        // Decrements before reading, since end() is one past the last key.
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    // Sent in one call, so no other input falls between the keys.
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {
INPUT mouse_move(POINT screen) {
    // Absolute moves run from 0 to 65535 across the primary screen. At 1920 pixels cx is 1919, so
    // x = 960 becomes 960 * 65535 / 1919 = 32784.
    const int cx = GetSystemMetrics(SM_CXSCREEN) - 1, cy = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG(screen.x * 65535 / cx);
    in.mi.dy = LONG(screen.y * 65535 / cy);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}
}  // namespace

void move_to(POINT screen) {
    INPUT in = mouse_move(screen);
    SendInput(1, &in, sizeof(INPUT));
}

void click_at(POINT screen, bool right_button) {
    // The pointer is moved first and the buttons pressed once it is there:
    // on a busy machine a press sent with the move can land where the
    // pointer was.
    move_to(screen);
    // Bounded: after two seconds the click is sent even if the pointer has not been seen there.
    wait_until(
        [&] {
            POINT at;
            return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
        },
        2000);
    INPUT in[2] = {mouse_move(screen), mouse_move(screen)};
    // Replaces the flags mouse_move() set; without MOUSEEVENTF_MOVE the button acts where the
    // pointer already is.
    in[0].mi.dwFlags = (right_button ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN) | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = (right_button ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP) | MOUSEEVENTF_ABSOLUTE;
    SendInput(2, in, sizeof(INPUT));
}

bool bring_to_front(HWND window) {
    return wait_until([&] {
        if (GetForegroundWindow() == window) return true;
        // Windows may refuse the request, so success is decided only by the next try's check.
        SetForegroundWindow(window);
        return false;
    });
}

// Takes a rectangle in client coordinates, whereas centre_of() starts from screen coordinates and
// needs no conversion.
POINT screen_centre(HWND window, const RECT& r) {
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(window, &p);
    return p;
}

POINT centre_of(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void xdotool(const std::string& arguments) { host_shell("xdotool " + arguments); }

// The X display's origin is the virtual screen's top-left, which lies left
// of or above the primary monitor when another monitor does.
std::string xdotool_at(POINT p) {
    // With a second monitor starting at x = -1920, a point at x = 100 becomes 100 - (-1920) =
    // 2020.
    return std::to_string(p.x - GetSystemMetrics(SM_XVIRTUALSCREEN)) + " " +
           std::to_string(p.y - GetSystemMetrics(SM_YVIRTUALSCREEN));
}

// The pause gives the move time to arrive before the press.
void x_click(POINT screen) { xdotool("mousemove " + xdotool_at(screen) + " sleep 0.2 click 1"); }

void x_click_window(HWND window) { x_click(centre_of(window)); }

void x_drag(POINT from, POINT to) {
    // One command holds the whole drag, with pauses so that the press, the move and the release
    // are handled separately.
    xdotool("mousemove " + xdotool_at(from) + " sleep 0.2 mousedown 1 sleep 0.1 mousemove " + xdotool_at(to) +
            " sleep 0.1 mouseup 1");
}

}  // namespace testing_support
