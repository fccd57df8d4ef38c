// The window descriptor, its errors, the creation-error channel and the
// unthemed theme brush.
#include "app_runner.h"
#include "host_window.h"
#include "wait.h"
#include "ui/creation_error.h"
#include "ui/theme_brush.h"
#include "ui/window_object.h"
#include "ui/window_record.h"
#include "ui/winexception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using corvelle::window_record;

// Checks how a window_record registers a class and creates its window, and how errors travel out
// of both. An exception must not cross the system's window procedure call, so guarded keeps it and
// returns a fallback value, and the creating or sending code raises it again on the other side.
// The theme brush tests cover the plain and the themed path, and the last test reads the box that
// reports a creation error.
HINSTANCE self() { return GetModuleHandleW(nullptr); }

// Adds no behaviour. It serves as a procedure address that can be told apart from counting_proc.
LRESULT CALLBACK plain_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// Counts the WM_NCCREATE messages that reach counting_proc, not registrations, and so shows which
// procedure a new window runs.
int register_calls = 0;

TEST(window_record, FreshRecordHoldsTheDefaults) {
    const window_record r = window_record::make(plain_proc, L"test_defaults", self());
    EXPECT_EQ(r.window_class.cbSize, sizeof(WNDCLASSEXW));
    EXPECT_EQ(r.window_class.style, 0u);
    EXPECT_EQ(r.window_class.cbClsExtra, 0);
    EXPECT_EQ(r.window_class.cbWndExtra, 0);
    EXPECT_EQ(r.window_class.lpfnWndProc, plain_proc);
    EXPECT_EQ(r.window_class.hInstance, self());
    EXPECT_EQ(r.window_class.hCursor, LoadCursorW(nullptr, IDC_ARROW));
    // A class background may be a system colour index plus one instead of a brush handle, so this
    // value is not a GDI object to delete.
    EXPECT_EQ(r.window_class.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
    EXPECT_EQ(r.window_class.hIcon, nullptr);
    EXPECT_EQ(r.window_class.hIconSm, nullptr);
    EXPECT_EQ(r.window_class.lpszMenuName, nullptr);
    EXPECT_STREQ(r.window_class.lpszClassName, L"test_defaults");
    EXPECT_STREQ(r.class_name, L"test_defaults");
    EXPECT_EQ(r.window, nullptr);
    EXPECT_EQ(r.title, nullptr);
    EXPECT_EQ(r.parent, nullptr);
    EXPECT_EQ(r.menu_or_id, nullptr);
    EXPECT_EQ(r.create_param, nullptr);
    EXPECT_EQ(r.ex_style, 0u);
    EXPECT_EQ(r.style, 0u);
    // For an overlapped window, CW_USEDEFAULT in x or width makes the system ignore y or height,
    // which is why those can be 0.
    EXPECT_EQ(r.x, int(CW_USEDEFAULT));
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, int(CW_USEDEFAULT));
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(r.instance, self());
}

LRESULT CALLBACK counting_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // This message arrives once for each window, during its creation.
    if (m == WM_NCCREATE) ++register_calls;
    return DefWindowProcW(w, m, wp, lp);
}

TEST(window_record, SecondRegistrationOfANameSucceedsAndKeepsTheFirstClass) {
    window_record first = window_record::make(counting_proc, L"test_twice", self());
    first.register_class();
    window_record second = window_record::make(plain_proc, L"test_twice", self());
    EXPECT_NO_THROW(second.register_class());
    // The window runs the first record's procedure: nothing was re-registered.
    register_calls = 0;
    HWND w = second.create_at(0, 0, 10, 10);
    // The count goes from 0 to 1 only if counting_proc runs. Had the second record's plain_proc
    // replaced it, the count would have stayed 0.
    EXPECT_EQ(register_calls, 1);
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(w);
    UnregisterClassW(L"test_twice", self());
}

