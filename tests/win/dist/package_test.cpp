// The packages of this build as a user meets them: the installer run by
// msiexec, the installed program started from its folder and closed, the
// uninstall; the portable zip unpacked into a fresh folder and run there.
// CORVELLE_DIST_DIR (a host path) names the folder that make dist fills.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app_runner.h"
#include "files.h"
#include "processes.h"
#include "wait.h"

using namespace testing_support;

namespace {

// The files that both packages must carry, each compared byte for byte with the build folder's
// copy. The portable test spells the same names out again in its expected set, so a change here
// needs one there too.
const wchar_t* const program_files[] = {L"corvelle.exe", L"tessel.dll", L"help.chm", L"tutor.dat"};

// True for folders as well as files, which the checks on the Programs folder rely on.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring known_folder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// A path as compared here: lower case, without a trailing backslash.
std::wstring lower(std::wstring s) {
    // L"C:\\Tools\\" and L"c:\\tools" both come out as L"c:\\tools". The empty check comes first
    // because back() on an empty string is undefined.
    if (!s.empty() && s.back() == L'\\') s.pop_back();
    if (!s.empty()) CharLowerW(&s[0]);
    return s;
}

// The VERSIONINFO block of a program; empty if it has none.
std::vector<char> version_data(const std::wstring& program) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
    std::vector<char> data(size);
    // A size of 0 stops the condition before the read, so a program without the block and a failed
    // read both end as an empty vector.
    if (!size || !GetFileVersionInfoW(program.c_str(), 0, size, data.data())) data.clear();
    return data;
}

// A text value of a program's VERSIONINFO.
std::wstring version_string(const std::wstring& program, const wchar_t* key) {
    std::vector<char> data = version_data(program);
    void* value = nullptr;
    UINT length = 0;
    // The path names one string table: language 0409 (US English), code page 04B0 (1200, Unicode).
    // Strings kept only under another table are not found and give an empty text.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    if (data.empty() || !VerQueryValueW(data.data(), path.c_str(), &value, &length)) return L"";
    // VerQueryValueW points into data, which dies with this function; the return type copies the
    // text out first.
    return static_cast<const wchar_t*>(value);
}

// Whether the options dialog's template (the About page) holds the text as
// a control's text, with its terminating null.
bool about_page_shows(const std::wstring& program, const std::wstring& text) {
    // Loaded as a data file, the image is mapped without running its code or resolving its
    // imports.
    HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image) return false;
    bool found = false;
    // Type 5 is RT_DIALOG.
    if (HRSRC dialog = FindResourceW(image, MAKEINTRESOURCEW(25000), MAKEINTRESOURCEW(5))) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, dialog)));
        const std::string all(bytes, SizeofResource(image, dialog));
        // Dialog templates hold their text as UTF-16, so the search is over bytes: "1.2" becomes
        // (3 + 1) * 2 = 8 of them. With the null included, "1.2" does not match the start of
        // "1.2.1".
        const std::string wanted(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
        found = all.find(wanted) != std::string::npos;
    }
    FreeLibrary(image);
    return found;
}

// The version the installed-programs list shows for a product: its
// Uninstall entry's DisplayVersion (per-user, or for the machine).
std::wstring installed_programs_version(const std::wstring& product) {
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product;
    // The user's entry is tried first, so it wins if both roots have one.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        wchar_t text[64] = {};
        DWORD bytes = sizeof text - sizeof(wchar_t);
        if (RegGetValueW(root, key.c_str(), L"DisplayVersion", RRF_RT_REG_SZ, nullptr, text, &bytes) == ERROR_SUCCESS)
            return text;
    }
    // A text no version equals: the comparison fails, and its message says why.
    return L"<no Uninstall entry>";
}

const wchar_t run_key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The start-with-Windows value, or "<none>".
std::wstring run_value() {
    // Room for a full path plus what surrounds it in this value: two quotes and the argument "
    // min".
    wchar_t text[MAX_PATH + 16] = {};
    DWORD bytes = sizeof text - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, run_key, L"corvelle", RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return L"<none>";
    return text;
}

