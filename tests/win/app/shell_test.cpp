// corvelle.exe in a temporary folder, driven with real keystrokes, clicks
// and messages, and checked with what a user's tools read: the settings
// file (also through Python's configparser), the clipboard through xclip.
#include "clipboard_holder.h"
#include "keep_desktop.h"
#include "processes.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "app/messages.h"
#include "res/resource_ids.h"
#include "ui/pane_messages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using corvelle::MSG_COPY_TEXT;
using testing_support::app_files;
using testing_support::wait_until;

// The pointer exists to make the registration run before main; the tests do not use it.
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

// The rectangle is in screen coordinates, the same ones x_pos and y_pos are saved in. It stays all
// zero if the window is gone.
RECT rect_of(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// Adds nothing to the base fixture but gives these tests a suite name of their own.
struct shell : testing_support::program_test {};

// The exact bytes of a settings file saved from defaults, compared whole, so a change of key
// order, line ends or a default value shows. The position is passed in because the program chooses
// it on a first run.
std::string save_order_text(int x, int y) {
    return "[common]\r\nx_pos=" + std::to_string(x) + "\r\ny_pos=" + std::to_string(y) +
           "\r\ntabindex=0\r\ntrayalways=0\r\ntrayminimize=0\r\nhsbrgb=0\r\nhtmlformat=0\r\ncurrentcolor=0\r\n"
           "copyaction=0\r\ndefzoom=0\r\nsiderulers=0\r\ncurrentaction=0\r\n";
}

// What Python's configparser makes of the file: "key=value" lines of the
// section "common" in file order.
std::string configparser_view(const std::string& ini_bytes) {
    // Python runs on the host, so the copy gets a host path, and the same file is opened below
    // under its Windows name.
    const std::string copy = testing_support::host_temp_file("configparser.ini");
    // Binary mode keeps the bytes as they are; text mode would turn each CR LF into CR CR LF and
    // Python would be given another file.
    FILE* f = _wfopen(testing_support::windows_name_of_host_file(copy).c_str(), L"wb");
    if (!f) return "<no copy>";
    std::fwrite(ini_bytes.data(), 1, ini_bytes.size(), f);
    std::fclose(f);
    // chr(10) stands for the line feed so that no backslash has to survive two levels of quoting.
    // The copy is removed after a semicolon, so it goes even when Python fails, for instance on a
    // file without the section.
    const std::string out = testing_support::host_shell(
        "python3 -c \"import configparser,sys; c=configparser.ConfigParser(); c.read(sys.argv[1]); "
        "print(chr(10).join(k+'='+v for k,v in c['common'].items()))\" '" + copy + "'; rm -f '" + copy + "'");
    return out;
}

// A value of any section of the settings file as the system reads it now,
// or "<missing>".
std::wstring profile_value(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
    // With all three names null this call writes nothing but drops the system's cached copy of the
    // file, so the read below sees what another process has just written.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
    // A longer value comes back cut to 63 characters, which is why the 10 MB row expects 63 of the
    // thousand x's on its line.
    wchar_t value[64] = {};
    GetPrivateProfileStringW(section, key, L"<missing>", value, 64, path.c_str());
    return value;
}

TEST_F(shell, FirstRunSavesTheTwelveKeysInOrder) {
    ASSERT_NE(start(), nullptr);
    // Taken while the window still exists; after the close there would be nothing to compare the
    // saved position with.
    const RECT r = rect_of(main);
    ASSERT_EQ(close_program(), 0u);

    const std::string bytes = app->ini_bytes();
    EXPECT_EQ(bytes, save_order_text(r.left, r.top));
    const std::string expected_view = "x_pos=" + std::to_string(r.left) + "\ny_pos=" + std::to_string(r.top) +
                                      "\ntabindex=0\ntrayalways=0\ntrayminimize=0\nhsbrgb=0\nhtmlformat=0\n"
                                      "currentcolor=0\ncopyaction=0\ndefzoom=0\nsiderulers=0\ncurrentaction=0\n";
    EXPECT_EQ(configparser_view(bytes), expected_view);
}

// Stored values come back at exit as the settings store keeps them.
TEST_F(shell, StoredValuesAreWrittenBackAsKept) {
    struct row {
        const char* name;
        std::string ini;
        // The keys to look at after the exit, with the text each must have. Keys of a row that are
        // not listed here go unchecked.
        std::vector<std::pair<const wchar_t*, const wchar_t*>> after;
    };
    // The rows separate three treatments: numbers out of range come back unchanged, as
    // htmlformat=7 does; switches are reduced to 0 or 1, so siderulers=-7 becomes 1; and what the
    // colour tab owns is stored as the tab shows it.
    const row rows[] = {
        {"empty trayalways reads as on", "[common]\r\nx_pos=10\r\ny_pos=10\r\ntrayalways=\r\n",
         {{L"trayalways", L"1"}, {L"trayminimize", L"0"}}},
        {"white survives", "[common]\r\nx_pos=10\r\ny_pos=10\r\ncurrentcolor=16777215\r\n", {{L"currentcolor", L"16777215"}}},
        // The colour tab shows the colour's three bytes and stores what it
        // shows: 123456789 is 0x075BCD15, so 0x5BCD15.
        {"ten characters cut to nine", "[common]\r\nx_pos=10\r\ny_pos=10\r\ncurrentcolor=1234567890\r\n",
         {{L"currentcolor", L"6016277"}}},
        {"out of range kept", "[common]\r\nx_pos=10\r\ny_pos=10\r\nhtmlformat=7\r\ntabindex=5\r\nhsbrgb=-3\r\ndefzoom=99\r\ncopyaction=9\r\ncurrentaction=2\r\n",
         // A mode out of range checks "S:", whose click makes it saturation's.
         {{L"htmlformat", L"7"}, {L"tabindex", L"5"}, {L"hsbrgb", L"4"}, {L"defzoom", L"99"}, {L"copyaction", L"9"},
          {L"currentaction", L"2"}}},
        {"booleans as 0 or 1", "[common]\r\nx_pos=10\r\ny_pos=10\r\nsiderulers=-7\r\ntrayminimize=0\r\n",
         {{L"siderulers", L"1"}, {L"trayminimize", L"0"}}},
        {"other keys and sections stay",
         "[other]\r\nname=value\r\n[common]\r\nextra=keep me\r\nx_pos=10\r\ny_pos=10\r\n",
         {{L"extra", L"keep me"}, {L"x_pos", L"10"}}},
    };
    for (const row& r : rows) {
        ASSERT_NE(start_with(r.ini), nullptr) << r.name;
        ASSERT_EQ(close_program(), 0u) << r.name;
        for (const auto& kv : r.after) EXPECT_EQ(app->ini_value(kv.first), kv.second) << r.name << ": " << kv.first;
        // ini_value takes a key alone, so a value outside the program's own section is read with
        // the section named.
        if (r.ini.find("[other]") != std::string::npos) {
            EXPECT_EQ(profile_value(app->ini_path(), L"other", L"name"), L"value") << r.name;
        }
    }
}

// The twelve keys written at every exit.
constexpr const wchar_t* saved_keys[] = {L"x_pos",        L"y_pos",      L"tabindex",     L"trayalways",
                                         L"trayminimize", L"hsbrgb",     L"htmlformat",   L"currentcolor",
                                         L"copyaction",   L"defzoom",    L"siderulers",   L"currentaction"};

// What the colour tab keeps of a stored colour: its three bytes.
std::wstring colour_bytes(long long stored) { return std::to_wstring(static_cast<unsigned>(stored) & 0xFFFFFFu); }

// Widens each byte to a two-byte unit, which is right for the plain ASCII texts passed in: "["
// becomes 5B 00 in little-endian order and 00 5B in big-endian order. Text in UTF-8 beyond ASCII
// would come out wrong.
std::string utf16(const std::string& text, bool big_endian, bool byte_order_mark) {
    std::string bytes;
    auto put = [&](unsigned char c) {
        bytes += big_endian ? '\0' : char(c);
        bytes += big_endian ? char(c) : '\0';
    };
    if (byte_order_mark) {
        // Neither mark holds a zero byte, so appending it as a C string adds both of its bytes.
        bytes += big_endian ? "\xfe\xff" : "\xff\xfe";
    }
    for (char c : text) put(static_cast<unsigned char>(c));
    return bytes;
}

// Bytes of no encoding, the same every run.
std::string noise(size_t size) {
    // A linear congruential generator with a fixed seed. The state is unsigned, so its overflow
    // wraps in a defined way, and bits 16 to 23 are used because the lowest bits of such a
    // generator repeat after a few steps.
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& b : bytes) b = char((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

// About 10 MB of a section of long lines, after the program's own keys.
std::string ten_megabytes() {
    // The program's keys come first and "last=end" comes at the very end, so reading both back
    // shows that neither end of the big file was lost.
    std::string text = "[common]\r\nx_pos=10\r\ny_pos=10\r\ncurrentcolor=255\r\n[filler]\r\n";
    const std::string line_tail = "=" + std::string(1000, 'x') + "\r\n";
    // Lines run from 1005 to 1008 bytes, so the loop passes 10,485,760 bytes after about 10,400 of
    // them. The key k5000, which one row reads back, therefore lies near the middle.
    for (int i = 0; text.size() < 10u << 20; ++i) text += "k" + std::to_string(i) + line_tail;
    return text + "last=end\r\n";
}

// What is done to the file before the program starts: an attribute is set, a handle that shares
// nothing is kept open until the program has ended, or a folder is made under the file's name. A
// plain file is left as written.
enum class setup { plain, read_only, hidden, locked, folder };
// What the file must be after the exit. "rewritten" asks that the twelve keys can be read; their
// contents are checked through the row's own values.
enum class afterwards { rewritten, unchanged, still_a_folder };

struct expected_value {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring value;
};
expected_value common(const wchar_t* key, std::wstring value) { return {L"common", key, std::move(value)}; }

// The last three members have defaults so that a row can stop early. An empty begins_with or
// still_holds switches its check off, and an empty values list checks no value.
struct hostile_file {
    const char* name;
    std::string bytes;  // corvo.ini as the user left it
    setup how;
    afterwards file;
    std::vector<expected_value> values = {};  // what the system reads from the file after the exit
    std::string begins_with = {};             // the file's first bytes after the exit, when they matter
    std::string still_holds = {};             // bytes the rewritten file must still contain
};

// Ends inside the section, so whatever a row appends still belongs to [common] until the next
// header.
const std::string at_10 = "[common]\r\nx_pos=10\r\ny_pos=10\r\n";

std::vector<hostile_file> hostile_files() {
    const std::string other = "[other]\r\nname=value\r\n";
    // Expected wherever a row appends the other section: saving the program's keys must leave a
    // neighbouring section readable.
    const expected_value other_kept{L"other", L"name", L"value"};
    // The keys are present with nothing after the equals sign, which differs from a missing key.
    // The colour shows it: a missing one gives 0, an empty one -1, stored as its three bytes,
    // 16777215.
    const std::string all_empty = at_10 +
        "tabindex=\r\ntrayalways=\r\ntrayminimize=\r\nhsbrgb=\r\nhtmlformat=\r\ncurrentcolor=\r\ncopyaction=\r\n"
        "defzoom=\r\nsiderulers=\r\ncurrentaction=\r\n";
    // Different negative numbers tell a kept value from a reduced one: tabindex=-2 stays -2, while
    // trayalways=-1 and siderulers=-9 both end as 1. The one zero, trayminimize, must stay 0.
    const std::string all_negative = at_10 +
        "tabindex=-2\r\ntrayalways=-1\r\ntrayminimize=0\r\nhsbrgb=-1\r\nhtmlformat=-1\r\ncurrentcolor=-1\r\n"
        "copyaction=-1\r\ndefzoom=-1\r\nsiderulers=-9\r\ncurrentaction=-1\r\n";
    // Plain ASCII throughout, as utf16 needs. The UTF-8 row and the four UTF-16 rows share it, so
    // they differ in encoding alone.
    const std::string utf_text = at_10 + "currentcolor=255\r\n" + other;
    // Literals with a NUL byte need their length given, or the string would end there; "25\0" and
    // "5" are separate literals because \05 would be read as one octal escape. Numbers are cut at
    // nine characters, the sign included: -2147483648 is kept as -21474836, and 255 with a
    // megabyte of zeros as 255000000. Of two equal keys the first is read and updated, while the
    // second stays in the file.
    return {
        {"empty file", "", setup::plain, afterwards::rewritten, {common(L"currentcolor", L"0"), common(L"trayalways", L"0")}},
        {"blank lines only", "\r\n\r\n   \r\n\t\r\n", setup::plain, afterwards::rewritten, {common(L"defzoom", L"0")}},
        {"binary junk", std::string("\x00\x01\xff\xfe\x7f[common\r\n\x80\x81=\x82\r\n", 18) + "\r\n=\r\n[\r\n",
         setup::plain, afterwards::rewritten, {common(L"currentcolor", L"0")}},
        {"64 KB of noise", noise(64 << 10), setup::plain, afterwards::rewritten, {common(L"currentaction", L"0")}},
        {"section missing", "[colours]\r\ncurrentcolor=255\r\n", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"0"), {L"colours", L"currentcolor", L"255"}}},
        {"keys before any section", "currentcolor=255\r\n" + at_10, setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"0")}, "currentcolor=255\r\n"},
        {"section header not closed", "[common\r\ncurrentcolor=255\r\n", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"0")}},
        {"section and keys in capitals", "[COMMON]\r\nX_POS=10\r\nY_POS=10\r\nCurrentColor=255\r\n", setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"255"), common(L"x_pos", L"10")}},
        {"blanks and tabs round keys and values", "[common]\r\n  x_pos = 10 \r\n\ty_pos\t=\t10\t\r\n currentcolor  =   255   \r\n",
         setup::plain, afterwards::rewritten, {common(L"currentcolor", L"255"), common(L"x_pos", L"10")}},
        {"quoted values", at_10 + "currentcolor=\"255\"\r\nhtmlformat='2'\r\n", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), common(L"htmlformat", L"2")}},
        {"signs, hex and trailing text", at_10 + "currentcolor=+255\r\ndefzoom=3rd\r\nhtmlformat=0x2\r\ncopyaction=-0\r\n"
                                          "currentaction=- 3\r\n",
         setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), common(L"defzoom", L"3"), common(L"htmlformat", L"0"),
          common(L"copyaction", L"0"), common(L"currentaction", L"0")}},
        // An empty value reads as -1: booleans on, the rest kept as -1.
        {"every value empty", all_empty, setup::plain, afterwards::rewritten,
         {common(L"tabindex", L"-1"), common(L"trayalways", L"1"), common(L"trayminimize", L"1"),
          common(L"htmlformat", L"-1"), common(L"currentcolor", colour_bytes(-1)), common(L"copyaction", L"-1"),
          common(L"defzoom", L"-1"), common(L"siderulers", L"1"), common(L"currentaction", L"-1")}},
        {"a value of blanks only", at_10 + "currentcolor=    \r\ndefzoom=\t\r\n", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", colour_bytes(-1)), common(L"defzoom", L"-1")}},
        {"every value negative", all_negative, setup::plain, afterwards::rewritten,
         {common(L"tabindex", L"-2"), common(L"trayalways", L"1"), common(L"trayminimize", L"0"),
          common(L"htmlformat", L"-1"), common(L"currentcolor", colour_bytes(-1)), common(L"copyaction", L"-1"),
          common(L"defzoom", L"-1"), common(L"siderulers", L"1"), common(L"currentaction", L"-1")}},
        {"huge numbers cut to nine characters",
         "[common]\r\nx_pos=99999999999999\r\ny_pos=-99999999999\r\ncurrentcolor=99999999999999999\r\n"
         "tabindex=99999999999\r\ndefzoom=-2147483648\r\ncopyaction=2147483647\r\n",
         setup::plain, afterwards::rewritten,
         {common(L"currentcolor", colour_bytes(999999999)), common(L"tabindex", L"999999999"),
          common(L"defzoom", L"-21474836"), common(L"copyaction", L"214748364")}},
        {"a megabyte-long value", at_10 + "currentcolor=255" + std::string(1 << 20, '0') + "\r\n" + other, setup::plain,
         afterwards::rewritten, {common(L"currentcolor", colour_bytes(255000000)), other_kept}},
        {"the same key twice", at_10 + "currentcolor=255\r\ncurrentcolor=65280\r\n", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255")}, "", "currentcolor=65280"},
        {"the same section twice", at_10 + "currentcolor=255\r\n" + other + "[common]\r\ncurrentcolor=65280\r\ndefzoom=3\r\n",
         setup::plain, afterwards::rewritten, {common(L"currentcolor", L"255"), common(L"defzoom", L"0"), other_kept}},
        {"comments", ";currentcolor=65280\r\n" + at_10 + "; a note\r\ncurrentcolor=255\r\n", setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"255")}, "", "; a note"},
        {"a key without '=' and a value without key", at_10 + "currentcolor\r\n=255\r\ndefzoom=2\r\n", setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"0"), common(L"defzoom", L"2")}},
        {"line feeds only", "[common]\nx_pos=10\ny_pos=10\ncurrentcolor=255\n[other]\nname=value\n", setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"255"), other_kept}},
        {"no line end at the end", at_10 + "currentcolor=255", setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255")}},
        {"a NUL byte inside a value", at_10 + std::string("currentcolor=25\0" "5\r\n", 19) + other, setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"25"), other_kept}},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" + utf_text, setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), other_kept}, "\xef\xbb\xbf"},
        {"UTF-16 with a byte-order mark", utf16(utf_text, false, true), setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), other_kept}, std::string("\xff\xfe[\0", 4)},
        {"big-endian UTF-16 with a byte-order mark", utf16(utf_text, true, true), setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), other_kept}, std::string("\xfe\xff\0[", 4)},
        // Read and kept once the program has put the missing mark in front.
        {"UTF-16 without a byte-order mark", utf16(utf_text, false, false), setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), other_kept}, std::string("\xff\xfe[\0", 4)},
        {"big-endian UTF-16 without a byte-order mark", utf16(utf_text, true, false), setup::plain,
         afterwards::rewritten, {common(L"currentcolor", L"255"), other_kept}, std::string("\xfe\xff\0[", 4)},
        {"10 MB file", ten_megabytes(), setup::plain, afterwards::rewritten,
         {common(L"currentcolor", L"255"), {L"filler", L"k5000", std::wstring(63, L'x')}, {L"filler", L"last", L"end"}}},
        {"far off every screen", "[common]\r\nx_pos=-999999999\r\ny_pos=999999999\r\ncurrentcolor=255\r\n",
         setup::plain, afterwards::rewritten, {common(L"currentcolor", L"255")}},
        // Root, as on these machines, may write a read-only file anyway; the
        // value must survive either way.
        {"read-only file", at_10 + "currentcolor=255\r\n", setup::read_only, afterwards::rewritten,
         {common(L"currentcolor", L"255")}},
        {"hidden file", at_10 + "currentcolor=255\r\n" + other, setup::hidden, afterwards::rewritten,
         {common(L"currentcolor", L"255"), other_kept}},
        {"file nobody may open", at_10 + "currentcolor=255\r\n", setup::locked, afterwards::unchanged, {}},
        {"the settings file is a folder", "", setup::folder, afterwards::still_a_folder, {}},
    };
}

