/*
 * Collects messages in arrival order and checks them against an expected table in one forward
 * pass. A window_spy feeds a log by replacing a window's procedure; it finds itself again through
 * a window property, records the message and then calls the former procedure. The spy keeps only a
 * reference to the log, so the log must outlive it.
 */
#include "message_log.h"

#include "tessel/tessel.h"

#include <algorithm>
#include <cstdio>

namespace testing_support {

void message_log::record(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!filter_.empty() && std::find(filter_.begin(), filter_.end(), msg) == filter_.end()) return;
    // With a null lparam there is no NMHDR to read, so such a message is stored as it came.
    if ((msg == WM_NOTIFY || msg == TSM_CHILDNOTIFY) && lparam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        entries_.push_back({window, msg, WPARAM(header->idFrom), LPARAM(header->code)});
        return;
    }
    entries_.push_back({window, msg, wparam, lparam});
}

size_t message_log::count(UINT msg) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const logged_message& m) { return m.msg == msg; }));
}

namespace {

std::string describe(UINT msg, WPARAM wparam, LPARAM lparam) {
    char text[96];
    std::snprintf(text, sizeof text, "msg %u (0x%04X) wparam 0x%llX lparam 0x%llX", msg, msg,
                  static_cast<unsigned long long>(wparam), static_cast<unsigned long long>(lparam));
    return text;
}

}  // namespace

std::string message_log::compare(const std::vector<message>& expected) const {
    size_t got = 0;
    // The index got moves on only when an entry matches. Expected {A optional, B} against a log of
    // {B}: A is skipped, B matches and got ends at 1, the log's size, so the result is empty. A
    // matching optional entry is taken at once with no going back: {A optional, A} against {A}
    // reports #1 as missing.
    for (size_t want = 0; want < expected.size(); ++want) {
        const message& e = expected[want];
        const bool present = got < entries_.size() && entries_[got].msg == e.msg &&
                             (!(e.flags & check_wparam) || entries_[got].wparam == e.wparam) &&
                             (!(e.flags & check_lparam) || entries_[got].lparam == e.lparam);
        if (present) {
            ++got;
            continue;
        }
        if (e.flags & optional) continue;
        std::string account = "expected #" + std::to_string(want) + ": " + describe(e.msg, e.wparam, e.lparam);
        account += got < entries_.size() ? "; got " + describe(entries_[got].msg, entries_[got].wparam, entries_[got].lparam)
                                         : "; the log ended";
        return account;
    }
    // The table is used up, so a log entry still left over is a difference too.
    if (got < entries_.size())
        return "unexpected extra " + describe(entries_[got].msg, entries_[got].wparam, entries_[got].lparam);
    return {};
}

namespace {
const wchar_t* spy_property = L"testing_support.window_spy";
}

window_spy::window_spy(HWND window, message_log& log) : window_(window), log_(log) {
    // The property comes before the new procedure, because proc looks the spy up there and without
    // it would bypass the window's own procedure.
    SetPropW(window, spy_property, this);
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

window_spy::~window_spy() {
    // The window may be destroyed before its spy; then there is nothing to restore.
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(window_, spy_property);
    }
}

LRESULT CALLBACK window_spy::proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* spy = static_cast<window_spy*>(GetPropW(window, spy_property));
    if (!spy) return DefWindowProcW(window, msg, wparam, lparam);
    spy->log_.record(window, msg, wparam, lparam);
    // The value from SetWindowLongPtrW can be a special handle instead of a plain address, so it
    // must go through CallWindowProcW.
    return CallWindowProcW(spy->previous_, window, msg, wparam, lparam);
}

}  // namespace testing_support
