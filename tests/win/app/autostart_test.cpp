// The start-with-Windows value, written by the settings store of this test
// program and read back with reg.exe, the tool a user would use.
#include "processes.h"

#include "settings/settings_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvelle::settings_record;

// Exercises settings_record against the current user's real Run key. The fixture makes sure the
// key exists and the corvelle value does not before each test, and deletes the value again
// afterwards. A test may plant data with store, then calls set_autostart or checked and compares
// the flag and the reg_query text with own_value or the planted data. That one registry value is
// shared state, so tests running at the same time would disturb each other.
const wchar_t* const run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring lower(std::wstring s) {
    CharLowerBuffW(&s[0], DWORD(s.size()));
    return s;
}

// The exact data expected after switching on: a program at C:\Apps\T.exe gives "c:\apps\t.exe"
// min, with the quotes around the path only.
std::wstring own_value() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return lower(L"\"" + std::wstring(path) + L"\" min");
}

// Cuts each wide character down to one char, so the comparison with reg.exe output is meaningful
// for ASCII paths.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The data of the value "corvelle" as reg.exe prints it; "<none>" when the
// value is not there.
std::string reg_query() {
    const std::string out = testing_support::run_captured(
        L"reg.exe query \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle");
    const size_t type = out.find("REG_SZ");
    if (type == std::string::npos) return "<none>";
    // The 6 is the length of REG_SZ; the search then skips the padding spaces up to the data,
    // which runs to the line end and may itself contain spaces.
    size_t start = out.find_first_not_of(' ', type + 6);
    size_t end = out.find_first_of("\r\n", start);
    return out.substr(start, end - start);
}

void store(const std::wstring& data) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, run_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminating null, so an empty string is stored as two
    // bytes, not as a missing value.
    RegSetValueExW(key, L"corvelle", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   DWORD((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void remove_value() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, L"corvelle");
    RegCloseKey(key);
}

class autostart : public testing::Test {
protected:
    settings_record settings;
    void SetUp() override {
        settings.instance = GetModuleHandleW(nullptr);
        HKEY key;  // the key Windows always has
        RegCreateKeyExW(HKEY_CURRENT_USER, run_key, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr);
        RegCloseKey(key);
        remove_value();
    }
    void TearDown() override { remove_value(); }
    bool checked() {
        // Flipping first exposes a check that leaves the flag alone: after set_autostart(true) the
        // flag becomes false here, and only check_autostart can make it true again.
        settings.autostart = !settings.autostart;  // must be set either way
        settings.check_autostart();
        return settings.autostart;
    }
};

TEST_F(autostart, TurningOnStoresTheQuotedPathInLowerCaseAndOffDeletesIt) {
    EXPECT_FALSE(checked());
    settings.set_autostart(true);
    EXPECT_TRUE(settings.autostart);
    EXPECT_EQ(reg_query(), narrow(own_value()));
    EXPECT_TRUE(checked());

    settings.set_autostart(false);
    EXPECT_FALSE(settings.autostart);
    EXPECT_EQ(reg_query(), "<none>");
    EXPECT_FALSE(checked());
}

TEST_F(autostart, AValueDifferingOnlyInLetterCaseCountsAsOursAndIsNotRewritten) {
    std::wstring upper = own_value();
    CharUpperBuffW(&upper[0], DWORD(upper.size()));
    // The mixed-case ending matches neither the lower-case form nor a fully upper-case one, so any
    // rewrite would show in the reg.exe output.
    upper.replace(upper.size() - 3, 3, L"MiN");
    store(upper);
    settings.set_autostart(true);
    EXPECT_TRUE(settings.autostart);
    EXPECT_EQ(reg_query(), narrow(upper)) << "compared in lower case, so nothing was written";
}

TEST_F(autostart, AValuePointingElsewhereReadsAsOnAndIsReplacedOrDeleted) {
    const std::wstring elsewhere = L"\"C:\\Other Folder\\corvelle.exe\" min";
    store(elsewhere);
    EXPECT_TRUE(checked());
    settings.load_settings(GetModuleHandleW(nullptr), nullptr);
    EXPECT_TRUE(settings.autostart) << "load_settings tests the value too";

    settings.set_autostart(true);
    EXPECT_TRUE(settings.autostart);
    EXPECT_EQ(reg_query(), narrow(own_value()));

    store(elsewhere);
    settings.set_autostart(false);
    EXPECT_EQ(reg_query(), "<none>");
}

TEST_F(autostart, EmptyOrOverlongValuesReadAsOffAndOnWritesOurs) {
    // The long entry has 306 characters, 1 + 300 + 5, which is more than MAX_PATH (260).
    for (const std::wstring& stored : {std::wstring(), L"\"" + std::wstring(300, L'x') + L"\" min"}) {
        store(stored);
        EXPECT_FALSE(checked()) << stored.size();
        settings.set_autostart(true);
        EXPECT_TRUE(settings.autostart) << stored.size();
        EXPECT_EQ(reg_query(), narrow(own_value())) << stored.size();
    }
}

TEST_F(autostart, WithoutARunKeyNothingIsCreated) {
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0, subkeys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    // SetUp has already deleted the corvelle value, so whatever is counted belongs to other
    // programs and would be lost with the key.
    if (values || subkeys) GTEST_SKIP() << "the Run key holds other entries; it is not removed for this test";
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, run_key), ERROR_SUCCESS);

    settings.set_autostart(true);
    EXPECT_FALSE(settings.autostart);
    const bool created = RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (created) RegCloseKey(key);
    EXPECT_FALSE(created);
    EXPECT_FALSE(checked());
    // TearDown deletes only the value, so the key has to be recreated here.
    SetUp();  // the key is put back for everyone else
}

}  // namespace