// Files a user should never have, but might: the program starts as usual,
// ends with code 0 and leaves the file as the system's ini functions give
// it, the program's twelve keys written, everything else kept.
TEST_F(shell, HostileSettingsFilesStartNormally) {
    // A fresh folder is made for each row, so nothing one row leaves behind can reach the next.
    for (const hostile_file& r : hostile_files()) {
        SCOPED_TRACE(r.name);
        app_files files;
        files.ini_text = r.how == setup::folder ? "" : r.bytes;
        make_folder(files);
        const std::wstring path = app->ini_path();
        // This row needs a file of zero bytes rather than no file, so one is created explicitly
        // and its handle closed before the program starts.
        if (r.bytes.empty() && r.how == setup::plain) {
            HANDLE empty = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            CloseHandle(empty);
        }
        if (r.how == setup::folder) {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        }
        // Attributes are set after the file has its contents, since a read-only file would refuse
        // them.
        if (r.how == setup::read_only) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        if (r.how == setup::hidden) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
        // Read before the lock is taken: that handle shares nothing, so this process could not
        // open the file a second time either.
        const std::string before = app->ini_bytes();
        // A share mode of 0 makes every other open of the file fail until this handle is closed,
        // for reading as well as for writing.
        HANDLE lock = r.how == setup::locked
                          ? CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                          : INVALID_HANDLE_VALUE;
        ASSERT_NE(start(), nullptr);
        // Counted while the program runs. A message box about the file would be a second window of
        // the process.
        EXPECT_EQ(app->windows_of(pid).size(), 1u) << "a box beside the window";
        ASSERT_EQ(close_program(), 0u);
        // Released before the checks below, which have to open the file themselves.
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);

        const DWORD attributes = GetFileAttributesW(path.c_str());
        switch (r.file) {
        case afterwards::unchanged:
            EXPECT_EQ(app->ini_bytes(), before);
            break;
        case afterwards::still_a_folder:
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
            // RemoveDirectory takes an empty folder only, so the program must not have put
            // anything into it.
            RemoveDirectoryW(path.c_str());
            break;
        case afterwards::rewritten:
            // The fallback text shows that a key is absent, which an empty value would not.
            for (const wchar_t* key : saved_keys) EXPECT_NE(app->ini_value(key), L"<missing>") << key;
            break;
        }
        for (const expected_value& v : r.values)
            EXPECT_EQ(profile_value(path, v.section, v.key), v.value) << "[" << v.section << "] " << v.key;
        const std::string after = app->ini_bytes();
        if (!r.begins_with.empty()) {
            EXPECT_EQ(after.substr(0, r.begins_with.size()), r.begins_with);
        }
        if (!r.still_holds.empty()) {
            // The bytes are searched because the ini functions cannot show a comment, or the
            // second of two equal keys.
            EXPECT_NE(after.find(r.still_holds), std::string::npos) << r.still_holds;
        }
        // A read-only file cannot be deleted on Windows, so the attribute is taken off before the
        // folder is cleaned up.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// chattr +i on a host file or folder while the guard lives: then even
// root's writes fail, as a user's do on a read-only file or folder. Taken
// off again however the test ends.
class immutable_flag {
public:
    // An empty host path means the file has no name on the host; then no command is run and set()
    // stays false, which the tests take as a reason to skip.
    explicit immutable_flag(const std::wstring& windows_path) : path_(testing_support::host_path_of(windows_path)) {
        if (path_.empty()) return;
        testing_support::host_shell("chattr +i '" + path_ + "'");
        // With -d a folder is listed itself instead of its contents, so the answer is one line
        // about this path.
        const std::string listed = testing_support::host_shell("lsattr -d '" + path_ + "'");
        // Only the flags before the first space are searched, because the path may hold an "i"
        // too, as the end of "corvo.ini" does. If lsattr prints nothing, no "i" is found and the
        // flag counts as not set.
        set_ = listed.substr(0, listed.find(' ')).find('i') != std::string::npos;
    }
    // Runs on an early return from a failed assertion or a skip as well. Without it not even root
    // could delete the temporary folder.
    ~immutable_flag() {
        if (!path_.empty()) testing_support::host_shell("chattr -i '" + path_ + "'");
    }
    // A copy would take the flag off when it is destroyed, while the first guard still claims to
    // hold it.
    immutable_flag(const immutable_flag&) = delete;
    immutable_flag& operator=(const immutable_flag&) = delete;
    // Whether lsattr confirmed the flag. The tests ask this because chattr has no effect on some
    // file systems.
    bool set() const { return set_; }

private:
    std::string path_;
    bool set_ = false;
};

TEST_F(shell, AnUnwritableSettingsFileOrFolderStartsNormally) {
    struct row {
        const char* name;
        bool with_file;
        bool lock_folder;  // else the file
        afterwards file;
    };
    // An immutable folder refuses new, renamed and deleted entries, but a file already in it can
    // still be written. That is why the second row expects the save to succeed.
    const row rows[] = {
        {"file unwritable", true, false, afterwards::unchanged},
        // The folder takes no new file, but the one there is written in place.
        {"folder unwritable, file there", true, true, afterwards::rewritten},
        {"folder unwritable, no file", false, true, afterwards::unchanged},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        app_files files;
        if (r.with_file) files.ini_text = at_10 + "currentcolor=255\r\n[other]\r\nname=value\r\n";
        make_folder(files);
        // Read before the flag is set, for the byte comparison in the rows where nothing may be
        // written.
        const std::string before = app->ini_bytes();
        // Lives until the end of this round of the loop, so the flag covers the start, the exit
        // and the checks, and is off again before the next folder is made.
        const immutable_flag flag(r.lock_folder ? app->folder() : app->ini_path());
        // Skipping returns from the whole test, so the remaining rows are not tried either.
        if (!flag.set()) GTEST_SKIP() << "chattr +i does not hold on this file system, or there is no host path here";
        ASSERT_NE(start(), nullptr);
        EXPECT_EQ(app->windows_of(pid).size(), 1u) << "a box beside the window";
        ASSERT_EQ(close_program(), 0u);
        // In the row without a file this also shows that the program did not manage to create one.
        EXPECT_EQ(app->ini_exists(), r.with_file);
        if (r.file == afterwards::unchanged) {
            EXPECT_EQ(app->ini_bytes(), before);
        } else {
            for (const wchar_t* key : saved_keys) EXPECT_NE(app->ini_value(key), L"<missing>") << key;
            EXPECT_EQ(app->ini_value(L"currentcolor"), L"255");
            EXPECT_EQ(profile_value(app->ini_path(), L"other", L"name"), L"value");
        }
    }
}

// The names in a folder, in the order the system lists them.
std::vector<std::wstring> names_in(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    // FindFirstFile has already filled in the first entry, so it is stored before the next is
    // asked for. The list includes "." and "..", which does no harm where two lists of the same
    // folder are compared.
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Binary mode matters for UTF-16: text mode would put a single 0D byte before each 0A and shift
// every unit after it. The function returns void because ASSERT_NE needs that, and a failure
// leaves this function alone.
void put_file(const std::wstring& path, const std::string& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The file's attributes, size and last write time.
WIN32_FILE_ATTRIBUTE_DATA file_state(const std::wstring& path) {
    // Everything stays zero when the file cannot be queried, so two failed queries would compare
    // as equal times.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data;
}
// The times are compared at full file-time resolution, so a rewrite with identical bytes still
// shows wherever the file system records the new time.
bool same_write_time(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
    return CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

// A UTF-16 file without its mark gets it once, at the first start, and no
// copy stays beside it. A second instance started while the first runs
// leaves the file alone even when it lacks the mark again, and so does the
// next start.
TEST_F(shell, AUtf16SettingsFileWithoutAMarkGetsItOnce) {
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
    const std::string text = at_10 + "currentcolor=255\r\n[other]\r\nname=value\r\n";
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The same text twice, without and with its mark. Putting the mark in must turn the first
        // into the second byte for byte.
        const std::string original = utf16(text, r.big_endian, false);
        const std::string marked = utf16(text, r.big_endian, true);
        app_files files;
        files.ini_text = original;
        make_folder(files);
        const std::wstring path = app->ini_path();
        SetFileAttributesW(path.c_str(), r.attributes);
        // Read back instead of taken from the row, since the file system may report other
        // attributes than the ones asked for; the later check compares with this.
        const DWORD attributes = file_state(path).dwFileAttributes;
        if (r.attributes == FILE_ATTRIBUTE_HIDDEN) {
            ASSERT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << "no hidden file here";
        }
        // Listed before the first start, so a temporary or backup copy that stays behind shows as
        // an extra name.
        const std::vector<std::wstring> names = names_in(app->folder());

        ASSERT_NE(start(), nullptr);
        EXPECT_EQ(app->ini_bytes(), marked);
        EXPECT_EQ(file_state(path).dwFileAttributes, attributes);
        EXPECT_EQ(names_in(app->folder()), names) << "a copy left beside the file";

        // The mark is taken away again under the running program, which gives the second instance
        // a file it could be tempted to repair.
        put_file(path, original);
        const WIN32_FILE_ATTRIBUTE_DATA unmarked = file_state(path);
        // Starts the program without the fixture's start, since this instance is expected to end
        // by itself with code 0 while the first keeps running.
        const DWORD second = app->start();
        ASSERT_NE(second, 0u);
        EXPECT_EQ(app->wait_exit(second), 0u);
        EXPECT_EQ(app->ini_bytes(), original) << "rewritten by the second instance";
        EXPECT_TRUE(same_write_time(file_state(path), unmarked));
        EXPECT_EQ(names_in(app->folder()), names);

        // The marked text goes back before the first instance saves, so the exit writes into a
        // file the system reads as UTF-16.
        put_file(path, marked);
        ASSERT_EQ(close_program(), 0u);
        EXPECT_EQ(app->ini_value(L"currentcolor"), L"255");
        const std::string saved = app->ini_bytes();
        // The write time after the save. The start that follows must leave it alone, even though
        // the bytes alone would not betray a rewrite.
        const WIN32_FILE_ATTRIBUTE_DATA at_exit = file_state(path);
        ASSERT_NE(start(), nullptr);
        EXPECT_EQ(app->ini_bytes(), saved) << "rewritten by the next start";
        EXPECT_TRUE(same_write_time(file_state(path), at_exit));
        ASSERT_EQ(close_program(), 0u);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// When the mark cannot be put in (the file or the folder takes no write,
// or the user made the file read-only), the file stays byte for byte with
// its time, no copy stays beside it, and the program starts as usual; it
// writes nothing into a file the system would read as ANSI text, not even
// at exit.
TEST_F(shell, AUtf16SettingsFileThatCannotTakeItsMarkIsLeftAsItWas) {
    enum class locked { file, folder, read_only };
    struct row {
        const char* name;
        locked how;
    };
    const row rows[] = {{"file unwritable", locked::file}, {"folder unwritable", locked::folder},
                        {"read-only file", locked::read_only}};
    // Without its mark this file is taken for ANSI text by the ini functions, so a save through
    // them would mix single-byte keys into two-byte text.
    const std::string original = utf16(at_10 + "currentcolor=255\r\n", false, false);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        app_files files;
        files.ini_text = original;
        make_folder(files);
        const std::wstring path = app->ini_path();
        if (r.how == locked::read_only) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        // State and names are recorded before the lock, then compared while the program runs, so a
        // failed attempt that touched the time or left a copy is seen.
        const WIN32_FILE_ATTRIBUTE_DATA before = file_state(path);
        const std::vector<std::wstring> names = names_in(app->folder());
        {
            // Optional because the read-only row uses no flag, and filled with emplace because the
            // guard cannot be copied. It ends with this inner block, before the attributes are
            // reset, which an immutable file would refuse.
            std::optional<immutable_flag> flag;
            if (r.how != locked::read_only) {
                flag.emplace(r.how == locked::folder ? app->folder() : path);
                if (!flag->set()) GTEST_SKIP() << "chattr +i does not hold on this file system, or no host path";
            }
            ASSERT_NE(start(), nullptr);
            EXPECT_EQ(app->windows_of(pid).size(), 1u) << "a box beside the window";
            EXPECT_EQ(app->ini_bytes(), original);
            EXPECT_TRUE(same_write_time(file_state(path), before));
            EXPECT_EQ(names_in(app->folder()), names) << "a copy left beside the file";
            ASSERT_EQ(close_program(), 0u);
            // Checked again after the exit, since the save on closing is a second occasion to
            // write into the unmarked file.
            EXPECT_EQ(app->ini_bytes(), original) << "written at exit";
        }
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab through the system's input queue, from the
// window and from the tab control holding the focus, with wrapping.
TEST_F(shell, CtrlTabKeysSwitchTabsWithWrapAlsoFromAFocusedChild) {
    ASSERT_NE(start_with("[common]\r\nx_pos=50\r\ny_pos=50\r\n"), nullptr);
    // The keys go through the system's input queue to whichever window is in front, so the program
    // has to be there first.
    ASSERT_TRUE(testing_support::bring_to_front(main));
    ASSERT_EQ(selected_tab(), 0);

    // Keystrokes are handled some time after they are sent, so the tab is waited for and not read
    // at once. With two tabs the selection goes 0, 1, 0 and, backwards over the start, 1.
    testing_support::press_keys({VK_CONTROL, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 1; })) << "Ctrl+Tab";
    testing_support::press_keys({VK_CONTROL, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 0; })) << "Ctrl+Tab on the last tab wraps";
    testing_support::press_keys({VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 1; })) << "Ctrl+Shift+Tab on the first tab wraps";

    // Focus in a child: the accelerators are translated before it sees them.
    const DWORD app_thread = GetWindowThreadProcessId(main, nullptr);
    // SetFocus and GetFocus work on the calling thread's input state, so the two threads have to
    // share one while the focus is moved into the other process.
    ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), app_thread, TRUE));
    SetFocus(tabs());
    const bool child_focused = GetFocus() == tabs();
    // Detached before the result is asserted, so a failure cannot leave the two threads sharing
    // their input.
    AttachThreadInput(GetCurrentThreadId(), app_thread, FALSE);
    ASSERT_TRUE(child_focused);
    // The earlier steps left tab 1 selected, so going back gives 0 and the forward step after it
    // gives 1, which is the value saved at exit.
    testing_support::press_keys({VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 0; })) << "Ctrl+Shift+Tab from the tab control";
    testing_support::press_keys({VK_CONTROL, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 1; })) << "Ctrl+Tab from the tab control";

    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"tabindex"), L"1");
}

