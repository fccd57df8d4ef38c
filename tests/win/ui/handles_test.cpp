// The holders of handles/handles.h and their live counts: each kind counted
// while held, a move or a replacement counted once, a handle leaked on
// purpose (release() without freeing) left counted.
#include "handles/handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace corvelle;

// A snapshot of the live counters, taken as each object is constructed: the member initialisers
// read the counters at that point and the plain longs do not follow them afterwards. The tests
// compare differences from a first snapshot, so handles already held elsewhere in the process do
// not upset them.
struct counts {
    long gdi = handle_counts::gdi_objects;
    long memory = handle_counts::memory_dcs;
    long window = handle_counts::window_dcs;
    long kernel = handle_counts::kernel_handles;
    long user = handle_counts::user_objects;
    long other = handle_counts::other;
    long total = handle_counts::total();
};

// One bit a pixel makes each mask 32 * 32 / 8 = 128 bytes. AND bits of 1 with XOR bits of 0 leave
// the screen pixel as it was, so the cursor is invisible. The caller owns the result and must
// destroy it.
HCURSOR blank_cursor() {
    BYTE and_mask[32 * 32 / 8], xor_mask[32 * 32 / 8];
    for (BYTE& b : and_mask) b = 0xFF;
    for (BYTE& b : xor_mask) b = 0;
    return CreateCursor(GetModuleHandleW(nullptr), 0, 0, 32, 32, and_mask, xor_mask);
}

TEST(handle_counts, EachKindIsCountedWhileHeldAndNotAfter) {
    const counts start;
    {
        const brush_handle brush(CreateSolidBrush(RGB(1, 2, 3)));
        const pen_handle pen(CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
        // Declared before the memory DC and the bitmap that are made from it, so it is released
        // after both.
        const window_dc screen(nullptr);
        const memory_dc memory(CreateCompatibleDC(screen.get()));
        const bitmap_handle bitmap(CreateCompatibleBitmap(screen.get(), 4, 4));
        const kernel_handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const cursor_handle cursor(blank_cursor());
        const menu_handle menu(CreatePopupMenu());
        const module_handle module(LoadLibraryW(L"gdi32.dll"));
        const global_memory block(GlobalAlloc(GMEM_MOVEABLE, 16));
        // A creation that failed would also show up as a wrong count below; checking the holders
        // first tells the two apart.
        for (const bool made : {bool(brush), bool(pen), bool(screen), bool(memory), bool(bitmap), bool(event),
                                bool(cursor), bool(menu), bool(module), bool(block)})
            ASSERT_TRUE(made);

        const counts held;
        // The three are brush, pen and bitmap. The two user objects are the cursor and the menu,
        // and the two others the module and the memory block, so the total is 3 + 1 + 1 + 1 + 2 +
        // 2 = 10.
        EXPECT_EQ(held.gdi, start.gdi + 3);
        EXPECT_EQ(held.memory, start.memory + 1);
        EXPECT_EQ(held.window, start.window + 1);
        EXPECT_EQ(held.kernel, start.kernel + 1);
        EXPECT_EQ(held.user, start.user + 2);
        EXPECT_EQ(held.other, start.other + 2);
        EXPECT_EQ(held.total, start.total + 10);
    }
    EXPECT_EQ(handle_counts::total(), start.total);
}

TEST(handle_counts, EmptyHoldersCountNothing) {
    const counts start;
    {
        const brush_handle none;
        // A null handle, as a failed Create call returns, must count no more than a holder given
        // nothing.
        const brush_handle null_made(nullptr);
        const memory_dc failed(nullptr);
        EXPECT_EQ(handle_counts::total(), start.total);
    }
    // The destructors have run by now; one that lowered the count for an empty holder would leave
    // the total below its start.
    EXPECT_EQ(handle_counts::total(), start.total);
}

TEST(handle_counts, MovesAndReplacementsKeepOneCountPerObject) {
    const counts start;
    {
        brush_handle first(CreateSolidBrush(RGB(1, 1, 1)));
        brush_handle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi + 1);

        brush_handle third(CreateSolidBrush(RGB(2, 2, 2)));
        EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi + 2);
        // Two brushes are held before this line and one after: the count falls for the brush
        // freed, not for the one that changes holder.
        third = std::move(second);  // frees third's own brush
        EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi + 1);

        // One brush is freed and another taken on, so the count ends where it was.
        third.reset(CreateSolidBrush(RGB(3, 3, 3)));  // frees the moved one
        EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi + 1);
        third.reset();
        EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi);
        // Left in place so that the destructor, not a reset, has to bring the count back to its
        // start.
        third.reset(CreateSolidBrush(RGB(4, 4, 4)));
    }
    EXPECT_EQ(handle_counts::total(), start.total);
}

TEST(handle_counts, AHandleLeakedOnPurposeStaysCounted) {
    const counts start;
    HBRUSH leaked = nullptr;
    {
        brush_handle brush(CreateSolidBrush(RGB(9, 9, 9)));
        const pen_handle pen(CreatePen(PS_SOLID, 1, RGB(9, 9, 9)));
        EXPECT_EQ(handle_counts::total(), start.total + 2);
        leaked = brush.release();  // given up, not freed
        ASSERT_NE(leaked, nullptr);
        EXPECT_FALSE(brush);
    }
    // The pen went with its holder; the brush is still alive and counted.
    EXPECT_EQ(handle_counts::gdi_objects.load(), start.gdi + 1);
    EXPECT_EQ(handle_counts::total(), start.total + 1);
    LOGBRUSH info = {};
    // GetObjectW fills the structure and returns its size only for a live object, which a non-null
    // handle alone would not prove.
    EXPECT_EQ(GetObjectW(leaked, sizeof info, &info), int(sizeof info));

    // Freed by hand, outside any holder: the count stays up until the
    // test mends it, as a soak test would see it.
    DeleteObject(leaked);
    --handle_counts::gdi_objects;
    EXPECT_EQ(handle_counts::total(), start.total);
}

// hand_over() empties the holder and returns the handle as release() does, but also takes it off
// the count, because the receiver now has the duty to free it.
TEST(handle_counts, HandedOverIsNoLongerCounted) {
    const counts start;
    global_memory block(GlobalAlloc(GMEM_MOVEABLE, 16));
    ASSERT_TRUE(block);
    EXPECT_EQ(handle_counts::other.load(), start.other + 1);
    HGLOBAL given = block.hand_over();  // as to SetClipboardData, which frees it
    EXPECT_FALSE(block);
    EXPECT_EQ(handle_counts::total(), start.total);
    GlobalFree(given);  // the test's own stand-in for the clipboard
}

TEST(selection, SelectsTheObjectAndRestoresThePreviousOne) {
    const window_dc screen(nullptr);
    const memory_dc memory(CreateCompatibleDC(screen.get()));
    const pen_handle pen(CreatePen(PS_SOLID, 1, RGB(7, 7, 7)));
    const HGDIOBJ before = GetCurrentObject(memory.get(), OBJ_PEN);
    {
        // The inner scope ends the selection before the pen and the DC are destroyed. That order
        // matters, since GDI does not delete a pen that is still selected into a DC.
        const selection with_pen(memory.get(), pen.get());
        EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_PEN), pen.get());
    }
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_PEN), before);
}

}  // namespace
