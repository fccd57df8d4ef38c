// The settings file holder of this test program on files beside it: a
// UTF-16 file without its byte-order mark gets the mark through a copy
// that replaces it whole, and any failure on the way leaves it as it was.
#include "app_runner.h"

#include "settings/core/ini_encoding.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using corvelle::ini_file;
using step = corvelle::ini_file::rewrite_step;

std::string utf16(const std::string& text, bool big_endian) {
    std::string bytes;
    for (char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

const std::string settings_text = "[common]\r\nx_pos=10\r\ny_pos=10\r\ncurrentcolor=255\r\n[other]\r\nname=value\r\n";

// A settings file of its own per case, beside this program: each process
// decides once per file.
class settings_file {
public:
    explicit settings_file(const std::string& base) : base_(base), path_(corvelle_path(base)) { remove(); }
    ~settings_file() { remove(); }
    std::wstring base() const { return std::wstring(base_.begin(), base_.end()); }
    const std::wstring& path() const { return path_; }

    void write(const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
        FILE* f = _wfopen(path_.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        SetFileAttributesW(path_.c_str(), attributes);
    }
    std::string bytes() const {
        std::string all;
        FILE* f = _wfopen(path_.c_str(), L"rb");
        if (!f) return "<none>";
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) all.append(chunk, n);
        std::fclose(f);
        return all;
    }
    WIN32_FILE_ATTRIBUTE_DATA state() const {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data);
        return data;
    }
    // Every file beside this program whose name begins with the file's own.
    std::vector<std::wstring> namesakes() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((testing_support::build_folder() + L"\\" + base() + L"*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do names.push_back(found.cFileName);
        while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

private:
    static std::wstring corvelle_path(const std::string& base) {
        return testing_support::build_folder() + L"\\" + std::wstring(base.begin(), base.end()) + L".ini";
    }
    void remove() const {
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path_.c_str());
    }
    std::string base_;
    std::wstring path_;
};

std::wstring file_name(const settings_file& f) { return f.base() + L".ini"; }

TEST(IniFile, AUtf16FileWithoutItsMarkGetsItAndIsRead) {
    struct row {
        const char* name;
        bool big_endian;
        DWORD attributes;
    };
    const row rows[] = {
        {"little-endian", false, FILE_ATTRIBUTE_NORMAL},
        {"big-endian", true, FILE_ATTRIBUTE_NORMAL},
        {"hidden", false, FILE_ATTRIBUTE_HIDDEN},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const settings_file file("ini_file_marked_" + std::to_string(n++));
        const std::string original = utf16(settings_text, r.big_endian);
        file.write(original, r.attributes);
        const DWORD attributes_before = file.state().dwFileAttributes;
        if (r.attributes == FILE_ATTRIBUTE_HIDDEN) {
            ASSERT_TRUE(attributes_before & FILE_ATTRIBUTE_HIDDEN) << "no hidden file here";
        }

        ini_file settings(file.base().c_str());
        EXPECT_EQ(file.bytes(), (r.big_endian ? "\xfe\xff" : "\xff\xfe") + original);
        EXPECT_EQ(settings.read_int(L"currentcolor"), 255);
        EXPECT_EQ(settings.read_int(L"x_pos"), 10);
        EXPECT_EQ(file.state().dwFileAttributes, attributes_before);
        EXPECT_EQ(file.namesakes(), std::vector<std::wstring>{file_name(file)}) << "a copy left beside the file";
        settings.write_int(L"common", L"x_pos", 20);
        EXPECT_EQ(settings.read_int(L"x_pos"), 20);
        EXPECT_EQ(settings.read_int(L"currentcolor"), 255);
    }
}

step failing_step;
bool fail_that_step(step s) { return s == failing_step; }

// What the system reads from the file as it stands, without the holder.
int system_reads(const settings_file& file, const wchar_t* key) {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.path().c_str());
    wchar_t value[corvelle::ini_buffer_chars] = {};
    const DWORD n = GetPrivateProfileStringW(L"common", key, L"0", value, corvelle::ini_buffer_chars, file.path().c_str());
    return corvelle::ini_value_from_text(std::wstring(value, n));
}

// A failed step of the rewrite, a file the user made read-only, or the
// file in use by another running instance: the file keeps every byte and
// its time, no copy stays beside it, it is read as the system reads it,
// and nothing is written into it, which the system would do as if it were
// ANSI text.
TEST(IniFile, ARewriteThatCannotBeDoneLeavesTheFileAsItWas) {
    enum class cause { fault, read_only, other_instance };
    struct row {
        const char* name;
        cause why;
        step at;
    };
    const row rows[] = {
        {"the copy cannot be made", cause::fault, step::create},
        {"the disk fills while the copy is written", cause::fault, step::write},
        {"the copy cannot be flushed", cause::fault, step::flush},
        {"the file cannot be replaced", cause::fault, step::replace},
        {"read-only file", cause::read_only, step::create},
        {"another instance uses the file", cause::other_instance, step::create},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const settings_file file("ini_file_kept_" + std::to_string(n++));
        const std::string original = utf16(settings_text, false);
        file.write(original, r.why == cause::read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
        const WIN32_FILE_ATTRIBUTE_DATA before = file.state();
        HANDLE other = nullptr;
        if (r.why == cause::other_instance) {
            std::wstring folded = file.path();
            CharUpperBuffW(&folded[0], DWORD(folded.size()));
            other = CreateMutexW(nullptr, FALSE, corvelle::settings_file_guard_name(folded).c_str());
            ASSERT_NE(other, nullptr);
        }
        failing_step = r.at;
        ini_file::rewrite_fault = r.why == cause::fault ? fail_that_step : nullptr;
        ini_file settings(file.base().c_str());
        ini_file::rewrite_fault = nullptr;
        if (other) CloseHandle(other);

        EXPECT_EQ(file.bytes(), original);
        const WIN32_FILE_ATTRIBUTE_DATA after = file.state();
        EXPECT_EQ(CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0);
        EXPECT_EQ(after.dwFileAttributes, before.dwFileAttributes);
        EXPECT_EQ(file.namesakes(), std::vector<std::wstring>{file_name(file)}) << "a copy left beside the file";
        for (const wchar_t* key : {L"currentcolor", L"x_pos"})
            EXPECT_EQ(settings.read_int(key), system_reads(file, key)) << key;
        settings.write_int(L"common", L"x_pos", 20);
        EXPECT_EQ(file.bytes(), original) << "written as ANSI text";
    }
}

}  // namespace
