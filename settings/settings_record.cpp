#include "settings/settings_record.h"

#include "settings/core/autostart_value.h"
#include "settings/core/capture_hotkey.h"
#include "handles/handles.h"
#include "ui/module_path.h"

#include <iterator>

namespace corvelle {

namespace {

// The Run value's text; nothing when missing, too long or unreadable.
std::optional<std::wstring> read_run_value(HKEY key) {
    wchar_t data[run_value_chars] = {};
    // In bytes, not characters: 260 * 2 = 520. A longer value makes the query fail, which reads as
    // no value.
    DWORD bytes = sizeof data;
    if (RegQueryValueExW(key, run_value_name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return run_value_text(data, bytes);
}

// The value of a key among a section's pairs (any letter case), as read.
std::optional<std::wstring> value_of(const std::vector<ini_pair>& pairs, const wchar_t* key) {
    for (const ini_pair& p : pairs)
        if (CompareStringOrdinal(p.first.c_str(), -1, key, -1, TRUE) == CSTR_EQUAL) return p.second;
    return std::nullopt;
}

std::optional<bool> switch_in_file(const std::vector<ini_pair>& pairs, const wchar_t* key) {
    const std::optional<std::wstring> stored = value_of(pairs, key);
    if (!stored) return std::nullopt;
    return ini_switch(stored, false);
}

std::wstring lower_case(std::wstring text) {
    // An empty text has no characters to convert, so the call is skipped.
    if (!text.empty()) CharLowerBuffW(&text[0], DWORD(text.size()));
    return text;
}

}  // namespace

void settings_record::load_settings(HINSTANCE new_instance, HWND new_main_window) {
    instance = new_instance;
    main_window = new_main_window;
    file = ini_file(settings_file_base);
    check_autostart();
    tabindex = file.read_int(L"tabindex");
    trayalways = file.read_int(L"trayalways") != 0;
    trayminimize = file.read_int(L"trayminimize") != 0;
    hsbrgb() = file.read_int(L"hsbrgb");
    htmlformat() = file.read_int(L"htmlformat");
    currentcolor() = file.read_int(L"currentcolor");
    copyaction() = file.read_int(L"copyaction");
    defzoom() = file.read_int(L"defzoom");
    siderulers = file.read_int(L"siderulers") != 0;
    currentaction = file.read_int(L"currentaction");
    recent = recent_from_pairs(file.read_section(recent_section));
    recent_in_file = recent.colours();
    const std::vector<ini_pair> extras = file.read_section(extras_section);
    recentcolours_in_file = switch_in_file(extras, key_recentcolours);
    statusdetails_in_file = switch_in_file(extras, key_statusdetails);
    recentcolours = recentcolours_in_file.value_or(default_recentcolours);
    statusdetails = statusdetails_in_file.value_or(default_statusdetails);
    if (const std::optional<std::wstring> hotkey = value_of(extras, key_capturehotkey))
        capturehotkey_in_file = hotkey_from_stored(hotkey);
    capturehotkey = capturehotkey_in_file.value_or(default_capturehotkey);
    statusruler_in_file = switch_in_file(extras, key_statusruler);
    statusruler = statusruler_in_file.value_or(default_statusruler);
}

// The keys in the order they are written.
constexpr const wchar_t* saved_keys[] = {L"x_pos",      L"y_pos",        L"tabindex", L"trayalways",
                                         L"trayminimize", L"hsbrgb",     L"htmlformat", L"currentcolor",
                                         L"copyaction", L"defzoom",      L"siderulers", L"currentaction"};

static_assert(std::size(saved_keys) == std::tuple_size_v<std::array<int, 12>>);

std::array<int, 12> settings_record::saved_values() const {
    return {x_pos,       y_pos,       tabindex,     trayalways ? 1 : 0, trayminimize ? 1 : 0, hsbrgb(),
            htmlformat(), currentcolor(), copyaction(), defzoom(),          siderulers ? 1 : 0,   currentaction};
}

void settings_record::save_settings() {
    const std::array<int, 12> values = saved_values();
    for (std::size_t i = 0; i < values.size(); ++i) file.write_int(settings_section, saved_keys[i], values[i]);
    last_saved = values;
    // Replacing the whole section keeps a cleared list cleared.
    if (recent.colours() != recent_in_file) {
        file.write_section(recent_section, recent_pairs(recent));
        recent_in_file = recent.colours();
    }
    const auto write_switch = [&](const wchar_t* key, bool value, bool fallback, std::optional<bool>& in_file) {
        if (in_file ? *in_file == value : value == fallback) return;
        file.write_int(extras_section, key, value ? 1 : 0);
        in_file = value;
    };
    write_switch(key_recentcolours, recentcolours, default_recentcolours, recentcolours_in_file);
    write_switch(key_statusdetails, statusdetails, default_statusdetails, statusdetails_in_file);
    if (capturehotkey_in_file ? *capturehotkey_in_file != capturehotkey : capturehotkey != default_capturehotkey) {
        file.write_int(extras_section, key_capturehotkey, capturehotkey);
        capturehotkey_in_file = capturehotkey;
    }
    write_switch(key_statusruler, statusruler, default_statusruler, statusruler_in_file);
}

bool settings_record::unchanged_since_save() const {
    return last_saved && *last_saved == saved_values() && recent.colours() == recent_in_file &&
           recentcolours == recentcolours_in_file.value_or(default_recentcolours) &&
           statusdetails == statusdetails_in_file.value_or(default_statusdetails) &&
           capturehotkey == capturehotkey_in_file.value_or(default_capturehotkey) &&
           statusruler == statusruler_in_file.value_or(default_statusruler);
}

void settings_record::check_autostart() {
    autostart = false;
    HKEY opened;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run_key_path, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
        return;
    const registry_key key(opened);
    const std::optional<std::wstring> value = read_run_value(key.get());
    autostart = value && !value->empty();
}

void settings_record::set_autostart(bool on) {
    autostart = false;
    const std::wstring expected = lower_case(autostart_command(module_file_path(instance)));
    HKEY opened;
    // A missing Run key is not created: the option then simply stays off.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run_key_path, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return;
    const registry_key key(opened);
    const std::wstring current = lower_case(read_run_value(key.get()).value_or(std::wstring()));
    switch (plan_autostart(on, current, expected)) {
        case autostart_change::none:
            autostart = true;
            break;
        case autostart_change::write: {
            HKEY created;
            if (RegCreateKeyExW(HKEY_CURRENT_USER, run_key_path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                                nullptr) != ERROR_SUCCESS)
                break;
            const registry_key writable(created);
            const DWORD bytes = DWORD((expected.size() + 1) * sizeof(wchar_t));
            autostart = RegSetValueExW(writable.get(), run_value_name, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(expected.c_str()), bytes) == ERROR_SUCCESS;
            break;
        }
        case autostart_change::remove:
            RegDeleteValueW(key.get(), run_value_name);
            break;
    }
}

}  // namespace corvelle
