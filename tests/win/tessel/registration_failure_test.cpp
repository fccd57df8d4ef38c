// A class of the same name already registered globally makes tessel.dll
// refuse to load, with the classes registered before it removed again.
#include "tessel/tessel.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

bool class_exists(const char* name) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    return GetClassInfoExA(nullptr, name, &wc) != 0;
}

TEST(registration_failure, LibraryFailsToLoadAndRollsBack) {
    WNDCLASSA squatter = {};
    squatter.style = CS_GLOBALCLASS;
    squatter.lpfnWndProc = DefWindowProcA;
    squatter.hInstance = GetModuleHandleW(nullptr);
    squatter.lpszClassName = TESSEL_CLASS_PICKER;  // the third of five
    ASSERT_TRUE(RegisterClassA(&squatter));

    EXPECT_EQ(LoadLibraryW(L"tessel.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"tessel.dll"), nullptr);
    // Well and slider were registered before the picker failed.
    EXPECT_FALSE(class_exists(TESSEL_CLASS_WELL));
    EXPECT_FALSE(class_exists(TESSEL_CLASS_SLIDER));
    EXPECT_FALSE(class_exists(TESSEL_CLASS_GRADIENT));
    EXPECT_FALSE(class_exists(TESSEL_CLASS_CONTROLLER));

    // With the name free again the library loads normally.
    ASSERT_TRUE(UnregisterClassA(TESSEL_CLASS_PICKER, GetModuleHandleW(nullptr)));
    HMODULE library = LoadLibraryW(L"tessel.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(class_exists(TESSEL_CLASS_PICKER));
    FreeLibrary(library);
}

}  // namespace
