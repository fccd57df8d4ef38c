#include "settings/core/capture_hotkey.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// The constants as the SDK headers define them, spelled out here so that a
// swapped pair in the code cannot be copied into the test.
constexpr int HOTKEYF_SHIFT = 1, HOTKEYF_CONTROL = 2, HOTKEYF_ALT = 4, HOTKEYF_EXT = 8;
constexpr unsigned MOD_ALT = 1, MOD_CONTROL = 2, MOD_SHIFT = 4;
constexpr int VK_F9 = 0x78, VK_K = 0x4B, VK_RIGHT = 0x27;

int stored(int key, int flags) { return key | flags << 8; }

TEST(CaptureHotkey, ControlFlagsBecomeRegistrationModifiers) {
    struct row {
        int value;
        unsigned modifiers, key;
    };
    const row rows[] = {
        {stored(VK_F9, 0), 0, VK_F9},
        {stored(VK_K, HOTKEYF_SHIFT), MOD_SHIFT, VK_K},
        {stored(VK_K, HOTKEYF_ALT), MOD_ALT, VK_K},
        {stored(VK_K, HOTKEYF_CONTROL), MOD_CONTROL, VK_K},
        {stored(VK_K, HOTKEYF_CONTROL | HOTKEYF_SHIFT), MOD_CONTROL | MOD_SHIFT, VK_K},
        {stored(VK_K, HOTKEYF_CONTROL | HOTKEYF_ALT), MOD_CONTROL | MOD_ALT, VK_K},
        {stored(VK_K, HOTKEYF_SHIFT | HOTKEYF_ALT), MOD_SHIFT | MOD_ALT, VK_K},
        {stored(VK_K, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT), MOD_SHIFT | MOD_CONTROL | MOD_ALT, VK_K},
        // An extended key (the arrow block) is no Windows-key combination.
        {stored(VK_RIGHT, HOTKEYF_EXT), 0, VK_RIGHT},
        {stored(VK_RIGHT, HOTKEYF_EXT | HOTKEYF_ALT), MOD_ALT, VK_RIGHT},
        // None, and values no control gives.
        {0, 0, 0},
        {stored(0, HOTKEYF_CONTROL), 0, 0},
        {-1, 0, 0},
        {0x10000 | VK_K, 0, 0},
    };
    for (const row& r : rows) {
        const hotkey_registration got = registration_of_hotkey(r.value);
        EXPECT_EQ(got.modifiers, r.modifiers) << std::hex << r.value;
        EXPECT_EQ(got.virtual_key, r.key) << std::hex << r.value;
    }
}

TEST(CaptureHotkey, StoredTextIsReadLeniently) {
    struct row {
        std::optional<std::wstring> text;
        int value;
    };
    const row rows[] = {
        {std::nullopt, 0},
        {L"", 0},
        {L"0", 0},
        {L"632", 632},        // Ctrl+Shift+X: 0x0358
        {L"  632", 632},
        {L"632abc", 632},
        {L"120", 120},        // F9 alone
        {L"512", 0},          // Ctrl with no key
        {L"-632", 0},
        {L"65536", 0},
        {L"65535", 65535},
        {L"junk", 0},
    };
    for (const row& r : rows) EXPECT_EQ(hotkey_from_stored(r.text), r.value) << (r.text ? "text" : "missing");
}

}  // namespace
}  // namespace corvelle
