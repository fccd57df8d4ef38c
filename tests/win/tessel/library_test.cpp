// tessel.dll as a host sees it: loaded by name, five global classes, the
// shared window procedure's common answers.
#include "host_window.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

namespace {

// This list drives the registration, common-message and lifetime loops below, so a class added
// here falls under all three at once.
const char* const five_classes[] = {TESSEL_CLASS_WELL, TESSEL_CLASS_SLIDER, TESSEL_CLASS_PICKER,
                                    TESSEL_CLASS_GRADIENT, TESSEL_CLASS_CONTROLLER};

// Looks a class up by name and, when asked, hands back its description. The copy happens whether
// or not the lookup succeeded, so rely on the return value before reading the fields.
bool class_exists(const char* name, WNDCLASSEXA* out = nullptr) {
    WNDCLASSEXA wc = {};
    // GetClassInfoExA needs the structure size filled in before the call.
    wc.cbSize = sizeof wc;
    // Global classes answer a lookup from any module.
    const bool found = GetClassInfoExA(GetModuleHandleW(nullptr), name, &wc) != 0;
    if (out) *out = wc;
    return found;
}

class library_test : public ::testing::Test {
protected:
    // A failed assertion here is fatal, so the test body is skipped and never runs with a null
    // module.
    void SetUp() override {
        library = LoadLibraryW(L"tessel.dll");
        ASSERT_NE(library, nullptr) << GetLastError();
    }
    // Balances the load in SetUp. A reference left over in this process would keep the DLL mapped
    // and break the lifetime test, which needs its own last FreeLibrary to unload it.
    void TearDown() override { FreeLibrary(library); }
    HMODULE library = nullptr;
};

TEST_F(library_test, ExportsInitializeByNameReturningOne) {
    using initialize = int(WINAPI*)();
    // The lookup matches the exported name exactly, so a decorated stdcall export would not be
    // found.
    FARPROC found = GetProcAddress(library, "tessel_initialize");
    ASSERT_NE(found, nullptr);
    // Going through void (*)() avoids the warning some compilers give for a direct cast between
    // unlike function types.
    EXPECT_EQ(reinterpret_cast<initialize>(reinterpret_cast<void (*)()>(found))(), 1);
    EXPECT_NE(GetProcAddress(library, "DllMain"), nullptr);
}

TEST_F(library_test, RegistersExactlyTheFiveClassesAlike) {
    WNDPROC shared = nullptr;
    for (const char* name : five_classes) {
        WNDCLASSEXA wc;
        ASSERT_TRUE(class_exists(name, &wc)) << name;
        EXPECT_EQ(wc.style, 0x400Bu) << name;
        EXPECT_EQ(wc.cbClsExtra, 0) << name;
        EXPECT_EQ(wc.cbWndExtra, int(sizeof(LONG_PTR))) << name;
        EXPECT_EQ(wc.hbrBackground, nullptr) << name;
        EXPECT_EQ(wc.hIcon, nullptr) << name;
        // The first class supplies the procedure that the other four must match.
        if (!shared) shared = wc.lpfnWndProc;
        EXPECT_EQ(wc.lpfnWndProc, shared) << name;
        // The picker's own ring cursor loads, so its class has none.
        if (std::string(name) == TESSEL_CLASS_PICKER) {
            EXPECT_EQ(wc.hCursor, nullptr);
        } else {
            // System cursors are shared, so loading the arrow again gives the same handle and the
            // two can be compared directly.
            EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, IDC_ARROW)) << name;
        }
    }
    EXPECT_FALSE(class_exists("tessel_unknown"));
    // Class names are matched without regard to case.
    EXPECT_TRUE(class_exists("TESSEL_WELL"));
}

