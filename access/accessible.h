// What a screen reader hears from a window: the system's standard
// accessible object for its client area, with the name, role and value
// the window itself supplies. Shared by the program and the library.
//
// A window answers WM_GETOBJECT for OBJID_CLIENT with answer_client(),
// and WM_GETOBJECT for describe_object_id by filling the facts it is
// handed (describe_request). The object asks its window afresh at every
// call, by a sent message, so it may outlive the window (a reader keeps
// it) and be called from any thread. COM, OLE automation and oleacc are
// loaded by name at the first request, so start-up pays nothing for them.
#pragma once
#include <windows.h>
#include <oleacc.h>

#include <optional>

namespace corvelle::access {

// The object id of the window's own describe request; positive ids are
// the application's to give.
constexpr LONG describe_object_id = 0x43764100;

// What a window says of itself; a field not set leaves the standard
// object's answer. Texts are kept in place, longer ones cut, so that the
// library pays for no string code.
struct facts {
    static constexpr int text_size = 128;
    bool has_name = false, has_role = false, has_value = false;
    wchar_t name[text_size] = {};
    long role = 0;
    wchar_t value[text_size] = {};

    template <typename Char>
    void set_name(const Char* text) { has_name = copy(name, text); }
    void set_role(long r) { has_role = true; role = r; }
    template <typename Char>
    void set_value(const Char* text) { has_value = copy(value, text); }

private:
    // Wide text as it is, ASCII text widened.
    template <typename Char>
    static bool copy(wchar_t (&to)[text_size], const Char* text) {
        int n = 0;
        for (; text && text[n] && n < text_size - 1; ++n) to[n] = wchar_t(text[n]);
        to[n] = 0;
        return true;
    }
};

// The facts a describe request asks to be filled in; nullptr for any
// other WM_GETOBJECT (or a request that did not come from this process's
// objects, which carry a mark).
facts* describe_request(WPARAM wparam, LPARAM lparam);

// Whether a WM_GETOBJECT asks for the client area's object.
bool asks_for_client(LPARAM lparam);

// The answer to WM_GETOBJECT(OBJID_CLIENT) for the window: 0 when COM or
// oleacc cannot be had, so the caller falls back to default processing.
LRESULT answer_client(HWND window, WPARAM wparam);

// The whole answer to WM_GETOBJECT of a window that tells its facts with
// describe(facts&): nothing when the message is the caller's to pass on.
template <typename Describe>
std::optional<LRESULT> answer_get_object(HWND window, WPARAM wparam, LPARAM lparam, Describe describe) {
    if (facts* asked = describe_request(wparam, lparam)) {
        describe(*asked);
        return 1;
    }
    if (asks_for_client(lparam))
        if (const LRESULT answer = answer_client(window, wparam)) return answer;
    return std::nullopt;
}

// Tells listening readers that the window's value changed.
void value_changed(HWND window);

}  // namespace corvelle::access