// Registry sizes are in bytes and count the terminating null of a REG_SZ, hence size() + 1
// characters.
void set_run_value(const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, run_key, L"corvelle", REG_SZ, text.c_str(),
                    DWORD((text.size() + 1) * sizeof(wchar_t)));
}

void delete_run_value() { RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, L"corvelle"); }

// The value as the program writes it for a copy in this folder.
std::wstring run_value_for(const std::wstring& folder) { return L"\"" + lower(folder + L"\\corvelle.exe") + L"\" min"; }

// Judged by the pointer size of the test program itself, so a 64-bit test run looks for the x64
// packages.
const wchar_t* arch() { return sizeof(void*) == 8 ? L"x64" : L"x86"; }

// The package of this build's version, for this build's architecture
// unless told, as make dist names it.
std::wstring package(const wchar_t* extension, const wchar_t* for_arch = arch()) {
    const char* dist = std::getenv("CORVELLE_DIST_DIR");
    if (!dist) return L"";
    // The version is read from the freshly built program, so a package of another version lying in
    // the same folder is not picked up. For 1.2.0 on x64 with L".msi" the name is
    // corvelle-1.2.0-x64.msi.
    const std::wstring version = version_string(build_folder() + L"\\corvelle.exe", L"ProductVersion");
    return windows_name_of_host_file(dist) + L"\\corvelle-" + version + L"-" + for_arch + extension;
}

#ifdef _WIN64
// The machine field of a program's PE header: 0x8664 x86_64, 0x14C i686.
unsigned machine_of(const std::wstring& program) {
    const std::string bytes = file_bytes(program);
    // The DOS header is 0x40 bytes long and its last four, at 0x3C, hold the offset of the PE
    // header. The result 0 for a file too short matches neither machine.
    if (bytes.size() < 0x40) return 0;
    const unsigned pe = *reinterpret_cast<const unsigned*>(bytes.data() + 0x3C);
    // The machine field follows the four-byte PE signature and takes two bytes: with the PE header
    // at 0x80 it lies at 0x84, and the file must have at least 0x86 bytes.
    if (bytes.size() < pe + 6) return 0;
    return *reinterpret_cast<const unsigned short*>(bytes.data() + pe + 4);
}
#endif

// Gives the exit code, DWORD(-1) if the process could not be started, or STILL_ACTIVE (259) if it
// ran out of time and was ended. Neither of those is 0, so a caller that compares with 0 catches
// them as well.
DWORD run_and_wait(const std::wstring& command_line, DWORD timeout_ms = 120000) {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line it is given, so it gets a copy of its own.
    std::wstring command = command_line;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return DWORD(-1);
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, timeout_ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

// Reads a property straight from the package, installed or not. Any failure on the way gives an
// empty string.
std::wstring msi_property(const std::wstring& msi, const wchar_t* name) {
    MSIHANDLE db = 0, view = 0, record = 0;
    std::wstring value;
    if (MsiOpenDatabaseW(msi.c_str(), MSIDBOPEN_READONLY, &db) != ERROR_SUCCESS) return value;
    const std::wstring query = std::wstring(L"SELECT `Value` FROM `Property` WHERE `Property` = '") + name + L"'";
    // Each step runs only if the one before succeeded. Handles that were not reached stay 0, which
    // the closing code below tests for.
    if (MsiDatabaseOpenViewW(db, query.c_str(), &view) == ERROR_SUCCESS && MsiViewExecute(view, 0) == ERROR_SUCCESS &&
        MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        wchar_t text[256];
        // In: the buffer's size in characters. A longer value makes the call fail and leaves the
        // result empty; a ProductCode, a GUID in braces, takes 38.
        DWORD length = 256;
        if (MsiRecordGetStringW(record, 1, text, &length) == ERROR_SUCCESS) value = text;
    }
    if (record) MsiCloseHandle(record);
    if (view) MsiCloseHandle(view);
    MsiCloseHandle(db);
    return value;
}

// loaded tells a shortcut that could not be read from one that was read but has an empty target.
struct shortcut_facts {
    bool loaded = false;
    std::wstring target, working_directory;
};

// Needs COM initialised on the calling thread, which the fixture's SetUp does.
shortcut_facts read_shortcut(const std::wstring& lnk) {
    shortcut_facts facts;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return facts;
    IPersistFile* file = nullptr;
    // One object seen through two interfaces: IPersistFile loads the .lnk file into it,
    // IShellLinkW then reads the fields. Each interface holds its own reference and is released
    // separately.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH] = {};
            facts.loaded = true;
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0))) facts.target = text;
            text[0] = 0;
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) facts.working_directory = text;
        }
        file->Release();
    }
    link->Release();
    return facts;
}