TEST_F(shell, ClickingATabSelectsItAndIsSaved) {
    ASSERT_NE(start_with("[common]\r\nx_pos=60\r\ny_pos=60\r\n"), nullptr);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    HWND tab_control = tabs();
    // The program opens on tab 0, so each click in this order is a real change, and the last
    // leaves 1 to be saved.
    for (int tab : {1, 0, 1}) {
        // The tab control fills in a RECT through a pointer, and the system does not carry this
        // message's pointer between processes, so the rectangle has to be fetched through the
        // remote helper.
        const RECT item = testing_support::remote_rect(tab_control, TCM_GETITEMRECT, WPARAM(tab));
        ASSERT_GT(item.right, item.left) << tab;
        // A click lost to a busy machine is tried again; clicking the
        // selected tab once more changes nothing.
        bool selected = false;
        for (int attempt = 0; attempt < 3 && !selected; ++attempt) {
            testing_support::click_at(testing_support::screen_centre(tab_control, item));
            selected = wait_until([&] { return selected_tab() == tab; }, 2000);
        }
        EXPECT_TRUE(selected) << tab;
    }
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"tabindex"), L"1");
}

// 1 opens the colour tab; 5 is refused, so the program selects nothing and
// saves the 5 again.
TEST_F(shell, StoredTabIndexAtStart) {
    struct row { int stored, selected; };
    // The selection and the saved value are checked separately because they differ for 5: tab 0
    // stays selected, yet 5 goes back to the file.
    for (const row& r : {row{1, 1}, row{5, 0}}) {
        const std::string ini = "[common]\r\nx_pos=60\r\ny_pos=60\r\ntabindex=" + std::to_string(r.stored) + "\r\n";
        ASSERT_NE(start_with(ini), nullptr) << r.stored;
        EXPECT_EQ(selected_tab(), r.selected) << r.stored;
        ASSERT_EQ(close_program(), 0u) << r.stored;
        EXPECT_EQ(app->ini_value(L"tabindex"), std::to_wstring(r.stored)) << r.stored;
    }
}

