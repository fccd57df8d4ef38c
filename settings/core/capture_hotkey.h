// The capture hotkey as corvo.ini keeps it and as the system registers
// it, free of windows.h. The stored value is the hotkey control's own
// (HKM_GETHOTKEY): the virtual key in the low byte, HOTKEYF_ flags in the
// high byte. RegisterHotKey takes MOD_ flags, whose Shift and Alt bits
// are the other way round, and has no bit for HOTKEYF_EXT (its 8 is
// MOD_WIN).
#pragma once
#include <optional>
#include <string>

namespace corvelle {

// The hotkey control's flags (commctrl.h).
constexpr unsigned hotkeyf_shift = 0x01, hotkeyf_control = 0x02, hotkeyf_alt = 0x04, hotkeyf_ext = 0x08;
// RegisterHotKey's modifiers (winuser.h).
constexpr unsigned mod_alt = 0x0001, mod_control = 0x0002, mod_shift = 0x0004;

struct hotkey_registration {
    unsigned modifiers;    // MOD_ flags
    unsigned virtual_key;  // 0: no key
};

// The registration of a stored value; virtual_key 0 for none.
hotkey_registration registration_of_hotkey(int value);

// The stored text of capturehotkey as a value: a missing key, a value
// outside 0 to 0xFFFF or one without a key in its low byte is 0 (none).
int hotkey_from_stored(const std::optional<std::wstring>& stored);

}  // namespace corvelle