// Carries the process id into the EnumWindows callback and the match back out, through the one
// LPARAM it passes on.
struct window_search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK match_main_window(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<window_search*>(search_address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Both tests are needed: the process may own other top-level windows, and another running copy
    // would have a window of the same class. TRUE goes on to the next window, FALSE ends the
    // search at the first match.
    if (owner != search->pid || std::wstring(name) != L"cv_winclass") return TRUE;
    search->found = window;
    return FALSE;
}

// Null while the window does not exist yet, so callers can poll it.
HWND main_window_of(DWORD pid) {
    window_search search = {pid, nullptr};
    EnumWindows(match_main_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ini_value(const std::wstring& ini, const wchar_t* key) {
    wchar_t text[64] = {};
    // The default text tells a key that is absent from one that is present but empty.
    GetPrivateProfileStringW(L"common", key, L"<missing>", text, 64, ini.c_str());
    return text;
}

// Starts the program as its shortcut does, from its own folder; waits for
// the settings file that a first start writes beside the program, closes
// the main window as the user would and waits for a clean exit.
void start_and_close(const std::wstring& folder) {
    const std::wstring ini = folder + L"\\corvo.ini";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The quotes keep a folder name with spaces from splitting the program's path.
    std::wstring command = L"\"" + folder + L"\\corvelle.exe\"";
    // A failed ASSERT returns from this function only; the calling test goes on with its next
    // line.
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi));
    // The outcomes are kept and checked at the end, so a failed wait still gets the process closed
    // or ended and its handles freed.
    const bool ini_written = wait_until([&] { return exists(ini); }, 60000);
    HWND main = nullptr;
    const bool window = wait_until([&] { return (main = main_window_of(pi.dwProcessId)) != nullptr; }, 60000);
    // Posted rather than sent, so a program that hangs cannot block the test here; the wait below
    // sets the limit.
    if (window) PostMessageW(main, WM_CLOSE, 0, 0);
    // Stays STILL_ACTIVE if the wait runs out, so the check for 0 fails for a program that had to
    // be terminated.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_TRUE(ini_written) << "no corvo.ini appeared beside the program in " << std::string(folder.begin(), folder.end());
    EXPECT_TRUE(window) << "the program showed no main window";
    EXPECT_EQ(code, 0u) << "the program did not end cleanly after WM_CLOSE";
    // The window position is written at start; the whole record at exit.
    EXPECT_NE(ini_value(ini, L"currentaction"), L"<missing>") << "the settings were not saved at exit";
}

class packages : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test body be skipped, so the tests can use the
        // variable without checking it again.
        ASSERT_NE(std::getenv("CORVELLE_DIST_DIR"), nullptr) << "CORVELLE_DIST_DIR is not set";
        CoInitialize(nullptr);
    }
    void TearDown() override { CoUninitialize(); }
};