TEST_F(shell, FileExitByKeyboardAndTheCloseBoxSaveTheSettings) {
    struct row { const char* name; bool keyboard; };
    for (const row& r : {row{"Alt+F, X", true}, row{"close box", false}}) {
        ASSERT_NE(start_with("[common]\r\nx_pos=70\r\ny_pos=70\r\ntabindex=1\r\n"), nullptr) << r.name;
        ASSERT_TRUE(testing_support::bring_to_front(main)) << r.name;
        testing_support::press_keys({VK_CONTROL, VK_TAB});  // a change that only the save can carry
        ASSERT_TRUE(wait_until([&] { return selected_tab() == 0; })) << r.name;
        if (r.keyboard) {
            // Two separate presses: Alt+F opens the File menu, and X then picks its item without
            // Alt.
            testing_support::press_keys({VK_MENU, 'F'});
            testing_support::press_keys({'X'});
        } else {
            PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);  // what the caption's close box sends
        }
        // The wait is direct, without close_program, because the way the program ends is what this
        // test checks. The stored tab was 1, so the 0 below can come from this exit's save alone.
        EXPECT_EQ(app->wait_exit(pid), 0u) << r.name;
        EXPECT_EQ(app->ini_value(L"tabindex"), L"0") << r.name;
        EXPECT_EQ(app->ini_value(L"x_pos"), L"70") << r.name;
    }
}