TEST(window_record, FailedRegistrationRaisesThePlainTextError) {
    window_record r = window_record::make(plain_proc, L"test_bad_class", self());
    r.window_class.cbSize = 3;  // the system refuses such a description
    try {
        r.register_class();
        FAIL() << "registration should have failed";
    } catch (const corvelle::winexception&) {
        // This handler stands ahead of the general one, so an error of the wrong kind is named as
        // such whatever it derives from.
        FAIL() << "must not be a winexception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Internal error: RegisterClassEx failed.");
    }
}

TEST(window_record, FailedCreationRaisesWinexceptionWithTheSystemCode) {
    // STATIC is a system class, so the record needs neither a procedure nor a call to
    // register_class.
    window_record r = window_record::make(nullptr, L"STATIC", self());
    r.style = WS_CHILD;  // a child without a parent
    try {
        r.create_at(0, 0, 10, 10);
        FAIL() << "creation should have failed";
    } catch (const corvelle::winexception& e) {
        EXPECT_EQ(e.code, int(ERROR_TLW_WITH_WSCHILD));
        EXPECT_STREQ(e.text, L"Internal error: Window Creation Failed.");
    }
    // A failed creation leaves the record without a window.
    EXPECT_EQ(r.window, nullptr);
}

TEST(window_record, CreateAtStoresThePlaceAndShowIsHarmless) {
    window_record r = window_record::make(nullptr, L"STATIC", self());
    // A popup without a parent is placed in screen coordinates and this style adds no border, so
    // GetWindowRect can be compared directly with the numbers given: left 11, height 44.
    r.style = WS_POPUP;
    HWND w = r.create_at(11, 22, 33, 44);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(r.window, w);
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.height, 44);
    r.show(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(w));
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 11);
    EXPECT_EQ(rc.bottom - rc.top, 44);
    DestroyWindow(w);
}

// A window whose creation handler throws: the error is recorded and the
// creator sees that very error, not a generic creation failure.
LRESULT CALLBACK throwing_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // -1 is the fallback that guarded returns after catching the error. As the answer to WM_CREATE
    // it makes the system destroy the window and the creation call return null, and that is where
    // the creator raises the kept error.
    if (m == WM_CREATE)
        return corvelle::guarded<LRESULT>(-1, []() -> LRESULT { throw corvelle::winexception{1234, L"inner"}; });
    return DefWindowProcW(w, m, wp, lp);
}

TEST(creation_error, ErrorInsideWmCreateReachesTheCreator) {
    window_record r = window_record::make(throwing_proc, L"test_throwing", self());
    r.style = WS_POPUP;
    r.register_class();
    try {
        r.create();
        FAIL() << "creation should have failed";
    } catch (const corvelle::winexception& e) {
        EXPECT_EQ(e.code, 1234);
        EXPECT_STREQ(e.text, L"inner");
    }
    // The slot is empty again: the next failure is the plain one.
    window_record child = window_record::make(nullptr, L"STATIC", self());
    // This fails for a reason of its own, so an error left over from above would show up as code
    // 1234 instead of the system's.
    child.style = WS_CHILD;
    try {
        child.create();
    } catch (const corvelle::winexception& e) {
        EXPECT_EQ(e.code, int(ERROR_TLW_WITH_WSCHILD));
    }
    UnregisterClassW(L"test_throwing", self());
}

// A window on the frame that closes itself while it is being made, as a
// close sent by another program does when it arrives while WM_CREATE
// waits on the shell. It records what its object was handed.
int closes_seen = 0;

class closing_while_made : public corvelle::window_object {
    void on_create(const CREATESTRUCTW&) override { SendMessageW(window(), WM_CLOSE, 0, 0); }
    LRESULT on_message(UINT m, WPARAM wp, LPARAM lp) override {
        if (m == WM_CLOSE) ++closes_seen;
        return pass_on(m, wp, lp);
    }
};