// Takes one copy through its whole life. The order matters: the settings file must be absent until
// the program's first start, and its contents are recorded before the uninstall that has to leave
// them alone.
TEST_F(packages, installer_installs_for_the_user_runs_and_uninstalls_keeping_corvo_ini) {
    const std::wstring msi = package(L".msi");
    ASSERT_TRUE(exists(msi)) << "no installer " << std::string(msi.begin(), msi.end()) << " (make dist)";
    const std::wstring folder = known_folder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Corvelle";
    const std::wstring shortcut = known_folder(CSIDL_PROGRAMS) + L"\\Corvelle.lnk";
    const std::wstring ini = folder + L"\\corvo.ini";
    // A run that stopped half-way leaves the product behind in this prefix.
    run_and_wait(L"msiexec /x \"" + msi + L"\" /qn");
    // The file goes before the folder because RemoveDirectoryW removes only an empty one. A
    // settings file left from before would also satisfy the wait in start_and_close at once.
    DeleteFileW(ini.c_str());
    RemoveDirectoryW(folder.c_str());

    // /qn runs the installer without any user interface, so no dialog can hold up the test.
    ASSERT_EQ(run_and_wait(L"msiexec /i \"" + msi + L"\" /qn"), 0u) << "msiexec /i failed";
    for (const wchar_t* name : program_files) {
        const std::wstring installed = folder + L"\\" + name;
        EXPECT_TRUE(exists(installed)) << "not installed: " << std::string(installed.begin(), installed.end());
        EXPECT_EQ(file_bytes(installed), file_bytes(build_folder() + L"\\" + name)) << "installed file differs from the build";
    }
    const shortcut_facts link = read_shortcut(shortcut);
    EXPECT_TRUE(link.loaded) << "no Start-menu shortcut";
    EXPECT_EQ(lower(link.target), lower(folder + L"\\corvelle.exe"));
    EXPECT_EQ(lower(link.working_directory), lower(folder)) << "the shortcut must start the program in its own folder";

    // The code identifies the product to Windows Installer, both now and after the uninstall.
    // INSTALLSTATE_DEFAULT means installed for the current user.
    const std::wstring product = msi_property(msi, L"ProductCode");
    EXPECT_EQ(MsiQueryProductStateW(product.c_str()), INSTALLSTATE_DEFAULT);
    // One version, read alike wherever a user meets it.
    const std::wstring program = folder + L"\\corvelle.exe";
    const std::wstring version = version_string(program, L"ProductVersion");
    // Guards the checks that follow: an equally empty FileVersion would match, and the search for
    // an empty text is content with two zero bytes.
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version_string(program, L"FileVersion"), version);
    EXPECT_TRUE(about_page_shows(program, version)) << "the About page does not show the version";
    EXPECT_EQ(installed_programs_version(product), version) << "the installed-programs list shows another version";
    // The hyphens on both sides demand the whole version: "-1.2-" is not found in a name that
    // holds "-1.2.1-".
    EXPECT_NE(msi.find(L"-" + version + L"-"), std::wstring::npos) << "the package's name carries another version";
    HKEY installed_key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvelle\\Installer", 0, KEY_READ, &installed_key),
              ERROR_SUCCESS);
    if (installed_key) RegCloseKey(installed_key);
    // The package must not bring a settings file of its own; the one compared after the uninstall
    // has to be the program's.
    EXPECT_FALSE(exists(ini));

    start_and_close(folder);
    // Read once the program has ended, so it includes what was saved at exit.
    const std::string settings = file_bytes(ini);

    ASSERT_EQ(run_and_wait(L"msiexec /x \"" + msi + L"\" /qn"), 0u) << "msiexec /x failed";
    for (const wchar_t* name : program_files) EXPECT_FALSE(exists(folder + L"\\" + name)) << "left behind";
    EXPECT_FALSE(exists(shortcut)) << "the Start-menu shortcut was left behind";
    EXPECT_NE(MsiQueryProductStateW(product.c_str()), INSTALLSTATE_DEFAULT);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvelle\\Installer", 0, KEY_READ, &key), ERROR_SUCCESS)
        << "the installer's registry key was left behind";
    if (key) RegCloseKey(key);
    // Without this, a settings file that was empty both times would pass the comparison below.
    EXPECT_FALSE(settings.empty());
    EXPECT_EQ(file_bytes(ini), settings) << "the uninstall must keep the user's corvo.ini";

    DeleteFileW(ini.c_str());
    RemoveDirectoryW(folder.c_str());
}

