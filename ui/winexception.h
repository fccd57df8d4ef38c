// Errors of window creation and registration, and how they are shown.
#pragma once
#include <windows.h>

#include <stdexcept>

namespace corvelle {

// A window could not be created: the system's error code and what failed.
struct winexception {
    int code;
    const wchar_t* text;
};

constexpr const wchar_t* window_creation_failed = L"Internal error: Window Creation Failed.";

// A class could not be registered. Deliberately not a winexception: only
// start-up catches it, as an unknown error.
struct registration_error : std::runtime_error {
    registration_error() : std::runtime_error("Internal error: RegisterClassEx failed.") {}
};

// The box a component shows when one of its child windows could not be
// made: "<text> Error <code>", captioned "Exception".
void show_creation_error(const winexception& e);

// Makes one child window; one that cannot be made is shown in that box
// and left out, and its creator carries on without it.
template <typename Make>
void make_child(Make make) {
    try {
        make();
    } catch (const winexception& e) {
        show_creation_error(e);
    }
}

}  // namespace corvelle