TEST(window_object, ACloseBeforeTheWindowIsMadeComesAgainOnceItIs) {
    window_record r = window_record::make(corvelle::window_object::procedure<closing_while_made>,
                                          L"test_closing_while_made", self());
    r.style = WS_POPUP;
    r.register_class();
    closes_seen = 0;
    HWND made = nullptr;
    EXPECT_NO_THROW(made = r.create()) << "the close destroyed the window under its creator";
    EXPECT_TRUE(IsWindow(made));
    EXPECT_EQ(closes_seen, 0) << "the half-made object was handed the close";
    EXPECT_TRUE(testing_support::wait_until([&] { return !IsWindow(made); })) << "the held close never came";
    EXPECT_EQ(closes_seen, 1);
    UnregisterClassW(L"test_closing_while_made", self());
}

// A handler that destroys its own window and then goes on using its
// object, as the main window's Exit command does through WM_CLOSE.
bool object_deleted = false;
bool deleted_under_handler = true;

class destroying_itself : public corvelle::window_object {
public:
    ~destroying_itself() override { object_deleted = true; }

private:
    LRESULT on_message(UINT m, WPARAM wp, LPARAM lp) override {
        if (m != WM_APP) return pass_on(m, wp, lp);
        DestroyWindow(window());
        deleted_under_handler = object_deleted;
        return pass_on(m, wp, lp);  // default processing of a window now gone
    }
};

TEST(window_object, AWindowDestroyedByItsOwnHandlerKeepsItsObjectUntilTheHandlerReturns) {
    window_record r = window_record::make(corvelle::window_object::procedure<destroying_itself>,
                                          L"test_destroying_itself", self());
    r.style = WS_POPUP;
    r.register_class();
    object_deleted = false;
    deleted_under_handler = true;
    HWND made = r.create();
    SendMessageW(made, WM_APP, 0, 0);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_FALSE(deleted_under_handler) << "the object was deleted while its handler ran";
    EXPECT_TRUE(object_deleted) << "the object outlived its handler";
    UnregisterClassW(L"test_destroying_itself", self());
}

// A subclassed window whose handler of WM_APP runs under guarded and
// throws what wParam asks for: the sender of the message gets that error.
WNDPROC static_proc = nullptr;

LRESULT CALLBACK throwing_handler(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Everything but WM_APP goes to the original STATIC procedure, so the window keeps working
    // while it is subclassed.
    if (m != WM_APP) return CallWindowProcW(static_proc, w, m, wp, lp);
    return corvelle::guarded<LRESULT>(-1, [wp]() -> LRESULT {
        if (wp == 1) throw corvelle::winexception{4321, L"panes"};
        if (wp == 2) throw corvelle::registration_error();
        // The ordinary result, which shows that guarded passes a return value through when nothing
        // is thrown.
        return 7;
    });
}

TEST(creation_error, ErrorInsideASentMessageReachesTheSender) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, self(), nullptr);
    ASSERT_NE(window, nullptr);
    // SetWindowLongPtrW returns the procedure it replaces. It must be kept, since the handler
    // forwards even WM_NULL and the destruction messages to it.
    static_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(throwing_handler)));
    struct row { WPARAM ask; const char* raised; };
    for (const row& r : {row{0, "nothing"}, row{1, "winexception"}, row{2, "registration_error"}}) {
        std::string caught = "nothing";
        try {
            // The value is compared only when nothing is thrown. With 1 or 2 the call leaves by
            // exception, and caught records which kind came out.
            EXPECT_EQ(corvelle::send_rethrowing(window, WM_APP, r.ask, 0), 7) << r.raised;
        } catch (const corvelle::winexception& e) {
            caught = "winexception";
            EXPECT_EQ(e.code, 4321);
            EXPECT_STREQ(e.text, L"panes");
        } catch (const corvelle::registration_error&) {
            caught = "registration_error";
        }
        EXPECT_EQ(caught, r.raised);
        // Rethrown once: the next send is a plain one.
        EXPECT_NO_THROW(corvelle::send_rethrowing(window, WM_NULL, 0, 0)) << r.raised;
    }
    DestroyWindow(window);
}

