// Access to the settings file corvo.ini beside the program.
#pragma once
#include "settings/core/ini_section.h"
#include "settings/core/ini_value.h"

#include <windows.h>

#include <string>
#include <vector>

namespace corvelle {

constexpr const wchar_t* settings_section = L"common";

class ini_file {
public:
    // Builds <program folder>\<base>.ini and makes the system drop any
    // cached copy, so reads see what is on disk now. No file at all when
    // the folder cannot be told. A UTF-16 file without its byte-order mark
    // gets the mark, once; one that cannot get it is never written.
    explicit ini_file(const wchar_t* base_name);

    // Missing key or file: 0. Present but empty: -1. At most 9 characters.
    int read_int(const wchar_t* key);
    void write_int(const wchar_t* section, const wchar_t* key, int value) const;
    // A whole section's pairs in file order; none for a missing section or file.
    std::vector<ini_pair> read_section(const wchar_t* section) const;
    // Replaces the whole section with these pairs.
    void write_section(const wchar_t* section, const std::vector<ini_pair>& pairs) const;

    const wchar_t* path() const { return path_.c_str(); }

    // The steps of putting the mark in, each of which can fail.
    enum class rewrite_step { create, write, flush, replace };
    // Test seam: a step it answers true for fails, as on a full disk or a
    // file the system will not replace.
    static bool (*rewrite_fault)(rewrite_step step);

private:
    std::wstring path_;
    bool read_only_ = false;
    wchar_t buffer_[ini_buffer_chars] = {};
};

}  // namespace corvelle
