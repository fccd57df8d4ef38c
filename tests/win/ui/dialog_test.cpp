// The one dialog procedure forwarding to a handler object.
#include "ui/dialog.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives corvelle::dialog_proc with a fake handler and checks what it forwards and what it
// answers. make_dialog passes a recording_factory as the creation parameter, and the
// recording_handler made from it notes initialisation, clicks, commands and its own destruction in
// an events object that the test owns. Handler and factory hold only references to that object, so
// it is declared first and can still be read once the handler is gone.
struct events {
    HWND init_dialog = nullptr;
    std::vector<POINT> downs;
    int command_id = -1, command_code = -1;
    bool destroyed = false;
};

class recording_handler : public corvelle::dialog_handler {
public:
    explicit recording_handler(events& e) : e_(e) {}
    ~recording_handler() override { e_.destroyed = true; }
    void on_init(HWND dialog) override { e_.init_dialog = dialog; }
    HBRUSH on_ctl_color_static(HDC, HWND) override { return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)); }
    bool on_lbutton_down(HWND, int x, int y) override {
        e_.downs.push_back({x, y});
        return true;
    }
    bool on_command(HWND, int id, int code) override {
        e_.command_id = id;
        e_.command_code = code;
        // Claims id 77 alone, so that both answers can be seen: the procedure gives TRUE for 77
        // and FALSE for 78.
        return id == 77;
    }

private:
    events& e_;
};

class recording_factory : public corvelle::dialog_factory {
public:
    explicit recording_factory(events& e) : e_(e) {}
    corvelle::dialog_handler* create(HWND) override { return new recording_handler(e_); }

private:
    events& e_;
};

// An empty dialog template built in memory.
HWND make_dialog(corvelle::dialog_factory* factory) {
    // The zero words after the header mean no menu, the standard dialog class and an empty title,
    // and a zero item count means no controls follow. A template must start on a DWORD boundary,
    // which WORD alone does not promise.
    alignas(4) static WORD buffer[64] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
    t->style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME;
    t->cx = 100;
    t->cy = 50;
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t, nullptr, corvelle::dialog_proc,
                                      reinterpret_cast<LPARAM>(factory));
}

TEST(dialog_proc, HandlerLivesFromInitToDestroyAndReceivesTheMessages) {
    events e;
    recording_factory factory(e);
    HWND dialog = make_dialog(&factory);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e.init_dialog, dialog);
    EXPECT_NE(GetWindowLongPtrW(dialog, GWLP_USERDATA), 0);

    // Coordinates above and left of the client area arrive negative.
    // (A dialog's SendMessage result is DWLP_MSGRESULT; ask the procedure.)
    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_LBUTTONDOWN, 0, MAKELPARAM(-5, -7)), TRUE);
    ASSERT_EQ(e.downs.size(), 1u);
    EXPECT_EQ(e.downs[0].x, -5);
    EXPECT_EQ(e.downs[0].y, -7);

    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), 0), TRUE);
    EXPECT_EQ(e.command_id, 77);
    EXPECT_EQ(e.command_code, BN_CLICKED);
    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_COMMAND, MAKEWPARAM(78, 0), 0), FALSE);
    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH)));
    // Not handled: FALSE.
    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_MOUSEMOVE, 0, 0), FALSE);
    EXPECT_EQ(corvelle::dialog_proc(dialog, WM_NOTIFY, 0, 0), FALSE);

    // The test never deletes the handler itself: destroying the dialog has to do it before
    // DestroyWindow returns.
    DestroyWindow(dialog);
    EXPECT_TRUE(e.destroyed);
}

TEST(dialog_proc, MessagesBeforeInitialisationAnswerFalse) {
    // This window never went through WM_INITDIALOG with a factory, so the procedure has no handler
    // to call and must cope with that.
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (UINT msg : {UINT(WM_SETFONT), UINT(WM_CTLCOLORSTATIC), UINT(WM_COMMAND), UINT(WM_LBUTTONDOWN), UINT(WM_DESTROY)})
        EXPECT_EQ(corvelle::dialog_proc(plain, msg, 0, 0), FALSE) << msg;
    DestroyWindow(plain);
}

}  // namespace