TEST_F(library_test, DragCursorResourceIsThirtyTwoPixelMonochromeWithHotspotSevenSeven) {
    // A cursor from LoadCursorA is shared and must not be destroyed here; only the bitmaps that
    // GetIconInfo creates are the caller's to delete.
    HCURSOR cursor = LoadCursorA(library, MAKEINTRESOURCEA(TESSEL_CURSOR_DRAG));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 7u);
    EXPECT_EQ(info.yHotspot, 7u);
    BITMAP mask = {};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64);  // monochrome: AND and XOR planes stacked
    EXPECT_EQ(info.hbmColor, nullptr);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST_F(library_test, EveryClassAnswersHitTestAndDialogCodeAlike) {
    testing_support::host_window host;
    for (const char* name : five_classes) {
        HWND control = host.create_child(name, WS_VISIBLE, 10, 10, 60, 40, 100);
        ASSERT_NE(control, nullptr) << name;
        // The points lie at least 45 pixels apart vertically, so a control 40 high can contain at
        // most one of them. HTCLIENT for all three shows that the answer ignores position.
        for (LPARAM where : {MAKELPARAM(15, 15), MAKELPARAM(-20, -30), MAKELPARAM(5000, 5000)})
            EXPECT_EQ(SendMessageA(control, WM_NCHITTEST, 0, where), HTCLIENT) << name;
        EXPECT_EQ(SendMessageA(control, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS) << name;
        // Common messages answer 1 on every class.
        EXPECT_EQ(SendMessageA(control, TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(host.hwnd())), 1) << name;
        EXPECT_EQ(SendMessageA(control, TSM_CLEARNOTIFYTARGET, 0, 0), 1) << name;
        EXPECT_EQ(SendMessageA(control, TSM_SETPALETTEMAP, 0, 0), 1) << name;
        // No class erases a background: WM_ERASEBKGND goes to DefWindowProcA,
        // which finds no class brush.
        HDC dc = GetDC(control);
        EXPECT_EQ(SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0) << name;
        ReleaseDC(control, dc);
        DestroyWindow(control);
    }
}

TEST_F(library_test, AnotherClassNameOnTheSharedProcedureFailsCreation) {
    WNDCLASSEXA well;
    ASSERT_TRUE(class_exists(TESSEL_CLASS_WELL, &well));
    WNDCLASSA borrowed = {};
    borrowed.lpfnWndProc = well.lpfnWndProc;
    // Reserves the same per-window slot as the real classes, so the refusal cannot come from
    // missing window bytes.
    borrowed.cbWndExtra = sizeof(LONG_PTR);
    borrowed.hInstance = GetModuleHandleW(nullptr);
    // One letter longer than the well's name, so a comparison of the prefix alone would wrongly
    // accept it.
    borrowed.lpszClassName = "tessel_wellx";
    ASSERT_TRUE(RegisterClassA(&borrowed));
    EXPECT_EQ(CreateWindowExA(0, "tessel_wellx", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr),
              nullptr);
    // Registering a name already in use fails, so it is removed for a repeated run in the same
    // process.
    UnregisterClassA("tessel_wellx", GetModuleHandleW(nullptr));
}

// Uses no fixture, because the fixture's own reference would keep the classes alive past the last
// FreeLibrary here. The count goes 1, 2, 1, 0, and the classes may vanish only at 0.
TEST(library_lifetime, ClassesStayUntilTheLastDetach) {
    HMODULE first = LoadLibraryW(L"tessel.dll");
    ASSERT_NE(first, nullptr);
    HMODULE second = LoadLibraryW(L"tessel.dll");
    EXPECT_EQ(first, second);
    FreeLibrary(second);
    EXPECT_TRUE(class_exists(TESSEL_CLASS_CONTROLLER));
    FreeLibrary(first);
    // Windows does not unregister a DLL's classes on unload, so their absence shows that the
    // library removed them itself.
    for (const char* name : five_classes) EXPECT_FALSE(class_exists(name)) << name;
    // Loading again registers them again.
    HMODULE again = LoadLibraryW(L"tessel.dll");
    ASSERT_NE(again, nullptr);
    for (const char* name : five_classes) EXPECT_TRUE(class_exists(name)) << name;
    FreeLibrary(again);
}

}  // namespace
