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
#include <string>

namespace corvelle::access {

// The object id of the window's own describe request; positive ids are
// the application's to give.
constexpr LONG describe_object_id = 0x43764100;

// What a window says of itself; an empty optional field leaves the
// standard object's answer.
struct facts {
    bool has_name = false, has_role = false, has_value = false;
    std::wstring name;
    long role = 0;
    std::wstring value;

    void set_name(std::wstring text) { has_name = true; name = std::move(text); }
    void set_role(long r) { has_role = true; role = r; }
    void set_value(std::wstring text) { has_value = true; value = std::move(text); }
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

// ASCII text as the wide text a reader is handed.
std::wstring widen(const std::string& ascii);

}  // namespace corvelle::access
