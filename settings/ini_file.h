// Access to the settings file corvo.ini beside the program.
#pragma once
#include "settings/core/ini_value.h"

#include <windows.h>

#include <string>

namespace corvelle {

constexpr const wchar_t* settings_section = L"common";

class ini_file {
public:
    // Builds <program folder>\<base>.ini and makes the system drop any
    // cached copy, so reads see what is on disk now. No file at all when
    // the folder cannot be told.
    explicit ini_file(const wchar_t* base_name);

    // Missing key or file: 0. Present but empty: -1. At most 9 characters.
    int read_int(const wchar_t* key);
    void write_int(const wchar_t* section, const wchar_t* key, int value) const;

    const wchar_t* path() const { return path_.c_str(); }

private:
    std::wstring path_;
    wchar_t buffer_[ini_buffer_chars] = {};
};

}  // namespace corvelle