// Logging off or shutting down: Windows may end the process right after
// WM_ENDSESSION, so the settings are written then; the close that may
// still follow writes again only what changed since.
TEST_F(shell, TheEndOfTheSessionSavesTheSettingsOnce) {
    struct row {
        const char* name;
        BOOL ending;                 // WM_ENDSESSION's wParam
        bool saved_at_session_end;
        int tab_after_session_end;   // -1: no change before the close
        const wchar_t* x_pos_at_exit;
    };
    const row rows[] = {
        // The marker the test writes after the session end survives: no second write.
        {"session ends, nothing changes after", TRUE, true, -1, L"4321"},
        {"session ends, a change follows", TRUE, true, 1, L"70"},
        {"session end cancelled", FALSE, false, -1, L"70"},
    };
    for (const row& r : rows) {
        ASSERT_NE(start_with("[common]\r\nx_pos=70\r\ny_pos=70\r\ntabindex=1\r\n"), nullptr) << r.name;
        // Moves from the stored tab 1 to tab 0, so there is an unsaved change that the session's
        // end must write.
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_RULER, 0), 0);
        ASSERT_TRUE(wait_until([&] { return selected_tab() == 0; })) << r.name;
        // Still the file as the test wrote it. A cancelled session end must leave exactly these
        // bytes.
        const std::string before = app->ini_bytes();
        DWORD_PTR answer = 0;
        // The call's own result is 0 when the program does not reply within five seconds; its
        // reply comes back in answer, where 0 would mean that it refuses the session's end.
        ASSERT_NE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer), 0);
        EXPECT_NE(answer, 0u) << r.name << ": the program refused the session's end";
        // With FALSE as wParam the message says that the session goes on after all, so nothing is
        // due to be saved.
        ASSERT_NE(SendMessageTimeoutW(main, WM_ENDSESSION, r.ending, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer), 0);
        if (r.saved_at_session_end) {
            EXPECT_EQ(app->ini_value(L"tabindex"), L"0") << r.name << ": the session's change was lost";
            EXPECT_EQ(app->ini_value(L"currentaction"), L"0") << r.name;
        } else {
            EXPECT_EQ(app->ini_bytes(), before) << r.name;
        }
        // A marker that a further save would overwrite, since the window still stands at 70. It
        // survives when the close writes nothing, and turns into 70 when the tab changed after the
        // session's end or when nothing was saved there.
        WritePrivateProfileStringW(L"common", L"x_pos", L"4321", app->ini_path().c_str());
        // Flushes the cached profile, so the marker is in the file before the program is closed.
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, app->ini_path().c_str());
        if (r.tab_after_session_end >= 0) {
            // The view commands have consecutive ids in tab order, so the tab number added to the
            // first gives the command.
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_RULER + r.tab_after_session_end, 0), 0);
            ASSERT_TRUE(wait_until([&] { return selected_tab() == r.tab_after_session_end; })) << r.name;
        }
        ASSERT_EQ(close_program(), 0u) << r.name;
        EXPECT_EQ(app->ini_value(L"x_pos"), r.x_pos_at_exit) << r.name;
        EXPECT_EQ(app->ini_value(L"tabindex"), std::to_wstring(r.tab_after_session_end >= 0 ? r.tab_after_session_end : 0))
            << r.name;
    }
}

