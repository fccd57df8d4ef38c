#include "settings/core/capture_hotkey.h"

#include "settings/core/ini_value.h"

namespace corvelle {

hotkey_registration registration_of_hotkey(int value) {
    if (value <= 0 || value > 0xFFFF || (value & 0xFF) == 0) return {0, 0};
    const unsigned flags = unsigned(value) >> 8;
    unsigned modifiers = 0;
    if (flags & hotkeyf_shift) modifiers |= mod_shift;
    if (flags & hotkeyf_control) modifiers |= mod_control;
    if (flags & hotkeyf_alt) modifiers |= mod_alt;
    // HOTKEYF_EXT only tells the control which of two keys of one code
    // was pressed; the virtual key already says so.
    return {modifiers, unsigned(value) & 0xFF};
}

int hotkey_from_stored(const std::optional<std::wstring>& stored) {
    if (!stored) return 0;
    const int value = ini_value_from_text(ini_buffer_text(*stored));
    return registration_of_hotkey(value).virtual_key ? value : 0;
}

}  // namespace corvelle
