#include "settings/ini_file.h"

#include "settings/core/ini_encoding.h"
#include "handles/handles.h"
#include "ui/module_path.h"

#include <algorithm>
#include <vector>

namespace corvelle {

bool (*ini_file::rewrite_fault)(rewrite_step) = nullptr;

namespace {

bool fails(ini_file::rewrite_step step) { return ini_file::rewrite_fault && ini_file::rewrite_fault(step); }

// The whole file, or nothing when it cannot be read whole.
bool read_whole_file(const std::wstring& path, std::string& bytes) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const kernel_handle file(opened);
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 << 20) return false;
    bytes.assign(std::size_t(size.QuadPart), '\0');
    DWORD read = 0;
    return bytes.empty() || (ReadFile(file.get(), &bytes[0], DWORD(bytes.size()), &read, nullptr) && read == bytes.size());
}

// A UTF-16 file that still lacks its mark: the system reads it as ANSI
// text, and any write of its would put that reading in place of the
// file's sections.
bool lacks_utf16_mark(const std::wstring& path) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const kernel_handle file(opened);
    std::string head(encoding_sample_bytes, '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), &head[0], DWORD(head.size()), &read, nullptr)) return false;
    head.resize(read);
    return !missing_utf16_mark(head).empty();
}

// Every byte written, checked, and on the disk before the handle closes.
bool write_whole_file(HANDLE file, const std::string& bytes) {
    const DWORD asked = DWORD(bytes.size());
    const DWORD given = fails(ini_file::rewrite_step::write) ? asked / 2 : asked;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), given, &written, nullptr) || written != asked) return false;
    return !fails(ini_file::rewrite_step::flush) && FlushFileBuffers(file);
}

bool same_file_state(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
    return a.dwFileAttributes == b.dwFileAttributes && a.nFileSizeLow == b.nFileSizeLow &&
           a.nFileSizeHigh == b.nFileSizeHigh && CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

// Puts the byte-order mark in front of a UTF-16 file that lacks one, so
// that the system reads its sections and keeps them. The marked copy is
// written beside the file and replaces it only once it is wholly on disk;
// on any failure the copy goes and the file stays exactly as it was.
void mark_utf16_file(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &before)) return;
    // A read-only file is left as the user made it.
    if (before.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return;
    std::string bytes;
    if (!read_whole_file(path, bytes)) return;
    const std::string marked = marked_utf16_bytes(bytes);
    if (marked.empty()) return;

    // The copy takes the attributes a replacement keeps (a hidden file
    // stays hidden) and the file's creation time.
    const DWORD kept = before.dwFileAttributes &
                       (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    const std::wstring copy_path = replacement_file_path(path, GetCurrentProcessId());
    if (fails(ini_file::rewrite_step::create)) return;
    const HANDLE opened = CreateFileW(copy_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    bool written;
    {
        const kernel_handle copy(opened);
        SetFileTime(copy.get(), &before.ftCreationTime, nullptr, nullptr);
        written = write_whole_file(copy.get(), marked);
    }
    // The file changed since it was read (an editor saved it): that
    // version stays.
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    const bool unchanged = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &now) && same_file_state(before, now);
    if (!written || !unchanged || fails(ini_file::rewrite_step::replace) ||
        !MoveFileExW(copy_path.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        DeleteFileW(copy_path.c_str());
}

// The mark is put in at most once, by one process: the first of the
// session to use the file while no other does. That process holds a named
// mutex on the file for its life, owned while it rewrites; any later one
// (a second instance) waits for the rewrite to end before it reads, and
// never rewrites itself. Each process decides once per file.
void mark_utf16_file_once(const std::wstring& path) {
    static std::vector<std::wstring> decided;
    static std::vector<kernel_handle> guards;  // held until the process ends
    std::wstring folded = path;
    CharUpperBuffW(&folded[0], DWORD(folded.size()));
    if (std::find(decided.begin(), decided.end(), folded) != decided.end()) return;
    decided.push_back(folded);

    SetLastError(0);
    const HANDLE created = CreateMutexW(nullptr, TRUE, settings_file_guard_name(folded).c_str());
    if (!created) return;  // no way to tell who else uses the file: leave it
    const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
    guards.emplace_back(created);
    if (first) {
        mark_utf16_file(path);
        ReleaseMutex(created);
        return;
    }
    // Bounded: a process stuck in its rewrite does not stop this start.
    const DWORD waited = WaitForSingleObject(created, 10000);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ReleaseMutex(created);
}

}  // namespace

ini_file::ini_file(const wchar_t* base_name) {
    // Without the program's folder there is no settings file, not one at
    // the root of the drive.
    const std::wstring folder = module_folder(nullptr);
    if (folder.empty()) return;
    path_ = folder + L"\\" + base_name + L".ini";
    mark_utf16_file_once(path_);
    // Such a file is read as the system reads it, but never written: it
    // stays as the user left it.
    read_only_ = lacks_utf16_mark(path_);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
}
int ini_file::read_int(const wchar_t* key) {
    if (path_.empty()) return 0;  // as from a missing file
    const DWORD n = GetPrivateProfileStringW(settings_section, key, L"0", buffer_, ini_buffer_chars, path_.c_str());
    return ini_value_from_text(std::wstring(buffer_, n));
}

void ini_file::write_int(const wchar_t* section, const wchar_t* key, int value) const {
    if (path_.empty() || read_only_) return;
    wchar_t text[16];
    wsprintfW(text, L"%d", value);
    WritePrivateProfileStringW(section, key, text, path_.c_str());
}

std::vector<ini_pair> ini_file::read_section(const wchar_t* section) const {
    if (path_.empty()) return {};
    // The system answers size - 2 when the section did not fit.
    std::vector<wchar_t> buffer(4096);
    for (;;) {
        const DWORD n = GetPrivateProfileSectionW(section, buffer.data(), DWORD(buffer.size()), path_.c_str());
        if (n + 2 < buffer.size() || buffer.size() >= (1u << 20)) return pairs_of_section(buffer.data(), n);
        buffer.resize(buffer.size() * 4);
    }
}

void ini_file::write_section(const wchar_t* section, const std::vector<ini_pair>& pairs) const {
    if (path_.empty() || read_only_) return;
    WritePrivateProfileSectionW(section, section_of_pairs(pairs).c_str(), path_.c_str());
}

}  // namespace corvelle