TEST_F(shell, AWindowLeftPastTheRightEdgeOpensFlushWithItNextTime) {
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    ASSERT_NE(start_with("[common]\r\nx_pos=100\r\ny_pos=100\r\n"), nullptr);
    const int width = rect_of(main).right - rect_of(main).left;
    // The left edge goes a third of the width before the screen's right edge, so two thirds hang
    // over. On a screen 1920 wide, a window of 600 goes to 1720 and is saved as 1320, flush with
    // the edge.
    SetWindowPos(main, nullptr, screen - width / 3, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(wait_until([&] { return rect_of(main).left == screen - width / 3; }));
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(screen - width));
    EXPECT_EQ(app->ini_value(L"y_pos"), L"120");

    // Started again in the same folder without new settings, so the position comes from the file
    // just saved.
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(rect_of(main).right, screen);
    EXPECT_EQ(rect_of(main).top, 120);
    app->end(pid);
}

// The clipboard as seen from outside.
std::string xclip() { return testing_support::host_shell("xclip -o -selection clipboard"); }

void put_on_clipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard needs a movable block, sized here with the terminator. Once SetClipboardData
    // has accepted it the block belongs to the system, so it is not freed here.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

std::string clipboard_form(UINT format) {
    std::string text = "<none>";
    if (HANDLE h = GetClipboardData(format)) {
        const char* p = static_cast<const char*>(GlobalLock(h));
        if (format == CF_UNICODETEXT) {
            text.clear();
            // Each wide character is narrowed to one byte, which is right for the ASCII colour
            // codes and words used in these tests.
            for (const wchar_t* w = reinterpret_cast<const wchar_t*>(p); *w; ++w) text += char(*w);
        } else {
            text = p;
        }
        GlobalUnlock(h);
    }
    return text;
}