// What the program made for the installed copy goes with the uninstall:
// its start-with-Windows value, only when it starts that copy, and the
// folders the install made once they are empty (the program never ran
// here, so no corvo.ini holds them).
TEST_F(packages, uninstall_removes_what_was_made_for_the_installed_copy_only) {
    const std::wstring msi = package(L".msi");
    ASSERT_TRUE(exists(msi)) << "no installer (make dist)";
    const std::wstring programs = known_folder(CSIDL_LOCAL_APPDATA) + L"\\Programs";
    const std::wstring folder = programs + L"\\Corvelle";
    struct cleanup_case {
        const char* name;
        bool programs_folder_before;  // %LOCALAPPDATA%\Programs there before the install
        bool value_starts_installed_copy;
    };
    // The two cases give each flag both of its values, so keeping and removing are both tested for
    // the folder and for the registry value.
    const cleanup_case cases[] = {
        {"a first install whose copy starts with Windows", false, true},
        {"a Programs folder of the user's, a portable copy starting with Windows", true, false},
    };
    for (const cleanup_case& c : cases) {
        SCOPED_TRACE(c.name);
        run_and_wait(L"msiexec /x \"" + msi + L"\" /qn");
        DeleteFileW((folder + L"\\corvo.ini").c_str());
        RemoveDirectoryW(folder.c_str());
        // Succeeds only on an empty folder. The assertion after it stops the test if something
        // else lives there, since the cases depend on who made the folder.
        RemoveDirectoryW(programs.c_str());
        ASSERT_FALSE(exists(programs)) << "the prefix's Programs folder holds something else";
        if (c.programs_folder_before) CreateDirectoryW(programs.c_str(), nullptr);

        ASSERT_EQ(run_and_wait(L"msiexec /i \"" + msi + L"\" /qn"), 0u) << "msiexec /i failed";
        ASSERT_TRUE(exists(folder + L"\\corvelle.exe"));
        // The portable copy need not exist: the uninstall has to tell the two apart by the path in
        // the value.
        const std::wstring value =
            c.value_starts_installed_copy ? run_value_for(folder) : run_value_for(L"C:\\Tools\\Corvelle");
        // Written by the test in the program's place, and after the install, so that only the
        // uninstall can account for its removal.
        set_run_value(value);

        ASSERT_EQ(run_and_wait(L"msiexec /x \"" + msi + L"\" /qn"), 0u) << "msiexec /x failed";
        EXPECT_EQ(run_value(), c.value_starts_installed_copy ? L"<none>" : value);
        EXPECT_FALSE(exists(folder)) << "the empty Corvelle folder was left behind";
        EXPECT_EQ(exists(programs), c.programs_folder_before)
            << "the Programs folder must go exactly when the install made it";
        // In the second case the value and the Programs folder rightly survive the uninstall, so
        // the test clears them itself before the next run.
        delete_run_value();
        RemoveDirectoryW(programs.c_str());
    }
}