TEST(theme_brush, UnthemedOwnerMakesNoBrushAndReturnsTheFallback) {
    testing_support::host_window host;
    HWND pane = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, host.hwnd(), nullptr,
                                nullptr, nullptr);
    corvelle::theme_brush brush;
    brush.capture_from(host.hwnd());
    EXPECT_EQ(brush.brush(), nullptr);

    HDC dc = GetDC(pane);
    SetBkMode(dc, OPAQUE);
    HBRUSH fallback = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(brush.static_color(dc, pane, host.hwnd(), fallback), fallback);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(pane, dc);

    // paint_background only validates.
    InvalidateRect(pane, nullptr, FALSE);
    brush.paint_background(pane, host.hwnd());
    RECT update;
    EXPECT_FALSE(GetUpdateRect(pane, &update, FALSE));
    brush.release();
}

TEST(theme_brush, ThemedCaptureMakesABrushAlignedToTheControl) {
    testing_support::host_window host(200, 200);
    HWND control = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 30, 40, 20, 20, host.hwnd(), nullptr,
                                   nullptr, nullptr);
    corvelle::theme_brush brush;
    brush.themed = 1;
    brush.capture_from(host.hwnd());
    ASSERT_NE(brush.brush(), nullptr);
    HBRUSH first = brush.brush();
    brush.capture_from(host.hwnd());  // replaces the brush
    EXPECT_NE(brush.brush(), nullptr);
    (void)first;

    HDC dc = GetDC(control);
    EXPECT_EQ(brush.static_color(dc, control, host.hwnd(), nullptr), brush.brush());
    POINT origin;
    GetBrushOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, -30);
    EXPECT_EQ(origin.y, -40);
    ReleaseDC(control, dc);
    brush.release();
    EXPECT_EQ(brush.brush(), nullptr);
}

}  // namespace

namespace {

DWORD WINAPI show_error_box(LPVOID) {
    // The error is made up by hand, so the box can be tested without a failing window creation.
    corvelle::show_creation_error({1406, L"Internal error: Window Creation Failed."});
    return 0;
}

// The box a component shows for a window it could not make; it blocks, so
// it runs on a second thread while this one reads and closes it.
TEST(show_creation_error, BoxReadsTextErrorCodeCaptionedException) {
    HANDLE worker = CreateThread(nullptr, 0, show_error_box, nullptr, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    HWND box = nullptr;
    // The dialog class and the caption together identify the box; the condition keeps its handle
    // for the steps below.
    ASSERT_TRUE(testing_support::wait_until([&] { return (box = FindWindowW(L"#32770", L"Exception")) != nullptr; }));
    EXPECT_EQ(testing_support::message_box_text(box), L"Internal error: Window Creation Failed. Error 1406");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The worker can end only after the box closes, so this also proves that OK dismissed it.
    EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
    CloseHandle(worker);
}

}  // namespace

// Inside one share the source is printed once for all captures of it at
// one size; another size, or a capture after the share, prints it again.
// Every owner still holds a brush of its own, freed with it.
TEST(theme_brush, CapturesInsideOneSharePrintTheSourceOncePerSize) {
    testing_support::message_log prints{{WM_PRINTCLIENT}};
    testing_support::host_window host(200, 200, &prints);
    corvelle::theme_brush first, second, resized;
    first.themed = second.themed = resized.themed = 1;
    {
        const corvelle::shared_theme_capture share;
        first.capture_from(host.hwnd());
        second.capture_from(host.hwnd());
        EXPECT_EQ(prints.entries().size(), 1u);
        SetWindowPos(host.hwnd(), nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER);
        resized.capture_from(host.hwnd());
        EXPECT_EQ(prints.entries().size(), 2u);
    }
    ASSERT_NE(first.brush(), nullptr);
    ASSERT_NE(second.brush(), nullptr);
    EXPECT_NE(first.brush(), second.brush());
    first.capture_from(host.hwnd());
    EXPECT_EQ(prints.entries().size(), 3u);
}