// The message carries a pointer that the program follows in its own memory, so the text is first
// placed there and stays until the call returns. True means that the message was answered in time,
// not that anything was copied.
bool copy_text(DWORD pid, HWND main, const std::wstring& text) {
    testing_support::remote_text remote(pid, text);
    DWORD_PTR result = 0;
    return remote.valid() &&
           SendMessageTimeoutW(main, MSG_COPY_TEXT, 0, remote.address(), SMTO_ABORTIFHUNG, 5000, &result);
}

TEST_F(shell, CopiedTextReachesTheClipboardInAllThreeForms) {
    ASSERT_NE(start_with("[common]\r\nx_pos=80\r\ny_pos=80\r\n"), nullptr);
    ASSERT_TRUE(copy_text(pid, main, L"#1A2B3C"));
    // Read before this process opens the clipboard, since an open clipboard would be in the way of
    // other readers.
    EXPECT_EQ(xclip(), "#1A2B3C");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(clipboard_form(CF_TEXT), "#1A2B3C");
    EXPECT_EQ(clipboard_form(CF_UNICODETEXT), "#1A2B3C");
    EXPECT_EQ(clipboard_form(CF_OEMTEXT), "#1A2B3C");
    CloseClipboard();
    // No copyaction is stored here, so the default 0 applies and the window must stay as it is.
    EXPECT_FALSE(IsIconic(main));
    app->end(pid);
}