#ifdef _WIN64
// Both architectures install into one folder, so installing one must
// replace the other of the same version rather than sit beside it. (Run
// from the 64-bit tests only: they can start either installer.)
TEST_F(packages, installing_the_other_architecture_replaces_this_one) {
    const std::wstring mine = package(L".msi"), other = package(L".msi", L"x86");
    ASSERT_TRUE(exists(mine) && exists(other)) << "both installers are needed (make dist)";
    const std::wstring folder = known_folder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Corvelle";
    // Either architecture may be left from an earlier run. The results are ignored because msiexec
    // also fails when there is nothing to remove.
    run_and_wait(L"msiexec /x \"" + mine + L"\" /qn");
    run_and_wait(L"msiexec /x \"" + other + L"\" /qn");

    ASSERT_EQ(run_and_wait(L"msiexec /i \"" + mine + L"\" /qn"), 0u);
    EXPECT_EQ(machine_of(folder + L"\\corvelle.exe"), 0x8664u);
    // The replaced product's removal keeps the value: it starts the new copy.
    set_run_value(run_value_for(folder));
    ASSERT_EQ(run_and_wait(L"msiexec /i \"" + other + L"\" /qn"), 0u);
    // The program compares the value in lower case; so does the test.
    EXPECT_EQ(lower(run_value()), run_value_for(folder)) << "replacing the installed copy turned start-with-Windows off";
    EXPECT_EQ(machine_of(folder + L"\\corvelle.exe"), 0x14Cu) << "the i686 files did not replace the x86_64 ones";
    // The file check above shows only which program lies in the folder; the product states show
    // that Windows Installer no longer counts the first package as installed.
    EXPECT_NE(MsiQueryProductStateW(msi_property(mine, L"ProductCode").c_str()), INSTALLSTATE_DEFAULT)
        << "the x86_64 product is still registered beside the i686 one";
    EXPECT_EQ(MsiQueryProductStateW(msi_property(other, L"ProductCode").c_str()), INSTALLSTATE_DEFAULT);

    ASSERT_EQ(run_and_wait(L"msiexec /x \"" + other + L"\" /qn"), 0u);
    EXPECT_FALSE(exists(folder + L"\\corvelle.exe"));
    // The counterpart of the check after the replacement: the same value that had to survive there
    // must go now that no installed copy remains.
    EXPECT_EQ(run_value(), L"<none>") << "the uninstall left the value that starts the installed copy";
    delete_run_value();
    RemoveDirectoryW(folder.c_str());
}
#endif

TEST_F(packages, portable_zip_runs_from_a_fresh_folder) {
    const std::wstring zip = package(L".zip");
    ASSERT_TRUE(exists(zip)) << "no zip " << std::string(zip.begin(), zip.end()) << " (make dist)";
    // One folder under two names: the host's for the shell commands, the Windows one for the file
    // calls and for starting the program.
    const std::string host_folder = host_temp_file("portable");
    const std::wstring folder = windows_name_of_host_file(host_folder);
    // The zip's host path is the dist folder plus whatever follows the last backslash of its
    // Windows name, such as corvelle-1.2.0-x64.zip.
    const std::string host_zip = std::string(std::getenv("CORVELLE_DIST_DIR")) + "/" +
                                 std::string(zip.begin() + zip.find_last_of(L'\\') + 1, zip.end());
    // The old folder is removed first, or files from an earlier run would turn up in the listing
    // below.
    host_shell("rm -rf '" + host_folder + "' && python3 -m zipfile -e '" + host_zip + "' '" + host_folder + "'", 60000);

    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Skips "." and ".." along with any real subfolder.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Compared as a whole set, so a stray extra file fails the test just as a missing one does.
    const std::set<std::wstring> expected = {L"corvelle.exe", L"tessel.dll", L"help.chm", L"tutor.dat", L"README.txt"};
    EXPECT_EQ(names, expected);
    for (const wchar_t* name : program_files)
        EXPECT_EQ(file_bytes(folder + L"\\" + name), file_bytes(build_folder() + L"\\" + name)) << "zip differs from the build";
    const std::wstring version = version_string(build_folder() + L"\\corvelle.exe", L"ProductVersion");
    EXPECT_NE(file_bytes(folder + L"\\README.txt").find("Corvelle " + std::string(version.begin(), version.end())),
              std::string::npos);

    // Comes after the listing, because the first start adds corvo.ini to the folder.
    start_and_close(folder);
    host_shell("rm -rf '" + host_folder + "'");
}

}  // namespace