TEST_F(shell, AfterCopyTheWindowMinimisesOrTheProgramEnds) {
    {
        ASSERT_NE(start_with("[common]\r\nx_pos=80\r\ny_pos=80\r\ncopyaction=1\r\n"), nullptr);
        ASSERT_TRUE(copy_text(pid, main, L"AABBCC"));
        // Waited for, because the window may still be on its way down when the copy message has
        // been answered.
        EXPECT_TRUE(wait_until([&] { return IsIconic(main) != FALSE; }));
        EXPECT_TRUE(IsWindowVisible(main)) << "without trayminimize it stays in the taskbar";
        EXPECT_EQ(xclip(), "AABBCC");
        app->end(pid);
    }
    {
        ASSERT_NE(start_with("[common]\r\nx_pos=80\r\ny_pos=80\r\ncopyaction=2\r\nhtmlformat=2\r\n"), nullptr);
        ASSERT_TRUE(copy_text(pid, main, L"#aabbcc"));
        // The program has to end without being asked to, so the test waits for the process and
        // sends no close.
        EXPECT_EQ(app->wait_exit(pid), 0u);
        EXPECT_EQ(xclip(), "#aabbcc");
        EXPECT_EQ(app->ini_value(L"copyaction"), L"2") << "settings saved on the way out";
        EXPECT_EQ(app->ini_value(L"htmlformat"), L"2");
    }
}

TEST_F(shell, WhileAnotherProgramHoldsTheClipboardNothingHappens) {
    for (int copyaction : {1, 2}) {
        ASSERT_NE(start_with("[common]\r\nx_pos=80\r\ny_pos=80\r\ncopyaction=" + std::to_string(copyaction) + "\r\n"),
                  nullptr);
        // A known text goes in first, so that both a copy that got through and a clipboard merely
        // emptied would show.
        put_on_clipboard(L"before");
        // Held open by this process, which makes the program's own attempt to open it fail until
        // CloseClipboard below.
        ASSERT_TRUE(OpenClipboard(nullptr));
        // The result is kept and asserted after the clipboard is closed, so a failure does not
        // leave it locked for the tests that follow.
        const bool handled = copy_text(pid, main, L"#FFFFFF");
        EXPECT_EQ(clipboard_form(CF_UNICODETEXT), "before") << copyaction;
        CloseClipboard();
        EXPECT_TRUE(handled) << copyaction;
        testing_support::pump_messages();
        EXPECT_EQ(xclip(), "before") << copyaction;
        EXPECT_FALSE(IsIconic(main)) << copyaction;
        // A wait of half a second that ends with STILL_ACTIVE shows the process still running;
        // with copyaction=2 a finished copy would have ended it.
        EXPECT_EQ(app->wait_exit(pid, 500), DWORD(STILL_ACTIVE)) << copyaction << ": the program ended";
        app->end(pid);
    }
}

// A clipboard manager's hold of a moment: the copy waits it out, lands in
// all three forms and the after-copy action follows.
TEST_F(shell, ACopyWaitsOutAShortHoldOfTheClipboard) {
    ASSERT_NE(start_with("[common]\r\nx_pos=80\r\ny_pos=80\r\ncopyaction=1\r\n"), nullptr);
    put_on_clipboard(L"before");
    testing_support::clipboard_holder holder(300);
    // Makes sure that the hold has begun, or the copy would find the clipboard free and the test
    // would show nothing.
    ASSERT_TRUE(holder.holding());
    // The clipboard is read right after this without waiting, so the program must have finished
    // its copy before it answers the message.
    ASSERT_TRUE(copy_text(pid, main, L"#1A2B3C"));
    EXPECT_EQ(xclip(), "#1A2B3C");
    // Another program may have the clipboard open for a moment, so opening it is tried until it
    // succeeds.
    ASSERT_TRUE(wait_until([] { return OpenClipboard(nullptr) != FALSE; }));
    EXPECT_EQ(clipboard_form(CF_TEXT), "#1A2B3C");
    EXPECT_EQ(clipboard_form(CF_UNICODETEXT), "#1A2B3C");
    EXPECT_EQ(clipboard_form(CF_OEMTEXT), "#1A2B3C");
    CloseClipboard();
    EXPECT_TRUE(wait_until([&] { return IsIconic(main) != FALSE; })) << "the after-copy action did not run";
    app->end(pid);
}

}  // namespace
